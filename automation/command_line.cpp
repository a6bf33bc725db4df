/*
 * Turns the program's arguments into two independent flags, so order and repeats make no
 * difference.
 */
#include "command_line.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace tovrin::host {

namespace {
bool IsSwitch(std::string_view arg, std::string_view name) {
  // The length test runs first, so arg[0] is read only when it exists: "-embedding" has 10
  // characters, the name 9.
  if (arg.size() != name.size() + 1 || (arg[0] != '/' && arg[0] != '-')) return false;
  return std::equal(name.begin(), name.end(), arg.begin() + 1, [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) ==
           std::tolower(static_cast<unsigned char>(b));
  });
}
}  // namespace

StartSwitches ParseStartSwitches(const std::vector<std::string>& args) {
  StartSwitches switches;
  for (const std::string& arg : args) {
    if (IsSwitch(arg, "embedding")) switches.embedding = true;
    if (IsSwitch(arg, "automation")) switches.automation = true;
  }
  return switches;
}

}  // namespace tovrin::host
