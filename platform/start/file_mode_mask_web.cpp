// In WebAssembly the C library starts with a file mode mask of 0777, so that a file the program
// makes with the usual 0666 (a snapshot, an exported hive) would be readable by nobody, the
// player included. The program takes the mask of the process that runs it (node's), or in a page
// the usual 022, before anything makes a file.
#include <emscripten.h>
#include <sys/stat.h>

namespace platform::start {
namespace {

EM_JS(int, RunningProcessMask, (), {
  return typeof process !== 'undefined' && typeof process.umask === 'function' ? process.umask() : 0o022;
});

[[gnu::constructor(101)]] void TakeTheRunningProcessMask() { umask(static_cast<mode_t>(RunningProcessMask())); }

}  // namespace
}  // namespace platform::start
