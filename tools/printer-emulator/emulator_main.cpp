// tovrin-printer-emulator: plays the printer on a new pseudo-terminal (its path is printed)
// or on a given device, until SIGINT or SIGTERM.
//   --device PATH   play on PATH instead of a new pseudo-terminal
//   --link PATH     make PATH a symbolic link to the pseudo-terminal
#include <memory>

#include "emulator_line.h"
#include "printer_emulator.h"
#include "printer_model.h"

int main(int argc, char** argv) {
  std::unique_ptr<tovrin::emu::PrinterEmulator> emulator;
  const auto start = [&](int deviceFd) {
    emulator = deviceFd >= 0 ? tovrin::emu::PrinterEmulator::OnDevice(deviceFd)
                             : tovrin::emu::PrinterEmulator::OnPty();
    emulator->setHandler(tovrin::emu::MakePrinterModelHandler());
    return emulator->slavePath();
  };
  return tovrin::emu::RunEmulatorProgram(
      argc, argv, {"tovrin-printer-emulator", "", nullptr, start, [&] { emulator.reset(); }});
}
