// Connection, status, error texts, the raw command, conversion switch and report path.
#include <string>
#include <utility>

#include "code_page.h"
#include "export_frame.h"
#include "library_state.h"
#include "report_capture.h"
#include "tovrinlink.h"

using namespace tovrin;

namespace {
// The command SetReportFileName sends, with no data, once the path is set.
constexpr int kSetReportFileCommand = 0x99;

// A std::string must not be built from a null pointer, so a null argument reads as empty text.
std::string TextArg(const char* text) {
  return text != nullptr ? std::string(text) : std::string();
}
}  // namespace

extern "C" {

int32_t Connect(const char* port, int32_t baud, int16_t dataBits, int16_t parity,
                int16_t stopBits) {
  auto& state = LibraryState();
  // A second Connect replaces the connection: the old port is closed before the new settings are
  // tried.
  if (state.link) Disconnect();
  state.link =
      std::make_unique<CLinkDlg>(SerialSettings{TextArg(port), baud, dataBits, parity, stopBits});
  const ResultCode rc = state.link->OpenLink();
  // A failed open leaves link null again, so later exports answer ERR_NOT_CONNECTED; rc already
  // holds the reason.
  if (rc != kSuccess) Disconnect();
  return rc;
}

int32_t Disconnect() {
  auto& state = LibraryState();
  if (state.link) {
    state.link->DestroyWindow();
    state.link.reset();
  }
  return kSuccess;
}

int32_t SetHwnd4Message(int32_t hwnd) {
  return WithLink([&](CLinkDlg& link) {
    link.m_hwnd4Message = hwnd;
    return kSuccess;
  });
}

void GetStatus(BSTR* status) {
  if (status == nullptr) return;
  const CLinkDlg* link = LibraryState().link.get();
  *status = AllocAutoStringFromAnsi(link != nullptr ? link->GetLastStatus() : std::string());
}

void GetErrorString(int32_t code, BSTR* text) {
  if (text != nullptr) *text = AllocAutoString(ResultCodeText(code));
}

int32_t TestPrinter(int16_t command, const char* data, BSTR* answer) {
  return WithLinkText(answer, [&](CLinkDlg& link, std::string& text) {
    // Just the low byte of the command is sent: 0x145 goes out as 0x45.
    return link.RunCommand(command & 0xFF, ToDeviceText(TextArg(data)), &text);
  });
}

int32_t ConvertText(int16_t on) {
  return WithLink([&](CLinkDlg&) {
    // The switch can be changed only while connected, but it sits outside the link and so survives
    // a disconnect.
    LibraryState().convertText = on != 0;
    return kSuccess;
  });
}

int32_t SetReportFileName(const char* path) {
  return WithLink([&](CLinkDlg& link) {
    // Set before the command runs, because SendAndWait hands report lines to Reports() while it
    // waits; a failed command does not undo it.
    Reports().SetPath(TextArg(path));
    return link.RunCommand(kSetReportFileCommand, "");
  });
}

}  // extern "C"
