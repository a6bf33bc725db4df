/*
 * Assembles request frames from single bytes and checks them. Between frames, only an
 * acknowledgement byte or a start byte matters; once a frame is open, Feed collects every byte
 * until the end byte hands the frame to Finish, which refills request_ only if the checksum
 * matches.
 */
#include "request_parser.h"

#include <span>

#include "devicelink/protocol/checksum.h"

namespace tovrin::emu {

namespace {
constexpr size_t kMinRequest = 10;  // 01 LEN SEQ CMD 05 c c c c 03
constexpr size_t kMaxRequest = 1024;
}  // namespace

RequestParser::Event RequestParser::Feed(uint8_t byte) {
  if (!inFrame_) {
    if (byte == protocol::kReportAck) return Event::Acknowledgement;
    if (byte != protocol::kSoh) return Event::None;
    inFrame_ = true;
    frame_.assign(1, static_cast<char>(byte));
    return Event::None;
  }
  frame_ += static_cast<char>(byte);
  if (byte == protocol::kEtx) return Finish();
  // The end byte is tested first, so a frame of exactly 1024 bytes can still pass.
  if (frame_.size() >= kMaxRequest) {
    inFrame_ = false;
    return Event::Rejected;
  }
  return Event::None;
}

RequestParser::Event RequestParser::Finish() {
  inFrame_ = false;
  const size_t size = frame_.size();
  if (size < kMinRequest) return Event::Rejected;
  const auto* bytes = reinterpret_cast<const uint8_t*>(frame_.data());
  // The last six bytes are 05, four checksum characters and 03: in a 10-byte frame the mark is at
  // index 4 and the data is empty.
  const size_t mark = size - 6;
  if (bytes[mark] != protocol::kChecksumMark) return Event::Rejected;
  const auto expected = protocol::ChecksumChars(protocol::SumBytes({bytes + 1, mark}));
  for (size_t i = 0; i < 4; ++i)
    if (bytes[mark + 1 + i] != expected[i]) return Event::Rejected;
  request_.seq = bytes[2];
  request_.command = bytes[3];
  request_.data.assign(frame_, 4, mark - 4);
  request_.raw = frame_;
  return Event::Request;
}

}  // namespace tovrin::emu
