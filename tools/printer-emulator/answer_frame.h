#pragma once
// The printer's answer frame: 01 LEN SEQ CMD data 04 S0..S5 05 cksum 03, and the report
// line 1A text 0D 0A.
#include <cstdint>
#include <string>

#include "printer_emulator.h"

namespace tovrin::emu {

std::string BuildAnswerFrame(uint8_t seq, uint8_t command, const std::string& data,
                             const StatusBytes& status);
std::string BuildReportLine(const std::string& text);

}  // namespace tovrin::emu
