// README's build command and the scripts' configure step on one build folder, in either
// order, with the real CMake: neither may break the folder for the other.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "tests/support/files.h"

namespace {

namespace fs = std::filesystem;
using tovrin::test::ReadFileText;

// README's configure command, taken from README as it stands, for the folder `build`.
std::string ReadmeConfigure(const fs::path& build) {
  std::istringstream readme(ReadFileText(SOURCE_FOLDER "/README.md"));
  const std::string command = "cmake -S . -B build ";
  for (std::string line; std::getline(readme, line);) {
    const size_t at = line.find(command);
    if (at != std::string::npos && line.find_first_not_of(' ') == at)
      return "cmake -S . -B '" + build.string() + "' " + line.substr(at + command.size());
  }
  return {};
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
  const std::string script = "bash scripts/configure.sh '" + (root / "build").string() +
                             "' -DCMAKE_BUILD_TYPE=RelWithDebInfo";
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

}  // namespace
