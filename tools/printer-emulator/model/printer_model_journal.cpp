// The electronic journal read line by line with its digest, and the memory reads that
// dump the printer's code, fiscal memory, RAM and flash.
#include <ctime>

#include "common/hex_digits.h"
#include "printer_model_command.h"
#include "printer_model_state.h"
#include "printer_model_text.h"

namespace tovrin::emu::model {

namespace {

constexpr size_t kReadBlock = 32;
constexpr size_t kDigestLength = 40;

// "F" answers the first line of the day, "N" the next; after the last comes "E".
Answer ReadJournal(PrinterState& state, std::string_view data) {
  Journal& journal = state.journal;
  if (data == "F")
    journal.cursor = 0;
  else if (data != "N")
    return Refuse(Refusal::kSyntax);
  if (journal.cursor >= journal.lines.size()) return Accept("E");
  return Accept(journal.lines[journal.cursor++]);
}

// Stores the 40 hex digits of the exported journal's digest; no data reads it back.
Answer JournalDigest(PrinterState& state, std::string_view data) {
  if (data.empty()) return Accept(state.journal.digest);
  if (data.size() != kDigestLength || !IsHexText(data)) return Refuse(Refusal::kSyntax);
  state.journal.digest = std::string(data);
  return Accept("P");
}

uint8_t Bcd(int value) { return static_cast<uint8_t>((value / 10) << 4 | (value % 10)); }

// A closure as the fiscal memory holds it in 32 bytes: number, date in BCD, the eight
// sums in three bytes each, then erased bytes.
std::vector<uint8_t> FiscalRecordBytes(const Closure& closure) {
  std::tm date{};
  gmtime_r(&closure.when, &date);
  std::vector<uint8_t> bytes = {static_cast<uint8_t>(closure.number >> 8),
                                static_cast<uint8_t>(closure.number), Bcd(date.tm_mday),
                                Bcd(date.tm_mon + 1), Bcd(date.tm_year % 100)};
  for (const Money sum : closure.sums)
    for (int shift = 16; shift >= 0; shift -= 8)
      bytes.push_back(static_cast<uint8_t>(sum >> shift));
  bytes.resize(kReadBlock, 0xFF);
  return bytes;
}

// Code, RAM and flash hold the same stand-in contents, each of its own size; the fiscal
// memory holds the closures.
uint8_t MemoryByte(const PrinterState& state, char area, uint32_t address) {
  if (area == 'F') {
    const size_t record = address / kReadBlock;
    if (record >= state.closures.size()) return 0xFF;
    return FiscalRecordBytes(state.closures[record])[address % kReadBlock];
  }
  const uint32_t seed = static_cast<uint32_t>(area) * 0x01000193u;
  return static_cast<uint8_t>(((address ^ seed) * 2654435761u) >> 24);
}

uint32_t AreaSize(char area) {
  switch (area) {
    case 'P': return 0x20000;  // code
    case 'F': return 0x20000;  // fiscal memory
    case 'X': return 0x8000;   // RAM
    case 'M': return 0x20000;  // flash
    default: return 0;
  }
}

// "<area><hex address>": answers "P," and 32 bytes as hex digits; past the end of the
// area a syntax error marks the end of the dump.
Answer ReadMemory(PrinterState& state, std::string_view data) {
  if (data.empty()) return Refuse(Refusal::kSyntax);
  const char area = data[0];
  const auto address = ParseHex(data.substr(1));
  const uint32_t size = AreaSize(area);
  if (!address || *address >= size) return Refuse(Refusal::kSyntax);
  std::vector<uint8_t> bytes;
  for (uint32_t at = static_cast<uint32_t>(*address); at < size && bytes.size() < kReadBlock; ++at)
    bytes.push_back(MemoryByte(state, area, at));
  return Accept("P," + UpperHex(bytes));
}

// One fiscal memory record by number, from 1.
Answer ReadFiscalRecord(PrinterState& state, std::string_view data) {
  const auto number = ParseInteger(data);
  if (!number || *number < 1 || *number > static_cast<int64_t>(state.closures.size()))
    return Refuse(Refusal::kSyntax);
  return Accept("P," + UpperHex(FiscalRecordBytes(state.closures[*number - 1])));
}

constexpr CommandEntry kCommands[] = {
    {0xA0, ReadMemory},
    {0xA1, ReadFiscalRecord},
    {0xB1, ReadJournal},
    {0xB2, JournalDigest},
};

}  // namespace

std::span<const CommandEntry> JournalCommands() { return kCommands; }

}  // namespace tovrin::emu::model
