/*
 * Owns the process's one serial port and the thread that reads it. OpenPort opens the device and
 * starts the reader, which feeds received bytes through an RxStateMachine and pushes completed
 * messages to ReceiveQueue(); WritePort sends from the caller's side. The portOpen flag ties them
 * together: it lets the reader run, and clearing it is how ClosePort begins the shutdown.
 */
#include "serial_link.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <system_error>
#include <thread>

#include "devicelink/protocol/rx_state_machine.h"
#include "library_log.h"
#include "platform/serial/port_map.h"
#include "platform/serial/serial_port.h"
#include "rx_queue.h"

namespace tovrin {

namespace {
struct PortState {
  std::unique_ptr<platform::SerialPort> port;  // g_port
  std::atomic<bool> portOpen{false};           // g_portOpen: the reader must run
  std::atomic<bool> readerRunning{false};      // g_readerRunning
  std::thread readerThread;                    // g_readerThread
};

PortState& Port() {
  static PortState state;
  return state;
}

// A line that failed (hang-up, I/O error) is tried again after this pause, so a vanished
// device neither spins the reader nor ends it.
constexpr auto kFailedReadPause = std::chrono::milliseconds(100);

void ReaderThread() {
  PortState& state = Port();
  state.readerRunning = true;
  // The parser lives as long as one connection, so a half-received message is dropped at close.
  protocol::RxStateMachine machine;
  uint8_t buffer[4096];
  while (state.portOpen) {
    size_t received = 0;
    switch (state.port->Read(buffer, sizeof buffer, received)) {
      case platform::SerialPort::ReadStatus::Woken:
        continue;
      case platform::SerialPort::ReadStatus::Failed:
        state.port->WaitForWake(kFailedReadPause);
        continue;
      case platform::SerialPort::ReadStatus::Data:
        break;
    }
    for (size_t i = 0; i < received && state.portOpen; ++i) {
      // message() holds only until the next Feed(), so it is queued before the next byte goes in.
      if (machine.Feed(buffer[i])) ReceiveQueue().Push(machine.message());
      ReceiveIndex().store(machine.index());
    }
  }
  state.readerRunning = false;
}
}  // namespace

ResultCode OpenPort(const SerialSettings& settings) {
  PortState& state = Port();
  const platform::ResolvedPort device =
      platform::ResolvePortName(settings.port, platform::PortMapPath());
  if (state.portOpen) return kSuccess;
  if (const ResultCode rc = CheckSerialSettings(settings); rc != kSuccess) return rc;
  if (device.error != kSuccess) return device.error;

  const platform::LineSettings line{settings.baud, settings.dataBits, settings.parity,
                                    settings.stopBits};
  if (const ResultCode rc = platform::SerialPort::Open(device.path, line, state.port);
      rc != kSuccess)
    return rc;

  // Set before the thread starts; a reader that saw false would leave its loop at once.
  state.portOpen = true;
  try {
    state.readerThread = std::thread(ReaderThread);
  } catch (const std::system_error&) {
    ClosePort();
    return WIN_ERROR_SERVICE_NO_THREAD;
  }
  state.port->SetDtr(true);
  return kSuccess;
}

ResultCode ClosePort() {
  PortState& state = Port();
  if (!state.portOpen) return kSuccess;
  // The flag falls before Wake(), or the woken reader would go back to Read(). The join comes
  // before the port is closed and reset, because the reader uses it until it ends.
  state.portOpen = false;
  state.port->Wake();
  // Not joinable when OpenPort came here because the thread could not start; join() would throw
  // then.
  if (state.readerThread.joinable()) state.readerThread.join();
  state.port->SetDtr(false);
  state.port->Purge();
  if (const ResultCode rc = state.port->Close(); rc != kSuccess)
    ShowLibraryMessage("", "Error closing " + std::to_string(rc));
  state.port.reset();
  return kSuccess;
}

bool WritePort(const uint8_t* data, size_t size) {
  PortState& state = Port();
  return state.portOpen && state.port->Write(data, size);
}

}  // namespace tovrin
