#pragma once
// The server has no window: what would be a message box becomes one line on stderr
// (the bus daemon hands it on to the user's journal). Nothing waits for a reader. Every
// line of the server process starts with "Tovrinhost: ", the automation runtime's too:
// the server hands this function to the runtime as its log.
#include <string_view>

namespace tovrin::host {

void LogMessage(std::string_view text);

}  // namespace tovrin::host
