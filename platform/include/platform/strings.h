// The wide-string C runtime calls and the safe string functions the program uses.
#pragma once

#include "platform/base.h"

// These take the phone's 16-bit WCHAR, so they overload the C library's wchar_t versions
// instead of clashing with them.
std::size_t wcslen(const WCHAR* text);
const WCHAR* wcsrchr(const WCHAR* text, WCHAR character);
WCHAR* wcsrchr(WCHAR* text, WCHAR character);
// Copies at most `count` characters and pads the rest of `count` with zeros; a source of
// `count` characters or more leaves the destination unterminated, as the C library does.
WCHAR* wcsncpy(WCHAR* destination, const WCHAR* source, std::size_t count);

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT STRSAFE_E_INSUFFICIENT_BUFFER = static_cast<HRESULT>(0x8007007Au);
inline constexpr HRESULT STRSAFE_E_INVALID_PARAMETER = static_cast<HRESULT>(0x80070057u);
inline constexpr std::size_t STRSAFE_MAX_CCH = 2147483647;

// The safe string functions take the destination's size in characters, terminator included.
// A result that does not fit is cut, still terminated, and reported with
// STRSAFE_E_INSUFFICIENT_BUFFER; a size of 0 (or above STRSAFE_MAX_CCH) is refused with
// STRSAFE_E_INVALID_PARAMETER and the destination is left untouched.
HRESULT StringCchCopyW(WCHAR* destination, std::size_t size, const WCHAR* source);
// A destination with no terminator within `size` is refused with STRSAFE_E_INVALID_PARAMETER.
HRESULT StringCchCatW(WCHAR* destination, std::size_t size, const WCHAR* source);
// Understands %d (int), %s (a const WCHAR* string, "(null)" for a null pointer) and %%; any
// other sequence after % is copied as it stands.
HRESULT StringCchPrintfW(WCHAR* destination, std::size_t size, const WCHAR* format, ...);
