#pragma once
// Reading an answer frame: the six status bytes after the 0x04 separator, and the data
// between CMD and the separator. Both stay inside the received bytes.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "common/status_text.h"

namespace tovrin::protocol {

// The first 0x04, searching from the first byte and stopping at the first 0x00.
std::optional<size_t> FindStatusSeparator(std::span<const uint8_t> frame);

// The status bytes, when the separator, six bytes and the 0x05 behind them all lie in
// `frame`; otherwise the answer counts as having no status.
std::optional<StatusBytes> ParseStatusBytes(std::span<const uint8_t> frame);

// Bytes from offset 4 up to the separator; empty without a separator or when it stands
// at offset 4 or before.
std::string ExtractDataBytes(std::span<const uint8_t> frame);

}  // namespace tovrin::protocol
