// MessageBoxW: a modal box with its own message loop, in which the program's timers and paints
// go on underneath.
#include "user/screen/message_box.h"

#include <algorithm>

#include "os/utf.h"
#include "platform/rect.h"
#include "user/messages/message_pump.h"
#include "user/screen/activation.h"
#include "user/screen/composer.h"
#include "user/screen/screen.h"
#include "user/windows/text.h"
#include "user/windows/window_table.h"

namespace platform::user {
namespace {

// The boxes are held by pointer so that each stays at one address while the vector grows:
// MessageBoxW keeps a raw pointer to its box while further boxes may open above it.
std::vector<std::unique_ptr<ModalBox>>& Boxes() {
  static std::vector<std::unique_ptr<ModalBox>> boxes;
  return boxes;
}

std::vector<BoxButton> ButtonsFor(UINT type) {
  // Only the low four bits choose the buttons; other flags in `type` are ignored. The order
  // matters and the list is never empty: HandleBoxEvent takes the first button for Return and the
  // last for Escape, so a lone OK answers both with IDOK.
  switch (type & 0x0F) {
    case MB_OKCANCEL:
      return {{u"OK", IDOK, {}}, {u"Cancel", IDCANCEL, {}}};
    case MB_YESNO:
      return {{u"Yes", IDYES, {}}, {u"No", IDNO, {}}};
    default:
      return {{u"OK", IDOK, {}}};
  }
}

int ButtonAt(const ModalBox& box, POINT screenPoint) {
  const POINT inBox{screenPoint.x - box.bounds.left, screenPoint.y - box.bounds.top};
  for (std::size_t i = 0; i < box.buttons.size(); ++i)
    if (PtInRect(&box.buttons[i].bounds, inBox)) return static_cast<int>(i);
  return -1;
}

// The press state shows only after the box is drawn again. The whole screen is marked because the
// composer matches single surface changes against windows, not boxes.
void Redraw(ModalBox& box) {
  LayOutAndDrawBox(box, ScreenWidth(), ScreenHeight());
  MarkScreenChanged();
}

void HandleBoxEvent(ModalBox& box, const hosts::InputEvent& event) {
  using Kind = hosts::InputEvent::Kind;
  switch (event.kind) {
    case Kind::PointerDown:
      // A press outside the buttons stores -1, so a later release over a button does not count as
      // a tap.
      box.pressedButton = ButtonAt(box, event.point);
      Redraw(box);
      return;
    case Kind::PointerMove:
      return;
    case Kind::PointerUp: {
      const int released = ButtonAt(box, event.point);
      // The release must land on the button that was pressed; sliding off it before letting go
      // leaves the box open.
      if (released >= 0 && released == box.pressedButton) box.result = box.buttons[static_cast<std::size_t>(released)].result;
      box.pressedButton = -1;
      Redraw(box);
      return;
    }
    case Kind::KeyDown:
      if (event.virtualKey == VK_RETURN) box.result = box.buttons.front().result;
      if (event.virtualKey == VK_ESCAPE) box.result = box.buttons.back().result;
      return;
    case Kind::DismissBox:
      box.result = box.buttons.front().result;
      return;
    // Closing the host window answers the box as Escape does.
    case Kind::CloseRequest:
      box.result = box.buttons.back().result;
      return;
    default:
      return;
  }
}

}  // namespace

const std::vector<std::unique_ptr<ModalBox>>& OpenBoxes() { return Boxes(); }

bool BoxTakesInput(const hosts::InputEvent& event) {
  if (Boxes().empty()) return false;
  // Only the topmost box sees the event. It counts as taken even when the box ignores it, which
  // keeps it from the windows and boxes below.
  ModalBox& box = *Boxes().back();
  HandleBoxEvent(box, event);
  // The box's own loop looks at the result once it has a message: give it one.
  if (box.result != 0) PostMessageW(nullptr, WM_NULL, 0, 0);
  return true;
}

}  // namespace platform::user

int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
  using namespace platform::user;
  const Window* ownerWindow = FindWindowRecord(owner);
  auto opened = std::make_unique<ModalBox>();
  // An owner handle without a window record is treated as no owner.
  opened->owner = ownerWindow != nullptr ? owner : nullptr;
  opened->title = caption != nullptr ? WideText(caption) : u"Error";
  opened->text = WideText(text);
  opened->buttons = ButtonsFor(type);
  platform::hosts::CurrentHost().NoteMessageBox(
      {ownerWindow != nullptr, ownerWindow != nullptr ? platform::os::ToUtf8(ownerWindow->title) : std::string(),
       platform::os::ToUtf8(opened->title), platform::os::ToUtf8(opened->text)});
  LayOutAndDrawBox(*opened, ScreenWidth(), ScreenHeight());
  // Taken before the move, after which `opened` is empty.
  ModalBox* box = opened.get();
  Boxes().push_back(std::move(opened));
  MarkScreenChanged();
  // Called once the box is in the list: if the window's WM_ACTIVATE handler activates another
  // window, Activate then merely remembers it for ReactivateAfterBox instead of putting it in
  // front of the box.
  DeactivateForBox();

  // A quit request ends the box; it is posted again so that the program's own loop sees it.
  while (box->result == 0) {
    const MSG message = *NextMessage(MessageFilter{}, true, true);
    if (message.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(message.wParam));
      break;
    }
    // Dispatching can run program code that opens another box. That call runs its own loop here
    // and must return before this one looks at its result again.
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  // Copied out first, because erasing the entry destroys the box. After a quit request it is still
  // 0.
  const int result = box->result;
  std::erase_if(Boxes(), [box](const std::unique_ptr<ModalBox>& open) { return open.get() == box; });
  MarkScreenChanged();
  // Activation is refused while a box is open, so only the last one to close hands it back.
  if (Boxes().empty()) ReactivateAfterBox();
  return result;
}
