// Packs samples into PNG rows (sub-byte samples high bits first) and encodes them with libspng.
#include "png_fixture.h"

#include <spng.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

namespace images_test {
namespace {

// Turns a PngFixture into the bytes of a PNG file. EncodePng gives a libspng encoder the header
// first, since its colour type and depth decide what the palette and transparency may hold, then
// the optional chunks, and last the rows laid out by PackRows. Check turns a non-zero libspng code
// into an exception that names the step. The encoder and the finished buffer are held by smart
// pointers, so they are released on that path too.
void Check(int error, const char* step) {
  if (error != 0) throw std::runtime_error(std::string(step) + ": " + spng_strerror(error));
}

std::vector<std::uint8_t> PackRows(const PngFixture& fixture) {
  const int channels = ChannelsOf(fixture.colorType);
  const std::size_t samplesPerRow = static_cast<std::size_t>(fixture.width) * channels;
  // Each row starts on a whole byte, so the bits are rounded up: 13 samples of 1 bit take (13 + 7)
  // / 8 = 2 bytes.
  const std::size_t rowBytes = (samplesPerRow * fixture.bitDepth + 7) / 8;
  // The zero fill matters below 8 bits, where samples are only ORed into their byte.
  std::vector<std::uint8_t> rows(rowBytes * fixture.height, 0);
  for (int y = 0; y < fixture.height; ++y) {
    std::uint8_t* row = rows.data() + rowBytes * y;
    for (std::size_t i = 0; i < samplesPerRow; ++i) {
      const std::uint16_t sample = fixture.samples[y * samplesPerRow + i];
      if (fixture.bitDepth == 16) {
        std::memcpy(row + i * 2, &sample, 2);  // libspng takes 16-bit samples in host order
      } else if (fixture.bitDepth == 8) {
        row[i] = static_cast<std::uint8_t>(sample);
      } else {
        const std::size_t bit = i * fixture.bitDepth;
        // Shifts the sample to its place counted from the high bit. At depth 2, sample 5 starts at
        // bit 10, so it goes into byte 1 shifted left by 8 - 2 - 2 = 4. A sample too large for the
        // depth would spill into its neighbour's bits.
        row[bit / 8] |= static_cast<std::uint8_t>(sample << (8 - fixture.bitDepth - bit % 8));
      }
    }
  }
  return rows;
}

}  // namespace

int ChannelsOf(int colorType) {
  switch (colorType) {
    case 2: return 3;
    case 4: return 2;
    case 6: return 4;
    // Grey has one sample per pixel and so does a palette image, whose sample is an index. Unknown
    // types also land here.
    default: return 1;
  }
}

std::vector<std::uint8_t> EncodePng(const PngFixture& fixture) {
  std::unique_ptr<spng_ctx, decltype(&spng_ctx_free)> encoder(spng_ctx_new(SPNG_CTX_ENCODER),
                                                               spng_ctx_free);
  spng_ctx* context = encoder.get();
  Check(spng_set_option(context, SPNG_ENCODE_TO_BUFFER, 1), "buffer");
  spng_ihdr header{};
  header.width = static_cast<std::uint32_t>(fixture.width);
  header.height = static_cast<std::uint32_t>(fixture.height);
  header.bit_depth = static_cast<std::uint8_t>(fixture.bitDepth);
  header.color_type = static_cast<std::uint8_t>(fixture.colorType);
  header.interlace_method = fixture.interlaced ? SPNG_INTERLACE_ADAM7 : SPNG_INTERLACE_NONE;
  Check(spng_set_ihdr(context, &header), "header");
  if (!fixture.palette.empty()) {
    // The libspng struct has room for 256 entries, so the fixture's palette must not be longer.
    spng_plte palette{};
    palette.n_entries = static_cast<std::uint32_t>(fixture.palette.size());
    for (std::size_t i = 0; i < fixture.palette.size(); ++i)
      palette.entries[i] = {fixture.palette[i].red, fixture.palette[i].green, fixture.palette[i].blue, 255};
    Check(spng_set_plte(context, &palette), "palette");
  }
  // One chunk serves both uses: the alpha list for palette images, or a key whose length, 1 or 3,
  // selects grey or RGB.
  if (!fixture.paletteAlpha.empty() || !fixture.transparentSample.empty()) {
    spng_trns transparency{};
    for (std::size_t i = 0; i < fixture.paletteAlpha.size(); ++i)
      transparency.type3_alpha[i] = fixture.paletteAlpha[i];
    transparency.n_type3_entries = static_cast<std::uint32_t>(fixture.paletteAlpha.size());
    if (fixture.transparentSample.size() == 1) transparency.gray = fixture.transparentSample[0];
    if (fixture.transparentSample.size() == 3) {
      transparency.red = fixture.transparentSample[0];
      transparency.green = fixture.transparentSample[1];
      transparency.blue = fixture.transparentSample[2];
    }
    Check(spng_set_trns(context, &transparency), "transparency");
  }
  if (fixture.gamma != 0) Check(spng_set_gama_int(context, fixture.gamma), "gamma");
  std::vector<std::uint8_t> rows = PackRows(fixture);
  // SPNG_FMT_PNG means the rows are already in the file's own depth and channel layout, which is
  // why PackRows does the packing. Finalizing also writes the end marker, without which the buffer
  // would not be a whole file.
  Check(spng_encode_image(context, rows.data(), rows.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE),
        "encode");
  std::size_t size = 0;
  int error = 0;
  // The caller owns the buffer libspng returns and must release it with free.
  std::unique_ptr<void, decltype(&std::free)> png(spng_get_png_buffer(context, &size, &error),
                                                  std::free);
  // Must come before the copy, as there is no buffer to read when this step fails.
  Check(error, "result");
  const auto* bytes = static_cast<const std::uint8_t*>(png.get());
  return std::vector<std::uint8_t>(bytes, bytes + size);
}

}  // namespace images_test
