/*
 * Builds the whole line in memory first, so that a single fwrite and a flush send it.
 */
#include "common/stderr_line.h"

#include <cstdio>
#include <string>

namespace tovrin {

void WriteStderrLine(std::string_view prefix, std::string_view text) {
  std::string line(prefix);
  line.append(text);
  line.push_back('\n');
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
}

}  // namespace tovrin
