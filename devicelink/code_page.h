#pragma once
// The printer's code page, applied while the conversion switch (LibraryState().convertText)
// is on: texts to the printer pass ToDeviceText, answer texts pass FromDeviceText.
#include <string>
#include <string_view>

namespace tovrin {

std::string ToDeviceText(std::string_view text);
std::string FromDeviceText(std::string_view text);

}  // namespace tovrin
