#pragma once
// The library's one serial link, process-wide: a platform::SerialLink (the port, whether
// it is open, and its reader thread), the link's receive queue with the event the reader
// signals, and the receive index, the printer framing's receive position. The queue and the
// index outlive connections.
#include <atomic>
#include <cstddef>
#include <cstdint>

#include "common/result_codes.h"
#include "common/serial_settings.h"
#include "platform/serial/rx_queue.h"

namespace tovrin {

// 0, ERR_BAD_PARAMS for rejected settings, a Windows error code when the port cannot be
// opened or set up, WIN_ERROR_SERVICE_NO_THREAD when the reader cannot start. An already
// open port answers 0 unchanged.
ResultCode OpenPort(const SerialSettings& settings);
// Stops and joins the reader, lowers DTR, purges and closes. Does nothing when closed.
ResultCode ClosePort();
// Writes to the open port; false when nothing is open or the line did not take the bytes.
bool WritePort(const uint8_t* data, size_t size);

platform::RxQueue& ReceiveQueue();      // the link's queue, with its frame event
std::atomic<uint16_t>& ReceiveIndex();  // 0 until the first byte ever received

}  // namespace tovrin
