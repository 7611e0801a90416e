// Modal message boxes: what is open, how they look on the screen and how they take input.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gdi/pixels/pixel_buffer.h"
#include "hosts/host.h"
#include "platform/user.h"

namespace platform::user {

struct BoxButton {
  std::u16string label;
  int result;
  RECT bounds;  // in the box's pixels
};

struct ModalBox {
  HWND owner = nullptr;
  std::u16string title;
  std::u16string text;
  std::vector<BoxButton> buttons;
  RECT bounds{};  // screen pixels
  gdi::PixelBuffer surface;
  int pressedButton = -1;
  int result = 0;
};

// The boxes now up, bottom first.
const std::vector<std::unique_ptr<ModalBox>>& OpenBoxes();

// While a box is up, it takes all pointer and key input: a tap on a button (down and up on it),
// Return (the first button), Escape (the last), the host's dismiss (the first) or the host
// window's close request (the last) ends it.
// Returns whether a box was up to take `event`.
bool BoxTakesInput(const hosts::InputEvent& event);

// Sizes the box for `screenWidth` x `screenHeight`, centres it and draws it into its surface.
void LayOutAndDrawBox(ModalBox& box, int screenWidth, int screenHeight);

}  // namespace platform::user
