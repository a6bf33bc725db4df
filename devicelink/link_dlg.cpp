/*
 * Frames a command, sends it and waits for the answer that belongs to it, resending within a fixed
 * limit. RunCommand calls Exchange, which builds header, data and trailer and passes the request
 * to SendAndWait; ParseStatus must then accept the answer before ExtractData reads it. The
 * sequence number, first-exchange flag and last status stay in the object between commands, while
 * the port and receive queue are shared by the process.
 */
#include "link_dlg.h"

#include <chrono>
#include <span>

#include "code_page.h"
#include "devicelink/protocol/answer_parse.h"
#include "devicelink/protocol/checksum.h"
#include "report_capture.h"
#include "library_link.h"

namespace tovrin {

namespace {
constexpr int kMaxSends = 5;  // one counter for time-outs, NAKs and wrong answers
constexpr uint8_t kFirstSeq = 0x21;
constexpr uint8_t kLowestSeq = 0x20;
constexpr uint8_t kHighestSeq = 0x7F;

// Limits the view to the array, so a larger length cannot lead the parsers past its end.
std::span<const uint8_t> Received(const RxFrame& frame) {
  return {frame.bytes.data(), std::min<size_t>(frame.length, frame.bytes.size())};
}

void Send(const std::vector<uint8_t>& bytes) {
  // The result is not examined: a lost request shows up as time-outs.
  WritePort(bytes.data(), bytes.size());
}
}  // namespace

CLinkDlg::CLinkDlg(SerialSettings settings) : m_seq(kFirstSeq), m_settings(std::move(settings)) {}

CLinkDlg::~CLinkDlg() { DestroyWindow(); }

void CLinkDlg::BuildHeader(std::vector<uint8_t>& buffer, int command, int n) const {
  if (buffer.size() < 4) buffer.resize(4);
  buffer[0] = protocol::kSoh;
  // n counts the four header bytes plus the data, so a command without data has LEN 0x24.
  buffer[1] = static_cast<uint8_t>(n + 0x20);
  buffer[2] = m_seq;
  buffer[3] = static_cast<uint8_t>(command & 0xFF);
}

int CLinkDlg::AppendTrailer(std::vector<uint8_t>& buffer, size_t position) const {
  buffer.resize(position + 6);
  buffer[position] = protocol::kChecksumMark;
  // The mark must be written first: the position bytes from offset 1 end on it, so 0x05 is summed
  // and SOH is not.
  const auto sum = protocol::SumBytes({buffer.data() + 1, position});
  const auto chars = protocol::ChecksumChars(sum);
  std::copy(chars.begin(), chars.end(), buffer.begin() + static_cast<long>(position) + 1);
  buffer[position + 5] = protocol::kEtx;
  return 6;
}

void CLinkDlg::AdvanceSequence() {
  // Runs through 0x20..0x7F; after a wrap the next number is 0x20, one below the starting value.
  m_seq = m_seq >= kHighestSeq ? kLowestSeq : static_cast<uint8_t>(m_seq + 1);
}

ResultCode CLinkDlg::SendAndWait(const std::vector<uint8_t>& request, int timeoutMs,
                                 RxFrame& answer) {
  // Until a matching answer arrives GetLastStatus gives empty text, so a failed exchange does not
  // show an old status.
  m_statusValid = false;
  int sends = 1;
  ReceiveQueue().Clear();  // records from earlier exchanges are never acted upon
  Send(request);

  // Slow lines get proportionally longer waits (baud <= 0 never gets this far).
  if (m_settings.baud > 0 && m_settings.baud < 9600) timeoutMs *= 9600 / m_settings.baud;
  // With LinkTimeout, 1200 baud waits 4000 ms; the integer division leaves 7200 baud at 500 ms.
  const auto timeout = std::chrono::milliseconds(timeoutMs);
  // One count serves time-outs, NAKs and wrong answers: at most kMaxSends sends in all.
  const auto resend = [&] {
    // The first send is already counted, so four resends remain; a silent line at 9600 baud fails
    // after five waits, 2500 ms.
    if (sends >= kMaxSends) return false;
    ++sends;
    Send(request);
    return true;
  };

  ResultCode result = ERR_NO_ANSWER;
  for (;;) {
    const auto frame = ReceiveQueue().WaitPop(std::chrono::steady_clock::now() + timeout);
    if (!frame) {
      if (resend()) continue;
      // Only a first exchange that ever heard a byte moves on to the next number.
      if (m_firstExchange && ReceiveIndex().load() != 0) AdvanceSequence();
      result = ERR_NO_ANSWER;
      break;
    }
    const uint8_t kind = frame->bytes[0];
    if (kind == protocol::kSoh) {
      // An answer must echo the request's sequence number and command; a late answer to another
      // command fails this test and uses up a send.
      if (frame->bytes[2] == request[2] && frame->bytes[3] == request[3]) {
        AdvanceSequence();
        answer = *frame;
        m_statusValid = true;
        result = kSuccess;
        break;
      }
      if (resend()) continue;
      AdvanceSequence();
      result = ERR_COMM;
      break;
    }
    if (kind == protocol::kNak) {
      if (resend()) continue;
      // Unlike the wrong-answer case, the sequence number stays, so the next command uses it
      // again.
      result = ERR_COMM;
      break;
    }
    // A report line is acknowledged only if CaptureLine accepts it, and it does not add to the
    // send count.
    if (kind == protocol::kReportStart && Reports().CaptureLine(*frame)) {
      const uint8_t ack = protocol::kReportAck;
      WritePort(&ack, 1);
    }
    // SYN, report lines and anything else: keep waiting, a new full time-out.
  }
  m_firstExchange = false;
  return result;
}

int CLinkDlg::ParseStatus(const RxFrame& answer) {
  const auto status = protocol::ParseStatusBytes(Received(answer));
  if (!status) return 1;
  m_lastStatus = FormatStatusText(*status);
  m_statusValid = true;
  return 0;
}

std::string CLinkDlg::ExtractData(const RxFrame& answer) const {
  return FromDeviceText(protocol::ExtractDataBytes(Received(answer)));
}

std::string CLinkDlg::GetLastStatus() const { return m_statusValid ? m_lastStatus : std::string(); }

ResultCode CLinkDlg::Exchange(int command, std::string_view data, RxFrame& reply) {
  // Checked before framing: 220 bytes would make LEN 0x100, which wraps to 0 in its single byte.
  if (data.size() > kMaxRequestData) return ERR_BAD_PARAMS;
  const int n = static_cast<int>(data.size());
  std::vector<uint8_t> request(4 + data.size());
  BuildHeader(request, command, 4 + n);
  std::copy(data.begin(), data.end(), request.begin() + 4);
  AppendTrailer(request, 4 + data.size());
  return SendAndWait(request, LinkTimeout, reply);
}

ResultCode CLinkDlg::RunCommand(int command, std::string_view data, std::string* answer) {
  RxFrame reply;
  if (const ResultCode rc = Exchange(command, data, reply); rc != kSuccess) return rc;
  // The exchange succeeded but the status is unreadable; *answer is left untouched.
  if (ParseStatus(reply) != 0) return ERR_BAD_ANSWER;
  if (answer != nullptr) *answer = ExtractData(reply);
  return kSuccess;
}

ResultCode CLinkDlg::OpenLink() { return OpenPort(m_settings); }

void CLinkDlg::DestroyWindow() { ClosePort(); }

}  // namespace tovrin
