#pragma once
// An installed copy of the server for one test: a temporary folder holding a copy of
// Tovrinhost and, as libTovrinlink.so, whichever library the test chooses (or none); a
// private runtime folder for the single-instance mark; and a private bus whose service
// folder is where the registration lands.
#include <optional>
#include <string>
#include <vector>

#include "tools/private-bus/private_bus.h"

namespace tovrin::host::testing {

inline constexpr const char* kProgId = "Tovrinhost.TovrinIface";
// Dispatch ids the tests use by number, as clients do.
inline constexpr int kEJPath = 1;
inline constexpr int kConvertText = 2;
inline constexpr int kDisplayClear = 4;
inline constexpr int kConnect = 69;
inline constexpr int kReadEJ = 94;

struct ProgramRun {
  int exitCode = -1;
  std::string errorOutput;
};

class ServerFolder {
 public:
  // `library`: file copied in as libTovrinlink.so, or empty for none.
  explicit ServerFolder(const std::string& library);
  ~ServerFolder();
  ServerFolder(const ServerFolder&) = delete;
  ServerFolder& operator=(const ServerFolder&) = delete;

  const std::string& Folder() const { return folder_; }
  const std::string& ServerPath() const { return serverPath_; }
  // What the bus and the servers it started wrote to stderr (the server's log lines).
  std::string BusLog() const;
  std::string CallLog() const;  // what a recording stub wrote so far
  std::vector<std::string> CallLogLines() const;
  void ClearCallLog() const;

  // Runs the server copy by hand (as a user or the console would) and waits for its end.
  ProgramRun RunServer(const std::vector<std::string>& args,
                       const std::vector<std::string>& extraEnvironment = {}) const;
  // Starts the server copy by hand and leaves it running (its log goes to the bus log);
  // answers its pid, which the caller reaps.
  int StartServer(const std::vector<std::string>& args) const;
  // The same with the server's stderr on `errorOutputFd`.
  int StartServer(const std::vector<std::string>& args, int errorOutputFd) const;
  // Starts a program that creates an object and holds it; answers its pid once it holds it.
  int StartObjectHolder() const;

  // Whether a process runs this folder's copy of the server.
  bool ServerRunning() const;
  bool WaitForServerEnd() const;  // bounded wait; false when it still runs

 private:
  std::string BusLogPath() const;

  std::string folder_;
  std::string serverPath_;
  std::optional<test::PrivateBus> bus_;
};

}  // namespace tovrin::host::testing
