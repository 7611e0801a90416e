// The desktop window that shows the phone's screen: an SDL window, its renderer and one texture.
#include "hosts/sdl/desktop_window.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace platform::hosts::sdl {
namespace {

// Widens `whole` to take in `part`; an empty `whole` becomes `part`.
void Grow(RECT& whole, const RECT& part) {
  if (whole.left >= whole.right) {
    whole = part;
    return;
  }
  whole = {std::min(whole.left, part.left), std::min(whole.top, part.top), std::max(whole.right, part.right),
           std::max(whole.bottom, part.bottom)};
}

[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error(what + ": " + SDL_GetError()); }

// The first display, where a centred window opens: the part the desktop's panels leave free.
Extent RoomOnDisplay() {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return {0, 0};
  return {usable.w, usable.h};
}

}  // namespace

DesktopWindow::DesktopWindow(Extent screen, int zoom) : screen_(screen) {
  if (zoom == 0) zoom = LargestZoomThatFits(screen, RoomOnDisplay(), kLargestZoom);
  window_ = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, screen.width * zoom,
                             screen.height * zoom, SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window_ == nullptr) Fail("cannot make a window");

  // One small picture scaled by a whole number is quick work for the processor: SDL's own
  // renderer needs no graphics driver, with its threads and its start-up time.
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (renderer_ == nullptr) {
    SDL_DestroyWindow(window_);
    Fail("cannot draw in a window");
  }
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, screen.width,
                               screen.height);
  if (texture_ == nullptr) {
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    Fail("cannot hold the screen's picture");
  }
  // Each screen pixel stays a crisp square at any zoom.
  SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
}

DesktopWindow::~DesktopWindow() {
  SDL_DestroyTexture(texture_);
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
}

void DesktopWindow::Show(const gdi::PixelBuffer& screen, const std::vector<RECT>& damage) {
  if (screen.width != screen_.width || screen.height != screen_.height) return;
  if (shown_.width != screen.width || shown_.height != screen.height) shown_ = gdi::PixelBuffer(screen.width, screen.height);
  // A program that repaints an unchanged frame on a timer damages the whole screen each time:
  // comparing inside the damage, row by row, keeps such frames from the texture and the desktop.
  RECT changed{};
  for (const RECT& area : damage) {
    const RECT clipped = ClippedToScreen(area);
    if (clipped.left >= clipped.right) continue;
    const std::size_t rowBytes = static_cast<std::size_t>(clipped.right - clipped.left) * sizeof(std::uint32_t);
    for (LONG y = clipped.top; y < clipped.bottom; ++y) {
      const std::uint32_t* from = screen.row(y) + clipped.left;
      std::uint32_t* to = shown_.row(y) + clipped.left;
      if (onDesktop_ && std::memcmp(from, to, rowBytes) == 0) continue;
      std::memcpy(to, from, rowBytes);
      Grow(changed, {clipped.left, y, clipped.right, y + 1});
    }
  }
  if (changed.left >= changed.right && onDesktop_) return;
  if (changed.left < changed.right) {
    const SDL_Rect area{changed.left, changed.top, changed.right - changed.left, changed.bottom - changed.top};
    SDL_UpdateTexture(texture_, &area, shown_.row(changed.top) + changed.left,
                      shown_.width * static_cast<int>(sizeof(std::uint32_t)));
  }
  if (!onDesktop_) {
    SDL_ShowWindow(window_);
    onDesktop_ = true;
  }
  Redraw();
}

RECT DesktopWindow::ClippedToScreen(const RECT& area) const {
  return {std::max<LONG>(area.left, 0), std::max<LONG>(area.top, 0), std::min<LONG>(area.right, screen_.width),
          std::min<LONG>(area.bottom, screen_.height)};
}

void DesktopWindow::Redraw() {
  if (!onDesktop_) return;
  const RECT destination = View().Destination();
  const SDL_Rect target{destination.left, destination.top, destination.right - destination.left,
                        destination.bottom - destination.top};
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, SDL_ALPHA_OPAQUE);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, &target);
  SDL_RenderPresent(renderer_);
}

void DesktopWindow::SetCaption(const std::string& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  SDL_SetWindowTitle(window_, caption_.c_str());
}

void DesktopWindow::SetIcon(const IconPicture& icon) {
  // SDL only reads the pixels while it sets the icon.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<std::uint32_t*>(icon.pixels.data()), icon.width, icon.height, 32,
      icon.width * static_cast<int>(sizeof(std::uint32_t)), SDL_PIXELFORMAT_ARGB8888);
  if (surface == nullptr) return;
  SDL_SetWindowIcon(window_, surface);
  SDL_FreeSurface(surface);
}

void DesktopWindow::Raise() {
  if (!onDesktop_) return;
  if ((SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0) SDL_RestoreWindow(window_);
  SDL_RaiseWindow(window_);
}

ScreenView DesktopWindow::View() const {
  Extent window, drawable;
  SDL_GetWindowSize(window_, &window.width, &window.height);
  if (SDL_GetRendererOutputSize(renderer_, &drawable.width, &drawable.height) != 0) drawable = window;
  return ScreenView(screen_, window, drawable);
}

}  // namespace platform::hosts::sdl
