#include "link_records.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "common/regular_file.h"
#include "common/runtime_folder.h"

namespace tovrin::emu {

namespace {
// A record's fields: the run's PID, the link's absolute path and its target. They are
// separated by NUL, the one byte that no path holds.
std::string RecordText(const std::string& path, const std::string& target) {
  std::string text = std::to_string(::getpid());
  for (const std::string* field : {&path, &target}) (text += '\0') += *field;
  return text;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

struct Record {
  std::string pid;
  std::string path;
  std::string target;
};

// The record in an open file; nullopt for a file that is not one, which is left alone.
std::optional<Record> ReadRecord(int fd) {
  // Three fields of a path's length at most.
  const std::string text = ReadAt(fd, 0, 3 * 4096 + 32).value_or("");
  std::vector<std::string> fields;
  for (size_t start = 0; start <= text.size();) {
    const size_t end = std::min(text.find('\0', start), text.size());
    fields.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  if (fields.size() != 3 || fields[0].empty() ||
      !std::all_of(fields[0].begin(), fields[0].end(), IsDigit) || !fields[1].starts_with('/'))
    return std::nullopt;
  return Record{fields[0], fields[1], fields[2]};
}

// "<device>-<inode>-<seconds>.<nanoseconds>", the only names that records are given.
bool IsRecordName(std::string_view name) {
  for (const char separator : {'-', '-', '.', '\0'}) {
    const size_t digits = std::find_if_not(name.begin(), name.end(), IsDigit) - name.begin();
    if (digits == 0) return false;
    name.remove_prefix(digits);
    if (separator == '\0') return name.empty();
    if (!name.starts_with(separator)) return false;
    name.remove_prefix(1);
  }
  return false;
}

// A record file, never through a link or anything but a regular file; -1 when none.
int OpenRecord(const std::string& record) {
  return OpenRegularFile(record.c_str(), O_RDONLY | O_NOFOLLOW);
}

// Takes the record's lock unless its run still holds it.
bool LockIfEnded(int fd) { return ::flock(fd, LOCK_EX | LOCK_NB) == 0; }
}  // namespace

std::optional<LinkRecords> LinkRecords::Open(std::string& failure) {
  const std::optional<std::string> runtime = RuntimeFolder(failure);
  if (!runtime) return std::nullopt;
  std::optional<std::string> folder = PrivateFolder(*runtime + "/tovrin-emulator-links", failure);
  if (!folder) return std::nullopt;
  return LinkRecords(std::move(*folder));
}

LinkRecords::Held::~Held() {
  // Removed before the lock goes with the descriptor, so no later run reads it as ended.
  if (fd_) ::unlink(path_.c_str());
}

std::string LinkRecords::RecordPath(const LinkIdentity& link) const {
  return folder_ + "/" + std::to_string(link.device) + "-" + std::to_string(link.inode) + "-" +
         std::to_string(link.changed.tv_sec) + "." + std::to_string(link.changed.tv_nsec);
}

LinkRecords::Found LinkRecords::MakerOf(const LinkIdentity& link) const {
  const std::string record = RecordPath(link);
  const OwnedDescriptor fd(OpenRecord(record));
  if (fd.get() < 0) return {};
  const bool running = !LockIfEnded(fd.get());
  const std::optional<Record> found = ReadRecord(fd.get());
  if (!found || found->target != link.target) return {};
  if (running) return {Maker::RunningRun, found->pid};
  ::unlink(record.c_str());
  return {Maker::EndedRun, {}};
}

std::optional<LinkRecords::Held> LinkRecords::Note(const std::string& path,
                                                   const LinkIdentity& link,
                                                   std::string& failure) const {
  // Written and locked under a name no reader looks at, then renamed: a record under its
  // own name is always whole, and locked while its run lives.
  std::string temporary = folder_ + "/.new-XXXXXX";
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) {
    failure = folder_ + ": " + std::strerror(errno);
    return std::nullopt;
  }
  Held held(OwnedDescriptor(fd), temporary);
  const std::string record = RecordPath(link);
  const std::string text = RecordText(path, link.target);
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || !WriteAll(fd, text.data(), text.size()) ||
      ::rename(temporary.c_str(), record.c_str()) != 0) {
    failure = folder_ + ": " + std::strerror(errno);
    return std::nullopt;
  }
  held.path_ = record;
  return held;
}

void LinkRecords::Prune() const {
  const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder_.c_str()), ::closedir);
  if (!dir) return;
  while (const dirent* entry = ::readdir(dir.get())) {
    // Not ".", "..", a record being written, or anything else put here.
    if (!IsRecordName(entry->d_name)) continue;
    const std::string record = folder_ + "/" + entry->d_name;
    const OwnedDescriptor fd(OpenRecord(record));
    if (fd.get() < 0 || !LockIfEnded(fd.get())) continue;
    const std::optional<Record> found = ReadRecord(fd.get());
    if (!found) continue;
    const std::optional<LinkIdentity> standing = LinkIdentity::At(found->path);
    if (!standing || RecordPath(*standing) != record || standing->target != found->target)
      ::unlink(record.c_str());
  }
}

}  // namespace tovrin::emu
