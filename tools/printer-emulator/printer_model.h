#pragma once
// A small in-memory printer (date, articles, departments, receipt state, journal) that
// answers every command byte the library and the console use.
#include <memory>

#include "printer_emulator.h"

namespace tovrin::emu {

// The handler the emulator program uses by default.
CommandHandler MakePrinterModelHandler();

}  // namespace tovrin::emu
