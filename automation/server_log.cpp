#include "server_log.h"

#include <cstdio>
#include <string>

namespace tovrin::host {

void LogMessage(std::string_view text) {
  // One write per line so lines of concurrent processes do not interleave.
  std::string line = "Tovrinhost: ";
  line.append(text);
  line.push_back('\n');
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
}

}  // namespace tovrin::host
