// tovrin-printer-emulator: plays the printer on a new pseudo-terminal (its path is printed)
// or on a given device, until SIGINT or SIGTERM.
//   --device PATH   play on PATH instead of a new pseudo-terminal
//   --link PATH     make PATH a symbolic link to the pseudo-terminal
#include <fcntl.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <string>

#include "printer_emulator.h"
#include "printer_model.h"

namespace {
int Usage() {
  std::fprintf(stderr, "usage: tovrin-printer-emulator [--device PATH] [--link PATH]\n");
  return 2;
}

int OpenDevice(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return -1;
  termios tio{};
  if (::tcgetattr(fd, &tio) == 0) {  // a terminal: raw, keeping its speed
    ::cfmakeraw(&tio);
    tio.c_cflag |= CREAD | CLOCAL;
    ::tcsetattr(fd, TCSANOW, &tio);
  }
  return fd;
}
}  // namespace

int main(int argc, char** argv) {
  std::string device, link;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if ((arg == "--device" || arg == "--link") && i + 1 < argc) {
      (arg == "--device" ? device : link) = argv[++i];
    } else {
      return Usage();
    }
  }

  // Block the stop signals before any thread starts, then wait for one of them.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  try {
    std::unique_ptr<tovrin::emu::PrinterEmulator> emulator;
    if (!device.empty()) {
      const int fd = OpenDevice(device);
      if (fd < 0) {
        std::fprintf(stderr, "cannot open %s: %s\n", device.c_str(), std::strerror(errno));
        return 1;
      }
      emulator = tovrin::emu::PrinterEmulator::OnDevice(fd);
    } else {
      emulator = tovrin::emu::PrinterEmulator::OnPty();
    }
    emulator->setHandler(tovrin::emu::MakePrinterModelHandler());

    const std::string path = device.empty() ? emulator->slavePath() : device;
    if (!link.empty()) {
      std::error_code ec;
      std::filesystem::remove(link, ec);
      std::filesystem::create_symlink(path, link, ec);
      if (ec) {
        std::fprintf(stderr, "cannot link %s: %s\n", link.c_str(), ec.message().c_str());
        return 1;
      }
    }
    std::printf("%s\n", path.c_str());
    std::fflush(stdout);

    int signal = 0;
    sigwait(&stopSignals, &signal);
    if (!link.empty()) {
      std::error_code ec;
      std::filesystem::remove(link, ec);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tovrin-printer-emulator: %s\n", e.what());
    return 1;
  }
  return 0;
}
