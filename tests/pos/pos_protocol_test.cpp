// The card terminal's byte parser and messages, without a port.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/pos/pos_frame_parser.h"
#include "console/pos/pos_messages.h"

namespace tovrin::pos {
namespace {

// Feeds bytes straight into the parser and the message functions and compares the records, texts
// and fields, so no port, thread or timing is involved. Frame makes a complete frame from a text;
// Parse runs a byte sequence through one parser and collects what it reports, while Received does
// so for a single good frame and hands the record to the functions that read declines and
// approvals. The parser uses its record again, so its contents are copied before the next byte is
// fed.
std::string Bytes(const std::vector<uint8_t>& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

std::string Frame(const std::string& text) { return Bytes(PosFrame(text)); }

// The last byte is the check byte; flipping one bit makes it wrong whatever the frame holds.
std::string WithBadCheck(std::string frame) {
  frame.back() = static_cast<char>(frame.back() ^ 0x40);
  return frame;
}

// word is 0 for a single ACK or NAK, otherwise the frame's length less one: 1010000 with STX, ETX
// and check byte is 10 bytes, so 9.
struct Record {
  uint16_t word;
  std::string bytes;
};

// One parser takes the whole input, so a case also shows what a bad frame leaves behind for the
// next message.
std::vector<Record> Parse(const std::string& input) {
  PosFrameParser parser;
  std::vector<Record> records;
  for (char c : input) {
    if (!parser.Feed(static_cast<uint8_t>(c))) continue;
    const RxFrame& message = parser.message();
    records.push_back(
        {message.word, std::string(message.bytes.begin(), message.bytes.begin() + message.length)});
    // A record is cleared before it is used again: nothing lies past its own bytes.
    for (size_t i = message.length; i < kRxFrameSize; ++i) EXPECT_EQ(message.bytes[i], 0) << i;
  }
  return records;
}

TEST(PosFrameParser, TurnsBytesIntoRecords) {
  const std::string ack(1, static_cast<char>(kAck)), nak(1, static_cast<char>(kNak));
  // STX, ETX and check byte add three: 1021 + 3 = 1024.
  const std::string longest = Frame(std::string(1021, '7'));    // 1024 bytes: fits
  const std::string tooLong = Frame(std::string(1022, '7'));    // check byte at 1024
  // An ACK after this must count as a message of its own, although inside a frame it would be
  // text: the parser has to leave the frame once it is too long.
  const std::string endless = "\x02" + std::string(1500, '7');  // never an ETX
  struct Case {
    const char* name;
    std::string input;
    std::vector<Record> expected;
  };
  const std::vector<Case> cases = {
      {"valid frame", Frame("1010000"), {{9, Frame("1010000")}}},
      {"wrong check byte", WithBadCheck(Frame("3010000")), {}},
      {"single ACK and NAK", ack + nak, {{0, ack}, {0, nak}}},
      {"ACK and NAK inside a frame are text",
       Frame("5" + ack + nak),
       {{5, Frame("5" + ack + nak)}}},
      {"noise between messages", "xy\x03" + Frame("3") + "\x7f" + ack, {{3, Frame("3")}, {0, ack}}},
      {"frame of 1024 bytes", longest, {{1023, longest}}},
      {"frame of 1025 bytes dropped, next taken", tooLong + Frame("2"), {{3, Frame("2")}}},
      {"frame without end dropped, next taken", endless + ack, {{0, ack}}},
      {"bad frame then a good one", WithBadCheck(Frame("2010000")) + Frame("3"), {{3, Frame("3")}}},
  };
  for (const Case& c : cases) {
    const std::vector<Record> records = Parse(c.input);
    // Fatal, because the loop below uses the record number as an index into expected.
    ASSERT_EQ(records.size(), c.expected.size()) << c.name;
    for (size_t i = 0; i < records.size(); ++i) {
      EXPECT_EQ(records[i].word, c.expected[i].word) << c.name;
      EXPECT_EQ(records[i].bytes, c.expected[i].bytes) << c.name;
    }
  }
}

TEST(PosMessages, BuildTheConsolesFrames) {
  // The check byte is the XOR of text and ETX, without the STX: the two ones cancel, five zeros
  // leave 0x30, and 0x30 ^ 0x03 is 0x33.
  EXPECT_EQ(Frame(std::string(kPollText)), std::string("\x02"
                                                       "1010000"
                                                       "\x03"
                                                       "\x33"));
  EXPECT_EQ(PosAmountText(1234),
            "4010000"
            "001234"
            "0001");
  // Six digits are a minimum: 1234 gets two zeros in front, 12345678 keeps all eight.
  EXPECT_EQ(PosAmountText(12345678),
            "4010000"
            "12345678"
            "0001");
  uint8_t buffer[16] = {kStx, '1', '2'};
  // Three bytes are in use; ETX and check byte go behind them and the new length, 5, comes back.
  EXPECT_EQ(PosAppendTrailer(buffer, 3), 5u);
  EXPECT_EQ(buffer[3], kEtx);
  EXPECT_EQ(buffer[4], '1' ^ '2' ^ kEtx);
}

// Returns a copy, since the parser ends with the function. Without a frame the test is marked
// failed and the record is empty.
RxFrame Received(const std::string& text) {
  PosFrameParser parser;
  for (uint8_t byte : PosFrame(text))
    if (parser.Feed(byte)) return parser.message();
  ADD_FAILURE() << "not a frame";
  return {};
}

// The two characters after the seven of the head are the code, in either case of letter, and what
// follows them is ignored. 99 is a valid code, 153, without its own text; a bad digit, a blank or
// a missing digit gives no code, and both kinds show the same response.
TEST(PosMessages, DeclineCodesAreTwoHexadecimalDigits) {
  struct Case {
    std::string text;
    int code;  // -1: none
    const char* response;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"2010000" "07", 7, "Technical problem"},
      {"2010000" "08", 8, "Rejection by BORICA"},
      {"2010000" "0D", 13, "Double operation"},
      {"2010000" "0f", 15, "Technical problem Host"},
      {"2010000" "10", 16, "Unrecoverable problem"},
      {"2010000" "17", 23, "Stop customer"},
      {"2010000" "18", 24, "Time-out customer"},
      {"2010000" "30", 48, "Not credit card"},
      {"2010000" "80" "tail", 128, "Protocol problem from ECR detected"},
      {"2010000" "99", 153, "Unknown message"},
      {"2010000" "G1", -1, "Unknown message"},
      {"2010000" " 8", -1, "Unknown message"},
      {"2010000" "0", -1, "Unknown message"},  // the code ends at the frame's end
  };
  // clang-format on
  for (const Case& c : cases) {
    const auto code = PosDeclineCode(Received(c.text));
    EXPECT_EQ(code.value_or(-1), c.code) << c.text;
    EXPECT_STREQ(PosResponseText(code), c.response) << c.text;
  }
}

TEST(PosMessages, ApprovalFieldsAreReadWithinTheFrame) {
  // The card field is 23 characters wide: 16 digits and 7 zero bytes that are not part of the
  // number. Then come 6 for the terminal, and 4 and 8 for the two references.
  const std::string card = std::string("4000001234567899") + std::string(7, '\0');
  const std::string full = "5010000" + card + "T00001" + "0001" + "00000042";
  PosResult result = PosReadApproval(Received(full));
  EXPECT_EQ(PosAnswerKind(Received(full)), '5');
  EXPECT_EQ(result.cardNumber, "4000001234567899");
  EXPECT_EQ(result.terminalId, "T00001");
  EXPECT_EQ(result.referenceFirst, "0001");
  EXPECT_EQ(result.referenceSecond, "00000042");

  // A short approval after a full one: its fields end with its own text, never taking the
  // ETX, the check byte or anything the record held before.
  result =
      PosReadApproval(Received("5010000"
                               "4000001234"
                               "567"));
  EXPECT_EQ(result.cardNumber, "4000001234567");
  EXPECT_EQ(result.terminalId, "");
  EXPECT_EQ(result.referenceSecond, "");
  result = PosReadApproval(Received("5010000" + card + "T0"));
  EXPECT_EQ(result.terminalId, "T0");
  EXPECT_EQ(result.referenceFirst, "");
  // The text ends before the card field begins, which must give an empty field.
  EXPECT_EQ(PosReadApproval(Received("5")).cardNumber, "");

  result.clear();
  EXPECT_TRUE(result.cardNumber.empty() && result.terminalId.empty());
}

TEST(PosMessages, CardNumberIsMaskedButTheLastFour) {
  EXPECT_EQ(MaskCardNumber("4000001234567899"), "************7899");
  // One star for each hidden digit; four characters or fewer stay as they are.
  EXPECT_EQ(MaskCardNumber("12345"), "*2345");
  EXPECT_EQ(MaskCardNumber("7899"), "7899");
  EXPECT_EQ(MaskCardNumber(""), "");
}

}  // namespace
}  // namespace tovrin::pos
