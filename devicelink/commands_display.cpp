// Customer display commands.
#include "command_helpers.h"
#include "export_frame.h"
#include "tovrinlink.h"

using namespace tovrin;

extern "C" {

int32_t DisplayClear() {
  return WithLink([](CLinkDlg& link) { return link.RunCommand(0x21, ""); });
}

// The line number goes out as its 16 bits read unsigned; texts in the printer's code page.
int32_t DisplayText(int16_t line, const char* text) {
  return Send({0x2E, FormatData("%u,%s", Unsigned16(line), DeviceText(text).c_str())});
}

int32_t DisplayTextLL(const char* text) { return Send({0x23, DeviceText(text)}); }

int32_t DisplayTextUL(const char* text) { return Send({0x2F, DeviceText(text)}); }

int32_t DisplayFreeData(const char* data) { return Send({0x64, DeviceText(data)}); }

int32_t DisplayDateTime() { return Send({0x3F, {}}); }

}  // extern "C"
