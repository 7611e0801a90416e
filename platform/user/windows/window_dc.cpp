// GetDC and ReleaseDC: contexts that draw on a window's surface, or read the screen as shown.
#include "user/windows/window_dc.h"

#include <memory>
#include <unordered_map>

#include "gdi/pixels/pixel_buffer.h"
#include "platform/errors.h"
#include "platform/gdi.h"
#include "platform/user.h"
#include "user/screen/composer.h"
#include "user/windows/window_table.h"

namespace platform::user {
namespace {

// A held context: the window it draws on, or for the screen (no window) the composed copy it reads.
struct HeldContext {
  HWND window = nullptr;
  std::unique_ptr<gdi::PixelBuffer> screen;
};

std::unordered_map<HDC, HeldContext>& HeldContexts() {
  static std::unordered_map<HDC, HeldContext> held;
  return held;
}

}  // namespace

void ReleaseContextsOf(HWND window) {
  auto& held = HeldContexts();
  for (auto context = held.begin(); context != held.end();) {
    if (context->second.window != window) {
      ++context;
      continue;
    }
    DeleteDC(context->first);
    context = held.erase(context);
  }
}

}  // namespace platform::user

HDC GetDC(HWND window) {
  using namespace platform::user;
  HeldContext context{window, nullptr};
  platform::gdi::PixelBuffer* surface = nullptr;
  if (window == nullptr) {
    // The screen as a person sees it now; what is drawn on it is not shown, since the windows
    // compose the screen.
    context.screen = std::make_unique<platform::gdi::PixelBuffer>(ComposeScreen());
    surface = context.screen.get();
  } else if (Window* record = FindWindowRecord(window)) {
    surface = &record->surface;
  } else {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  HDC dc = platform::gdi::CreateBufferDC(surface);
  HeldContexts().emplace(dc, std::move(context));
  return dc;
}

int ReleaseDC(HWND window, HDC dc) {
  using namespace platform::user;
  auto& held = HeldContexts();
  auto context = held.find(dc);
  if (context == held.end() || context->second.window != window) return 0;
  DeleteDC(dc);
  held.erase(context);
  if (window != nullptr) MarkScreenChanged();
  return 1;
}
