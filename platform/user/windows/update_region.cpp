// The part of a window that waits to be painted: a set of rectangles that never overlap.
#include "user/windows/update_region.h"

#include "platform/rect.h"

namespace platform::user {
namespace {

// The up to four pieces of `piece` outside `cut`: full-width bands above and below, then the
// parts left and right of the cut between them.
void AppendOutside(const RECT& piece, const RECT& cut, std::vector<RECT>& outside) {
  RECT overlap;
  if (!IntersectRect(&overlap, &piece, &cut)) {
    outside.push_back(piece);
    return;
  }
  const RECT bands[] = {
      {piece.left, piece.top, piece.right, overlap.top},
      {piece.left, overlap.bottom, piece.right, piece.bottom},
      {piece.left, overlap.top, overlap.left, overlap.bottom},
      {overlap.right, overlap.top, piece.right, overlap.bottom},
  };
  for (const RECT& band : bands)
    if (!IsRectEmpty(&band)) outside.push_back(band);
}

}  // namespace

void UpdateRegion::Add(const RECT& area) {
  if (IsRectEmpty(&area)) return;
  // The old pieces give up what the new one covers, so that the pieces stay apart.
  Subtract(area);
  pieces_.push_back(area);
}

void UpdateRegion::Subtract(const RECT& area) {
  std::vector<RECT> remaining;
  for (const RECT& piece : pieces_) AppendOutside(piece, area, remaining);
  pieces_.swap(remaining);
}

RECT UpdateRegion::Bounds() const {
  RECT bounds{};
  for (const RECT& piece : pieces_) UnionRect(&bounds, &bounds, &piece);
  return bounds;
}

}  // namespace platform::user
