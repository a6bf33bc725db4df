// Report lines during an exchange: the capture file, its replacement after an "E" line,
// a new path, failures to create or write it (no acknowledgement), and the default path.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "link_fixture.h"
#include "tests/support/files.h"
#include "tools/private-bus/scoped_env.h"

namespace {

namespace fs = std::filesystem;
using tovrin::test::ReadFileText;

class Reports : public ConnectedLink {
 protected:
  Reports() { fs::create_directories(dir); }
  ~Reports() override {
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  }

  // One exchange with these report lines before its answer; returns the acknowledgements
  // the printer got for them (a second exchange makes sure they all arrived).
  int ExchangeWithReport(std::vector<std::string> lines) {
    const int before = emu->acknowledgements();
    emu->ReportLinesBeforeNextAnswer(std::move(lines));
    EXPECT_EQ(lib.DisplayClear(), 0);
    EXPECT_EQ(lib.DisplayClear(), 0);
    return emu->acknowledgements() - before;
  }

  fs::path dir =
      fs::temp_directory_path() / ("tovrin-report-" + std::to_string(::getpid()) + "-" +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

TEST_F(Reports, ALineWithEAsSecondCharacterEndsTheFileAndTheNextReportReplacesIt) {
  const fs::path file = dir / "report.txt";
  ASSERT_EQ(lib.SetReportFileName(file.c_str()), 0);
  EXPECT_EQ(ExchangeWithReport({"First line", "Second \x80\x81", "XEnd of report"}), 3);
  EXPECT_EQ(ReadFileText(file), "First line\r\nSecond \x80\x81\r\nXEnd of report\r\n");

  EXPECT_EQ(ExchangeWithReport({"Next report"}), 1);
  EXPECT_EQ(ReadFileText(file), "Next report\r\n");
  EXPECT_EQ(emu->requests().back().command, 0x21);
}

TEST_F(Reports, ANewPathClosesTheFileBeingWritten) {
  const fs::path first = dir / "first.txt", second = dir / "second.txt";
  ASSERT_EQ(lib.SetReportFileName(first.c_str()), 0);
  EXPECT_EQ(emu->requests().back().command, 0x99);
  EXPECT_EQ(emu->requests().back().data, "");
  EXPECT_EQ(ExchangeWithReport({"one"}), 1);
  ASSERT_EQ(lib.SetReportFileName(second.c_str()), 0);
  EXPECT_EQ(ExchangeWithReport({"two", "XE"}), 2);
  EXPECT_EQ(ReadFileText(first), "one\r\n");
  EXPECT_EQ(ReadFileText(second), "two\r\nXE\r\n");
}

TEST_F(Reports, ACyrillicPathInTheCodePageNamesTheFileInUtf8) {
  const fs::path file = dir / "Отчет.txt";
  const std::string ansiPath = (dir / "").string() + "\xCE\xF2\xF7\xE5\xF2.txt";
  ASSERT_EQ(lib.SetReportFileName(ansiPath.c_str()), 0);
  EXPECT_EQ(ExchangeWithReport({"XE"}), 1);
  EXPECT_EQ(ReadFileText(file), "XE\r\n");
}

TEST_F(Reports, LinesThatCannotBeStoredAreNotAcknowledged) {
  // Only a regular file takes the lines: a FIFO without a reader would hold the exchange,
  // one whose reader never drains it would hold a later one.
  const fs::path fifo = dir / "fifo", undrainedFifo = dir / "undrained-fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  ASSERT_EQ(::mkfifo(undrainedFifo.c_str(), 0600), 0);
  const int reader = ::open(undrainedFifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  struct Case {
    const char* name;
    fs::path path;
  };
  const Case cases[] = {
      {"folder missing", dir / "no-such-folder" / "report.txt"},
      {"write fails", "/dev/full"},
      {"FIFO without a reader", fifo},
      {"FIFO whose reader never drains it", undrainedFifo},
      {"folder", dir},
      {"device", "/dev/null"},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(lib.SetReportFileName(c.path.c_str()), 0) << c.name;
    EXPECT_EQ(ExchangeWithReport({"lost 1", "lost 2"}), 0) << c.name;
  }
  ::close(reader);
  // A good path afterwards works again.
  const fs::path good = dir / "good.txt";
  ASSERT_EQ(lib.SetReportFileName(good.c_str()), 0);
  EXPECT_EQ(ExchangeWithReport({"kept"}), 1);
  EXPECT_EQ(ReadFileText(good), "kept\r\n");
}

TEST(ReportDefaultPath, IsProbaTxtInTheUserDataFolderCreatedOnDemand) {
  const fs::path data = fs::temp_directory_path() / ("tovrin-data-" + std::to_string(::getpid()));
  fs::remove_all(data);
  const tovrin::test::ScopedEnv dataHome("XDG_DATA_HOME", data);
  {
    LibraryInstance lib;  // the default path is taken when the library loads
    auto emu = PrinterEmulator::OnPty();
    ASSERT_EQ(lib.Connect(emu->slavePath().c_str(), 9600, 8, 0, 0), 0);
    emu->ReportLinesBeforeNextAnswer({"default"});
    EXPECT_EQ(lib.DisplayClear(), 0);
    EXPECT_EQ(lib.DisplayClear(), 0);
    EXPECT_EQ(emu->acknowledgements(), 1);
  }
  EXPECT_EQ(ReadFileText(data / "tovrin" / "Proba.txt"), "default\r\n");
  fs::remove_all(data);
}

}  // namespace
