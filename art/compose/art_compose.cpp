// art-compose: lays rendered layers onto an opaque atlas with a colour key, without dirty fringes.
//
//   art-compose --out FILE --size WxH --fill RRGGBB --key RRGGBB
//               [--layer FILE X Y MATTE]...
//
// The atlas starts filled with --fill. Each layer's pixels are blended, by their alpha, against
// MATTE: the colour the layer will be drawn over in the game, so anti-aliased edges fade into
// what surrounds them there instead of into the key. Pixels with almost no coverage become the
// atlas's own pixel (the fill, usually the key). A visible pixel that happens to equal the key
// is moved one step off it, so that nothing meant to show is keyed out.
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "rgba_png.h"

namespace {

// Coverage below 1/32 is not worth a pixel: it would only show as a stray dot of the matte.
constexpr int LEAST_VISIBLE_ALPHA = 8;

struct Color {
  int red = 0, green = 0, blue = 0;
  bool operator==(const Color&) const = default;
};

struct Layer {
  std::string file;
  int x = 0, y = 0;
  Color matte;
};

std::optional<Color> ParseColor(const std::string& text) {
  if (text.size() != 6) return std::nullopt;
  char* end = nullptr;
  const unsigned long value = std::strtoul(text.c_str(), &end, 16);
  if (*end != 0) return std::nullopt;
  return Color{static_cast<int>(value >> 16) & 0xFF, static_cast<int>(value >> 8) & 0xFF,
               static_cast<int>(value) & 0xFF};
}

int Blend(int color, int matte, double alpha) {
  return static_cast<int>(color * alpha + matte * (1.0 - alpha) + 0.5);
}

bool PlaceLayer(art::RgbaImage& atlas, const Layer& layer, Color key) {
  std::optional<art::RgbaImage> image = art::ReadPng(layer.file);
  if (!image) {
    std::fprintf(stderr, "art-compose: cannot read %s\n", layer.file.c_str());
    return false;
  }
  if (layer.x < 0 || layer.y < 0 || layer.x + image->width > atlas.width ||
      layer.y + image->height > atlas.height) {
    std::fprintf(stderr, "art-compose: %s at (%d, %d) does not fit the atlas\n", layer.file.c_str(),
                 layer.x, layer.y);
    return false;
  }
  for (int y = 0; y < image->height; ++y) {
    for (int x = 0; x < image->width; ++x) {
      const std::uint8_t* source = image->at(x, y);
      if (source[3] < LEAST_VISIBLE_ALPHA) continue;
      const double alpha = source[3] / 255.0;
      Color color{Blend(source[0], layer.matte.red, alpha), Blend(source[1], layer.matte.green, alpha),
                  Blend(source[2], layer.matte.blue, alpha)};
      if (color == key) color.blue += key.blue == 0 ? 1 : -1;
      std::uint8_t* target = atlas.at(layer.x + x, layer.y + y);
      target[0] = static_cast<std::uint8_t>(color.red);
      target[1] = static_cast<std::uint8_t>(color.green);
      target[2] = static_cast<std::uint8_t>(color.blue);
      target[3] = 255;
    }
  }
  return true;
}

int Usage() {
  std::fprintf(stderr,
               "usage: art-compose --out FILE --size WxH --fill RRGGBB --key RRGGBB\n"
               "                   [--layer FILE X Y MATTE]...\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string out;
  int width = 0, height = 0;
  std::optional<Color> fill, key;
  std::vector<Layer> layers;
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    const int left = argc - i - 1;
    if (option == "--out" && left >= 1) {
      out = argv[++i];
    } else if (option == "--size" && left >= 1) {
      if (std::sscanf(argv[++i], "%dx%d", &width, &height) != 2) return Usage();
    } else if (option == "--fill" && left >= 1) {
      fill = ParseColor(argv[++i]);
    } else if (option == "--key" && left >= 1) {
      key = ParseColor(argv[++i]);
    } else if (option == "--layer" && left >= 4) {
      Layer layer;
      layer.file = argv[i + 1];
      layer.x = std::atoi(argv[i + 2]);
      layer.y = std::atoi(argv[i + 3]);
      std::optional<Color> matte = ParseColor(argv[i + 4]);
      if (!matte) return Usage();
      layer.matte = *matte;
      layers.push_back(layer);
      i += 4;
    } else {
      return Usage();
    }
  }
  if (out.empty() || width <= 0 || height <= 0 || !fill || !key) return Usage();

  art::RgbaImage atlas;
  atlas.width = width;
  atlas.height = height;
  atlas.rgba.resize(static_cast<std::size_t>(width) * height * 4);
  for (std::size_t i = 0; i < atlas.rgba.size(); i += 4) {
    atlas.rgba[i] = static_cast<std::uint8_t>(fill->red);
    atlas.rgba[i + 1] = static_cast<std::uint8_t>(fill->green);
    atlas.rgba[i + 2] = static_cast<std::uint8_t>(fill->blue);
    atlas.rgba[i + 3] = 255;
  }
  for (const Layer& layer : layers)
    if (!PlaceLayer(atlas, layer, *key)) return 1;
  if (!art::WritePng(out, atlas, false)) {
    std::fprintf(stderr, "art-compose: cannot write %s\n", out.c_str());
    return 1;
  }
  return 0;
}
