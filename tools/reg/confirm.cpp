// The yes-or-no question the tool asks before it replaces or deletes something without /f.
#include "confirm.h"

#include <cctype>
#include <iostream>
#include <string>

namespace reg_tool {

bool Confirm(std::string_view question) {
  std::cout << question << " (Yes/No)? " << std::flush;
  std::string answer;
  if (!std::getline(std::cin, answer)) {
    std::cout << "\n";
    return false;
  }
  for (char& c : answer) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return answer == "y" || answer == "yes";
}

}  // namespace reg_tool
