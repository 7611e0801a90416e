// Arbitrary bytes as a headless script file: it is refused with a message naming a line of the
// file, or read into steps that each come from a line of their own, in file order.
#include <algorithm>
#include <charconv>
#include <fstream>
#include <string>
#include <string_view>
#include <variant>

#include "fuzz_check.h"
#include "fuzz_device.h"
#include "fuzz_target.h"
#include "hosts/headless/script.h"

namespace headless = platform::hosts::headless;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path file = fuzz_support::FuzzDevice() / "script.txt";
  {
    std::ofstream output(file, std::ios::binary | std::ios::trunc);
    output.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    FUZZ_CHECK(output.good());
  }
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;

  const auto loaded = headless::LoadScript(file);
  if (const auto* refusal = std::get_if<std::string>(&loaded)) {
    // "FILE:LINE: ..." with a line of the file.
    const std::string prefix = file.string() + ":";
    FUZZ_CHECK(refusal->starts_with(prefix));
    int line = 0;
    const char* digits = refusal->data() + prefix.size();
    const auto [end, error] = std::from_chars(digits, refusal->data() + refusal->size(), line);
    FUZZ_CHECK(error == std::errc() && *end == ':');
    FUZZ_CHECK(line >= 1 && line <= lines);
    return 0;
  }
  const auto& script = std::get<headless::Script>(loaded);
  int previous = 0;
  for (const headless::ScriptStep& step : script.steps) {
    FUZZ_CHECK(step.line > previous && step.line <= lines);
    FUZZ_CHECK(static_cast<bool>(step.action));
    previous = step.line;
  }
  return 0;
}
