/*
 * Checks a D-Bus name in one pass, element by element.
 */
#include "platform/automation/bus_name.h"

#include <cctype>

namespace tovrin::automation {

bool IsValidBusName(std::string_view name) {
  if (name.empty() || name.size() > 255) return false;
  int elements = 0;
  size_t start = 0;
  // The <= catches a trailing dot: for "a.b." the last round starts at 4, the size, and finds an
  // empty element, which fails.
  while (start <= name.size()) {
    size_t end = name.find('.', start);
    if (end == std::string_view::npos) end = name.size();
    const std::string_view element = name.substr(start, end - start);
    if (element.empty() || std::isdigit(static_cast<unsigned char>(element[0]))) return false;
    for (char c : element) {
      if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') return false;
    }
    ++elements;
    start = end + 1;
  }
  return elements >= 2;
}

}  // namespace tovrin::automation
