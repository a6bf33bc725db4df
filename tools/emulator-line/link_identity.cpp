/*
 * Reads a symbolic link's own metadata and target, so that two looks at one path can be compared.
 */
#include "link_identity.h"

#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace tovrin::emu {

std::string LinkTarget(const std::string& path) {
  std::vector<char> buffer(4096);
  const ssize_t n = ::readlink(path.c_str(), buffer.data(), buffer.size());
  // readlink adds no terminating zero, so its count sets the length.
  return n > 0 ? std::string(buffer.data(), static_cast<size_t>(n)) : std::string();
}

std::optional<LinkIdentity> LinkIdentity::At(const std::string& path) {
  struct stat info {};
  // lstat examines the link itself; stat would follow it to its target.
  if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return std::nullopt;
  return LinkIdentity{info.st_dev, info.st_ino, info.st_ctim, LinkTarget(path)};
}

bool LinkIdentity::operator==(const LinkIdentity& other) const {
  return device == other.device && inode == other.inode && changed.tv_sec == other.changed.tv_sec &&
         changed.tv_nsec == other.changed.tv_nsec && target == other.target;
}

}  // namespace tovrin::emu
