#pragma once
// A pseudo-terminal for the tests: the master side plays the device, and a watch on the
// slave, opened before any link takes the port, follows the link's reader.
#include <chrono>
#include <memory>
#include <string>

#include "tests/support/line_watch.h"

namespace tovrin::test {

class PtyPair {
 public:
  PtyPair();
  ~PtyPair();
  PtyPair(const PtyPair&) = delete;
  PtyPair& operator=(const PtyPair&) = delete;

  const std::string& slavePath() const { return slavePath_; }
  void Send(const std::string& bytes);  // as the device
  // What the link wrote, until `count` bytes came or the time ran out.
  std::string Receive(size_t count, std::chrono::milliseconds limit);
  const LineWatch& watch() const { return *watch_; }

 private:
  int master_ = -1;
  std::unique_ptr<LineWatch> watch_;
  std::string slavePath_;
};

// The errno with which an unprivileged program's plain open() of `path` fails, 0 when it
// opens. Run as root it drops to an unprivileged user in a child process, since root
// passes the terminal's exclusive mode.
int OpenErrorForOtherProgram(const std::string& path);

}  // namespace tovrin::test
