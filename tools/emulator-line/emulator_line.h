#pragma once
// What the device emulators share about their line: a new pseudo-terminal, writes that
// give up on a line nobody reads, and the program's life (a device or a new pty, an
// optional link to it, running until SIGTERM, SIGINT or SIGHUP).
#include <signal.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace tovrin::emu {

// The emulator's end of its line: a new pseudo-terminal (its slave held open so that the
// pty stays up between connections) or a given device, with a wake-up for the emulator's
// thread. Writes are serialised and give up on a line nobody reads.
class EmulatorLine {
 public:
  // Throws std::runtime_error when no pseudo-terminal can be opened.
  static std::unique_ptr<EmulatorLine> OnPty();
  static std::unique_ptr<EmulatorLine> OnDevice(int fd);  // takes ownership
  ~EmulatorLine();
  EmulatorLine(const EmulatorLine&) = delete;
  EmulatorLine& operator=(const EmulatorLine&) = delete;

  const std::string& slavePath() const { return slavePath_; }

  // Waits up to `timeoutMs` (-1: without limit) for bytes or Wake() and answers the bytes
  // read, empty when woken or timed out. A line whose other end is gone is waited on a
  // little instead of spinning.
  std::string Wait(int timeoutMs);
  void Wake();

  // Writes the bytes, one every `perByte` when that is not 0 (a slow line); what the
  // line does not take within a second is dropped.
  void Write(const std::string& bytes, std::chrono::nanoseconds perByte = {});
  // The line vanishes: closed at once, nothing is read or written afterwards. Called on
  // the thread that waits, or once it has ended.
  void Close();
  bool closed() const;

 private:
  EmulatorLine(int line, int slave, std::string slavePath);

  int line_;
  int slave_;
  const std::string slavePath_;
  const int wake_;
  mutable std::mutex writeMutex_;
};

// One of an emulator program's own switches, as its usage line and --help show it.
struct EmulatorSwitch {
  const char* form;         // "--model 4|5|7|8": the switch and what its value is
  const char* explanation;  // one line for --help
};

// The program around an emulator. `options` takes the program's own switches (it is given
// the switch and its value and answers false for an unknown one), `flags` those without a
// value (answering false for one it does not know); --device PATH, --link PATH and --help
// are handled here. A switch missing from `switches`, a missing value or one that `options`
// refuses is named, then the usage line follows, with the usage's exit code. Once every
// switch is read, `check` may name what makes them unfit together, likewise. `start` is
// called with a device descriptor (or -1 for a new pseudo-terminal) and answers the
// pseudo-terminal's path (empty on a device); the emulator it built lives until a stop
// signal arrives (SIGTERM, and SIGINT and SIGHUP unless ignored at the start). The link
// made by --link replaces at PATH only a link to nothing or one that an ended run made, and
// is removed at the end only if it is still there. Every message the program prints starts
// with its name.
struct EmulatorProgram {
  const char* name;
  const char* purpose;                   // what it plays, the first lines of --help
  std::vector<EmulatorSwitch> switches;  // its own, in the order of its usage line
  std::function<bool(const std::string& option, const std::string& value)> options;
  std::function<std::string(int deviceFd)> start;
  std::function<void()> stop;  // ends the emulator before the program returns
  std::function<bool(const std::string& flag)> flags = {};
  std::function<std::string()> check = {};  // empty: the switches fit together
};
int RunEmulatorProgram(int argc, char** argv, const EmulatorProgram& program);

}  // namespace tovrin::emu
