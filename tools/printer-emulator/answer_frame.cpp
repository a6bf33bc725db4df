/*
 * Wraps an answer's data and status bytes in the printer's serial framing and checksum, and turns
 * a line of report text into its own marked line.
 */
#include "answer_frame.h"

#include <span>

#include "devicelink/protocol/checksum.h"

namespace tovrin::emu {

std::string BuildAnswerFrame(uint8_t seq, uint8_t command, const std::string& data,
                             const StatusBytes& status) {
  std::string frame;
  frame += static_cast<char>(protocol::kSoh);
  // LEN counts LEN through 0x05 on top of 0x20; it wraps for long data, as the byte must.
  frame += static_cast<char>(static_cast<uint8_t>(0x20 + 11 + data.size()));
  frame += static_cast<char>(seq);
  frame += static_cast<char>(command);
  frame += data;
  frame += static_cast<char>(protocol::kStatusSeparator);
  for (uint8_t s : status) frame += static_cast<char>(s);
  frame += static_cast<char>(protocol::kChecksumMark);
  // The sum skips the leading 01 and runs through the 05 just added, the same bytes that LEN
  // counts. It is taken once, before the loop appends, because growing the string may move the
  // bytes it points to.
  const auto* bytes = reinterpret_cast<const uint8_t*>(frame.data());
  for (uint8_t c : protocol::ChecksumChars(protocol::SumBytes({bytes + 1, frame.size() - 1})))
    frame += static_cast<char>(c);
  frame += static_cast<char>(protocol::kEtx);
  return frame;
}

std::string BuildReportLine(const std::string& text) {
  return static_cast<char>(protocol::kReportStart) + text + "\r\n";
}

}  // namespace tovrin::emu
