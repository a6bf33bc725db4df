#pragma once
// A small in-memory printer (date, articles, departments, receipt state, journal) that
// answers every command byte the library and the console use.
#include <ctime>
#include <functional>
#include <string>

#include "common/printer_models.h"
#include "printer_emulator.h"

namespace tovrin::emu {

// The printer's wall clock before any setting: local date and time as seconds since
// 1970-01-01 00:00, read as if it were UTC (so no time zone enters the printer's dates).
using PrinterClock = std::function<std::time_t()>;

// Takes each line the printer puts on paper (receipts, journal entries, reports) as UTF-8.
using PaperFeed = std::function<void(const std::string& line)>;

struct PrinterModelOptions {
  // Which model of the family the printer is: it speaks that model's code page in its own
  // texts and journal (Windows-1251 for models 7 and 8, the DOS code page for the others).
  int model = kDefaultPrinterModel;
  PrinterClock clock = {};  // empty: the computer's local clock
  PaperFeed paper = {};     // empty: printed lines go nowhere
};

CommandHandler MakePrinterModelHandler(PrinterModelOptions options = {});

}  // namespace tovrin::emu
