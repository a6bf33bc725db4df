// A splitter of its own per answer: the console's rules, and no state shared between two.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "common/field_splitter.h"

namespace {

using Fields = std::vector<std::optional<std::string>>;

// Collects fields up to and including the closing nullopt, so the expected lists also state where
// the splitter stops.
Fields SplitAll(const std::string& text, const char* delimiters) {
  tovrin::FieldSplitter split(text);
  Fields fields;
  // The bound makes a splitter that never reports its end fail the comparison instead of hanging
  // the test.
  for (int guard = 0; guard < 10; ++guard) {
    fields.push_back(split.next(delimiters));
    if (!fields.back()) break;
  }
  return fields;
}

// Empty fields at the start or between delimiters are kept, but a trailing delimiter adds none,
// and an empty text has no field at all. Each character of the delimiter string separates on its
// own.
TEST(FieldSplitter, SplitsAsTheConsoleDoes) {
  const auto none = std::nullopt;
  const struct {
    const char* text;
    const char* delimiters;
    Fields fields;
  } cases[] = {
      {"a,,b", ",", {"a", "", "b", none}},
      {"a,b,", ",", {"a", "b", none}},
      {",a", ",", {"", "a", none}},
      {"", ",", {none}},
      {"1\t2,3", ",\t", {"1", "2", "3", none}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitAll(c.text, c.delimiters), c.fields) << c.text;
}

TEST(FieldSplitter, EachSplitterKeepsItsOwnPlace) {
  tovrin::FieldSplitter first("a,b,c"), second("x\ny");
  EXPECT_EQ(first.next(), "a");
  EXPECT_EQ(second.next("\n"), "x");
  EXPECT_EQ(first.next(), "b");
  EXPECT_EQ(second.next("\n"), "y");
  EXPECT_EQ(first.next(), "c");
  EXPECT_EQ(second.next(), std::nullopt);

  // Splitting on several threads at once gives every thread its own fields.
  std::vector<std::thread> threads;
  // Sized before the threads start, so each one writes only its own element and needs no lock.
  std::vector<Fields> results(4);
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([t, &results] {
      // Each round overwrites the one before, which is why 499 is expected at the end.
      for (int round = 0; round < 500; ++round)
        results[t] = SplitAll(std::to_string(t) + "," + std::to_string(round), ",");
    });
  for (auto& thread : threads) thread.join();
  for (int t = 0; t < 4; ++t)
    EXPECT_EQ(results[t], (Fields{std::to_string(t), "499", std::nullopt}));
}

}  // namespace
