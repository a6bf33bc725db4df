// The console's card-terminal link and payment dialogue against the terminal emulator.
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <future>
#include <thread>
#include <string>
#include <vector>

#include "tools/card-terminal-emulator/card_terminal_emulator.h"
#include "console/pos/pos_frame_parser.h"
#include "console/pos/pos_link.h"
#include "console/pos/pos_transaction.h"
#include "platform/serial/serial_port.h"
#include "tests/support/emulator_program.h"
#include "tests/support/line_watch.h"

namespace tovrin::pos {
namespace {

using namespace std::chrono_literals;
using Message = PosOutcome::Message;

// What is due comes well within this, even on a busy machine; only a lost answer reaches it.
constexpr auto kPatience = 10s;

// Runs the console's port, frame and payment calls against an emulated terminal on a
// pseudo-terminal. SetUp opens the emulator's slave path as the console's port and TearDown closes
// it; these calls take no handle, so the open port is state shared by the whole process, and a
// test that swaps the terminal has to close and reopen it. A test first sets the emulator's
// behaviour, then runs a payment or a single exchange, then compares the outcome with the frames
// and acknowledgements the emulator counted.
class PosLinkTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(PosOpenPort(terminal->slavePath(), 9600, 8, 0, 0), kSuccess); }
  void TearDown() override { PosClosePort(); }

  // Keeps the texts alone, in the order recorded, so an expected list needs no STX, ETX or check
  // byte.
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const auto& frame : terminal->frames()) texts.push_back(frame.text);
    return texts;
  }

  // Returns once the console's reader has taken what the terminal wrote so far and queued
  // it: the line is empty, then a byte that is no message goes the same way, which the
  // reader reads only after it handled the earlier ones.
  void WaitUntilTheConsoleHasTakenTheLine() {
    ASSERT_TRUE(consoleLine.WaitUntilRead());
    // An empty line proves only that the bytes were read, not that they were queued; without this
    // second trip a test could go on between the two.
    terminal->SendRaw("~");
    ASSERT_TRUE(consoleLine.WaitUntilRead());
  }

  // Must stay declared before consoleLine: members are initialised in declaration order, and
  // consoleLine takes its path from here. When a test puts another terminal in, consoleLine still
  // watches the first one.
  std::unique_ptr<emu::CardTerminalEmulator> terminal = emu::CardTerminalEmulator::OnPty();
  // The first terminal's line, opened before the console takes it for itself.
  test::LineWatch consoleLine{terminal->slavePath()};
};

TEST_F(PosLinkTest, ApprovedPaymentHandsBackTheCardData) {
  terminal->ApproveWith({"5555444433332222", "TRM042", "0815", "12345678"});
  terminal->setCustomerTime(200ms);
  const PosOutcome outcome = PosTransaction(1029);
  EXPECT_TRUE(outcome.approved);
  EXPECT_EQ(outcome.message, Message::None);
  EXPECT_EQ(outcome.resultText, "");
  EXPECT_EQ(outcome.result.cardNumber, "5555444433332222");
  EXPECT_EQ(outcome.result.terminalId, "TRM042");
  EXPECT_EQ(outcome.result.referenceFirst, "0815");
  EXPECT_EQ(outcome.result.referenceSecond, "12345678");
  // The poll goes out first, then the amount: 1029 is padded to six digits, 001029, between
  // 4010000 and 0001.
  EXPECT_EQ(Texts(), (std::vector<std::string>{"1010000",
                                               "4010000"
                                               "001029"
                                               "0001"}));
  // Both answers were acknowledged.
  EXPECT_TRUE(terminal->WaitForAcknowledgements(2, kPatience));
  // The wait above is for two to arrive; this asks for exactly two, so an extra one counted by now
  // fails as well.
  EXPECT_EQ(terminal->acknowledgements(), 2);
}

// A decline is not a link fault, so message stays None and the reason is in resultText. 99 is a
// code without a text of its own and x1 is no hexadecimal number; both end in the same text.
TEST_F(PosLinkTest, DeclinesShowTheirTexts) {
  // clang-format off
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"07", "Technical problem"},      {"08", "Rejection by BORICA"},
      {"0D", "Double operation"},       {"0F", "Technical problem Host"},
      {"10", "Unrecoverable problem"},  {"17", "Stop customer"},
      {"18", "Time-out customer"},      {"30", "Not credit card"},
      {"80", "Protocol problem from ECR detected"},
      {"99", "Unknown message"},        {"x1", "Unknown message"},
  };
  // clang-format on
  for (const auto& [code, text] : cases) {
    // The cases share one open port, so each payment also has to start properly after the decline
    // before it.
    terminal->DeclineWith(code);
    const PosOutcome outcome = PosTransaction(500);
    EXPECT_FALSE(outcome.approved) << code;
    EXPECT_EQ(outcome.message, Message::None) << code;
    EXPECT_EQ(outcome.resultText, text) << code;
    EXPECT_TRUE(outcome.result.cardNumber.empty()) << code;
  }
}

// One frame is written at most five times. Four NAKs use up four polls, the fifth is taken and the
// amount follows: six frames. Five NAKs or five unanswered polls give NoLink; silence after an
// acknowledged poll gives CommError instead.
TEST_F(PosLinkTest, TerminalFaults) {
  struct Case {
    const char* name;
    std::function<void(emu::CardTerminalEmulator&)> fault;
    bool approved;
    Message message;
    // Unset and empty differ: a failed link leaves no text at all, a payment that went through
    // leaves "".
    std::optional<std::string> resultText;
    // Repeats count too, so this shows how often the console wrote.
    size_t framesReceived;
  };
  const std::vector<Case> cases = {
      {"four NAKs, the fifth write taken", [](auto& t) { t.NakNext(4); }, true, Message::None, "",
       6},
      {"five NAKs", [](auto& t) { t.NakNext(5); }, false, Message::NoLink, std::nullopt, 5},
      {"silence", [](auto& t) { t.setSilent(true); }, false, Message::NoLink, std::nullopt, 5},
      {"silence after the poll", [](auto& t) { t.setSilentAfterPoll(true); }, false,
       Message::CommError, std::nullopt, 1},
      {"an early approval", [](auto& t) { t.setApprovalOnPoll(true); }, false, Message::None,
       "UNKNOWN ERROR", 1},
      {"over-long frame before each answer", [](auto& t) { t.OverlongBeforeNext(2); }, true,
       Message::None, "", 2},
  };
  for (const Case& c : cases) {
    auto fresh = emu::CardTerminalEmulator::OnPty();
    // PosOpenPort reports success on a port that is already open, whatever the path, so without
    // this close the console would not move to the new terminal.
    PosClosePort();
    terminal = std::move(fresh);
    ASSERT_EQ(PosOpenPort(terminal->slavePath(), 9600, 8, 0, 0), kSuccess);
    c.fault(*terminal);
    const PosOutcome outcome = PosTransaction(100);
    EXPECT_EQ(outcome.approved, c.approved) << c.name;
    EXPECT_EQ(outcome.message, c.message) << c.name;
    EXPECT_EQ(outcome.resultText, c.resultText) << c.name;
    EXPECT_EQ(terminal->frames().size(), c.framesReceived) << c.name;
  }
}

// The steps of a payment are made one by one here so that the NAKs can begin between the poll and
// the amount. One poll and five writes of the amount make the six frames.
TEST_F(PosLinkTest, AmountNakedFiveTimesIsACommunicationError) {
  terminal->ApproveWith({});
  RxFrame answer;
  const auto poll = PosFrame(kPollText);
  ASSERT_EQ(PosSendAndWaitAck(poll.data(), poll.size(), kPatience, answer), kSuccess);
  // Taking the terminal's message after the ACK finishes the poll before the NAKs are armed, so
  // all five fall on the amount.
  ASSERT_EQ(PosWaitFrame(answer, kPatience), kSuccess);
  terminal->NakNext(5);
  const auto amount = PosFrame(PosAmountText(100));
  EXPECT_EQ(PosSendAndWaitAck(amount.data(), amount.size(), kPatience, answer), kPosFailed);
  EXPECT_EQ(terminal->frames().size(), 6u);
}

TEST_F(PosLinkTest, FrameWithWrongCheckByteIsNeitherTakenNorAcknowledged) {
  terminal->BadCheckNext(1);
  RxFrame answer;
  const auto poll = PosFrame(kPollText);
  ASSERT_EQ(PosSendAndWaitAck(poll.data(), poll.size(), kPatience, answer), kSuccess);
  EXPECT_EQ(answer.bytes[0], kAck);
  // The damaged answer never becomes a record, so this wait is expected to run out; a short limit
  // keeps the test quick.
  EXPECT_EQ(PosWaitFrame(answer, 300ms), kPosFailed);
  EXPECT_EQ(terminal->acknowledgements(), 0);
}

TEST_F(PosLinkTest, ShortApprovalGivesShortFieldsNeverOlderBytes) {
  ASSERT_TRUE(PosTransaction(100).approved);  // a full approval first
  // Seven characters for 5010000 and six more: the card number ends after 400000 and the later
  // fields get nothing. Further digits could only come from the full approval before.
  terminal->setApprovalTextLength(7 + 6);
  const PosOutcome outcome = PosTransaction(100);
  EXPECT_TRUE(outcome.approved);
  EXPECT_EQ(outcome.result.cardNumber, "400000");
  EXPECT_EQ(outcome.result.terminalId, "");
  EXPECT_EQ(outcome.result.referenceFirst, "");
  EXPECT_EQ(outcome.result.referenceSecond, "");
}

TEST_F(PosLinkTest, StaleRecordsAreNotTakenForTheAnswer) {
  // An acknowledgement and an approval left on the line from an earlier payment.
  const auto stale = PosFrame(
      "5010000"
      "4000001234567899");
  std::string leftOnTheLine(1, '\x06');
  leftOnTheLine.append(stale.begin(), stale.end());
  terminal->SendRaw(leftOnTheLine);
  WaitUntilTheConsoleHasTakenTheLine();
  // The terminal itself now declines, so an approval in the outcome could only be the leftover
  // one.
  terminal->DeclineWith("08");
  const PosOutcome outcome = PosTransaction(100);
  EXPECT_FALSE(outcome.approved);
  EXPECT_EQ(outcome.resultText, "Rejection by BORICA");
}

// True once the thread sleeps in a wait (bounded).
bool WaitUntilAsleep(pid_t thread) {
  // The stat file holds the thread's name in brackets and then its state letter, S for an
  // interruptible sleep.
  const std::string stat = "/proc/self/task/" + std::to_string(thread) + "/stat";
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (std::chrono::steady_clock::now() < deadline) {
    std::ifstream in(stat);
    const std::string fields((std::istreambuf_iterator<char>(in)), {});
    // The name may contain brackets itself, so the last one counts: in "12 (a) b) S 1" the state
    // follows the second. A file that could not be read gives no bracket, and the loop tries
    // again.
    const size_t nameEnd = fields.rfind(')');
    if (nameEnd != std::string::npos && fields.compare(nameEnd, 4, ") S ") == 0) return true;
    std::this_thread::yield();
  }
  return false;
}

TEST_F(PosLinkTest, CancelEndsTheWaitForTheCustomer) {
  // Far longer than kPatience, so a payment that ends in time was ended by the cancel and not by
  // the customer.
  terminal->setCustomerTime(60s);
  // Written by the paying thread before it sends anything, so it is set once the terminal has
  // handled two frames.
  std::atomic<pid_t> paying{0};
  auto payment = std::async(std::launch::async, [&paying] {
    paying = ::gettid();
    return PosTransaction(100);
  });
  // The amount is acknowledged, the console has queued the acknowledgement, and the paying
  // thread has gone to sleep after it: it waits for the final answer.
  ASSERT_TRUE(terminal->WaitForHandledFrames(2, kPatience));
  WaitUntilTheConsoleHasTakenTheLine();
  ASSERT_TRUE(WaitUntilAsleep(paying));
  // Had the payment already ended by itself, finding it ready after the cancel would prove
  // nothing.
  ASSERT_EQ(payment.wait_for(0s), std::future_status::timeout);
  PosCancelWaits();
  ASSERT_EQ(payment.wait_for(kPatience), std::future_status::ready);
  const PosOutcome outcome = payment.get();
  EXPECT_FALSE(outcome.approved);
  EXPECT_TRUE(outcome.result.cardNumber.empty());

  // The next payment runs as usual.
  PosClosePort();
  terminal->setCustomerTime(0ms);
  ASSERT_EQ(PosOpenPort(terminal->slavePath(), 9600, 8, 0, 0), kSuccess);
  EXPECT_TRUE(PosTransaction(100).approved);
}

TEST(PosOpenPort, RefusesBadSettingsAndPortsItCannotHave) {
  auto terminal = emu::CardTerminalEmulator::OnPty();
  const std::string path = terminal->slavePath();
  // Each of these four calls has one bad value on a path that opens further down, so the refusal
  // comes from the settings alone.
  EXPECT_EQ(PosOpenPort(path, 9600, 9, 0, 0), kPosBadSettings);
  EXPECT_EQ(PosOpenPort(path, 9600, 4, 0, 0), kPosBadSettings);
  EXPECT_EQ(PosOpenPort(path, 9600, 8, 5, 0), kPosBadSettings);
  EXPECT_EQ(PosOpenPort(path, 9600, 8, 0, 3), kPosBadSettings);
  EXPECT_EQ(PosOpenPort("/dev/no-such-terminal", 9600, 8, 0, 0), WIN_ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(PosOpenPort("LPT1", 9600, 8, 0, 0), WIN_ERROR_FILE_NOT_FOUND);
  {
    std::unique_ptr<platform::SerialPort> other;
    // Another holder within the same process is enough for a refusal; the block ends its hold
    // before the path is tried again.
    ASSERT_EQ(platform::SerialPort::Open(path, {}, other), kSuccess);
    EXPECT_EQ(PosOpenPort(path, 9600, 8, 0, 0), WIN_ERROR_ACCESS_DENIED) << "in use elsewhere";
  }
  EXPECT_EQ(PosOpenPort(path, 9600, 8, 0, 0), kSuccess);
  // While a port is open the path is not even tried, so a missing device still gives success.
  EXPECT_EQ(PosOpenPort("/dev/no-such-terminal", 9600, 8, 0, 0), kSuccess) << "already open";
  EXPECT_EQ(PosClosePort(), kSuccess);
  // Closing a closed port succeeds, so TearDown may close after a test that already did.
  EXPECT_EQ(PosClosePort(), kSuccess);
}

// The emulator program as a user starts it, with the outcome given on its command line.
TEST(CardTerminalProgram, PaysThroughItsLinkAsToldUntilTerminated) {
  // The process id keeps test processes running side by side from using the same link.
  const std::string link =
      (std::filesystem::temp_directory_path() / ("tovrin-terminal-" + std::to_string(::getpid())))
          .string();
  {
    test::EmulatorProgram approving(
        TERMINAL_PROGRAM, {"--link", link, "--card", "5555444433332222", "--terminal", "TRM042",
                           "--reference", "0815/12345678", "--customer-time", "100"});
    EXPECT_EQ(std::filesystem::read_symlink(link).string(), approving.path());
    ASSERT_EQ(PosOpenPort(link, 9600, 8, 0, 0), kSuccess);
    const PosOutcome outcome = PosTransaction(100);
    PosClosePort();
    EXPECT_TRUE(outcome.approved);
    EXPECT_EQ(outcome.result.cardNumber, "5555444433332222");
    EXPECT_EQ(outcome.result.terminalId, "TRM042");
    EXPECT_EQ(outcome.result.referenceSecond, "12345678");
    // The program ends with status 0 and takes its link away, which leaves the name free for the
    // next program.
    EXPECT_EQ(approving.Stop(), 0);
    EXPECT_FALSE(std::filesystem::is_symlink(link));
  }
  test::EmulatorProgram declining(TERMINAL_PROGRAM, {"--link", link, "--decline", "17"});
  ASSERT_EQ(PosOpenPort(link, 9600, 8, 0, 0), kSuccess);
  EXPECT_EQ(PosTransaction(100).resultText, "Stop customer");
  PosClosePort();
  EXPECT_EQ(declining.Stop(), 0);

  test::EmulatorProgram wrong(TERMINAL_PROGRAM, {"--decline", "170"});
  // Three digits are no decline code: the program ends with status 2 and reports no path.
  EXPECT_EQ(wrong.path(), "");
  EXPECT_EQ(wrong.Stop(), 2) << "usage";
}

}  // namespace
}  // namespace tovrin::pos
