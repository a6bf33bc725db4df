#pragma once
// The mark that a server process is running: an exclusive flock() on a lock file in the
// user's runtime folder. The kernel drops it when the process ends, however it ends.
#include <optional>
#include <string>

namespace tovrin::host {

class SingleInstanceMark {
 public:
  enum class Outcome { Acquired, AlreadyRunning, Failed };

  // Takes the mark named `name` ("Tovrinhost"); `failure` says why when it fails.
  static Outcome Acquire(const std::string& name, std::optional<SingleInstanceMark>& mark,
                         std::string& failure);

  SingleInstanceMark(SingleInstanceMark&& other) noexcept;
  SingleInstanceMark& operator=(SingleInstanceMark&&) = delete;
  SingleInstanceMark(const SingleInstanceMark&) = delete;
  ~SingleInstanceMark();

 private:
  explicit SingleInstanceMark(int fd) : fd_(fd) {}
  int fd_ = -1;
};

}  // namespace tovrin::host
