// The desktop window that shows the phone's screen: an SDL window, its renderer and one texture.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "gdi/pixels/pixel_buffer.h"
#include "hosts/sdl/screen_view.h"
#include "hosts/sdl/window_icon.h"

namespace platform::hosts::sdl {

// The largest zoom the command line may ask for.
inline constexpr int kLargestZoom = 8;

class DesktopWindow {
 public:
  // A hidden window for a screen of `screen` pixels, each shown as `zoom` x `zoom` window points
  // (0: the largest zoom that fits the display). Throws std::runtime_error saying why when SDL
  // cannot give one. SDL's video must be initialised.
  DesktopWindow(Extent screen, int zoom);
  ~DesktopWindow();
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  // Shows `screen`, of which only the `damage` rectangles may have changed (the first one also
  // puts the window on the desktop). A screen identical to the one shown is not drawn again.
  void Show(const gdi::PixelBuffer& screen, const std::vector<RECT>& damage);
  // Draws the last screen again, as after the window was uncovered or resized.
  void Redraw();

  void SetCaption(const std::string& caption);
  void SetIcon(const IconPicture& icon);
  void Raise();

  // How window positions map to screen pixels now.
  ScreenView View() const;

 private:
  RECT ClippedToScreen(const RECT& area) const;

  Extent screen_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  gdi::PixelBuffer shown_;
  bool onDesktop_ = false;
  std::string caption_;
};

}  // namespace platform::hosts::sdl
