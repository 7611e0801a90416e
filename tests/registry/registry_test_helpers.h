// What the registry suites share: byte spellings of values, keys for a test, a look at the files.
#pragma once

#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/errors.h"
#include "platform/registry.h"

namespace registry_testing {

inline constexpr const char16_t* kTestKey = u"Software\\orvex\\Glimmerfold\\Trellin";

std::vector<BYTE> DwordData(DWORD number);
// UTF-16LE, with the terminating null unless told otherwise.
std::vector<BYTE> StringData(std::u16string_view text, bool terminated = true);

// Creates (or opens) the key below HKEY_CURRENT_USER; fails the test and returns null if it cannot.
HKEY OpenTestKey(REGSAM access = KEY_ALL_ACCESS, const char16_t* path = kTestKey);

LONG SetValue(HKEY key, const char16_t* name, DWORD type, const std::vector<BYTE>& data);
// The value's data, or nothing (with the call's result in `result`) when it cannot be read.
std::vector<BYTE> QueryValue(HKEY key, const char16_t* name, LONG* result = nullptr, DWORD* type = nullptr);

// The caller's buffer begins with `start` and every byte after it is still `untouched`.
void ExpectBufferStartsWith(std::span<const BYTE> buffer, const std::vector<BYTE>& start, BYTE untouched);

std::filesystem::path CurrentUserHive();
// The file's bytes; empty when there is no file.
std::string ReadFileBytes(const std::filesystem::path& path);
void WriteFileBytes(const std::filesystem::path& path, std::string_view bytes);
// The names of the files in the device's Registry folder.
std::vector<std::string> RegistryFolderFiles();

// Runs `body` in a forked child process and returns the child's exit code (or 128 + signal).
int RunInChildProcess(const std::function<int()>& body);

}  // namespace registry_testing
