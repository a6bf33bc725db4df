// The Linux stand-ins under the library: port names, error codes, line settings on a
// pseudo-terminal, and the events.
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/serial/termios_config.h"
#include "platform/serial/port_map.h"
#include "platform/serial/serial_port.h"
#include "platform/serial/win_error.h"
#include "platform/sync/event.h"
#include "tools/printer-emulator/printer_emulator.h"
#include "tools/private-bus/scoped_env.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using tovrin::platform::ResolvePortName;

// The map holds a comment, a blank line, a lower-case key with blanks around it and a line without
// "=", so one file tries the parser's tolerance along with the lookups.
TEST(PortMap, NamesResolveToDevicePaths) {
  const fs::path map = fs::temp_directory_path() / ("tovrin-ports-" + std::to_string(::getpid()));
  std::ofstream(map) << "# comment\n\n  com3 = /dev/pts/5  \nCOM12=/dev/ttyUSB0\nbroken line\n";
  struct Case {
    const char* name;
    std::string path;
    int32_t error;
  };
  const Case cases[] = {
      {"COM3", "/dev/pts/5", 0},
      {"cOm3", "/dev/pts/5", 0},
      {"\\\\.\\COM3", "/dev/pts/5", 0},
      {"COM12", "/dev/ttyUSB0", 0},
      {"COM1", "/dev/ttyS0", 0},
      {"\\\\.\\com20", "/dev/ttyS19", 0},
      {"/dev/ttyACM0", "/dev/ttyACM0", 0},
      {"\\\\.\\/dev/ttyACM0", "/dev/ttyACM0", 0},
      {"COM0", "", 2},
      {"COM", "", 2},
      {"COMX", "", 2},
      {"LPT1", "", 2},
      {"", "", 2},
  };
  for (const Case& c : cases) {
    const auto resolved = ResolvePortName(c.name, map.string());
    EXPECT_EQ(resolved.error, c.error) << c.name;
    if (c.error == 0) {
      EXPECT_EQ(resolved.path, c.path) << c.name;
    }
  }
  // A map that can't be found counts as empty, so COM3 gets its default instead of the /dev/pts/5
  // it had above.
  EXPECT_EQ(ResolvePortName("COM3", "/nonexistent/ports.conf").path, "/dev/ttyS2");
  fs::remove(map);
}

TEST(PortMap, MapFileLivesInTheUserConfigFolder) {
  const tovrin::test::ScopedEnv configHome("XDG_CONFIG_HOME", "/cfg");
  EXPECT_EQ(tovrin::platform::PortMapPath(), "/cfg/tovrin/ports.conf");
  configHome.Set("relative");  // not absolute: ignored
  EXPECT_EQ(tovrin::platform::PortMapPath(),
            std::string(std::getenv("HOME")) + "/.config/tovrin/ports.conf");
}

TEST(WinError, ErrnoMapsToTheCodesClientsKnow) {
  // Several errno values share one code: a missing file and a missing device both give 2, a denied
  // and a busy port both give 5.
  const std::pair<int, int32_t> cases[] = {{0, 0},       {ENOENT, 2},         {ENXIO, 2},
                                           {EACCES, 5},  {EBUSY, 5},          {ENOTTY, 6},
                                           {EINVAL, 87}, {ENAMETOOLONG, 161}, {EIO, 31}};
  for (const auto& [err, code] : cases)
    EXPECT_EQ(tovrin::platform::WinErrorFromErrno(err), code) << err;
}

TEST(LineSettings, CharacterSizeParityAndStopBits) {
  struct Case {
    tovrin::platform::LineSettings settings;
    tcflag_t size, parity;
    bool twoStopBits;
  };
  // Settings are baud, data bits, parity and stop bits. Parity runs 0 none, 1 odd, 2 even, 3 mark,
  // 4 space; stop bits 0 means one and 2 means two.
  const Case cases[] = {
      {{9600, 8, 0, 0}, CS8, 0, false},
      {{2400, 7, 1, 1}, CS7, PARENB | PARODD, true},  // 1.5 stop bits become two
      {{19200, 6, 2, 2}, CS6, PARENB, true},
      {{1200, 5, 3, 0}, CS5, PARENB | PARODD | CMSPAR, false},  // mark
      {{4800, 8, 4, 0}, CS8, PARENB | CMSPAR, false},           // space
  };
  for (const Case& c : cases) {
    termios tio{};
    // Starting from set bits proves that fields are cleared before they are filled: CS5 is zero on
    // Linux, so merely OR-ing it in would leave CS8 standing.
    tio.c_cflag = CSTOPB | PARENB | PARODD | CMSPAR | CRTSCTS | CS8;  // leftovers to clear
    tio.c_iflag = IXON | IXOFF | ICRNL;
    tio.c_lflag = ICANON | ECHO | ISIG;
    tovrin::platform::ConfigureTermios(tio, c.settings);
    EXPECT_EQ(tio.c_cflag & CSIZE, c.size) << c.settings.baud;
    EXPECT_EQ(tio.c_cflag & (PARENB | PARODD | CMSPAR), c.parity) << c.settings.baud;
    EXPECT_EQ((tio.c_cflag & CSTOPB) != 0, c.twoStopBits) << c.settings.baud;
    EXPECT_EQ(tio.c_cflag & CRTSCTS, 0u);
    EXPECT_EQ(tio.c_iflag & (IXON | IXOFF | ICRNL), 0u);
    // Input parity checking is expected on in every case, even with parity 0.
    EXPECT_NE(tio.c_iflag & INPCK, 0u);
    EXPECT_EQ(tio.c_lflag & (ICANON | ECHO | ISIG), 0u);
  }
}

TEST(SerialPort, WakeEndsABlockedRead) {
  auto emu = tovrin::emu::PrinterEmulator::OnPty();
  std::unique_ptr<tovrin::platform::SerialPort> port;
  ASSERT_EQ(tovrin::platform::SerialPort::Open(emu->slavePath(), {}, port), 0);
  // The thread may call Wake before Read has begun to wait, so the wake must stay pending or Read
  // would block for good.
  std::thread waker([&] { port->Wake(); });
  uint8_t buffer[16];
  size_t received = 0;
  // EXPECT rather than ASSERT, so a failure still reaches the join; destroying a joinable thread
  // ends the program.
  EXPECT_EQ(port->Read(buffer, sizeof buffer, received),
            tovrin::platform::SerialPort::ReadStatus::Woken);
  waker.join();
}

TEST(Events, AutoResetReleasesOneWaitManualResetStaysSet) {
  tovrin::platform::AutoResetEvent autoEvent;
  EXPECT_FALSE(autoEvent.Wait(0ms));
  autoEvent.Set();
  EXPECT_TRUE(autoEvent.Wait(0ms));
  // The wait before this one consumed the signal, so a single Set releases exactly one wait.
  EXPECT_FALSE(autoEvent.Wait(0ms));

  tovrin::platform::ManualResetEvent manual;
  manual.Set();
  EXPECT_TRUE(manual.Wait(0ms));
  EXPECT_TRUE(manual.Wait(0ms));
  manual.Reset();
  EXPECT_FALSE(manual.Wait(0ms));

  tovrin::platform::AutoResetEvent crossThread;
  std::thread setter([&] { crossThread.Set(); });
  // Set may run before or after this wait starts; the event has to keep the signal, since there is
  // no time limit to end a missed one.
  crossThread.Wait();
  setter.join();
}

}  // namespace
