// The journal export's two files when their names are taken by something other than a
// regular file: FIFOs, folders, devices and links are refused like a file that cannot be
// opened, without waiting and without writing anywhere else.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "automation/journal_export.h"
#include "tests/support/files.h"

namespace tovrin::host {
namespace {

namespace fs = std::filesystem;
using test::ReadFileText;

// An automation date counts days from 30 December 1899. 45292 is 1 January 2024, and 64 days later
// is 5 March.
constexpr double kMarch5th2024 = 45356.0;
// The name the export must build from the printer's answers below: token AB123456, date 05032024,
// and closure 0041 plus one.
const std::string kStem = "AB12345605032024_0042";

// Answers the export's queries with a two-line journal and accepts the digest.
class TwoLinePrinter final : public JournalPrinter {
 public:
  ResultCode GetDiagnosticInfo(int16_t, std::string& answer) override {
    answer = "TVR-01 1.00 17Mar24 1030,F2A1,00,01,AB123456,BG";
    return kSuccess;
  }
  // No byte here has the 0x20 bit set, the one that makes the export stop with a general error
  // when it is on in the first status byte.
  std::string GetStatus() override { return "80 80 80 80 80 80"; }
  ResultCode GetDateTime(double& date) override {
    date = kMarch5th2024;
    return kSuccess;
  }
  ResultCode GetLastClosure(std::string& answer) override {
    answer = "0041,0,0";
    return kSuccess;
  }
  ResultCode TestPrinter(int16_t command, const std::string& data, std::string& answer) override {
    // "F" asks for the first line and "N" for the next one; an answer beginning with "E" ends the
    // journal. The answer is chosen before second_ is set below; the other way round, L2 would be
    // skipped. Nothing resets second_, so one object serves one export.
    if (command == 177) answer = data == "F" ? "L1" : data == "N" && !second_ ? "L2" : "E,0000";
    if (command == 177 && data == "N") second_ = true;
    if (command == 178) digestsSent++;
    return kSuccess;
  }
  int digestsSent = 0;

 private:
  bool second_ = false;
};

class JournalExportFiles : public ::testing::Test {
 protected:
  JournalExportFiles() { fs::create_directories(root_); }
  // The error_code overload keeps a failed clean-up from throwing out of the destructor.
  ~JournalExportFiles() override {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  // The process id keeps parallel runs apart. As a member initialiser it is set before the
  // constructor's body creates the folder.
  fs::path root_ = fs::temp_directory_path() / ("tovrin-ej-files-" + std::to_string(::getpid()));
};

// A character device at `path` (like /dev/null); false where devices cannot be made.
bool MakeNullDevice(const fs::path& path) {
  // Major 1, minor 3 is the null device on Linux. Creating a device needs privileges, so an
  // ordinary user gets false and the row is skipped.
  return ::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
}

// Plants an obstacle under the exact name the export will use, runs the export and expects the
// same failure and log line for each kind. A row whose obstacle cannot be made is reported and
// skipped, not failed.
TEST_F(JournalExportFiles, AnythingButARegularFileAtEitherNameIsRefused) {
  const fs::path outside = root_ / "outside.txt";
  std::ofstream(outside) << "kept";
  int undrainedReader = -1;
  struct Case {
    const char* what;
    const char* name;                               // "_a.txt" or "_b.txt"
    std::function<bool(const fs::path& at)> plant;  // false: cannot be set up here
  };
  // clang-format off
  const Case cases[] = {
      {"FIFO without a reader at the journal", "_a.txt",
       [](const fs::path& at) { return ::mkfifo(at.c_str(), 0600) == 0; }},
      {"FIFO whose reader never drains it at the journal", "_a.txt",
       [&](const fs::path& at) {
         if (::mkfifo(at.c_str(), 0600) != 0) return false;
         // A non-blocking open for reading succeeds at once without a writer. With this reader
         // present, opening the FIFO for writing would succeed too, so the refusal must come from
         // the file's type and not from a failed open.
         undrainedReader = ::open(at.c_str(), O_RDONLY | O_NONBLOCK);
         return undrainedReader >= 0;
       }},
      {"folder at the journal", "_a.txt", [](const fs::path& at) { return fs::create_directory(at); }},
      {"device at the journal", "_a.txt", MakeNullDevice},
      {"link at the journal to a file outside the folder", "_a.txt",
       [&](const fs::path& at) { fs::create_symlink(outside, at); return true; }},
      {"FIFO without a reader at the digest", "_b.txt",
       [](const fs::path& at) { return ::mkfifo(at.c_str(), 0600) == 0; }},
      {"folder at the digest", "_b.txt", [](const fs::path& at) { return fs::create_directory(at); }},
      {"device at the digest", "_b.txt", MakeNullDevice},
      {"dangling link at the digest", "_b.txt",
       [&](const fs::path& at) { fs::create_symlink(root_ / "created-through-link", at); return true; }},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The row's index names its folder, so an obstacle from one row cannot affect another.
    const fs::path folder = root_ / std::to_string(&c - cases);
    fs::create_directory(folder);
    if (!c.plant(folder / (kStem + c.name))) {
      std::printf("skipped (cannot be set up here): %s\n", c.what);
      continue;
    }
    TwoLinePrinter printer;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(ReadEJ(printer, folder.string() + "/"), kJournalExportFailed);
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find(std::string("Can't Open \"") + c.name + "\" File for Writing"),
              std::string::npos)
        << log;
    // Holds for the digest rows too, where the journal was already written: without a digest file
    // nothing is offered to the printer.
    EXPECT_EQ(printer.digestsSent, 0);
    // Exchanging the descriptor for -1 makes sure it is closed once and not again in the rows that
    // follow.
    if (undrainedReader >= 0) ::close(std::exchange(undrainedReader, -1));
  }
  // Neither link was followed: the outside file kept its content, and the dangling link's target
  // was not created.
  EXPECT_EQ(ReadFileText(outside), "kept");
  EXPECT_FALSE(fs::exists(root_ / "created-through-link"));
}

// The refusal concerns the file names themselves. A link earlier in the path is followed, and the
// files appear in the real folder.
TEST_F(JournalExportFiles, TheFolderItselfMayBeReachedThroughALink) {
  fs::create_directory(root_ / "real");
  fs::create_directory_symlink(root_ / "real", root_ / "linked");
  TwoLinePrinter printer;
  ASSERT_EQ(ReadEJ(printer, (root_ / "linked").string() + "/"), kSuccess);
  EXPECT_EQ(ReadFileText(root_ / "real" / (kStem + "_a.txt")), "L1\r\nL2\r\n");
  EXPECT_EQ(ReadFileText(root_ / "real" / (kStem + "_b.txt")).size(), 40u);
  EXPECT_EQ(printer.digestsSent, 1);
}

}  // namespace
}  // namespace tovrin::host
