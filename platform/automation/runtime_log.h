#pragma once
// The server side's own lines: to the host program's log when it gave one, else to stderr
// under the runtime's name for the part that speaks.
#include <string_view>

#include "common/stderr_line.h"
#include "platform/automation/server.h"

namespace tovrin::automation {

inline void WriteLog(const LogSink& log, std::string_view ownName, std::string_view line) {
  if (log) {
    log(line);
  } else {
    WriteStderrLine(ownName, line);
  }
}

}  // namespace tovrin::automation
