/*
 * Puts the server's prefix before a message bound for stderr.
 */
#include "server_log.h"

#include "common/stderr_line.h"

namespace tovrin::host {

void LogMessage(std::string_view text) { WriteStderrLine("Tovrinhost: ", text); }

}  // namespace tovrin::host
