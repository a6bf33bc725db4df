// Connect and Disconnect: refused settings, ports that cannot be opened, the port map,
// and replacing a link.
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "link_fixture.h"
#include "tools/private-bus/scoped_env.h"

namespace {

namespace fs = std::filesystem;

// A folder of its own for each object, removed with its contents at scope end.
struct TempDir {
  TempDir()
      : path(fs::temp_directory_path() /
             ("tovrin-link-" + std::to_string(::getpid()) + "-" + std::to_string(counter++))) {
    fs::create_directories(path);
  }
  ~TempDir() {
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
  static inline int counter = 0;
  fs::path path;
};

TEST(Connect, FailuresLeaveNoConnection) {
  auto emu = PrinterEmulator::OnPty();
  const std::string pty = emu->slavePath();
  TempDir dir;
  const std::string regularFile = (dir.path / "not-a-port").string();
  std::ofstream(regularFile) << "x";
  auto busy = PrinterEmulator::OnPty();  // held by another program for the whole table
  LibraryInstance holder;
  // The holder is a second library copy, so its open port looks like another program's to the
  // copies tested below.
  ASSERT_EQ(holder.Connect(busy->slavePath().c_str(), 9600, 8, 0, 0), 0);

  struct Case {
    const char* name;
    std::string port;
    int32_t baud;
    int16_t dataBits, parity, stopBits;
    int32_t result;
  };
  // The bad-settings rows name a port that could be opened, so 10006 can only come from the
  // settings. The later rows use good settings and fail on the port itself: 2 when nothing opens
  // under that name, 6 when it is no terminal, 5 when it is taken.
  const Case cases[] = {
      {"data bits 4", pty, 9600, 4, 0, 0, 10006},
      {"data bits 9", pty, 9600, 9, 0, 0, 10006},
      {"stop bits 3", pty, 9600, 8, 0, 3, 10006},
      {"parity 5", pty, 9600, 8, 5, 0, 10006},
      {"parity -1", pty, 9600, 8, -1, 0, 10006},
      {"baud 0", pty, 0, 8, 0, 0, 10006},
      {"baud negative", pty, -9600, 8, 0, 0, 10006},
      {"missing device", "/dev/tovrin-no-such-port", 9600, 8, 0, 0, 2},
      {"not a port name", "LPT1", 9600, 8, 0, 0, 2},
      {"regular file", regularFile, 9600, 8, 0, 0, 6},
      {"character device that is no terminal", "/dev/null", 9600, 8, 0, 0, 6},
      {"port in use by another program", busy->slavePath(), 9600, 8, 0, 0, 5},
  };
  for (const Case& c : cases) {
    // A new copy for each row, so no row inherits a link or state from the one before.
    LibraryInstance lib;
    EXPECT_EQ(lib.Connect(c.port.c_str(), c.baud, c.dataBits, c.parity, c.stopBits), c.result)
        << c.name;
    EXPECT_EQ(lib.DisplayClear(), 10002) << c.name;
  }
  // This emulator's port appears only in the rows with refused settings, so an empty list shows
  // that none of them sent a request.
  EXPECT_TRUE(emu->requests().empty());
  EXPECT_EQ(holder.DisplayClear(), 0) << "the refused opener did not disturb the holder";
}

TEST(Connect, LineSettingsThatAPortTakes) {
  auto emu = PrinterEmulator::OnPty();
  struct Case {
    int32_t baud;
    int16_t dataBits, parity, stopBits;
  };
  // Only acceptance is checked here, nothing is sent. Each copy is unloaded at the end of its
  // pass, which frees the port for the next row.
  const Case cases[] = {
      {2400, 7, 1, 1}, {19200, 8, 2, 2}, {9600, 8, 3, 0}, {1200, 5, 4, 0}, {14400, 8, 0, 0}};
  for (const Case& c : cases) {
    LibraryInstance lib;
    EXPECT_EQ(lib.Connect(emu->slavePath().c_str(), c.baud, c.dataBits, c.parity, c.stopBits), 0)
        << c.baud;
  }
}

TEST(Connect, ComNamesGoThroughThePortMap) {
  auto emu = PrinterEmulator::OnPty();
  TempDir config;
  fs::create_directories(config.path / "tovrin");
  // The temporary stream closes at the end of this statement, so the map is on disk before Connect
  // is called.
  std::ofstream(config.path / "tovrin" / "ports.conf")
      << "# test ports\nCOM7 = " << emu->slavePath() << "\n";
  const tovrin::test::ScopedEnv configHome("XDG_CONFIG_HOME", config.path);

  // Upper case, lower case and the Windows device form \\.\COM7 must all find the one COM7 entry.
  for (const char* name : {"COM7", "com7", "\\\\.\\COM7"}) {
    LibraryInstance lib;
    EXPECT_EQ(lib.Connect(name, 9600, 8, 0, 0), 0) << name;
    EXPECT_EQ(lib.DisplayClear(), 0) << name;
  }
  EXPECT_EQ(emu->requests().size(), 3u);
}

TEST(Connect, ASecondConnectReplacesTheFirstEvenWhenItFails) {
  LibraryInstance lib;
  auto first = PrinterEmulator::OnPty();
  auto second = PrinterEmulator::OnPty();
  ASSERT_EQ(lib.Connect(first->slavePath().c_str(), 9600, 8, 0, 0), 0);
  ASSERT_EQ(lib.DisplayClear(), 0);
  ASSERT_EQ(lib.Connect(second->slavePath().c_str(), 9600, 8, 0, 0), 0);
  ASSERT_EQ(lib.DisplayClear(), 0);
  // Still one request: the second DisplayClear went to the new port only.
  EXPECT_EQ(first->requests().size(), 1u);
  ASSERT_EQ(second->requests().size(), 1u);
  // Had the sequence carried over from the first link, this request would have 0x22.
  EXPECT_EQ(second->requests()[0].seq, 0x21) << "a new connection starts its own sequence";

  // The old link is given up even though the new port cannot be opened, so the next call finds no
  // connection. Disconnect still answers 0, also when repeated.
  EXPECT_EQ(lib.Connect("/dev/tovrin-no-such-port", 9600, 8, 0, 0), 2);
  EXPECT_EQ(lib.DisplayClear(), 10002);
  EXPECT_EQ(lib.Disconnect(), 0);
  EXPECT_EQ(lib.Disconnect(), 0);
}

}  // namespace
