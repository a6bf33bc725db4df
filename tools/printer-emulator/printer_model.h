#pragma once
// A small in-memory printer (date, articles, departments, receipt state, journal) that
// answers every command byte the library and the console use.
#include <ctime>
#include <functional>

#include "printer_emulator.h"

namespace tovrin::emu {

// The printer's wall clock before any setting: local date and time as seconds since
// 1970-01-01 00:00, read as if it were UTC (so no time zone enters the printer's dates).
using PrinterClock = std::function<std::time_t()>;

// The handler the emulator program uses by default: the computer's local clock.
CommandHandler MakePrinterModelHandler();
// The same printer on a given clock (tests use a fixed one).
CommandHandler MakePrinterModelHandler(PrinterClock clock);

}  // namespace tovrin::emu
