#pragma once
// The library has no window: what would be a message box is a line on stderr.
#include <string_view>

namespace tovrin {

void ShowLibraryMessage(std::string_view caption, std::string_view text);

}  // namespace tovrin
