/*
 * Tells whether a program file is being run by comparing the exe link of each numbered /proc entry
 * with the path, and repeats that scan until nothing matches or the patience runs out.
 */
#include "tests/support/program_watch.h"

#include <filesystem>
#include <thread>

namespace tovrin::test {

namespace fs = std::filesystem;

bool ProgramRunning(const std::string& path) {
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator("/proc", error)) {
    const std::string name = entry.path().filename();
    if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::error_code ignored;
    // A link that cannot be read, as when the process has just ended, gives an empty path and no
    // error.
    if (fs::read_symlink(entry.path() / "exe", ignored) == path) return true;
  }
  return false;
}

bool WaitForProgramEnd(const std::string& path, std::chrono::milliseconds patience) {
  const auto deadline = std::chrono::steady_clock::now() + patience;
  while (ProgramRunning(path)) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

}  // namespace tovrin::test
