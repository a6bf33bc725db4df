#pragma once
// The emulator's side of the line: request frames (01 LEN SEQ CMD data 05 cksum 03) with an
// exact checksum check, and single 0x11 acknowledgements between frames.
#include <cstdint>
#include <string>

namespace tovrin::emu {

struct ParsedRequest {
  uint8_t seq = 0;
  uint8_t command = 0;
  std::string data;
  std::string raw;
};

class RequestParser {
 public:
  enum class Event { None, Request, Acknowledgement, Rejected };
  // Feeds one byte; after Event::Request, request() holds the frame.
  Event Feed(uint8_t byte);
  const ParsedRequest& request() const { return request_; }

 private:
  Event Finish();

  bool inFrame_ = false;
  std::string frame_;
  ParsedRequest request_;
};

}  // namespace tovrin::emu
