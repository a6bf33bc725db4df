/*
 * Locates the 0x04 separator in an answer and cuts out the data before it and the status after it,
 * both giving nothing if a zero byte comes first.
 */
#include "answer_parse.h"

#include "checksum.h"

namespace tovrin::protocol {

namespace {
constexpr size_t kDataOffset = 4;
constexpr size_t kStatusCount = 6;
}  // namespace

std::optional<size_t> FindStatusSeparator(std::span<const uint8_t> frame) {
  for (size_t i = 0; i < frame.size() && frame[i] != 0x00; ++i)
    if (frame[i] == kStatusSeparator) return i;
  return std::nullopt;
}

std::optional<StatusBytes> ParseStatusBytes(std::span<const uint8_t> frame) {
  const auto separator = FindStatusSeparator(frame);
  if (!separator) return std::nullopt;
  // With the separator at offset 6, the status fills 7..12 and offset 13 must hold 0x05.
  const size_t mark = *separator + 1 + kStatusCount;
  if (mark >= frame.size() || frame[mark] != kChecksumMark) return std::nullopt;
  StatusBytes status{};
  for (size_t i = 0; i < kStatusCount; ++i) status[i] = frame[*separator + 1 + i];
  return status;
}

std::string ExtractDataBytes(std::span<const uint8_t> frame) {
  const auto separator = FindStatusSeparator(frame);
  // A separator inside the header would otherwise give a range that ends before it starts.
  if (!separator || *separator <= kDataOffset) return {};
  return std::string(frame.begin() + kDataOffset, frame.begin() + static_cast<long>(*separator));
}

}  // namespace tovrin::protocol
