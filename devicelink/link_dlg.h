#pragma once
// CLinkDlg: the library's one printer connection. It owns the link settings, the
// sequence number and the last status text, frames requests and runs the exchange.
// A plain class with no window, whatever its name suggests.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/result_codes.h"
#include "common/serial_settings.h"
#include "common/rx_frame.h"

namespace tovrin {

inline constexpr int LinkTimeout = 500;         // ms, every command's answer time-out
inline constexpr size_t kMaxRequestData = 219;  // LEN is one byte: 0x20 + 4 + n <= 0xFF

class CLinkDlg {
 public:
  explicit CLinkDlg(SerialSettings settings);
  ~CLinkDlg();
  CLinkDlg(const CLinkDlg&) = delete;
  CLinkDlg& operator=(const CLinkDlg&) = delete;

  // Frame building. `buffer` grows as needed; BuildHeader writes offsets 0..3.
  void BuildHeader(std::vector<uint8_t>& buffer, int command, int n) const;
  // Writes 0x05, the four checksum characters over offsets 1..position, 0x03; returns 6.
  int AppendTrailer(std::vector<uint8_t>& buffer, size_t position) const;

  // The send-and-wait exchange with resends: 0, ERR_NO_ANSWER or ERR_COMM.
  ResultCode SendAndWait(const std::vector<uint8_t>& request, int timeoutMs, RxFrame& answer);
  // 0 and the status taken, or 1 when the answer has no 0x04 separator (bounded by its length).
  int ParseStatus(const RxFrame& answer);
  // The answer data between CMD and 0x04, converted from the printer's code page.
  std::string ExtractData(const RxFrame& answer) const;
  std::string GetLastStatus() const;

  // Frames `data` under `command` and runs the exchange with LinkTimeout, without the
  // status step (for commands whose raw answer matters). Over-long data: ERR_BAD_PARAMS.
  ResultCode Exchange(int command, std::string_view data, RxFrame& reply);

  // One whole command: `data` (already in the printer's code page) framed under `command`,
  // exchanged with LinkTimeout, status parsed; on success `answer` (if given) receives the
  // extracted data. Data longer than kMaxRequestData answer ERR_BAD_PARAMS, nothing sent.
  ResultCode RunCommand(int command, std::string_view data, std::string* answer = nullptr);

  ResultCode OpenLink();  // opens the port and starts the reader
  void DestroyWindow();   // closes the port and stops the reader (idempotent)

  int32_t m_hwnd4Message = -1;  // stored by SetHwnd4Message, read by nothing

  // Test access to protocol state.
  uint8_t sequence() const { return m_seq; }
  void setSequenceForTest(uint8_t seq) { m_seq = seq; }

 private:
  void AdvanceSequence();

  bool m_firstExchange = true;
  uint8_t m_seq = 0x21;
  SerialSettings m_settings;
  std::string m_lastStatus;
  bool m_statusValid = false;
};

}  // namespace tovrin
