#pragma once
// The library's one serial port and its reader thread (process-wide: g_port, g_portOpen,
// g_readerRunning, g_readerThread). The reader turns bytes into messages and queues them.
#include <cstddef>
#include <cstdint>

#include "common/result_codes.h"
#include "common/serial_settings.h"

namespace tovrin {

// 0, ERR_BAD_PARAMS for rejected settings, a Windows error code when the port cannot be
// opened or set up, WIN_ERROR_SERVICE_NO_THREAD when the reader cannot start. An already
// open port answers 0 unchanged.
ResultCode OpenPort(const SerialSettings& settings);
// Stops and joins the reader, lowers DTR, purges and closes. Does nothing when closed.
ResultCode ClosePort();
// Writes to the open port; false when nothing is open or the line did not take the bytes.
bool WritePort(const uint8_t* data, size_t size);

}  // namespace tovrin
