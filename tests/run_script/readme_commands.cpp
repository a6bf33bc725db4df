/*
 * Takes the configure options from the first README.md line that starts with the command.
 */
#include "tests/run_script/readme_commands.h"

#include <sstream>

#include "tests/support/files.h"

namespace tovrin::test {

std::string ReadmeConfigureOptions() {
  std::istringstream readme(ReadFileText(SOURCE_FOLDER "/README.md"));
  const std::string command = "cmake -S . -B build ";
  for (std::string line; std::getline(readme, line);) {
    const size_t at = line.find(command);
    // Only spaces may come before the command, so a mention inside a sentence or after a "$ "
    // prompt is passed over.
    if (at != std::string::npos && line.find_first_not_of(' ') == at)
      return line.substr(at + command.size());
  }
  return {};
}

}  // namespace tovrin::test
