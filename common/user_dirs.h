#pragma once
// The user's base folders: $XDG_CONFIG_HOME or ~/.config, $XDG_DATA_HOME or ~/.local/share
// (a relative XDG value is ignored, as the base-directory rules say).
#include <string>

namespace tovrin {

std::string UserConfigDir();
std::string UserDataDir();

}  // namespace tovrin
