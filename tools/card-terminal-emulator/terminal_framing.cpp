/*
 * Builds the frames and single control bytes the terminal sends, and turns arriving bytes into
 * messages one at a time. Outside a frame an ACK or NAK is a message by itself, while STX starts a
 * frame that gathers until ETX; the byte after that is compared with the check byte computed from
 * the text. Sending and reading share that one calculation.
 */
#include "terminal_framing.h"

#include "console/pos/pos_bytes.h"

namespace tovrin::emu {

namespace {
using pos::kAck;
using pos::kEtx;
using pos::kNak;
using pos::kStx;

std::string Byte(uint8_t byte) { return std::string(1, static_cast<char>(byte)); }

// The check byte after ETX: the XOR of the text's bytes and the ETX.
uint8_t TerminalCheckByte(std::string_view text) {
  // Starting from ETX counts it in: the text "4" gives 0x03 ^ 0x34 = 0x37.
  uint8_t check = kEtx;
  for (char c : text) check ^= static_cast<uint8_t>(c);
  return check;
}
}  // namespace

std::string TerminalFrame(std::string_view text) {
  return Byte(kStx) + std::string(text) + Byte(kEtx) + Byte(TerminalCheckByte(text));
}

std::string TerminalAck() { return Byte(kAck); }
std::string TerminalNak() { return Byte(kNak); }

std::optional<LineMessage> TerminalFrameReader::Take(uint8_t byte) {
  switch (expecting_) {
    case Expecting::Start:
      if (byte == kAck) return LineMessage{LineMessage::Kind::Ack, {}, Byte(byte)};
      if (byte == kNak) return LineMessage{LineMessage::Kind::Nak, {}, Byte(byte)};
      if (byte == kStx) {
        raw_ = Byte(byte);
        expecting_ = Expecting::TextOrEtx;
      }
      return std::nullopt;

    case Expecting::TextOrEtx:
      // Room must stay for the ETX and the check byte.
      if (raw_.size() + 2 > kBufferSize) {
        // With 1022 bytes held, one more and the check byte still fit in 1024; at 1023 the frame
        // is dropped.
        raw_.clear();
        expecting_ = Expecting::Start;
        return std::nullopt;
      }
      raw_ += static_cast<char>(byte);
      if (byte == kEtx) expecting_ = Expecting::Check;
      return std::nullopt;

    case Expecting::Check: {
      expecting_ = Expecting::Start;
      // Drops the STX in front and the ETX behind, so an empty frame gives an empty text.
      std::string text = raw_.substr(1, raw_.size() - 2);
      raw_ += static_cast<char>(byte);
      const auto kind =
          byte == TerminalCheckByte(text) ? LineMessage::Kind::Frame : LineMessage::Kind::BadCheck;
      return LineMessage{kind, std::move(text), std::move(raw_)};
    }
  }
  return std::nullopt;
}

}  // namespace tovrin::emu
