// The helpers every dialog uses: status error test, field splitter, file test.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <sys/stat.h>
#include <fstream>
#include <optional>

#include "console/dialogs/frame/console_helpers.h"
#include "console/settings/globals.h"

namespace {

// Collects what NextField hands out. The first call passes the text, the later ones null to go on
// in the same text, and the closing null is kept as a nullopt, so an expected list tells an empty
// field from the end.
std::vector<std::optional<std::string>> Split(const char* text, const char* delimiters) {
  std::vector<std::optional<std::string>> fields;
  const char* field = NextField(text, delimiters);
  // Ten rounds at most, so a splitter that never answers null gives a wrong list and not a hang.
  for (int guard = 0; guard < 10; ++guard) {
    fields.push_back(field ? std::optional<std::string>(field) : std::nullopt);
    if (!field) break;
    field = NextField(nullptr, delimiters);
  }
  return fields;
}

TEST(ConsoleHelpersTest, NextFieldSplitsLikeThePrinterAnswersNeed) {
  using F = std::vector<std::optional<std::string>>;
  const auto none = std::nullopt;
  struct Case {
    const char* text;
    const char* delimiters;
    F fields;
  };
  // "a,,b" keeps its empty middle field, but a comma at the very end, as in "a,b,", adds no empty
  // field, and an empty text has no field at all.
  const Case cases[] = {
      {"a,,b", ",", {"a", "", "b", none}},
      {"a,b,", ",", {"a", "b", none}},
      {",a", ",", {"", "a", none}},
      {"", ",", {none}},
      {"1\t2,3", ",\t", {"1", "2", "3", none}},
      {"Продажба,12.50", ",", {"Продажба", "12.50", none}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Split(c.text, c.delimiters), c.fields);
    EXPECT_EQ(NextField(nullptr, ","), nullptr) << "keeps answering none";
  }
  // A new text abandons what was left of the old one.
  NextField("x,y,z", ",");
  // Only x was taken above, so y and z are still waiting when Split starts.
  EXPECT_EQ(Split("q", ","), (F{"q", none}));
}

TEST(ConsoleHelpersTest, IsStatusErrorReadsTheGeneralErrorBit) {
  // clang-format off
  const std::pair<const char*, int16_t> cases[] = {
      {"", 0}, {"000000000000", 0}, {"100000000000", 0}, {"400000000000", 0},
      {"500000000000", 0}, {"200000000000", 1}, {"300000000000", 1}, {"600000000000", 1},
      {"700000000000", 1},
  };
  // clang-format on
  for (const auto& [status, expected] : cases) {
    g_lastStatus = QString::fromLatin1(status);
    EXPECT_EQ(IsStatusError(), expected) << status;
  }
  // The last case leaves an error status in the global, which would outlive this test.
  g_lastStatus.clear();
}

TEST(ConsoleHelpersTest, FileExistsOnlyForReadableFiles) {
  QTemporaryDir dir;
  const std::string file = dir.filePath("a.txt").toStdString();
  std::ofstream(file) << "x";
  EXPECT_EQ(FileExists(file.c_str()), 1);
  EXPECT_EQ(FileExists(dir.path().toStdString().c_str()), 0) << "a folder";
  EXPECT_EQ(FileExists((file + ".missing").c_str()), 0);
  EXPECT_EQ(FileExists(nullptr), 0);
  // A FIFO with no writer answers at once rather than hanging the console.
  const std::string fifo = dir.filePath("pipe").toStdString();
  // Asserted, since without the pipe the next check would be about a missing path.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(FileExists(fifo.c_str()), 1);
}

}  // namespace
