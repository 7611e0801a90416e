// The blit engine: clipping, overlap handling and the choice of row routine.
#include "gdi/raster/blit.h"

#include <vector>

#include "gdi/frame/frame_machinery.h"
#include "gdi/raster/blit_clip.h"

namespace platform::gdi {
namespace {

// Reused between blits so that a frame of blits allocates nothing.
thread_local std::vector<int> columnPositions;
thread_local std::vector<int> rowPositions;
thread_local StretchColumns stretchColumns;

bool SpansOverlap(const AxisSpan& span) {
  int destinationEnd = span.destinationStart + span.count - 1;
  return span.FirstSource() <= destinationEnd && span.destinationStart <= span.LastSource();
}

// A plain copy inside one image: rows are taken in the order that reads each before it is written.
void CopyWithinImage(PixelBuffer& image, const BlitSpans& spans) {
  const int sourceX = spans.x.FirstSource();
  const int sourceY = spans.y.FirstSource();
  const bool upwards = spans.y.destinationStart > sourceY;
  for (int step = 0; step < spans.y.count; ++step) {
    int k = upwards ? spans.y.count - 1 - step : step;
    CopyRow(&image.at(spans.x.destinationStart, spans.y.destinationStart + k),
            &image.at(sourceX, sourceY + k), spans.x.count);
  }
}

// Copies the part of `source` that the blit reads, so that drawing cannot overwrite it first.
void StageSource(const PixelBuffer& source, BlitSpans& spans, PixelBuffer& staged) {
  const int left = spans.x.FirstSource();
  const int top = spans.y.FirstSource();
  const int width = spans.x.LastSource() - left + 1;
  const int height = spans.y.LastSource() - top + 1;
  staged.width = width;
  staged.height = height;
  staged.pixels.resize(static_cast<std::size_t>(width) * height);
  for (int row = 0; row < height; ++row) CopyRow(staged.row(row), source.row(top + row) + left, width);
  spans.x.sourceOrigin -= left;
  spans.y.sourceOrigin -= top;
}

// The source rectangle a blit reads, clipped.
struct SourceRect {
  int left, top, width, height;
};

SourceRect ReadRect(const BlitSpans& spans) {
  return {spans.x.FirstSource(), spans.y.FirstSource(), spans.x.LastSource() - spans.x.FirstSource() + 1,
          spans.y.LastSource() - spans.y.FirstSource() + 1};
}

// `runs`, when given, are those of the key in the rectangle the blit reads.
void RunRows(PixelBuffer& destination, const PixelBuffer& source, const BlitSpans& spans,
             std::optional<Pixel> key, const OpaqueRuns* runs = nullptr) {
  const AxisSpan& x = spans.x;
  const AxisSpan& y = spans.y;
  const int* rows = nullptr;
  if (!y.OneToOne()) {
    rowPositions.resize(static_cast<std::size_t>(y.count));
    y.SourcePositions(rowPositions.data());
    rows = rowPositions.data();
  }
  const StretchColumns* columns = nullptr;
  if (!x.OneToOne()) {
    columnPositions.resize(static_cast<std::size_t>(x.count));
    x.SourcePositions(columnPositions.data());
    PlanColumns(columnPositions.data(), x.count, stretchColumns);
    columns = &stretchColumns;
  }
  const int firstRow = y.FirstSource();
  const int firstColumn = x.FirstSource();
  // Whole rows of two images of one width lie end to end: one copy moves them all.
  if (!key && rows == nullptr && columns == nullptr && x.count == destination.width && x.count == source.width) {
    CopyRow(destination.row(y.destinationStart), source.row(firstRow), x.count * y.count);
    return;
  }
  for (int k = 0; k < y.count; ++k) {
    Pixel* target = &destination.at(x.destinationStart, y.destinationStart + k);
    const int sourceRow = rows != nullptr ? rows[k] : firstRow + k;
    if (columns != nullptr) {
      const Pixel* row = source.row(sourceRow);
      // A row wholly of the key leaves the destination as it is; one without it is a plain stretch.
      if (runs != nullptr) {
        const int read = sourceRow - runs->Top();
        if (runs->Whole(read)) {
          StretchRow(target, row, *columns);
        } else if (runs->RunsInRow(read) > 0) {
          KeyedStretchRow(target, row, *columns, *key);
        }
      } else if (key) {
        KeyedStretchRow(target, row, *columns, *key);
      } else {
        StretchRow(target, row, *columns);
      }
    } else {
      const Pixel* row = source.row(sourceRow) + firstColumn;
      if (runs != nullptr) {
        const int read = sourceRow - runs->Top();
        CopyRuns(target, source.row(sourceRow) + runs->Left(), runs->Row(read), runs->RunsInRow(read),
                 firstColumn - runs->Left(), x.count);
      } else if (key) {
        KeyedRow(target, row, x.count, *key);
      } else {
        CopyRow(target, row, x.count);
      }
    }
  }
}

BlitSpans Clip(const PixelBuffer& destination, const PixelBuffer& source, const BlitRequest& request) {
  return {ClipAxis(request.x, request.width, destination.width, request.sourceX, request.sourceWidth, source.width),
          ClipAxis(request.y, request.height, destination.height, request.sourceY, request.sourceHeight,
                   source.height)};
}

}  // namespace

void Blit(PixelBuffer& destination, const PixelBuffer& source, const BlitRequest& request) {
  BlitSpans spans = Clip(destination, source, request);
  if (spans.Empty()) return;
  if (&destination == &source && SpansOverlap(spans.x) && SpansOverlap(spans.y)) {
    if (!request.key && spans.x.OneToOne() && spans.y.OneToOne()) {
      CopyWithinImage(destination, spans);
      return;
    }
    thread_local PixelBuffer staged;
    StageSource(source, spans, staged);
    RunRows(destination, staged, spans, request.key);
    return;
  }
  RunRows(destination, source, spans, request.key);
}

void Blit(PixelBuffer& destination, const Bitmap& source, const BlitRequest& request) {
  if (!request.key || &destination == &source.buffer) {
    Blit(destination, source.buffer, request);
    return;
  }
  const BlitSpans spans = Clip(destination, source.buffer, request);
  if (spans.Empty()) return;
  // The runs of all the request reads, however little of it the destination shows: a sprite
  // drawn in part (a frame redrawn where it changed) finds the runs of the whole.
  const BlitSpans whole{ClipAxis(0, request.width, request.width, request.sourceX, request.sourceWidth,
                                 source.buffer.width),
                        ClipAxis(0, request.height, request.height, request.sourceY, request.sourceHeight,
                                 source.buffer.height)};
  const SourceRect read = ReadRect(whole);
  const auto runs = OpaqueRunsOf(source, *request.key, read.left, read.top, read.width, read.height);
  RunRows(destination, source.buffer, spans, request.key, runs.get());
}

}  // namespace platform::gdi
