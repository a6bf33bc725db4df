/*
 * Runs a thread that reads the port, feeds each byte to the parser and queues the finished
 * messages. The flag open_ and the port's wake-up together stop that thread.
 */
#include "serial_link.h"

#include <chrono>
#include <system_error>
#include <utility>

namespace tovrin::platform {

namespace {
// A line that failed (hang-up, I/O error) is tried again after this pause, so a vanished
// device neither spins the reader nor ends it.
constexpr auto kFailedReadPause = std::chrono::milliseconds(100);
}  // namespace

SerialLink::SerialLink(FrameParserFactory makeParser) : makeParser_(std::move(makeParser)) {}

SerialLink::~SerialLink() { Close(); }

ResultCode SerialLink::Open(const std::string& devicePath, const LineSettings& settings) {
  if (open_) return kSuccess;
  if (const ResultCode rc = SerialPort::Open(devicePath, settings, port_); rc != kSuccess)
    return rc;
  // Set before the thread starts, or the reader could find it false and end at once.
  open_ = true;
  try {
    reader_ = std::thread([this, parser = makeParser_()] { ReadUntilClosed(*parser); });
  } catch (const std::system_error&) {
    // No thread exists here, so Close skips the join and just releases the port.
    Close();
    return WIN_ERROR_SERVICE_NO_THREAD;
  }
  port_->SetDtr(true);
  return kSuccess;
}

ResultCode SerialLink::Close() {
  if (!open_) return kSuccess;
  // The flag falls before the wake-up; otherwise the reader could use up the wake, still see open_
  // true and block again, hanging the join. The port is released after the join because the reader
  // uses it.
  open_ = false;
  port_->Wake();
  if (reader_.joinable()) reader_.join();
  port_->SetDtr(false);
  port_->Purge();
  const ResultCode rc = port_->Close();
  port_.reset();
  return rc;
}

bool SerialLink::Write(const uint8_t* data, size_t size) {
  return open_ && port_->Write(data, size);
}

void SerialLink::ReadUntilClosed(FrameParser& parser) {
  uint8_t buffer[4096];
  while (open_) {
    size_t received = 0;
    switch (port_->Read(buffer, sizeof buffer, received)) {
      case SerialPort::ReadStatus::Woken: continue;
      case SerialPort::ReadStatus::Failed: port_->WaitForWake(kFailedReadPause); continue;
      case SerialPort::ReadStatus::Data: break;
    }
    for (size_t i = 0; i < received && open_; ++i)
      if (parser.Feed(buffer[i])) queue_.Push(parser.message());
  }
}

}  // namespace tovrin::platform
