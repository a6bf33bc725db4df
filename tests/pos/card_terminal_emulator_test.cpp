// The card-terminal emulator on its pseudo-terminal, spoken to byte by byte.
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tools/card-terminal-emulator/card_terminal_emulator.h"
#include "console/pos/pos_frame_parser.h"
#include "console/pos/pos_messages.h"
#include "tools/card-terminal-emulator/terminal_framing.h"

namespace tovrin::pos {
namespace {

using namespace std::chrono_literals;

// An answer that is due comes within this; the limit only turns a lost one into a failure.
constexpr auto kPatience = 10s;

// The console's side of the line, raw.
class RawLine {
 public:
  explicit RawLine(const std::string& path) : fd_(::open(path.c_str(), O_RDWR | O_NOCTTY)) {
    termios tio{};
    ::tcgetattr(fd_, &tio);
    ::cfmakeraw(&tio);
    ::tcsetattr(fd_, TCSANOW, &tio);
  }
  ~RawLine() { ::close(fd_); }

  void Write(const std::string& bytes) {
    ASSERT_EQ(::write(fd_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  void Send(const std::string& text) {
    const auto frame = PosFrame(text);
    Write(std::string(frame.begin(), frame.end()));
  }

  // The next record, or none within `timeout`.
  std::optional<RxFrame> Next(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      pollfd pfd = {fd_, POLLIN, 0};
      if (left.count() <= 0 || ::poll(&pfd, 1, static_cast<int>(left.count())) <= 0)
        return std::nullopt;
      uint8_t byte;
      if (::read(fd_, &byte, 1) == 1 && parser_.Feed(byte)) return parser_.message();
    }
  }

 private:
  int fd_;
  PosFrameParser parser_;
};

bool IsAck(const std::optional<RxFrame>& record) {
  return record && record->word == 0 && record->bytes[0] == kAck;
}

// The terminal's own reading of the line, byte by byte: what it makes of noise, single
// bytes, good and bad frames, and a frame too long for its buffer.
TEST(TerminalFrameReader, TakesFramesAndSingleBytesAndDropsWhatDoesNotFit) {
  using Kind = emu::LineMessage::Kind;
  struct Row {
    const char* name;
    std::string bytes;
    std::vector<std::pair<Kind, std::string>> messages;  // kind and text
  };
  const std::string longText(emu::TerminalFrameReader::kBufferSize - 3, '7');
  // clang-format off
  const std::vector<Row> rows = {
      {"the poll, check byte 0x33", std::string("\x02" "1010000" "\x03" "\x33"),
       {{Kind::Frame, "1010000"}}},
      {"noise, then ACK and NAK", std::string("zz\x06" "9\x15"), {{Kind::Ack, ""}, {Kind::Nak, ""}}},
      {"a wrong check byte", std::string("\x02" "1010000" "\x03" "\x34"),
       {{Kind::BadCheck, "1010000"}}},
      {"an empty text", std::string("\x02\x03\x03"), {{Kind::Frame, ""}}},
      {"the longest frame", emu::TerminalFrame(longText), {{Kind::Frame, longText}}},
      {"one byte longer, dropped; the next frame is taken",
       emu::TerminalFrame(longText + "7") + emu::TerminalFrame("3010000"),
       {{Kind::Frame, "3010000"}}},
  };
  // clang-format on
  for (const Row& row : rows) {
    emu::TerminalFrameReader reader;
    std::vector<std::pair<Kind, std::string>> got;
    for (char byte : row.bytes) {
      if (auto message = reader.Take(static_cast<uint8_t>(byte)))
        got.emplace_back(message->kind, message->text);
    }
    EXPECT_EQ(got, row.messages) << row.name;
  }
}

TEST(CardTerminalEmulator, PlaysAPaymentAndRecordsWhatItReceived) {
  auto terminal = emu::CardTerminalEmulator::OnPty();
  terminal->ApproveWith({"5555444433332222", "TRM042", "0815", "12345678"});
  terminal->setCustomerTime(300ms);
  RawLine line(terminal->slavePath());

  line.Send("1010000");
  EXPECT_TRUE(IsAck(line.Next(kPatience)));
  auto ready = line.Next(kPatience);
  ASSERT_TRUE(ready);
  EXPECT_EQ(PosFrameText(*ready), "3010000");
  line.Write("\x06");

  const auto amountSent = std::chrono::steady_clock::now();
  line.Send(PosAmountText(1029));
  EXPECT_TRUE(IsAck(line.Next(kPatience)));
  const auto approval = line.Next(kPatience);
  ASSERT_TRUE(approval);
  // Only the lower bound: a busy machine may deliver the answer any later.
  EXPECT_GE(std::chrono::steady_clock::now() - amountSent, 300ms)
      << "the customer is still at the terminal";
  EXPECT_EQ(PosAnswerKind(*approval), '5');
  const PosResult result = PosReadApproval(*approval);
  EXPECT_EQ(result.cardNumber, "5555444433332222");
  EXPECT_EQ(result.terminalId, "TRM042");
  EXPECT_EQ(result.referenceFirst, "0815");
  EXPECT_EQ(result.referenceSecond, "12345678");
  line.Write("\x06");

  ASSERT_TRUE(terminal->WaitForFrames(2, kPatience));
  const auto frames = terminal->frames();
  EXPECT_EQ(frames[0].text, "1010000");
  EXPECT_EQ(frames[1].text,
            "4010000"
            "001029"
            "0001");
  EXPECT_EQ(frames[1].raw, std::string(1, '\x02') + frames[1].text + "\x03" +
                               std::string(1, static_cast<char>(frames[1].raw.back())));
}

TEST(CardTerminalEmulator, InjectsFaults) {
  auto terminal = emu::CardTerminalEmulator::OnPty();
  RawLine line(terminal->slavePath());

  // A NAK instead of the ACK, then a frame whose check byte is wrong, an over-long frame
  // before the answer, and the answer with a bad check byte: only a NAK and the ACK of
  // the good poll come through.
  terminal->NakNext(1);
  line.Send("1010000");
  const auto nak = line.Next(kPatience);
  ASSERT_TRUE(nak);
  EXPECT_EQ(nak->bytes[0], kNak);

  line.Write(
      std::string("\x02"
                  "1010000"
                  "\x03"
                  "\x34"));
  EXPECT_EQ(line.Next(kPatience)->bytes[0], kNak);
  EXPECT_EQ(terminal->badFrames(), 1);

  terminal->OverlongBeforeNext(1);
  terminal->BadCheckNext(1);
  line.Send("1010000");
  EXPECT_TRUE(IsAck(line.Next(kPatience)));
  EXPECT_FALSE(line.Next(300ms));

  // An early approval, then a decline of the amount with the chosen code.
  terminal->setApprovalOnPoll(true);
  line.Send("1010000");
  EXPECT_TRUE(IsAck(line.Next(kPatience)));
  EXPECT_EQ(PosAnswerKind(*line.Next(kPatience)), '5');
  terminal->DeclineWith("0D");
  line.Send(PosAmountText(100));
  EXPECT_TRUE(IsAck(line.Next(kPatience)));
  EXPECT_EQ(PosDeclineCode(*line.Next(kPatience)).value_or(-1), 13);

  // Silent: read and recorded, never answered.
  terminal->setSilent(true);
  terminal->ClearFrames();
  line.Send("1010000");
  // Its fifth frame (the one with the wrong check byte was no frame): once it is dealt
  // with, an answer would already be on the line.
  ASSERT_TRUE(terminal->WaitForHandledFrames(5, kPatience));
  EXPECT_FALSE(line.Next(300ms));
  EXPECT_EQ(terminal->frames().size(), 1u);
}

}  // namespace
}  // namespace tovrin::pos
