// Arbitrary bytes imported as a .reg file into a device that already holds settings: a refused
// file changes nothing, an accepted one lands on disk exactly as applied to the stored keys.
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "fuzz_check.h"
#include "fuzz_device.h"
#include "fuzz_target.h"
#include "platform/errors.h"
#include "registry/hive_store.h"
#include "registry/reg_file.h"

namespace registry = platform::registry;

namespace {

// What each hive holds before every import: a saved game and settings made outside the program.
const std::string_view STORED_HIVES[] = {
    "Windows Registry Editor Version 5.00\n\n"
    "[HKEY_CURRENT_USER\\Software\\orvex\\Glimmerfold]\n"
    "\"GlobalSkinFile\"=\"\\\\home\\\\ana\\\\bar.png\"\n\n"
    "[HKEY_CURRENT_USER\\Software\\orvex\\Glimmerfold\\Trellin]\n"
    "\"0\"=dword:00000001\n\"4\"=dword:00000002\n\"Player1\"=dword:00000003\n"
    "\"Red\"=hex:01,02,03\n",
    "Windows Registry Editor Version 5.00\n\n"
    "[HKEY_LOCAL_MACHINE\\Software\\HTC\\HTCSensor\\GSensor]\n"
    "\"EventChanged\"=dword:00000000\n",
};

registry::Key TreeOf(registry::Root root, std::string_view text) {
  const auto parsed = registry::ParseRegFile(text);
  FUZZ_CHECK(std::holds_alternative<registry::RegDocument>(parsed));
  registry::Key tree;
  registry::ApplyRegDocument(std::get<registry::RegDocument>(parsed), root, tree);
  return tree;
}

void StoreHive(registry::Root root, const registry::Key& tree) {
  FUZZ_CHECK(registry::ChangeHive(root, [&](registry::Key& stored) {
               stored = tree;
               return ERROR_SUCCESS;
             }) == ERROR_SUCCESS);
}

// The hive as the file on disk says, read past this process's cache.
std::string HiveOnDisk(registry::Root root) {
  std::ifstream file(registry::HivePath(root), std::ios::binary);
  FUZZ_CHECK(file.good());
  const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  return registry::FormatRegFile(root, {}, TreeOf(root, bytes));
}

std::string HiveAsRead(registry::Root root) {
  std::string text;
  FUZZ_CHECK(registry::ReadHive(root, [&](const registry::Key& tree) {
               text = registry::FormatRegFile(root, {}, tree);
               return ERROR_SUCCESS;
             }) == ERROR_SUCCESS);
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_support::FuzzDevice();
  std::vector<registry::Key> expected;
  for (const registry::Root root : registry::kRoots) {
    expected.push_back(TreeOf(root, STORED_HIVES[static_cast<std::size_t>(root)]));
    StoreHive(root, expected.back());
  }

  // As the reg tool imports: the whole file is checked first, then applied in one locked change.
  const auto parsed = registry::ParseRegFile(std::string_view(reinterpret_cast<const char*>(data), size));
  if (const auto* document = std::get_if<registry::RegDocument>(&parsed)) {
    const std::vector<registry::Root> roots(std::begin(registry::kRoots), std::end(registry::kRoots));
    FUZZ_CHECK(registry::ChangeHives(roots, [&](std::span<registry::Key* const> trees) {
                 for (std::size_t i = 0; i < roots.size(); ++i)
                   registry::ApplyRegDocument(*document, roots[i], *trees[i]);
                 return ERROR_SUCCESS;
               }) == ERROR_SUCCESS);
    for (std::size_t i = 0; i < roots.size(); ++i) registry::ApplyRegDocument(*document, roots[i], expected[i]);
  }

  for (const registry::Root root : registry::kRoots) {
    const std::string wanted = registry::FormatRegFile(root, {}, expected[static_cast<std::size_t>(root)]);
    FUZZ_CHECK(HiveAsRead(root) == wanted);
    FUZZ_CHECK(HiveOnDisk(root) == wanted);
  }
  return 0;
}
