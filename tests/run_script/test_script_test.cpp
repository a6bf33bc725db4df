// scripts/test.sh on a copy of the scripts whose package, format, build and test steps are
// stand-ins that note their calls: it keeps to folders of its own, runs as many compilers
// and tests at once as it is told, and says what each long step is before it starts.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/run_script/script_run.h"
#include "tests/support/files.h"

namespace {

namespace fs = std::filesystem;
using tovrin::test::ReadFileText;
using tovrin::test::ScriptRun;
using tovrin::test::WriteProgram;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The word after `option` in a noted command line ("-B build-test/normal" gives the folder).
std::string ValueAfter(const std::string& line, const std::string& option) {
  const size_t at = line.find(" " + option);
  if (at == std::string::npos) return {};
  const size_t from = at + 1 + option.size();
  return line.substr(from, line.find(' ', from) - from);
}

class TestScript : public ::testing::Test {
 protected:
  TestScript() : root_(tovrin::test::MakeTempDir("tovrin-test-script-XXXXXX")) {
    fs::create_directories(root_ / "scripts");
    fs::create_directories(root_ / "tools");
    for (const char* script : {"test.sh", "configure.sh", "build-jobs.sh"})
      fs::copy_file(fs::path(SOURCE_FOLDER) / "scripts" / script, root_ / "scripts" / script);
    // Stand-ins say on the script's output what they were asked, where they were asked it.
    for (const char* step : {"install-deps.sh", "check-format.sh"})
      WriteProgram(root_ / "scripts" / step, "echo \"[stand-in] " + std::string(step) + "\"\n");
    const std::string note = "echo \"[stand-in] ${0##*/} $* (in ${PWD##*/})\"\n";
    WriteProgram(root_ / "tools" / "ctest", note);
    // The configure step makes its folder, as CMake does.
    WriteProgram(root_ / "tools" / "cmake",
                 note + "while [ $# -gt 1 ]; do [ \"$1\" = -B ] && mkdir -p \"$2\"; shift; done\n");
  }
  ~TestScript() override {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

  // Runs the copy to its end and answers its output.
  std::string Run(const std::string& level, int expectedStatus) {
    ScriptRun script((root_ / "scripts/test.sh").string(),
                     {{"PATH", (root_ / "tools").string() + ":" + std::getenv("PATH")},
                      {"CMAKE_BUILD_PARALLEL_LEVEL", level}},
                     (root_ / "test").string());
    EXPECT_EQ(script.Wait(), expectedStatus) << script.output() << script.errors();
    return script.output();
  }

  fs::path root_;
};

TEST_F(TestScript, BuildsOnlyInItsOwnFoldersWithTheCompilersItIsToldAndSaysEachStepFirst) {
  for (const std::string& level : {std::string(), std::string("2")}) {
    SCOPED_TRACE(level);
    const std::string jobs = level.empty() ? tovrin::test::MachineCores() : level;
    const std::string output = Run(level, 0);
    std::set<std::string> configured;
    std::string announced;
    int builds = 0, testRuns = 0;
    for (const std::string& line : Lines(output)) {
      if (line.starts_with("==== test.sh: ")) announced = line;
      if (!line.starts_with("[stand-in] cmake") && !line.starts_with("[stand-in] ctest")) continue;
      SCOPED_TRACE(line);
      if (const std::string folder = ValueAfter(line, "-B "); !folder.empty()) {
        // README's build/ is never touched; every folder but the thread checker's (whose
        // warnings are the others' business) fails on a warning.
        EXPECT_TRUE(folder.starts_with("build-test/")) << folder;
        configured.insert(folder);
        if (folder != "build-test/tsan") {
          EXPECT_NE(line.find(" -DTOVRIN_WERROR=ON"), std::string::npos);
        }
      } else if (const std::string built = ValueAfter(line, "--build "); !built.empty()) {
        ++builds;
        EXPECT_TRUE(configured.contains(built)) << built;
        EXPECT_EQ(ValueAfter(line, "-j"), jobs);
        // The fuzz folder is configured without the tests, for its fuzz targets alone.
        EXPECT_EQ(ValueAfter(line, "--target "),
                  built == "build-test/fuzz" ? "fuzz_targets" : "all");
        EXPECT_TRUE(announced.ends_with(" in " + built)) << announced;
      } else if (line.starts_with("[stand-in] ctest")) {
        ++testRuns;
        EXPECT_EQ(ValueAfter(line, "-j"), jobs);
        const std::string folder = line.substr(line.rfind("(in ") + 4);
        EXPECT_NE(announced.find("tests of build-test/" + folder.substr(0, folder.size() - 1)),
                  std::string::npos)
            << announced;
      }
    }
    EXPECT_EQ(configured.size(), 5u) << output;
    EXPECT_EQ(builds, 5);
    EXPECT_EQ(testRuns, 5);
    EXPECT_TRUE(output.ends_with("all tests and fuzz runs passed\n")) << output;
  }
  EXPECT_FALSE(fs::exists(root_ / "build"));
}

TEST_F(TestScript, ARefusedNumberOfCompilersStopsBeforeAnything) {
  EXPECT_EQ(Run("0", 2), "");
  EXPECT_EQ(Run("-j4", 2), "");
}

}  // namespace
