// The window classes registered by this process: RegisterClassW.
#include "user/windows/classes.h"

#include <list>

#include "platform/errors.h"
#include "user/windows/text.h"

namespace platform::user {
namespace {

// Atoms of registered classes start where the phone's do.
constexpr ATOM kFirstClassAtom = 0xC000;

// A list keeps each class at one address while windows refer to it.
std::list<WindowClass>& Classes() {
  static std::list<WindowClass> classes;
  return classes;
}

ATOM nextAtom = kFirstClassAtom;

}  // namespace

const WindowClass* FindClass(LPCWSTR name) {
  if (name == nullptr) return nullptr;
  // An atom travels as a small number in the pointer itself, so it has to be told apart before
  // WideText would read it as a string.
  if (IS_INTRESOURCE(name)) {
    const auto atom = static_cast<ATOM>(reinterpret_cast<std::uintptr_t>(name));
    for (const WindowClass& windowClass : Classes())
      if (windowClass.atom == atom) return &windowClass;
    return nullptr;
  }
  const std::u16string wanted = WideText(name);
  for (const WindowClass& windowClass : Classes())
    if (SameNameIgnoringCase(windowClass.name, wanted)) return &windowClass;
  return nullptr;
}

}  // namespace platform::user

ATOM RegisterClassW(const WNDCLASSW* windowClass) {
  using namespace platform::user;
  // Every check comes before the list is touched, so a refused registration adds no class and uses
  // up no atom. An atom is refused as a new class's name, although FindClass accepts one for
  // lookup.
  if (windowClass == nullptr || windowClass->lpfnWndProc == nullptr ||
      windowClass->lpszClassName == nullptr || IS_INTRESOURCE(windowClass->lpszClassName) ||
      windowClass->lpszClassName[0] == 0 || windowClass->cbClsExtra < 0 ||
      windowClass->cbWndExtra < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // The comparison ignores ASCII case, so "Main" is refused once "MAIN" is registered, and the
  // earlier class stays as it was.
  if (FindClass(windowClass->lpszClassName) != nullptr) {
    SetLastError(ERROR_CLASS_ALREADY_EXISTS);
    return 0;
  }
  WindowClass& added = Classes().emplace_back();
  added.atom = nextAtom++;
  // The name is copied, so the caller's string need not outlive the call.
  added.name = WideText(windowClass->lpszClassName);
  added.style = windowClass->style;
  added.procedure = windowClass->lpfnWndProc;
  added.instance = windowClass->hInstance;
  added.background = windowClass->hbrBackground;
  return added.atom;
}
