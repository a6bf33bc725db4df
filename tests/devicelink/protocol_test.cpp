// The byte-level pieces without a port: checksum characters, the receive state machine
// and the printer code page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devicelink/protocol/checksum.h"
#include "devicelink/protocol/device_code_page.h"
#include "devicelink/protocol/rx_state_machine.h"

namespace {

using tovrin::protocol::RxStateMachine;

// 01 LEN SEQ CMD body 05 cksum 03 with the checksum computed here.
std::string Frame(const std::string& body) {
  // LEN counts itself, SEQ, CMD, the body and the 05, so an empty body gives 0x24. Above 219 body
  // bytes the cast keeps only the low eight bits: 1013 bytes give 0x419, stored as 0x19.
  // MessageSizeLimits expects the receiver to take such a frame all the same.
  std::string frame = {'\x01', static_cast<char>(0x20 + 4 + body.size()), '\x21', '\x21'};
  frame += body;
  frame += '\x05';
  unsigned sum = 0;
  // The sum starts after the leading 01 and ends with the 05, before any checksum character is
  // appended. Only its low 16 bits are written below: a body of 1013 'A' brings it to 0x10195,
  // which goes out as "0195".
  for (size_t i = 1; i < frame.size(); ++i) sum += static_cast<unsigned char>(frame[i]);
  for (int shift = 12; shift >= 0; shift -= 4)
    frame += static_cast<char>(0x30 + ((sum >> shift) & 0xF));
  return frame + '\x03';
}

// Returns the completed messages in order. The machine comes in by reference so that the caller
// can check the state it ends in, and each message is copied out before the next byte is fed.
std::vector<std::string> Feed(RxStateMachine& machine, const std::string& bytes) {
  std::vector<std::string> messages;
  for (char c : bytes)
    if (machine.Feed(static_cast<uint8_t>(c)))
      messages.emplace_back(reinterpret_cast<const char*>(machine.message().bytes.data()),
                            machine.message().length);
  return messages;
}

TEST(Checksum, FourCharactersMostSignificantNibbleFirst) {
  // Each nibble is added to 0x30, so the values 10 to 15 become ':' to '?': the last nibble of
  // 0x006B is 0x30 + 0xB = 0x3B, which is ';'.
  const std::pair<uint16_t, std::string> cases[] = {
      {0x006B, "006;"}, {0x0000, "0000"}, {0xFFFF, "????"}, {0xA5C3, ":5<3"}};
  for (const auto& [sum, text] : cases) {
    const auto chars = tovrin::protocol::ChecksumChars(sum);
    EXPECT_EQ(std::string(chars.begin(), chars.end()), text);
  }
  // The summed part of Frame with an empty body: 0x24 + 0x21 + 0x21 + 0x05 = 0x6B.
  const uint8_t displayClear[] = {0x24, 0x21, 0x21, 0x05};
  EXPECT_EQ(tovrin::protocol::SumBytes(displayClear), 0x006B);
}

TEST(RxStateMachine, MessagesFromTheByteStream) {
  const std::string answer = Frame("0\x04\x80\x80\x80\x80\x80\x80");
  std::string highNibbles = answer;  // same low nibbles in other characters: ':' -> 'J'
  // The four checksum characters stand at size - 5 to size - 2; the closing 03 must stay as it is
  // or the frame would not end.
  for (size_t i = highNibbles.size() - 5; i < highNibbles.size() - 1; ++i)
    highNibbles[i] = static_cast<char>((highNibbles[i] & 0x0F) | 0x40);
  std::string badSum = answer;
  // Flipping the lowest bit of the last checksum character changes its low nibble, the part that
  // counts.
  badSum[badSum.size() - 2] ^= 0x01;
  const std::string withNakInside = Frame("a\x15z\x04\x80\x80\x80\x80\x80\x80");

  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> messages;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"answer frame", answer, {answer}},
      {"only low nibbles of the checksum count", highNibbles, {highNibbles}},
      {"wrong checksum dropped", badSum + answer, {answer}},
      {"NAK and SYN between frames", "\x15\x16", {"\x15", "\x16"}},
      {"NAK inside a frame is data", withNakInside, {withNakInside}},
      {"garbage ignored", "xyz\x7F\x03" + answer, {answer}},
      {"report line with both line-end bytes", "\x1A" "abc\r\n", {"\x1A" "abc\r\n"}},
      {"report line broken after CR is lost with the next byte", "\x1A" "abc\r\x15\x16", {"\x16"}},
      {"frame too short for a checksum", std::string("\x01\x24\x03", 3) + answer, {answer}},
      {"frame without room before ETX", std::string("\x01\x24\x30\x30\x30\x03", 6) + answer, {answer}},
  };
  // clang-format on
  for (const Case& c : cases) {
    RxStateMachine machine;
    // The state is checked after the messages, so a case also fails when it leaves the machine
    // waiting inside a frame or line.
    EXPECT_EQ(Feed(machine, c.bytes), c.messages) << c.name;
    EXPECT_EQ(machine.state(), RxStateMachine::State::Idle) << c.name;
  }
}

TEST(RxStateMachine, MessageSizeLimits) {
  // A frame of 1023 bytes fits; one of 1024 is dropped at its last byte, and what follows
  // is read from the Idle state.
  const std::string frame1023 = Frame(std::string(1013, 'A'));
  // Frame adds ten bytes to its body: 01, LEN, SEQ, CMD, 05, four checksum characters and 03.
  const std::string frame1024 = Frame(std::string(1014, 'A'));
  ASSERT_EQ(frame1023.size(), 1023u);
  // A report line may use every slot; one byte more is dropped, never written past the end.
  const std::string line1024 = "\x1A" + std::string(1021, 'r') + "\r\n";
  const std::string line1025 = "\x1A" + std::string(1022, 'r') + "\r\n";

  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> messages;
  };
  // The NAK or SYN after an oversized message shows that the machine is Idle again: inside a frame
  // it would be taken as data and not reported.
  const std::vector<Case> cases = {
      {"frame of 1023 bytes", frame1023, {frame1023}},
      {"frame of 1024 bytes, then a NAK", frame1024 + "\x15", {"\x15"}},
      {"report line of 1024 bytes", line1024, {line1024}},
      {"report line of 1025 bytes, then a SYN", line1025 + "\x16", {"\x16"}},
  };
  for (const Case& c : cases) {
    RxStateMachine machine;
    EXPECT_EQ(Feed(machine, c.bytes), c.messages) << c.name;
  }
}

TEST(RxStateMachine, ReceivePositionIsZeroOnlyBeforeTheFirstByte) {
  RxStateMachine machine;
  EXPECT_EQ(machine.index(), 0);
  // One ignored byte, one complete message and the first two bytes of a frame: the position must
  // not return to zero after any of them.
  for (uint8_t byte : {0x41, 0x15, 0x01, 0x24}) {
    machine.Feed(byte);
    EXPECT_NE(machine.index(), 0);
  }
}

TEST(DeviceCodePage, CyrillicMovesAndTheRestPasses) {
  using tovrin::protocol::ConvertFromDevice;
  using tovrin::protocol::ConvertToDevice;
  // 0xC0 to 0xFF move down by 0x40, as 0xD1 to 0x91; 0x8B and 0xBF stay.
  EXPECT_EQ(ConvertToDevice("\xD1\xF3\xEC\xE0 Ab1\x8B\xBF\xC0\xFF"),
            "\x91\xB3\xAC\xA0 Ab1\x8B\xBF\x80\xBF");
  EXPECT_EQ(ConvertFromDevice("\x80\xBF\xCB\xDB\xFB\xC0\x7F Ab1"),
            "\xC0\xFF\x8B\x9B\xBB\xC0\x7F Ab1");
  // Not inverse: 0x8B goes out unchanged and comes back as 0xCB.
  EXPECT_EQ(ConvertFromDevice(ConvertToDevice("\x8B")), "\xCB");
  // Built byte by byte so that 0x00 is included; each byte must convert to exactly one byte.
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(ConvertToDevice(all).size(), 256u);
  EXPECT_EQ(ConvertFromDevice(all).size(), 256u);
}

}  // namespace
