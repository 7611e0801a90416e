// What the registry suites share: byte spellings of values, keys for a test, a look at the files.
#include "registry_test_helpers.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "device/device.h"
#include "registry/hive_store.h"

namespace registry_testing {

// Spells values as bytes, wraps the registry calls the suites repeat and looks at the registry's
// files directly. DwordData and StringData make both what SetValue stores and what a test expects
// QueryValue to return. The file helpers go round the registry calls, so a test that wants to find
// its own change on disk flushes the key first. RunInChildProcess lets a step come from another
// process.
std::vector<BYTE> DwordData(DWORD number) {
  return {static_cast<BYTE>(number), static_cast<BYTE>(number >> 8), static_cast<BYTE>(number >> 16),
          static_cast<BYTE>(number >> 24)};
}

std::vector<BYTE> StringData(std::u16string_view text, bool terminated) {
  std::vector<BYTE> data;
  for (char16_t c : text) {
    data.push_back(static_cast<BYTE>(c & 0xFF));
    data.push_back(static_cast<BYTE>(c >> 8));
  }
  if (terminated) data.insert(data.end(), {0, 0});
  return data;
}

HKEY OpenTestKey(REGSAM access, const char16_t* path) {
  HKEY key = nullptr;
  LONG result = RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, nullptr, 0, access, nullptr, &key, nullptr);
  EXPECT_EQ(result, ERROR_SUCCESS);
  return key;
}

LONG SetValue(HKEY key, const char16_t* name, DWORD type, const std::vector<BYTE>& data) {
  return RegSetValueExW(key, name, 0, type, data.data(), static_cast<DWORD>(data.size()));
}

std::vector<BYTE> QueryValue(HKEY key, const char16_t* name, LONG* result, DWORD* type) {
  DWORD size = 0;
  // Without a buffer the first call only learns the size, and the second reads into a vector of
  // that size. If the value grows between the two, the second call fails, and the caller gets that
  // result with no data.
  LONG sizeResult = RegQueryValueExW(key, name, nullptr, type, nullptr, &size);
  std::vector<BYTE> data(size);
  LONG readResult = sizeResult == ERROR_SUCCESS ? RegQueryValueExW(key, name, nullptr, type, data.data(), &size) : sizeResult;
  if (result) *result = readResult;
  if (readResult != ERROR_SUCCESS) return {};
  data.resize(size);
  return data;
}

void ExpectBufferStartsWith(std::span<const BYTE> buffer, const std::vector<BYTE>& start, BYTE untouched) {
  ASSERT_LE(start.size(), buffer.size());
  for (std::size_t i = 0; i < buffer.size(); ++i) {
    // For a 4-byte start in a 16-byte buffer, bytes 4 to 15 must still hold the filler.
    BYTE expected = i < start.size() ? start[i] : untouched;
    EXPECT_EQ(buffer[i], expected) << "byte " << i;
  }
}

std::filesystem::path CurrentUserHive() { return platform::registry::HivePath(platform::registry::Root::CurrentUser); }

std::string ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

void WriteFileBytes(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(file.good()) << path;
}

std::vector<std::string> RegistryFolderFiles() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(platform::device::RegistryFolder()))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

int RunInChildProcess(const std::function<int()>& body) {
  pid_t child = fork();
  // Leaving by _exit keeps the child from returning into the test runner and from running the exit
  // handlers it inherited. Only the low 8 bits of the result reach the parent, so 256 would arrive
  // as 0.
  if (child == 0) _exit(body());
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace registry_testing
