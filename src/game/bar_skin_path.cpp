// The path of the tab bar skin image, read from the family key at window creation.
#include "game/bar_skin_path.h"

WCHAR skinPath[SKIN_PATH_LENGTH];

namespace {

const WCHAR FAMILY_KEY[] = u"Software\\orvex\\Glimmerfold";

}  // namespace

void ReadBarSkinPath() {
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, FAMILY_KEY, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                      nullptr) == ERROR_SUCCESS) {
    DWORD size = sizeof(skinPath);
    RegQueryValueExW(key, u"GlobalSkinFile", nullptr, nullptr, reinterpret_cast<LPBYTE>(skinPath),
                     &size);
    RegCloseKey(key);
  }
  // A stored value that fills all 200 bytes brings no terminator of its own.
  skinPath[SKIN_PATH_LENGTH - 1] = 0;
}
