#pragma once
// A shell script started in the background in a process group of its own, its standard
// output and error in files, so a test can read what it printed while it runs, kill the
// script alone, and at the end take down whatever it left running.
#include <sys/types.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>

namespace tovrin::test {

class ScriptRun {
 public:
  // Runs `bash script` with the environment changed by `environment` (an empty value
  // removes the variable); its output goes to `outputStem`.out and .err.
  ScriptRun(const std::string& script, const std::map<std::string, std::string>& environment,
            const std::string& outputStem);
  ~ScriptRun();  // kills the whole group
  ScriptRun(const ScriptRun&) = delete;
  ScriptRun& operator=(const ScriptRun&) = delete;

  pid_t pid() const { return pid_; }
  std::string output() const;
  std::string errors() const;
  // Waits until the output holds `text`; false when the script ended first or `patience`
  // ran out.
  bool WaitForOutput(const std::string& text,
                     std::chrono::milliseconds patience = std::chrono::seconds(60));
  // Waits for the script to end and answers its exit code, -1 when a signal ended it.
  int Wait();
  // Sends `signal` to the script alone (not to what it started) and waits for it.
  void KillScript(int signal);
  // Whether anything the script started still runs in its group.
  bool GroupAlive() const;
  // Ends everything in the group.
  void KillGroup();

 private:
  std::optional<int> Reap(bool block);

  pid_t pid_ = -1;
  std::optional<int> exitCode_;
  std::string outputStem_;
};

}  // namespace tovrin::test
