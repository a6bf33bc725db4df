// The send-and-wait exchange over a real pseudo-terminal: frame bytes, sequence numbers,
// resends and their one shared counter, SYN, garbage, and the first-exchange rule.
#include <thread>
#include <vector>

#include "link_fixture.h"
#include "tests/support/line_watch.h"

namespace {

using Exchange = ConnectedLink;

std::vector<uint8_t> Seqs(const PrinterEmulator& emu) {
  std::vector<uint8_t> seqs;
  for (const auto& r : emu.requests()) seqs.push_back(r.seq);
  return seqs;
}

TEST_F(Exchange, DisplayClearOnANewConnectionIsTheDocumentedTenBytes) {
  ASSERT_EQ(lib.DisplayClear(), 0);
  ASSERT_EQ(emu->requests().size(), 1u);
  EXPECT_EQ(emu->requests()[0].raw, std::string("\x01\x24\x21\x21\x05\x30\x30\x36\x3B\x03", 10));
}

TEST_F(Exchange, SequenceRunsUpTo7FAndWrapsTo20) {
  for (int i = 0; i < 96; ++i) ASSERT_EQ(lib.DisplayClear(), 0) << i;
  const auto seqs = Seqs(*emu);
  ASSERT_EQ(seqs.size(), 96u);
  for (int i = 0; i < 95; ++i) ASSERT_EQ(seqs[i], 0x21 + i);
  EXPECT_EQ(seqs[95], 0x20);
}

TEST_F(Exchange, RawCommandTakesTheLowByteAndAtMost219DataBytes) {
  struct Case {
    int16_t command;
    std::string data;
    int32_t result;
    uint8_t sentCommand;
    uint8_t sentLen;
  };
  const Case cases[] = {
      {0x1FF, "abc", 0, 0xFF, 0x27},
      {0x45, std::string(219, 'x'), 0, 0x45, 0xFF},
      {0x45, std::string(220, 'x'), 10006, 0, 0},  // LEN would not fit: nothing is sent
      {0x45, "", 0, 0x45, 0x24},
  };
  for (const Case& c : cases) {
    emu->ClearRequests();
    tovrin::AutoString answer;
    EXPECT_EQ(lib.TestPrinter(c.command, c.data.c_str(), answer.out()), c.result);
    ASSERT_EQ(lib.DisplayClear(), 0);  // a later request proves what went before it
    const auto sent = emu->requests();
    if (c.result != 0) {
      EXPECT_EQ(sent.size(), 1u) << "refused data must not be sent";
      continue;
    }
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].command, c.sentCommand);
    EXPECT_EQ(static_cast<uint8_t>(sent[0].raw[1]), c.sentLen);
    EXPECT_EQ(sent[0].data, c.data);
  }
}

// One fault on the line -> result, number of sends, and whether the next request carries
// the next sequence number.
struct FaultCase {
  const char* name;
  std::function<void(PrinterEmulator&)> inject;
  int32_t result;
  size_t sends;
  bool advances;
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class Faults : public ConnectedLink, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(Faults, ResultSendsAndSequence) {
  const FaultCase& c = GetParam();
  ASSERT_EQ(lib.DisplayClear(), 0);  // not the first exchange any more
  emu->ClearRequests();
  c.inject(*emu);
  EXPECT_EQ(lib.DisplayClear(), c.result);
  const auto faulted = emu->requests();
  ASSERT_EQ(faulted.size(), c.sends);
  for (const auto& r : faulted) EXPECT_EQ(r.seq, faulted[0].seq) << "resends keep their SEQ";
  if (c.result != 0) {
    EXPECT_EQ(lib.Status(), "");
  }

  emu->ClearRequests();
  ASSERT_EQ(lib.DisplayClear(), 0);
  const uint8_t next = emu->requests().at(0).seq;
  EXPECT_EQ(next, c.advances ? faulted[0].seq + 1 : faulted[0].seq);
}

INSTANTIATE_TEST_SUITE_P(
    Exchange, Faults,
    ::testing::Values(
        FaultCase{"NakTwice", [](PrinterEmulator& e) { e.NakNext(2); }, 0, 3, true},
        FaultCase{"FiveNaks", [](PrinterEmulator& e) { e.NakNext(5); }, 10005, 5, false},
        FaultCase{"WrongSeqOnce", [](PrinterEmulator& e) { e.WrongSeqNext(1); }, 0, 2, true},
        FaultCase{"WrongCmdOnce", [](PrinterEmulator& e) { e.WrongCmdNext(1); }, 0, 2, true},
        FaultCase{"FiveWrongAnswers", [](PrinterEmulator& e) { e.WrongSeqNext(5); }, 10005, 5,
                  true},
        FaultCase{"NaksAndWrongAnswersShareTheCounter",
                  [](PrinterEmulator& e) {
                    e.NakNext(2);
                    e.WrongCmdNext(3);
                  },
                  10005, 5, true},
        FaultCase{"BadChecksumOnce", [](PrinterEmulator& e) { e.BadChecksumNext(1); }, 0, 2, true},
        FaultCase{"SilentTwice", [](PrinterEmulator& e) { e.SilentNext(2); }, 0, 3, true},
        FaultCase{"FiveTimeoutsOnALaterExchange", [](PrinterEmulator& e) { e.SilentNext(5); },
                  10003, 5, false},
        FaultCase{"SlowLineAnswerArrivesByteByByte",
                  [](PrinterEmulator& e) { e.setPacingBaud(2400); }, 0, 1, true},
        FaultCase{
            "GarbageAndAFrameTooShortForAChecksum",
            [](PrinterEmulator& e) { e.SendRaw(std::string("\x02zz\x7F\x01\x30\x03\x03", 8)); }, 0,
            1, true}),
    [](const auto& info) { return std::string(info.param.name); });

// At 2400 baud each answer time-out is 2 s: a SYN every 100 ms keeps the exchange waiting
// even when a busy machine holds the printer's or the reader's thread back for over a
// second, which at 9600 baud (0.5 s) would already be a resend.
TEST(SlowLine, SynKeepsTheExchangeWaitingWithoutResend) {
  LibraryInstance lib;
  auto emu = PrinterEmulator::OnPty();
  ASSERT_EQ(lib.Connect(emu->slavePath().c_str(), 2400, 8, 0, 0), 0);
  emu->SynEvery(100ms);
  auto result = std::async(std::launch::async, [&] { return lib.DisplayClear(); });
  ASSERT_TRUE(emu->WaitForRequests(1, kWaitLimit));
  std::this_thread::sleep_for(4500ms);  // more than two answer time-outs
  emu->SynEvery(0ms);                   // the printer is ready: the held answer goes out
  EXPECT_EQ(result.get(), 0);
  EXPECT_EQ(emu->requests().size(), 1u);
}

// Below 9600 baud each wait is 9600 / baud times as long: at 2400 five waits of 2 s. Only
// a lower bound on the time, which no faster line (2.5 s at 9600, 5 s at 4800) reaches.
TEST(SlowLine, At2400BaudFiveSendsWaitTwoSecondsEachBeforeNoAnswer) {
  LibraryInstance lib;
  auto emu = PrinterEmulator::OnPty();
  ASSERT_EQ(lib.Connect(emu->slavePath().c_str(), 2400, 8, 0, 0), 0);
  emu->setSilent(true);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(lib.DisplayClear(), 10003);
  const auto elapsed = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(emu->requests().size(), 5u);
  EXPECT_GE(elapsed, 9s);
}

TEST(LateAnswer, AnAnswerQueuedWhileNobodyWaitsIsNeverTaken) {
  LibraryInstance lib;
  auto emu = PrinterEmulator::OnPty();
  const tovrin::test::LineWatch line(emu->slavePath());
  ASSERT_EQ(lib.Connect(emu->slavePath().c_str(), 9600, 8, 0, 0), 0);

  // An answer for the next SEQ arrives while nobody waits; the exchange discards it and
  // waits for the answer to its own request.
  emu->SendRaw(PrinterFrame(0x21, 0x21, kIdleStatusBody));
  ASSERT_TRUE(line.WaitUntilRead());
  emu->SendRaw(std::string(1, '\0'));  // ignored; once it is read, the answer is queued
  ASSERT_TRUE(line.WaitUntilRead());

  emu->SilentNext(1);
  EXPECT_EQ(lib.DisplayClear(), 0);
  EXPECT_EQ(emu->requests().size(), 2u) << "the stale answer must not end the exchange";
}

TEST_F(Exchange, AVanishedLineEndsInNoAnswerAndDisconnects) {
  ASSERT_EQ(lib.DisplayClear(), 0);
  emu->CloseLine();
  EXPECT_EQ(lib.DisplayClear(), 10003);
  EXPECT_EQ(lib.Disconnect(), 0);
  EXPECT_EQ(lib.DisplayClear(), 10002);
}

// The first exchange of a connection that times out moves the sequence on only when the
// reader has ever received a byte since the library was loaded.
TEST(FirstExchange, WithoutAnyByteEverReceivedTheSequenceStays) {
  LibraryInstance lib;
  auto emu = PrinterEmulator::OnPty();
  emu->setSilent(true);
  ASSERT_EQ(lib.Connect(emu->slavePath().c_str(), 9600, 8, 0, 0), 0);
  EXPECT_EQ(lib.DisplayClear(), 10003);
  emu->setSilent(false);
  ASSERT_EQ(lib.DisplayClear(), 0);
  const auto seqs = Seqs(*emu);
  ASSERT_EQ(seqs.size(), 6u);
  EXPECT_EQ(seqs.back(), 0x21);
}

TEST(FirstExchange, AfterBytesWereReceivedOnAnEarlierConnectionTheSequenceAdvances) {
  LibraryInstance lib;
  auto emu = PrinterEmulator::OnPty();
  ASSERT_EQ(lib.Connect(emu->slavePath().c_str(), 9600, 8, 0, 0), 0);
  ASSERT_EQ(lib.DisplayClear(), 0);
  ASSERT_EQ(lib.Disconnect(), 0);
  ASSERT_EQ(lib.Connect(emu->slavePath().c_str(), 9600, 8, 0, 0), 0);  // SEQ back to 0x21
  emu->ClearRequests();
  emu->SilentNext(5);
  EXPECT_EQ(lib.DisplayClear(), 10003);
  ASSERT_EQ(lib.DisplayClear(), 0);
  const auto seqs = Seqs(*emu);
  ASSERT_EQ(seqs.size(), 6u);
  EXPECT_EQ(seqs.front(), 0x21);
  EXPECT_EQ(seqs.back(), 0x22);
}

}  // namespace
