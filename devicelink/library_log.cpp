/*
 * Writes a caption and text as one line on stderr.
 */
#include "library_log.h"

#include <cstdio>

namespace tovrin {

void ShowLibraryMessage(std::string_view caption, std::string_view text) {
  // Explicit lengths, since a string_view need not end in a zero byte.
  std::fprintf(stderr, "Tovrinlink: %.*s%s%.*s\n", static_cast<int>(caption.size()), caption.data(),
               caption.empty() ? "" : ": ", static_cast<int>(text.size()), text.data());
}

}  // namespace tovrin
