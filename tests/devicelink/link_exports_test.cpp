// The core exports: the no-connection rules, status text, error texts, the raw command's
// answers (bounded parsing included) and code-page conversion.
#include "common/automation_string.h"
#include "link_fixture.h"

namespace {

using tovrin::AutoString;
using Exports = ConnectedLink;

TEST(ExportsWithoutConnection, PrinterFunctionsAnswer10002AndTouchNothing) {
  LibraryInstance lib;
  AutoString kept(tovrin::AllocAutoString("caller's"));
  // A second pointer to the text that kept still owns. If a refused call replaced or cleared the
  // out-text, the two would differ.
  tovrin::BSTR out = kept.get();
  EXPECT_EQ(lib.TestPrinter(0x21, "", &out), 10002);
  EXPECT_EQ(out, kept.get()) << "the out-text stays as the caller left it";
  EXPECT_EQ(lib.DisplayClear(), 10002);
  EXPECT_EQ(lib.SetHwnd4Message(42), 10002);
  EXPECT_EQ(lib.ConvertText(1), 10002);
  EXPECT_EQ(lib.SetReportFileName("/tmp/x"), 10002);
  EXPECT_EQ(lib.Disconnect(), 0);

  // Unlike the printer functions, GetStatus writes its out-text without a link: an empty text, not
  // a null one.
  AutoString status;
  lib.GetStatus(status.out());
  ASSERT_FALSE(status.isNull()) << "GetStatus always stores a text";
  EXPECT_EQ(status.utf8(), "");
}

TEST(ExportsWithoutConnection, ErrorStringsNeedNoConnection) {
  LibraryInstance lib;
  // The texts themselves are the common layer's; here: reached through the export, with
  // and without a connection.
  const std::pair<int32_t, const char*> cases[] = {{0, "SUCCESS"},
                                                   {10006, "Грешни параметри"},
                                                   {10008, "Return Error No : 10008 "},
                                                   {-1, "Return Error No : -1 "}};
  // 0 and 10006 have texts of their own; 10008 and -1 get the general text with the number filled
  // in. The same table runs again after Connect to show that a link changes nothing.
  for (const auto& [code, text] : cases) EXPECT_EQ(lib.ErrorString(code), text) << code;
  auto emu = PrinterEmulator::OnPty();
  ASSERT_EQ(lib.Connect(emu->slavePath().c_str(), 9600, 8, 0, 0), 0);
  for (const auto& [code, text] : cases) EXPECT_EQ(lib.ErrorString(code), text) << code;
}

TEST_F(Exports, StatusTextFollowsEachExchange) {
  EXPECT_EQ(lib.Status(), "") << "before the first answer";
  emu->setStatus({0x82, 0x84, 0x88, 0x90, 0xA0, 0xC2});
  ASSERT_EQ(lib.DisplayClear(), 0);
  // Two hex digits for each status byte with its top bit cleared: 0x82 gives 02, 0x90 gives 10,
  // 0xC2 gives 42.
  EXPECT_EQ(lib.Status(), "020408102042");

  // A matching answer without status bytes keeps the last text that had them.
  EXPECT_EQ(AnswerWith([](uint8_t seq, uint8_t cmd) { return PrinterFrame(seq, cmd, "no status"); },
                       [&] { return lib.DisplayClear(); }),
            10004);
  EXPECT_EQ(lib.Status(), "020408102042");

  // Five refusals use up all the sends of one exchange, so it ends without an accepted answer and
  // the kept status text is emptied.
  emu->NakNext(5);
  EXPECT_EQ(lib.DisplayClear(), 10005);
  EXPECT_EQ(lib.Status(), "") << "no matching answer: no status";
}

TEST_F(Exports, AnswersAreReadOnlyInsideTheReceivedFrame) {
  struct Case {
    const char* name;
    std::string body;  // between CMD and 0x05
    int32_t result;
    std::string answer;
    std::string status;
  };
  // A good body is the data, then 0x04, then six status bytes; a status byte of 0x80 reads as 00.
  // With the separator missing or fewer than six bytes after it, the result is 10004 and the
  // out-text is empty, even where data came first. In the last row the body is otherwise complete,
  // but the zero byte ends the search before 0x04 is reached.
  const Case cases[] = {
      {"data and all status", "0" + kIdleStatusBody, 0, "0", "000000000000"},
      {"separator right after CMD", kIdleStatusBody, 0, "", "000000000000"},
      {"no separator", "1,2,3", 10004, "", ""},
      {"three status bytes only", "12\x04\x80\x80\x80", 10004, "", ""},
      {"separator at the very end", "12\x04", 10004, "", ""},
      {"zero byte hides the separator", std::string("1\0", 2) + kIdleStatusBody, 10004, "", ""},
  };
  for (const Case& c : cases) {
    AutoString answer;
    // AnswerWith makes the call on another thread and builds the frame from the SEQ and CMD really
    // sent, so the answer matches its request and only the body decides the result.
    const int32_t rc =
        AnswerWith([&](uint8_t seq, uint8_t cmd) { return PrinterFrame(seq, cmd, c.body); },
                   [&] { return lib.TestPrinter(0x5A, "", answer.out()); });
    EXPECT_EQ(rc, c.result) << c.name;
    ASSERT_FALSE(answer.isNull()) << c.name << ": connected, the out-text is always written";
    EXPECT_EQ(answer.utf8(), c.answer) << c.name;
    // The status column is compared for successful rows only.
    if (rc == 0) {
      EXPECT_EQ(lib.Status(), c.status) << c.name;
    }
  }
}

TEST_F(Exports, FailedExchangeStoresAnEmptyOutText) {
  emu->setHandler([](uint8_t, const std::string&, tovrin::emu::StatusBytes&) {
    return tovrin::emu::Reply{"answer text", {}, false};
  });
  AutoString answer;
  // A successful call fills the out-text first, so the empty text after the failed call below
  // cannot be left over from the start.
  ASSERT_EQ(lib.TestPrinter(0x5A, "", answer.out()), 0);
  EXPECT_EQ(answer.utf8(), "answer text");
  emu->NakNext(5);
  ASSERT_EQ(lib.TestPrinter(0x5A, "", answer.out()), 10005);
  ASSERT_FALSE(answer.isNull());
  EXPECT_EQ(answer.utf8(), "");
}

TEST_F(Exports, SetHwnd4MessageStoresAndSendsNothing) {
  EXPECT_EQ(lib.SetHwnd4Message(0x1234), 0);
  ASSERT_EQ(lib.DisplayClear(), 0);
  // The single request is DisplayClear's own; one sent by SetHwnd4Message would have made it two.
  EXPECT_EQ(emu->requests().size(), 1u);
}

TEST(Conversion, SwitchedOnlyWhileConnectedAndKeptAcrossConnections) {
  LibraryInstance lib;
  auto emu = PrinterEmulator::OnPty();
  emu->setHandler([](uint8_t, const std::string&, tovrin::emu::StatusBytes&) {
    return tovrin::emu::Reply{"\x80\xCB\xDB\xFB\xBF z9", {}, false};
  });
  const std::string word = "\xD1\xF3\xEC\xE0 Ab1";  // a Cyrillic word, then Latin and digits

  // Exchanges one text; returns {what the printer got, what the caller got back}.
  auto exchange = [&] {
    // Clearing first makes request 0 the one this exchange sends.
    emu->ClearRequests();
    AutoString answer;
    EXPECT_EQ(lib.TestPrinter(0x5A, word.c_str(), answer.out()), 0);
    return std::make_pair(emu->requests().at(0).data, tovrin::AutoStringToAnsi(answer.get()));
  };
  const auto unchanged = std::make_pair(word, std::string("\x80\xCB\xDB\xFB\xBF z9"));
  // In both directions the bytes from 0x80 up have bit 0x40 flipped: 0xD1 goes out as 0x91, and
  // 0x80 comes back as 0xC0. Spaces, Latin letters and digits pass unchanged.
  const auto converted =
      std::make_pair(std::string("\x91\xB3\xAC\xA0 Ab1"), std::string("\xC0\x8B\x9B\xBB\xFF z9"));

  // Refused without a link, and not remembered either: the first exchange after Connect is still
  // unconverted.
  EXPECT_EQ(lib.ConvertText(1), 10002);
  ASSERT_EQ(lib.Connect(emu->slavePath().c_str(), 9600, 8, 0, 0), 0);
  EXPECT_EQ(exchange(), unchanged) << "off at load, and the call without a link changed nothing";

  // 256 is 0x100, whose low byte is zero, so testing only that byte would take it for off.
  ASSERT_EQ(lib.ConvertText(256), 0);  // any non-zero 16-bit value is on
  EXPECT_EQ(exchange(), converted);
  lib.Disconnect();
  ASSERT_EQ(lib.Connect(emu->slavePath().c_str(), 9600, 8, 0, 0), 0);
  EXPECT_EQ(exchange(), converted) << "the switch outlives the connection";

  // Zero switches both directions back within the same connection.
  ASSERT_EQ(lib.ConvertText(0), 0);
  EXPECT_EQ(exchange(), unchanged);
}

}  // namespace
