#pragma once
// The user's base folders: $XDG_CONFIG_HOME or ~/.config, $XDG_DATA_HOME or ~/.local/share
// (a relative XDG value is ignored, as the base-directory rules say); empty when neither
// the variable nor an absolute $HOME gives one.
#include <string>

namespace tovrin {

std::string UserConfigDir();
std::string UserDataDir();
// `relative` under `base`, or empty when there is no base folder.
inline std::string UnderUserDir(const std::string& base, const char* relative) {
  return base.empty() ? std::string() : base + relative;
}

}  // namespace tovrin
