// The rules of the house's boundaries, checked over the include lines of a source tree.
#pragma once

#include <string>
#include <vector>

#include "layer_table.h"
#include "source_includes.h"

namespace house {

struct Breach {
  std::string rule;   // the rule broken, as a sentence
  std::string where;  // "file:line"
  std::string what;   // the include or the text that breaks it
};

// Every breach of the boundaries in `files`: the program includes only the platform's API and the
// standard library; the platform neither includes the program nor names the game; only the desktop
// host (and its tests) touch SDL; tools leave the program alone; phone code sees only the API and
// the module table; a platform library includes only its own headers and those ranked below it in
// `layers`; no folders of the program include each other, directly or around a circle.
std::vector<Breach> CheckHouseRules(const std::vector<SourceFile>& files, const LayerTable& layers);

}  // namespace house
