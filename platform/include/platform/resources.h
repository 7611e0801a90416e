// Resources built into a module: bitmaps, accelerator tables, icons and custom data.
#pragma once

#include "platform/base.h"

// Resource types, identified as the phone identifies them (an integer in a name pointer).
inline LPCWSTR RT_ICON() { return MAKEINTRESOURCEW(3); }
inline LPCWSTR RT_BITMAP() { return MAKEINTRESOURCEW(2); }
inline LPCWSTR RT_ACCELERATOR() { return MAKEINTRESOURCEW(9); }
inline LPCWSTR RT_RCDATA() { return MAKEINTRESOURCEW(10); }
inline LPCWSTR RT_GROUP_ICON() { return MAKEINTRESOURCEW(14); }

// One entry of a module's resource table. A type or name is either an integer identifier
// (typeId / nameId, with the string null) or a string (typeName / name).
struct RESOURCE_ENTRY {
  WORD typeId;
  LPCWSTR typeName;
  WORD nameId;
  LPCWSTR name;
  WORD language;  // e.g. 0x0409 English (United States), 0x0809 English (United Kingdom)
  const void* data;
  DWORD size;
};

struct RESOURCE_TABLE {
  const RESOURCE_ENTRY* entries;
  DWORD count;
};

// The resource table linked into the program's executable (its "resource section"); a module
// that carries no resources gets an empty table.
extern const RESOURCE_TABLE programResourceTable;

// An accelerator table resource is an array of these, the last with fVirt bit 0x80 set.
struct ACCELTABLEENTRY {
  WORD fVirt;
  WORD key;
  WORD cmd;
  WORD padding;
};

HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type);
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
LPVOID LockResource(HGLOBAL data);
DWORD SizeofResource(HMODULE module, HRSRC resource);
HMODULE GetModuleHandleW(LPCWSTR moduleName);

// A bitmap resource of the module as a bitmap the caller owns; null when there is none.
HBITMAP LoadBitmapW(HINSTANCE instance, LPCWSTR name);
