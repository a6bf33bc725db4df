#pragma once
// A private D-Bus session bus for tests and benchmarks: a dbus-daemon of its own on a
// temporary socket, so nothing touches the user's session. While it lives,
// DBUS_SESSION_BUS_ADDRESS points to it and XDG_RUNTIME_DIR to a runtime folder of its own
// (children, the bus's activated servers included, inherit both, so a one-per-session
// server runs once per bus), and the bus activates services from the given folder.
#include <string>
#include <sys/types.h>

#include "tools/private-bus/scoped_env.h"

namespace tovrin::test {

class PrivateBus {
 public:
  // Makes a temporary data folder, points XDG_DATA_HOME at it and activates services
  // registered under it ($XDG_DATA_HOME/dbus-1/services), where registration writes.
  PrivateBus();
  // Activates services from serviceDir; XDG_DATA_HOME is left alone.
  explicit PrivateBus(std::string serviceDir);
  ~PrivateBus();  // stops the daemon, restores the environment, removes the temp folder
  PrivateBus(const PrivateBus&) = delete;
  PrivateBus& operator=(const PrivateBus&) = delete;

  const std::string& Address() const { return address_; }
  const std::string& ServiceDir() const { return serviceDir_; }
  const std::string& TempDir() const { return tempDir_; }

 private:
  void StartOrCleanUp(bool ownDataHome);
  void Start(bool ownDataHome);
  void CleanUp();

  // Restored when the bus goes, after CleanUp (members outlive the destructor's body).
  ScopedEnv addressVariable_{"DBUS_SESSION_BUS_ADDRESS"};
  ScopedEnv dataHomeVariable_{"XDG_DATA_HOME"};
  ScopedEnv runtimeDirVariable_{"XDG_RUNTIME_DIR"};
  std::string tempDir_;
  std::string serviceDir_;
  std::string address_;
  pid_t daemon_ = -1;
};

}  // namespace tovrin::test
