// README's build command and the scripts' configure step on one build folder, in either
// order, with the real CMake: neither may break the folder for the other.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/run_script/readme_commands.h"
#include "tests/support/files.h"

namespace {

namespace fs = std::filesystem;
using tovrin::test::ReadFileText;

// README's configure command, taken from README as it stands, for the folder `build`.
std::string ReadmeConfigure(const fs::path& build) {
  const std::string options = tovrin::test::ReadmeConfigureOptions();
  return options.empty() ? "" : "cmake -S . -B '" + build.string() + "' " + options;
}

// Runs `command` in the source folder; answers its exit code, its output kept in `log`.
int RunInSource(const std::string& command, const fs::path& log) {
  const std::string line = "cd '" SOURCE_FOLDER "' && " + command + " >'" + log.string() + "' 2>&1";
  const int status = std::system(line.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Generator(const fs::path& build) {
  const std::string cache = ReadFileText(build / "CMakeCache.txt");
  const std::string key = "CMAKE_GENERATOR:INTERNAL=";
  const size_t at = cache.find(key);
  if (at == std::string::npos) return {};
  const size_t from = at + key.size();
  return cache.substr(from, cache.find('\n', from) - from);
}

TEST(ConfigureScript, ReadmesBuildCommandAndTheScriptsShareABuildFolderInEitherOrder) {
  const fs::path root = tovrin::test::MakeTempDir("tovrin-configure-XXXXXX");
  const std::string readme = ReadmeConfigure(root / "build");
  ASSERT_NE(readme, "") << "README has no \"cmake -S . -B build\" command";
  // The run command's step, with README's settings.
  const std::string script = "bash scripts/configure.sh '" + (root / "build").string() + "' " +
                             tovrin::test::ReadmeConfigureOptions();
  const fs::path log = root / "cmake.log";

  // README first: CMake's default generator, which the scripts then keep.
  ASSERT_EQ(RunInSource(readme, log), 0) << ReadFileText(log);
  const std::string chosen = Generator(root / "build");
  EXPECT_NE(chosen, "");
  EXPECT_EQ(RunInSource(script, log), 0) << ReadFileText(log);
  EXPECT_EQ(Generator(root / "build"), chosen);

  // The scripts first: a new folder gets Ninja, and README's command keeps it.
  fs::remove_all(root / "build");
  ASSERT_EQ(RunInSource(script, log), 0) << ReadFileText(log);
  EXPECT_EQ(Generator(root / "build"), "Ninja");
  EXPECT_EQ(RunInSource(readme, log), 0) << ReadFileText(log);
  EXPECT_EQ(Generator(root / "build"), "Ninja");

  std::error_code ignored;
  fs::remove_all(root, ignored);
}

// A folder once configured with warnings as errors (as the test command's folders are, or
// build/ was by an earlier test command) builds with README's settings after README's
// configure command: no compile command is left with -Werror.
TEST(ConfigureScript, ReadmesConfigureCommandTakesBackWarningsAsErrors) {
  const fs::path root = tovrin::test::MakeTempDir("tovrin-configure-XXXXXX");
  const fs::path build = root / "build";
  const fs::path log = root / "cmake.log";
  const std::string readme = ReadmeConfigure(build);
  ASSERT_NE(readme, "");
  const std::string strict =
      "cmake -S . -B '" + build.string() + "' -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOVRIN_WERROR=ON";
  ASSERT_EQ(RunInSource(strict, log), 0) << ReadFileText(log);
  ASSERT_NE(ReadFileText(build / "compile_commands.json").find(" -Werror "), std::string::npos);

  ASSERT_EQ(RunInSource(readme, log), 0) << ReadFileText(log);
  const std::string commands = ReadFileText(build / "compile_commands.json");
  EXPECT_NE(commands.find(" -Wall "), std::string::npos);
  EXPECT_EQ(commands.find("-Werror"), std::string::npos);

  std::error_code ignored;
  fs::remove_all(root, ignored);
}

}  // namespace
