// Line rates on a real pseudo-terminal, read back through termios2 (rates without a
// B-constant included). Apart from the other platform tests: the kernel's termios header
// clashes with the C library's.
#include <asm/termbits.h>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/serial/serial_port.h"
#include "tools/printer-emulator/printer_emulator.h"

namespace {

TEST(SerialPort, RatesReachTheTerminal) {
  auto emu = tovrin::emu::PrinterEmulator::OnPty();
  for (int32_t baud : {1200, 2400, 9600, 115200, 14400, 250000}) {
    // Opened first: while the port is held, the terminal refuses other opens.
    const int fd = ::open(emu->slavePath().c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(fd, 0);
    std::unique_ptr<tovrin::platform::SerialPort> port;
    ASSERT_EQ(tovrin::platform::SerialPort::Open(emu->slavePath(), {baud, 8, 0, 0}, port), 0);
    termios2 tio{};
    ASSERT_EQ(::ioctl(fd, TCGETS2, &tio), 0);
    ::close(fd);
    EXPECT_EQ(tio.c_ospeed, static_cast<unsigned>(baud));
    EXPECT_EQ(tio.c_lflag & (ICANON | ECHO), 0u) << "raw mode";
  }
}

}  // namespace
