// Turns the host's input into window messages for the window under the finger or with focus.
#pragma once

#include <deque>

#include "hosts/host.h"
#include "platform/user.h"

namespace platform::user {

// Handles one input event: activation it causes is sent at once, and the window messages it
// makes join `ready` in order. While a box is up, the box alone takes pointer and key input.
void RouteInput(const hosts::InputEvent& event, std::deque<MSG>& ready);

// Whether the key is held, as the routed key messages so far left it.
bool IsKeyDown(WORD virtualKey);

// The last pointer position on the screen.
POINT LastPointerPosition();

// A window going away stops taking the pointer.
void ForgetPointerWindow(HWND window);

}  // namespace platform::user
