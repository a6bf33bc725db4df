#pragma once
// The console's link to the card terminal: one serial link (port, reader thread, queue of
// received records) that is open only during a payment, and the two waits of the payment
// dialogue. The waits run on one thread; PosCancelWaits() may come from any other.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "common/result_codes.h"
#include "common/rx_frame.h"

namespace tovrin::pos {

inline constexpr ResultCode kPosBadSettings = 13;  // data bits, parity or stop bits refused
inline constexpr int kPosFailed = 1000;            // no answer, a NAK, or the wait was cancelled

// Opens the named port ("COM1", "\\.\COM1" or a device path, through the port map) for
// this program alone and starts the reader. 0 (also when already open), 13, the system's
// error code of a port that is missing or cannot be opened, or 1054 when the reader cannot
// start. Records left from an earlier payment are discarded.
ResultCode PosOpenPort(std::string_view portName, int32_t baud, int16_t dataBits, int16_t parity,
                       int16_t stopBits);
// Stops the reader, lowers DTR, purges and closes. Always 0.
ResultCode PosClosePort();

// Writes the frame up to five times until an ACK or a frame comes back within `timeout`
// of a write; 0 with that record in `answer`, or 1000. Records that arrived before the
// first write are discarded, so an answer to an earlier message is never taken.
int PosSendAndWaitAck(const uint8_t* frame, size_t length, std::chrono::milliseconds timeout,
                      RxFrame& answer);
// Waits for the next frame (without limit when `timeout` is none), acknowledges it and
// answers 0 with it in `answer`; 1000 on a time-out, a NAK or a cancel.
int PosWaitFrame(RxFrame& answer, std::optional<std::chrono::milliseconds> timeout);

// Ends the current or next wait at once with 1000, until the port is opened again.
void PosCancelWaits();

}  // namespace tovrin::pos
