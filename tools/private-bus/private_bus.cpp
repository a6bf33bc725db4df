/*
 * Runs a dbus-daemon on a socket in a temporary folder and points the environment at it. Start
 * makes the folders, writes the configuration, sets the variables, then spawns the daemon and
 * blocks until it prints its address, so a finished constructor means a listening bus. CleanUp
 * undoes the process and the folder, both from the destructor and after a failed start.
 */
#include "tools/private-bus/private_bus.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

extern char** environ;

namespace tovrin::test {

namespace fs = std::filesystem;

namespace {

std::string MakeTempDir() {
  const char* base = std::getenv("TMPDIR");
  // A relative or empty TMPDIR falls back to /tmp, since D-Bus socket paths must be absolute.
  // mkdtemp replaces the X's in place, so pattern becomes the real path.
  std::string pattern =
      std::string(base != nullptr && base[0] == '/' ? base : "/tmp") + "/tovrin-bus-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) {
    throw std::runtime_error("PrivateBus: cannot make a temp folder: " +
                             std::string(std::strerror(errno)));
  }
  return pattern;
}

std::string XmlEscaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace

PrivateBus::PrivateBus() { StartOrCleanUp(true); }

PrivateBus::PrivateBus(std::string serviceDir) : serviceDir_(std::move(serviceDir)) {
  StartOrCleanUp(false);
}

PrivateBus::~PrivateBus() { CleanUp(); }

// A constructor that throws never gets its destructor run, so the daemon and folder must be
// cleaned up here; the ScopedEnv members are still destroyed and restore their variables.
void PrivateBus::StartOrCleanUp(bool ownDataHome) {
  try {
    Start(ownDataHome);
  } catch (...) {
    CleanUp();
    throw;
  }
}

void PrivateBus::Start(bool ownDataHome) {
  tempDir_ = MakeTempDir();
  if (ownDataHome) {
    const std::string dataHome = tempDir_ + "/data";
    serviceDir_ = dataHome + "/dbus-1/services";
    dataHomeVariable_.Set(dataHome);
  }
  // A folder given by the caller is created too if absent, but lies outside CleanUp's care unless
  // it is under tempDir_.
  fs::create_directories(serviceDir_);
  const std::string runtimeDir = tempDir_ + "/runtime";
  fs::create_directory(runtimeDir);
  fs::permissions(runtimeDir, fs::perms::owner_all, fs::perm_options::replace);
  runtimeDirVariable_.Set(runtimeDir);

  const std::string socket = tempDir_ + "/bus";
  const std::string config = tempDir_ + "/bus.conf";
  {
    // The inner scope closes the stream, so the whole configuration is on disk before the daemon
    // reads it.
    std::ofstream out(config);
    out << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
           " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
           "<busconfig>\n"
           "  <type>session</type>\n"
           "  <listen>unix:path="
        << XmlEscaped(socket)
        << "</listen>\n"
           "  <auth>EXTERNAL</auth>\n"
           "  <servicedir>"
        << XmlEscaped(serviceDir_)
        << "</servicedir>\n"
           "  <policy context=\"default\">\n"
           "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
           "    <allow eavesdrop=\"true\"/>\n"
           "    <allow own=\"*\"/>\n"
           "  </policy>\n"
           "</busconfig>\n";
  }
  // Set before the start, so the daemon and the servers it activates see the same bus.
  address_ = "unix:path=" + socket;
  addressVariable_.Set(address_);

  int ready[2];
  if (pipe(ready) != 0) throw std::runtime_error("PrivateBus: pipe failed");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ready[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, ready[0]);
  const std::string configArg = "--config-file=" + config;
  char* argv[] = {const_cast<char*>("dbus-daemon"), const_cast<char*>(configArg.c_str()),
                  const_cast<char*>("--nofork"), const_cast<char*>("--print-address"), nullptr};
  const int spawned = posix_spawnp(&daemon_, "dbus-daemon", &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent must drop its copy of the write end, or the read loop below would never see end of
  // file if the daemon exits without printing.
  close(ready[1]);
  if (spawned != 0) {
    close(ready[0]);
    // Keeps CleanUp from signalling a process that was never started.
    daemon_ = -1;
    throw std::runtime_error("PrivateBus: cannot start dbus-daemon: " +
                             std::string(std::strerror(spawned)));
  }
  // The daemon prints its address once it listens.
  std::string line;
  char c;
  while (read(ready[0], &c, 1) == 1 && c != '\n') line += c;
  close(ready[0]);
  // End of file before any text means no address came; the child is reaped here, and the reset pid
  // keeps CleanUp from waiting for it again.
  if (line.empty()) {
    int status = 0;
    waitpid(daemon_, &status, 0);
    daemon_ = -1;
    throw std::runtime_error("PrivateBus: dbus-daemon did not start");
  }
}

void PrivateBus::CleanUp() {
  // The check matters because kill with -1 would signal every process the user may signal.
  if (daemon_ > 0) {
    kill(daemon_, SIGTERM);
    int status = 0;
    waitpid(daemon_, &status, 0);
    daemon_ = -1;
  }
  if (!tempDir_.empty()) {
    std::error_code ec;
    // The daemon is gone by now, so it cannot use the folder while it is removed. With ec, a file
    // system error is ignored instead of thrown out of the destructor.
    fs::remove_all(tempDir_, ec);
  }
}

}  // namespace tovrin::test
