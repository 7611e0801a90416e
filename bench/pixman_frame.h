// The program's Home-with-a-game frame composed by pixman from the same atlas pixels and
// rectangles, to show what a mature raster library spends on the identical work.
#pragma once

#include <memory>

namespace program_bench {

// Built from the program's state once its window exists and the board is shown: the game and
// bar skins as the program loaded them, each colour key made once into an alpha mask in a copy
// of its atlas, the texts made once into masks from the program's own fonts. Each Compose() takes the program's steps: the
// background stretched into a frame, the board lines, the texts, the marks and the tab bar,
// then the frame copied into a window image.
class PixmanFrame {
 public:
  PixmanFrame();
  ~PixmanFrame();
  PixmanFrame(const PixmanFrame&) = delete;
  PixmanFrame& operator=(const PixmanFrame&) = delete;
  void Compose();

 private:
  struct Images;
  std::unique_ptr<Images> images_;
};

}  // namespace program_bench
