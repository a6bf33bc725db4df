/*
 * Finds the user's config and data folders from the environment through one shared lookup.
 */
#include "user_dirs.h"

#include <cstdlib>

namespace tovrin {

namespace {
std::string BaseDir(const char* variable, const char* underHome) {
  const char* value = std::getenv(variable);
  // An empty value fails this test too, its first character being the terminator, and HOME is
  // tried.
  if (value != nullptr && value[0] == '/') return value;
  const char* home = std::getenv("HOME");
  if (home == nullptr || home[0] != '/') return {};
  return std::string(home) + underHome;
}
}  // namespace

std::string UserConfigDir() { return BaseDir("XDG_CONFIG_HOME", "/.config"); }
std::string UserDataDir() { return BaseDir("XDG_DATA_HOME", "/.local/share"); }

}  // namespace tovrin
