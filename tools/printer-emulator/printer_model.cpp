// Placeholder printer: answers every command with empty data and the given status.
#include "printer_model.h"

namespace tovrin::emu {

CommandHandler MakePrinterModelHandler() {
  return [](uint8_t, const std::string&, StatusBytes&) { return Reply{}; };
}

}  // namespace tovrin::emu
