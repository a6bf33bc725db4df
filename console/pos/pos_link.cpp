/*
 * Runs the exchange with the card terminal over one shared serial link, whose received records
 * wait in a queue. Opening the port resets the cancel flag and the queue; sending writes a frame
 * and takes records until one counts as an answer, and waiting takes the next frame and
 * acknowledges it. Both take their records through NextRecord(), which turns a cancel into "no
 * record".
 */
#include "console/pos/pos_link.h"

#include <atomic>
#include <memory>
#include <string>

#include "common/serial_settings.h"
#include "platform/serial/port_map.h"
#include "platform/serial/serial_link.h"
#include "console/pos/pos_frame_parser.h"

namespace tovrin::pos {

namespace {
constexpr int kMaxWrites = 5;

struct PosLinkState {
  platform::SerialLink link{[] { return std::make_unique<PosFrameParser>(); }};
  std::atomic<bool> cancelled{false};
};

PosLinkState& State() {
  static PosLinkState state;
  return state;
}

bool IsFrame(const RxFrame& record) { return record.word != 0 && record.bytes[0] == kStx; }
bool IsSingle(const RxFrame& record, uint8_t byte) {
  return record.word == 0 && record.bytes[0] == byte;
}

// The next record, or none on a time-out or a cancel.
std::optional<RxFrame> NextRecord(std::optional<std::chrono::steady_clock::time_point> deadline) {
  PosLinkState& state = State();
  if (state.cancelled) return std::nullopt;
  std::optional<RxFrame> record =
      deadline ? state.link.queue().WaitPop(*deadline) : state.link.queue().WaitPop();
  // Tested again after the wait, because PosCancelWaits() wakes it with a blank record that must
  // not pass as an answer.
  if (state.cancelled) return std::nullopt;
  return record;
}
}  // namespace

ResultCode PosOpenPort(std::string_view portName, int32_t baud, int16_t dataBits, int16_t parity,
                       int16_t stopBits) {
  PosLinkState& state = State();
  if (state.link.IsOpen()) return kSuccess;
  const SerialSettings settings{std::string(portName), baud, dataBits, parity, stopBits};
  if (CheckSerialSettings(settings) != kSuccess) return kPosBadSettings;
  const platform::ResolvedPort device =
      platform::ResolvePortName(portName, platform::PortMapPath());
  if (device.error != kSuccess) return device.error;
  if (const ResultCode rc = state.link.Open(device.path, {baud, dataBits, parity, stopBits});
      rc != kSuccess)
    return rc;
  state.cancelled = false;
  // Also removes the blank record a cancel leaves behind when no wait was there to take it.
  state.link.queue().Clear();
  return kSuccess;
}

ResultCode PosClosePort() {
  State().link.Close();  // a failure to close is not reported
  return kSuccess;
}

int PosSendAndWaitAck(const uint8_t* frame, size_t length, std::chrono::milliseconds timeout,
                      RxFrame& answer) {
  PosLinkState& state = State();
  // Cleared once and not before each write, so a late answer to an earlier write of this frame
  // still counts.
  state.link.queue().Clear();
  for (int writes = 1; writes <= kMaxWrites; ++writes) {
    if (state.cancelled) return kPosFailed;
    state.link.Write(frame, length);
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
      const std::optional<RxFrame> record = NextRecord(deadline);
      // A cancel and a time-out both come back as no record; the flag keeps a cancel from leading
      // to another write.
      if (state.cancelled) return kPosFailed;
      if (!record || IsSingle(*record, kNak)) break;  // write again
      if (IsFrame(*record) || IsSingle(*record, kAck)) {
        answer = *record;
        return kSuccess;
      }
    }
  }
  return kPosFailed;
}

// Other records, such as a late ACK, are passed over without extending the deadline. On failure
// `answer` keeps what the caller had in it, which PosTransaction() relies on.
int PosWaitFrame(RxFrame& answer, std::optional<std::chrono::milliseconds> timeout) {
  PosLinkState& state = State();
  std::optional<std::chrono::steady_clock::time_point> deadline;
  if (timeout) deadline = std::chrono::steady_clock::now() + *timeout;
  for (;;) {
    const std::optional<RxFrame> record = NextRecord(deadline);
    if (!record || IsSingle(*record, kNak)) return kPosFailed;
    if (IsFrame(*record)) {
      answer = *record;
      state.link.Write(&kAck, 1);
      return kSuccess;
    }
  }
}

void PosCancelWaits() {
  PosLinkState& state = State();
  // The flag goes first: a wait woken before it was set would take the blank record for an
  // ordinary one and go on waiting.
  state.cancelled = true;
  state.link.queue().Push(RxFrame{});  // wakes a wait without limit
}

}  // namespace tovrin::pos
