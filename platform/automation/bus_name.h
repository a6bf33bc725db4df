#pragma once
#include <string_view>

namespace tovrin::automation {

// A well-known D-Bus name: two or more dot-separated elements of [A-Za-z0-9_-], none
// empty or starting with a digit, at most 255 characters. Such a name is also safe as a
// file name, which registration relies on.
bool IsValidBusName(std::string_view name);

}  // namespace tovrin::automation
