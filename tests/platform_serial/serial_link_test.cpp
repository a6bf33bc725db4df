// The serial link on pseudo-terminals with a parser of its own (one message per line):
// links side by side, the reader's end on close, order of arrival, and the port held for
// this program alone.
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <memory>
#include <string>

#include "platform/serial/serial_link.h"
#include "pty_pair.h"

namespace {

using namespace std::chrono_literals;
using tovrin::RxFrame;
using tovrin::platform::SerialLink;
using tovrin::test::PtyPair;

constexpr auto kWaitLimit = 10s;  // only a safety net; no test relies on timing

// Bytes up to a line feed make one message; the word holds the index of its last byte.
class LineParser final : public tovrin::platform::FrameParser {
 public:
  explicit LineParser(std::atomic<int>& alive) : alive_(alive) { ++alive_; }
  ~LineParser() override { --alive_; }
  bool Feed(uint8_t byte) override {
    if (complete_) {
      line_ = RxFrame{};
      complete_ = false;
    }
    line_.bytes[line_.length] = byte;
    line_.word = line_.length++;
    complete_ = byte == '\n' || line_.length == line_.bytes.size();
    return complete_;
  }
  const RxFrame& message() const override { return line_; }

 private:
  std::atomic<int>& alive_;
  RxFrame line_{};
  bool complete_ = false;
};

class Link {
 public:
  Link()
      : link([this] {
          ++made;
          return std::make_unique<LineParser>(alive);
        }) {}

  // The next message as text, or "" when none came in time.
  std::string Next() {
    const auto frame = link.queue().WaitPop(std::chrono::steady_clock::now() + kWaitLimit);
    if (!frame) return "";
    EXPECT_EQ(frame->word + 1, frame->length);
    return std::string(frame->bytes.begin(), frame->bytes.begin() + frame->length);
  }

  std::atomic<int> made{0};   // parsers made
  std::atomic<int> alive{0};  // parsers not yet destroyed
  SerialLink link;
};

TEST(SerialLink, TwoLinksSideBySideKeepTheirOwnLinesAndMessages) {
  PtyPair printerLine, terminalLine;
  Link printer, terminal;
  ASSERT_EQ(printer.link.Open(printerLine.slavePath(), {9600, 8, 0, 0}), 0);
  ASSERT_EQ(terminal.link.Open(terminalLine.slavePath(), {19200, 7, 2, 0}), 0);

  printerLine.Send("to the printer link\n");
  terminalLine.Send("to the terminal");
  terminalLine.Send(" link\n");
  EXPECT_EQ(printer.Next(), "to the printer link\n");
  EXPECT_EQ(terminal.Next(), "to the terminal link\n");
  EXPECT_FALSE(printer.link.queue().TryPop());

  const std::string ping = "ping";
  ASSERT_TRUE(terminal.link.Write(reinterpret_cast<const uint8_t*>(ping.data()), ping.size()));
  EXPECT_EQ(terminalLine.Receive(4, kWaitLimit), "ping");
  EXPECT_EQ(printerLine.Receive(1, 50ms), "");
}

TEST(SerialLink, MessagesArriveInOrderAcrossBursts) {
  PtyPair line;
  Link link;
  ASSERT_EQ(link.link.Open(line.slavePath(), {}), 0);
  std::string burst;
  for (int i = 0; i < 300; ++i) burst += std::to_string(i) + "\n";
  line.Send(burst.substr(0, 1000));  // the cut falls inside a message
  line.Send(burst.substr(1000));
  for (int i = 0; i < 300; ++i) ASSERT_EQ(link.Next(), std::to_string(i) + "\n");
}

TEST(SerialLink, CloseEndsTheReaderAndReopeningStartsAFreshParser) {
  PtyPair line;
  Link link;
  ASSERT_EQ(link.link.Open(line.slavePath(), {}), 0);
  EXPECT_EQ(link.link.Open(line.slavePath(), {}), 0) << "an open link answers 0 unchanged";
  EXPECT_EQ(link.made, 1);
  line.Send("half a li");
  line.Send("ne\nleft queued\n");
  EXPECT_EQ(link.Next(), "half a line\n");
  ASSERT_TRUE(line.watch().WaitUntilRead());
  line.Send("x");  // dropped with the parser on closing
  ASSERT_TRUE(line.watch().WaitUntilRead());

  ASSERT_EQ(link.link.Close(), 0);
  EXPECT_EQ(link.alive, 0) << "the reader and its parser are gone when Close returns";
  EXPECT_FALSE(link.link.IsOpen());
  const uint8_t byte = 'x';
  EXPECT_FALSE(link.link.Write(&byte, 1));
  EXPECT_EQ(link.link.Close(), 0);

  // Messages nobody took stay queued across closing and reopening.
  ASSERT_EQ(link.link.Open(line.slavePath(), {}), 0);
  EXPECT_EQ(link.made, 2);
  EXPECT_EQ(link.Next(), "left queued\n");
  line.Send("new\n");
  EXPECT_EQ(link.Next(), "new\n");
}

TEST(SerialLink, ThePortIsRefusedToOtherProgramsWhileTheLinkHoldsIt) {
  PtyPair line;
  Link link;
  ASSERT_EQ(link.link.Open(line.slavePath(), {}), 0);
  EXPECT_TRUE(line.watch().Exclusive());
  EXPECT_EQ(tovrin::test::OpenErrorForOtherProgram(line.slavePath()), EBUSY);
  Link second;  // the lock refuses a second link even to a privileged program
  EXPECT_EQ(second.link.Open(line.slavePath(), {}), 5);

  ASSERT_EQ(link.link.Close(), 0);
  EXPECT_FALSE(line.watch().Exclusive())
      << "released on close, also while the other side stays open";
  EXPECT_EQ(tovrin::test::OpenErrorForOtherProgram(line.slavePath()), 0);
  EXPECT_EQ(second.link.Open(line.slavePath(), {}), 0);
}

TEST(SerialLink, MissingDeviceAndNonTerminalAreRefused) {
  Link link;
  EXPECT_EQ(link.link.Open("/dev/no-such-port", {}), 2);
  EXPECT_EQ(link.link.Open("/dev/null", {}), 6);
  EXPECT_FALSE(link.link.IsOpen());
  EXPECT_EQ(link.made, 0);
}

}  // namespace
