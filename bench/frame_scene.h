// A game-like frame: the skins, fonts and window a phone game draws with, and one frame drawn.
#pragma once

#include <cstddef>
#include <filesystem>
#include <vector>

#include "atlas_regions.h"
#include "gdi/pixels/pixel_buffer.h"
#include "platform.h"

namespace frame_bench {

// One draw of a frame that copies from a skin: destination rectangle and source rectangle.
struct SkinDraw {
  bool fromBar;
  bool keyed;
  int x, y, width, height;
  art::AtlasRegion source;
};

class FrameScene {
 public:
  // Makes a private device with the phone's fonts, the two skins and a 480 x 640 window.
  FrameScene();
  ~FrameScene();
  FrameScene(const FrameScene&) = delete;
  FrameScene& operator=(const FrameScene&) = delete;

  // Draws one frame the way the program paints: a frame bitmap made, drawn, copied to the
  // window and deleted.
  void DrawFrame();

  // The least a frame must move: the background copied in and the frame copied out, whole, and
  // each skin draw's destination pixels copied once, one memcpy per row.
  void CopyFloor();
  std::size_t FloorBytes() const;

  const platform::gdi::PixelBuffer& Window() const { return window_; }

 private:
  std::filesystem::path device_;
  platform::gdi::PixelBuffer window_;
  HDC windowDc_;
  HBITMAP gameSkin_;
  HDC gameSkinDc_;
  HBITMAP barSkin_;
  HDC barSkinDc_;
  HFONT titleFont_;
  HFONT labelFont_;
  std::vector<SkinDraw> draws_;
  // What the floor copies between: the skins' pixels and a frame-sized buffer.
  platform::gdi::PixelBuffer floorFrame_;
};

}  // namespace frame_bench
