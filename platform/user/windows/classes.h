// The window classes registered by this process.
#pragma once

#include <string>

#include "platform/user.h"

namespace platform::user {

struct WindowClass {
  ATOM atom = 0;
  std::u16string name;
  UINT style = 0;
  WNDPROC procedure = nullptr;
  HINSTANCE instance = nullptr;
  HBRUSH background = nullptr;
};

// The class named `name` (a string, or an atom in a name pointer), or null.
const WindowClass* FindClass(LPCWSTR name);

}  // namespace platform::user
