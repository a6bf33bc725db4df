#pragma once
// Which links at users' paths this user's emulator runs made. A run notes its link in a
// record of its own, in a private folder under the user's runtime folder, and holds the
// record locked while it runs; the kernel drops the lock however the run ends, kill -9
// included. A later run so tells a link that an ended run left behind (its record unlocked)
// from one that a running emulator plays through (locked) and from one that no run made
// (no record).
#include <optional>
#include <string>
#include <utility>

#include "common/regular_file.h"

#include "link_identity.h"

namespace tovrin::emu {

class LinkRecords {
 public:
  // This user's records; nullopt when they have no private folder (`failure` says why).
  static std::optional<LinkRecords> Open(std::string& failure);

  // A record this run holds locked: removed, and its lock dropped, when it goes.
  class Held {
   public:
    Held(Held&&) noexcept = default;
    Held& operator=(Held&&) = delete;
    ~Held();

   private:
    friend class LinkRecords;
    Held(OwnedDescriptor fd, std::string path) : fd_(std::move(fd)), path_(std::move(path)) {}
    OwnedDescriptor fd_;
    std::string path_;
  };

  enum class Maker { NoRun, RunningRun, EndedRun };
  struct Found {
    Maker maker = Maker::NoRun;
    std::string pid;  // of the running run
  };
  // Who made the link. For an ended run the record is removed at once, and the link is
  // left for the caller to replace.
  Found MakerOf(const LinkIdentity& link) const;

  // Notes the link, standing at the absolute `path`, as this run's; nullopt when it cannot
  // be (`failure` says why).
  std::optional<Held> Note(const std::string& path, const LinkIdentity& link,
                           std::string& failure) const;

  // Removes the records of ended runs whose links no longer stand.
  void Prune() const;

 private:
  explicit LinkRecords(std::string folder) : folder_(std::move(folder)) {}
  std::string RecordPath(const LinkIdentity& link) const;

  std::string folder_;
};

}  // namespace tovrin::emu
