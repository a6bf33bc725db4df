#pragma once
// What a link's reader thread feeds its received bytes to: each kind of device frames its
// messages its own way. A link makes a fresh parser each time it opens.
#include <cstdint>
#include <functional>
#include <memory>

#include "common/rx_frame.h"

namespace tovrin::platform {

class FrameParser {
 public:
  virtual ~FrameParser() = default;
  // Feeds one byte; true when it completed a message, which message() then holds until
  // the next Feed().
  virtual bool Feed(uint8_t byte) = 0;
  virtual const RxFrame& message() const = 0;
};

using FrameParserFactory = std::function<std::unique_ptr<FrameParser>()>;

}  // namespace tovrin::platform
