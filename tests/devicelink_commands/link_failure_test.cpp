// Every printer-command export without a connection and after a failed exchange: the result
// code, and which out-values it may write.
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "all_exports.h"
#include "printer_link_test.h"

namespace tovrin::test {
namespace {

// Leaves out the text pointer, which the callers check themselves because the expected result
// differs between them.
void ExpectNumbersUntouched(const OutValues& o) {
  const OutValues fresh;
  EXPECT_EQ(o.s1, fresh.s1);
  EXPECT_EQ(o.s2, fresh.s2);
  EXPECT_EQ(o.s3, fresh.s3);
  EXPECT_EQ(o.l, fresh.l);
  EXPECT_EQ(o.d1, fresh.d1);
  EXPECT_EQ(o.d2, fresh.d2);
  EXPECT_EQ(o.d3, fresh.d3);
  EXPECT_EQ(o.d4, fresh.d4);
  EXPECT_EQ(o.record.date, fresh.record.date);
  EXPECT_EQ(o.record.status, fresh.record.status);
}

TEST(PrinterCommandsWithoutConnection, AnswerNotConnectedAndWriteNothing) {
  // The connection belongs to the process, so one left by an earlier test has to be closed first.
  Disconnect();
  AutoString callersText(AllocAutoString("kept"));
  for (const ExportEntry& e : PrinterCommandExports()) {
    SCOPED_TRACE(e.name);
    OutValues o;
    // Lends the pointer only: callersText stays the owner and frees it once, after the loop.
    o.text = callersText.get();
    o.displayFile = "/dev/null";
    EXPECT_EQ(e.call(o), ERR_NOT_CONNECTED);
    ExpectNumbersUntouched(o);
    EXPECT_EQ(o.text, callersText.get());
  }
}

class PrinterCommandsAfterFailure : public PrinterLinkTest {
 protected:
  void SetUp() override {
    PrinterLinkTest::SetUp();
    // The process id keeps test programs running at the same time from sharing the file.
    displayFile_ = std::filesystem::temp_directory_path() /
                   ("tovrin-lcd-fail-" + std::to_string(::getpid()) + ".bin");
    std::ofstream(displayFile_, std::ios::binary) << "\x02\x10";
    AnswerWith("1,2,3,4");  // would fill every out-value if it came through
  }
  void TearDown() override {
    std::filesystem::remove(displayFile_);
    PrinterLinkTest::TearDown();
  }
  std::filesystem::path displayFile_;
};

TEST_F(PrinterCommandsAfterFailure, OutTextsEmptyAndNumbersUntouched) {
  AutoString callersText(AllocAutoString("kept"));
  for (const ExportEntry& e : PrinterCommandExports()) {
    SCOPED_TRACE(e.name);
    OutValues o;
    o.text = callersText.get();
    o.displayFile = displayFile_.string();
    // Set again for each entry, because the failed exchange before it has used up its five
    // refusals.
    emulator_->NakNext(5);  // five refusals end the exchange with 10005
    EXPECT_EQ(e.call(o), ERR_COMM);
    ExpectNumbersUntouched(o);
    if (e.hasOutText) {
      AutoString written(o.text);  // a new string the caller now owns
      // Must differ from the caller's pointer before the test goes on, as both AutoStrings would
      // otherwise own one string.
      ASSERT_NE(written.get(), callersText.get());
      ASSERT_NE(written.get(), nullptr);
      EXPECT_EQ(written.utf8(), "");
    } else {
      EXPECT_EQ(o.text, callersText.get());
    }
  }
}

TEST_F(PrinterCommandsAfterFailure, RefusedArgumentsLeaveEmptyOutTexts) {
  // Each row has one argument the library must refuse by itself, before any exchange with the
  // printer.
  const std::vector<std::pair<const char*, std::function<int32_t(BSTR*)>>> refusals = {
      {"GetPluInfo kind 4", [](BSTR* t) { return GetPluInfo(4, 1, t); }},
      {"GetDeptInfo negative", [](BSTR* t) { return GetDeptInfo(-1, t); }},
      {"GetTaxRates not a date", [](BSTR* t) { return GetTaxRates(1e300, 1, t); }},
      {"DeletePlu negative", [](BSTR* t) { return DeletePlu(0, -1, 1, t); }},
      {"SetPluData without name", [](BSTR* t) { return SetPluData(1, "A", 1, "", "", t); }},
      {"SetDeptData without name",
       [](BSTR* t) { return SetDeptData(1, "A", "", 1, 0, 0, 0, 0, t); }},
  };
  for (const auto& [name, call] : refusals) {
    SCOPED_TRACE(name);
    // Starts with a non-empty text, so an export that returned without touching it would fail the
    // comparison with "".
    AutoString text(AllocAutoString("kept"));
    EXPECT_EQ(call(text.out()), ERR_BAD_PARAMS);
    ASSERT_NE(text.get(), nullptr);
    EXPECT_EQ(text.utf8(), "");
  }
  // Checks all the refusals at once and has to come after the loop: it sends DisplayClear itself
  // and expects that to be the only recorded request, so a second call would find two.
  ExpectNothingSent();
}

}  // namespace
}  // namespace tovrin::test
