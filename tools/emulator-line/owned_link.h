#pragma once
// The symbolic link an emulator program makes to its line at a path the user names. It
// never removes or replaces what it did not make: at its end it removes the path only while
// that is still the very link it made, and it makes one only where nothing stands, or where a
// link to nothing stands (left behind by a run that crashed or was killed).
#include <sys/types.h>
#include <time.h>

#include <string>

namespace tovrin::emu {

class OwnedLink {
 public:
  OwnedLink() = default;
  ~OwnedLink();  // removes the link, if it is still the one made
  OwnedLink(const OwnedLink&) = delete;
  OwnedLink& operator=(const OwnedLink&) = delete;

  // Makes `path` a link to `target`. Answers "" when made, or else why not, in words that
  // follow "cannot link PATH: "; whatever stands at `path` is then left as it was.
  std::string Make(const std::string& path, const std::string& target);

 private:
  std::string path_;    // empty until a link is made
  std::string target_;  // with the three below, tells the link made from any put there since
  dev_t device_ = 0;
  ino_t inode_ = 0;
  timespec changed_ = {};
};

}  // namespace tovrin::emu
