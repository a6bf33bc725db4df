#pragma once
// The terminal's framing, written from its own side of the line: what it puts on the line
// (STX, text, ETX, check byte; single ACK and NAK) and how it reads what arrives. Only the
// control bytes are shared with the console.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tovrin::emu {

// STX, the text, ETX and the check byte.
std::string TerminalFrame(std::string_view text);
std::string TerminalAck();
std::string TerminalNak();

// Something the terminal's reader took off the line.
struct LineMessage {
  enum class Kind { Frame, BadCheck, Ack, Nak } kind;
  std::string text;  // a frame's text between STX and ETX
  std::string raw;   // a frame's bytes from STX through the check byte
};

// Reads bytes into messages. Bytes outside a frame other than ACK and NAK are noise. A
// frame longer than the terminal's buffer is dropped without a word, like noise.
class TerminalFrameReader {
 public:
  static constexpr size_t kBufferSize = 1024;  // a whole frame, STX to check byte

  // Takes one byte; answers the message it completed, if any.
  std::optional<LineMessage> Take(uint8_t byte);

 private:
  enum class Expecting { Start, TextOrEtx, Check };
  Expecting expecting_ = Expecting::Start;
  std::string raw_;
};

}  // namespace tovrin::emu
