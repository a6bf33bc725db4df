// tovrin-printer-emulator: plays the printer on a new pseudo-terminal (its path is printed)
// or on a given device, until SIGINT, SIGTERM or SIGHUP. Every line it prints on paper (receipts,
// journal entries, reports) goes to standard error as UTF-8. Its switches are listed
// below, and by --help.
#include <cstdio>
#include <memory>
#include <string>

#include "common/printer_models.h"
#include "emulator_line.h"
#include "printer_emulator.h"
#include "printer_model.h"

int main(int argc, char** argv) {
  tovrin::emu::PrinterModelOptions printer;
  printer.paper = [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); };

  // A model it does not play is named back with the ones it does, once every switch is read.
  std::string modelAsked;
  const auto option = [&](const std::string& name, const std::string& value) {
    if (name != "--model") return false;
    modelAsked = value;
    printer.model = value.size() == 1 ? value[0] - '0' : -1;
    return true;
  };
  const auto flag = [&](const std::string& name) {
    if (name != "--restaurant") return false;
    printer.restaurant = true;
    return true;
  };

  std::unique_ptr<tovrin::emu::PrinterEmulator> emulator;
  const auto start = [&](int deviceFd) {
    emulator = deviceFd >= 0 ? tovrin::emu::PrinterEmulator::OnDevice(deviceFd)
                             : tovrin::emu::PrinterEmulator::OnPty();
    emulator->setHandler(tovrin::emu::MakePrinterModelHandler(printer));
    return emulator->slavePath();
  };
  const auto check = [&]() -> std::string {
    if (!tovrin::ModelIsOffered(printer.model))
      return "it plays models 4, 5, 7 and 8, not \"" + modelAsked + "\"";
    return tovrin::emu::PrinterModelOptionsFault(printer);
  };
  return tovrin::emu::RunEmulatorProgram(
      argc, argv,
      {.name = "tovrin-printer-emulator",
       .purpose = "Plays the fiscal printer on a new pseudo-terminal, whose path it prints, until\n"
                  "Ctrl-C, SIGTERM or SIGHUP (its terminal closed). What it prints on paper goes\n"
                  "to standard error as UTF-8.",
       .switches = {{"--model 4|5|7|8", "the printer model chosen in the console (default 8)"},
                    {"--restaurant", "the restaurant variant of model 4 or 5 (Ресторант)"}},
       .options = option,
       .start = start,
       .stop = [&] { emulator.reset(); },
       .flags = flag,
       .check = check});
}
