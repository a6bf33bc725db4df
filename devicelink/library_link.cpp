/*
 * Keeps the process's single serial link and gives the connection code plain functions to open it,
 * close it, write to it and reach its queue. Received bytes go through PrinterFrameParser, which
 * builds frames and publishes its position after each byte. The queue and that position are what
 * SendAndWait uses to judge an exchange.
 */
#include "library_link.h"

#include <memory>
#include <string>

#include "devicelink/protocol/rx_state_machine.h"
#include "library_log.h"
#include "platform/serial/port_map.h"
#include "platform/serial/serial_link.h"

namespace tovrin {

namespace {
// The printer's framing, which also keeps the process-wide receive position up to date.
class PrinterFrameParser final : public platform::FrameParser {
 public:
  bool Feed(uint8_t byte) override {
    const bool complete = machine_.Feed(byte);
    // Stored after the machine has taken the byte, so that SendAndWait can tell a silent line from
    // one that was heard.
    ReceiveIndex().store(machine_.index());
    return complete;
  }
  const RxFrame& message() const override { return machine_.message(); }

 private:
  protocol::RxStateMachine machine_;
};

platform::SerialLink& Link() {
  static platform::SerialLink link([] { return std::make_unique<PrinterFrameParser>(); });
  return link;
}
}  // namespace

ResultCode OpenPort(const SerialSettings& settings) {
  const platform::ResolvedPort device =
      platform::ResolvePortName(settings.port, platform::PortMapPath());
  // Tested before the settings and the resolved name, so while the port is open even settings that
  // would be rejected answer 0.
  if (Link().IsOpen()) return kSuccess;
  if (const ResultCode rc = CheckSerialSettings(settings); rc != kSuccess) return rc;
  if (device.error != kSuccess) return device.error;
  return Link().Open(device.path,
                     {settings.baud, settings.dataBits, settings.parity, settings.stopBits});
}

ResultCode ClosePort() {
  // A close error is written to stderr and the caller still gets success.
  if (const ResultCode rc = Link().Close(); rc != kSuccess)
    ShowLibraryMessage("", "Error closing " + std::to_string(rc));
  return kSuccess;
}

bool WritePort(const uint8_t* data, size_t size) { return Link().Write(data, size); }

platform::RxQueue& ReceiveQueue() { return Link().queue(); }

std::atomic<uint16_t>& ReceiveIndex() {
  static std::atomic<uint16_t> index{0};
  return index;
}

}  // namespace tovrin
