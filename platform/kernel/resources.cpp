// Looks up the resources linked into the program's executable.
#include "platform/errors.h"
#include "platform/resources.h"

#include <cstdint>

// A program without resources links this empty table; the program's resources/ replaces it.
[[gnu::weak]] extern const RESOURCE_TABLE programResourceTable = {nullptr, 0};

namespace {

// The executable's instance handle: any non-null value that no allocation can produce.
const HMODULE programModule = reinterpret_cast<HMODULE>(static_cast<std::uintptr_t>(0x00400000));

// Folds only the letters a to z, so "Menu" equals "MENU" while accented letters must match
// exactly. Strings of unequal length differ at the shorter one's terminator, so neither is read
// past its end.
bool SameWide(LPCWSTR first, LPCWSTR second) {
  for (;; ++first, ++second) {
    char16_t a = *first, b = *second;
    if (a >= u'a' && a <= u'z') a = static_cast<char16_t>(a - u'a' + u'A');
    if (b >= u'a' && b <= u'z') b = static_cast<char16_t>(b - u'a' + u'A');
    if (a != b) return false;
    if (a == 0) return true;
  }
}

// A wanted value may be a small number carried in the pointer itself, which must not be read as
// text. The number 5 matches an entry with id 5 and no text, but not one whose text is "5".
bool Matches(WORD id, LPCWSTR text, LPCWSTR wanted) {
  if (IS_INTRESOURCE(wanted)) return text == nullptr && id == static_cast<WORD>(reinterpret_cast<std::uintptr_t>(wanted));
  return text != nullptr && SameWide(text, wanted);
}

}  // namespace

HMODULE GetModuleHandleW(LPCWSTR moduleName) {
  if (moduleName == nullptr) return programModule;
  SetLastError(ERROR_MOD_NOT_FOUND);
  return nullptr;
}

// Needs the handle from GetModuleHandleW(nullptr); a null module is refused. The result points
// straight at the table entry, which LoadResource and SizeofResource cast back.
HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type) {
  if (module != programModule || name == nullptr || type == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  // Tells the two failures apart: no entry of that type at all, or entries of the type but none
  // with the name.
  bool typeSeen = false;
  for (DWORD i = 0; i < programResourceTable.count; ++i) {
    const RESOURCE_ENTRY& entry = programResourceTable.entries[i];
    if (!Matches(entry.typeId, entry.typeName, type)) continue;
    typeSeen = true;
    if (Matches(entry.nameId, entry.name, name))
      return reinterpret_cast<HRSRC>(const_cast<RESOURCE_ENTRY*>(&entry));
  }
  SetLastError(typeSeen ? ERROR_RESOURCE_NAME_NOT_FOUND : ERROR_RESOURCE_TYPE_NOT_FOUND);
  return nullptr;
}

// Returns the entry's own data without copying, so there is nothing for the caller to free, and
// LockResource can hand the same pointer back.
HGLOBAL LoadResource(HMODULE, HRSRC resource) {
  if (resource == nullptr) return nullptr;
  return const_cast<void*>(reinterpret_cast<const RESOURCE_ENTRY*>(resource)->data);
}

LPVOID LockResource(HGLOBAL data) { return data; }

DWORD SizeofResource(HMODULE, HRSRC resource) {
  return resource == nullptr ? 0 : reinterpret_cast<const RESOURCE_ENTRY*>(resource)->size;
}
