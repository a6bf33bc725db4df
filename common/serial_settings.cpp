#include "serial_settings.h"

namespace tovrin {

ResultCode CheckSerialSettings(const SerialSettings& s) {
  const auto dataBits = static_cast<uint16_t>(s.dataBits);
  if (dataBits < 5 || dataBits > 8) return ERR_BAD_PARAMS;
  if (static_cast<uint16_t>(s.stopBits) > 2) return ERR_BAD_PARAMS;
  if (static_cast<uint16_t>(s.parity) > 4) return ERR_BAD_PARAMS;
  // A rate of 0 or less would divide by zero in the answer time-out.
  if (s.baud <= 0) return ERR_BAD_PARAMS;
  return kSuccess;
}

}  // namespace tovrin
