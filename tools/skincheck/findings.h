// What a skin check found: problems that break the skin, and warnings about how it will look.
#pragma once

#include <string>
#include <vector>

namespace skincheck {

enum class Severity { Error, Warning };

struct Finding {
  Severity severity;
  std::string text;
};

using Findings = std::vector<Finding>;

}  // namespace skincheck
