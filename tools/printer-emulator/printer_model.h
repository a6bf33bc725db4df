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
  // The restaurant variant of models 4 and 5: its article, department and day answers
  // carry the restaurant fields (see PrinterModelOptionsFault).
  bool restaurant = false;
  PrinterClock clock = {};  // empty: the computer's local clock
  PaperFeed paper = {};     // empty: printed lines go nowhere
};

// Empty when the options make a printer of the family, otherwise why they do not.
std::string PrinterModelOptionsFault(const PrinterModelOptions& options);

CommandHandler MakePrinterModelHandler(PrinterModelOptions options = {});

}  // namespace tovrin::emu
