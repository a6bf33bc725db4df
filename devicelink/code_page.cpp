/*
 * Both directions look at the conversion switch on each call, and hand back a plain copy while it
 * is off.
 */
#include "code_page.h"

#include "devicelink/protocol/device_code_page.h"
#include "library_state.h"

namespace tovrin {

std::string ToDeviceText(std::string_view text) {
  return LibraryState().convertText ? protocol::ConvertToDevice(text) : std::string(text);
}

std::string FromDeviceText(std::string_view text) {
  return LibraryState().convertText ? protocol::ConvertFromDevice(text) : std::string(text);
}

}  // namespace tovrin
