// Reading and writing a hive whose one key holds many values, and one whose keys are many siblings.
#include <benchmark/benchmark.h>

#include <string>
#include <variant>

#include "registry/reg_file.h"

namespace {

namespace registry = platform::registry;

// A hive as the writer writes it: the header, then one section per key.
std::string ManyValuesHive(std::int64_t values) {
  std::string text = std::string(registry::kRegFileHeader) + "\n\n[HKEY_CURRENT_USER\\Software\\Many]\n";
  for (std::int64_t i = 0; i < values; ++i) text += "\"Value" + std::to_string(i) + "\"=dword:0000002a\n";
  return text + "\n";
}

std::string ManyKeysHive(std::int64_t keys) {
  std::string text = std::string(registry::kRegFileHeader) + "\n";
  // Starting at 1000000 keeps every name at seven digits for the counts used here, so sections are
  // equally long and their text order is also their numeric order.
  for (std::int64_t i = 0; i < keys; ++i)
    text += "\n[HKEY_CURRENT_USER\\Software\\Key" + std::to_string(1000000 + i) + "]\n\"Value\"=dword:0000002a\n";
  return text + "\n";
}

registry::Key Read(const std::string& text) {
  registry::Key tree;
  // std::get throws if parsing gave anything but a document, so a malformed hive stops the run
  // instead of being timed as a quick failure.
  registry::ApplyRegDocument(std::get<registry::RegDocument>(registry::ParseRegFile(text)), registry::Root::CurrentUser,
                             tree);
  return tree;
}

template <std::string (*MakeHive)(std::int64_t)>
void ReadHive(benchmark::State& state) {
  const std::string text = MakeHive(state.range(0));
  // The temporary tree is destroyed within the iteration, so the time covers parsing, building and
  // freeing it; making the text stays outside.
  for (auto _ : state) benchmark::DoNotOptimize(Read(text));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

template <std::string (*MakeHive)(std::int64_t)>
void WriteHive(benchmark::State& state) {
  const std::string text = MakeHive(state.range(0));
  const registry::Key tree = Read(text);
  for (auto _ : state) benchmark::DoNotOptimize(registry::FormatRegFile(registry::Root::CurrentUser, {}, tree));
  // Counts the bytes of the generated text, not of the formatted output, so read and write rates
  // for one hive share the same base.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// The sizes span a factor of 100, so work that grows faster than the hive shows up as a falling
// byte rate.
BENCHMARK(ReadHive<ManyValuesHive>)->Name("ReadManyValues")->Arg(1000)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(WriteHive<ManyValuesHive>)->Name("WriteManyValues")->Arg(1000)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadHive<ManyKeysHive>)->Name("ReadManyKeys")->Arg(1000)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(WriteHive<ManyKeysHive>)->Name("WriteManyKeys")->Arg(1000)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
