#pragma once
// One serial link: the port, a reader thread that turns the received bytes into messages
// through the link's parser, and the queue that hands them over. Each device has a link
// of its own; a link can be opened and closed again, and its queue outlives both.
// Open, Close and Write belong to one thread at a time; the queue may be waited on from
// any thread.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include "common/result_codes.h"
#include "frame_parser.h"
#include "line_settings.h"
#include "rx_queue.h"
#include "serial_port.h"

namespace tovrin::platform {

class SerialLink {
 public:
  explicit SerialLink(FrameParserFactory makeParser);
  ~SerialLink();
  SerialLink(const SerialLink&) = delete;
  SerialLink& operator=(const SerialLink&) = delete;

  // Opens `devicePath` (already resolved, see port_map.h) for this program alone, starts
  // the reader with a fresh parser and raises DTR. 0, an open link's 0 unchanged, a
  // Windows error code from SerialPort::Open, or WIN_ERROR_SERVICE_NO_THREAD.
  ResultCode Open(const std::string& devicePath, const LineSettings& settings);
  // Stops and joins the reader, lowers DTR, purges and closes the port: 0, or the Windows
  // error code of a failed close (the link counts as closed either way). Closed: 0.
  ResultCode Close();
  bool IsOpen() const { return open_; }
  // False when the link is closed or the line did not take the bytes.
  bool Write(const uint8_t* data, size_t size);

  RxQueue& queue() { return queue_; }

 private:
  void ReadUntilClosed(FrameParser& parser);

  const FrameParserFactory makeParser_;
  RxQueue queue_;
  std::unique_ptr<SerialPort> port_;
  std::atomic<bool> open_{false};  // the port is open and the reader must run
  std::thread reader_;
};

}  // namespace tovrin::platform
