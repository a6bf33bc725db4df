#pragma once
// What tells one symbolic link from any other put at the same path later: its file, its
// change time and what it points at.
#include <sys/types.h>
#include <time.h>

#include <optional>
#include <string>

namespace tovrin::emu {

struct LinkIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  timespec changed = {};
  std::string target;

  // The link standing at `path`; nullopt when nothing, or something else, stands there.
  static std::optional<LinkIdentity> At(const std::string& path);
  bool operator==(const LinkIdentity& other) const;
};

// What a link points at, as it is written in it; empty when `path` is no link.
std::string LinkTarget(const std::string& path);

}  // namespace tovrin::emu
