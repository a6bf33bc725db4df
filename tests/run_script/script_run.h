#pragma once
// A shell script started in the background in a process group of its own, its standard
// output and error in files, so a test can read what it printed while it runs, kill the
// script alone, and at the end take down whatever it left running.
#include <sys/types.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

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
  // Waits for the script to end and answers its exit status as a shell shows it: the exit
  // code, or 128 + the signal that ended it.
  int Wait();
  // Sends `signal` to the script alone (not to what it started) and waits for it.
  void KillScript(int signal);
  // Ctrl-C in the script's terminal: SIGINT to its whole process group.
  void Interrupt();
  // The script's terminal closed: SIGHUP to its whole process group.
  void HangUp();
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

// Writes a /bin/sh program of `text` at `path`, ready to run: a stand-in for a tool.
void WriteProgram(const std::string& path, const std::string& text);

// The machine's cores as `nproc` counts them for this process.
std::string MachineCores();

// The processes still running (zombies apart) whose environment holds `text`, each as its
// number and command line: what a run started, found by the folder it was given.
std::vector<std::string> ProcessesWithEnvironmentHolding(const std::string& text);

}  // namespace tovrin::test
