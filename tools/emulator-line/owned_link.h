#pragma once
// The symbolic link an emulator program makes to its line at a path the user names. It
// never removes or replaces what it did not make: at its end it removes the path only while
// that is still the very link it made, and it makes one only where nothing stands, where a
// link to nothing stands, or where the link an ended run made still stands (however that run
// ended). A link that a running emulator plays through is left to it.
#include <optional>
#include <string>

#include "link_identity.h"
#include "link_records.h"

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

  // Why the link made is not noted as this run's, so that a next run after a kill would
  // find it in the way; empty when it is noted.
  const std::string& unnoted() const { return unnoted_; }

 private:
  std::string path_;
  std::optional<LinkIdentity> made_;  // tells the link made from any put there since
  std::optional<LinkRecords::Held> record_;
  std::string unnoted_;
};

}  // namespace tovrin::emu
