// What a fuzz target uses to state an invariant: a broken one names itself and stops the run.
#pragma once

#include <cstdio>
#include <cstdlib>

// libFuzzer keeps the input that made the process abort, so the failure can be replayed.
#define FUZZ_CHECK(condition)                                                                \
  do {                                                                                       \
    if (!(condition)) {                                                                      \
      std::fprintf(stderr, "%s:%d: invariant broken: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                          \
    }                                                                                        \
  } while (false)
