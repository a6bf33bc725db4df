#pragma once
// Programs without a window report on stderr, one line per message, each starting with
// the name of whoever speaks.
#include <string_view>

namespace tovrin {

// Writes prefix, text and a newline in one write, so lines of concurrent processes sharing
// the stream (the bus's log) do not interleave. A failed write is ignored.
void WriteStderrLine(std::string_view prefix, std::string_view text);

}  // namespace tovrin
