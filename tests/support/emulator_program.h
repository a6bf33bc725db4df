#pragma once
// An emulator program started as a user starts it, for tests: its standard output is read
// for the pseudo-terminal path it prints once it is ready, and Stop() ends it with SIGTERM
// or another signal. It is started as from a terminal, with Ctrl-C's and a closed terminal's
// signals not ignored.
// Its standard error (the paper, or why it refused to start) goes to a file of its own.
#include <signal.h>
#include <sys/types.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace tovrin::test {

class EmulatorProgram {
 public:
  EmulatorProgram(const std::string& program, const std::vector<std::string>& arguments);
  ~EmulatorProgram();  // stops it if it still runs
  EmulatorProgram(const EmulatorProgram&) = delete;
  EmulatorProgram& operator=(const EmulatorProgram&) = delete;

  // The first line the program printed (its pseudo-terminal), empty when it printed none.
  const std::string& path() const { return path_; }
  pid_t pid() const { return pid_; }
  // Sends `signal` and answers the exit code, -1 when it did not exit normally.
  int Stop(int signal = SIGTERM);
  // What it wrote to standard error so far.
  std::string errors() const;

 private:
  pid_t pid_ = -1;
  std::string path_;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> errors_{nullptr, std::fclose};
};

// A run of a program that ends by itself (a refusal, --help): all it wrote and its exit
// code, -1 when it did not exit normally.
struct FinishedProgram {
  int exitCode = -1;
  std::string output;
  std::string errors;
};
FinishedProgram RunToEnd(const std::string& program, const std::vector<std::string>& arguments);

}  // namespace tovrin::test
