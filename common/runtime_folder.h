#pragma once
// The user's folder for what lives only while programs run: $XDG_RUNTIME_DIR, or
// /tmp/tovrin-<uid> (created private) when it is not set. A folder under it is made private
// too, and checked to be this user's own real folder: /tmp is shared, and a folder someone
// else put there first is a trap, not ours.
#include <optional>
#include <string>

namespace tovrin {

// `failure` says why there is none.
std::optional<std::string> RuntimeFolder(std::string& failure);

// `folder`, made with only this user's access when missing; nullopt (and `failure` says why)
// when it is not a folder of this user's that only this user can reach.
std::optional<std::string> PrivateFolder(const std::string& folder, std::string& failure);

}  // namespace tovrin
