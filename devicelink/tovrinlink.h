#pragma once
// libTovrinlink: the device protocol library's exported functions (C linkage).
// Texts in are zero-terminated Windows-1251 strings; out-texts are automation strings
// (common/automation_string.h) that the caller frees; 16-bit values are int16_t, 32-bit int32_t.
#include <cstdint>

#include "common/automation_string.h"
#include "common/date_time_arg.h"

#define TOVRIN_EXPORT __attribute__((visibility("default")))

extern "C" {
using tovrin::BSTR;
using tovrin::DateTimeArg;

TOVRIN_EXPORT int32_t Connect(const char* port, int32_t baud, int16_t dataBits, int16_t parity,
                              int16_t stopBits);
TOVRIN_EXPORT int32_t Disconnect();
TOVRIN_EXPORT int32_t SetHwnd4Message(int32_t hwnd);
TOVRIN_EXPORT void GetStatus(BSTR* status);
TOVRIN_EXPORT void GetErrorString(int32_t code, BSTR* text);
TOVRIN_EXPORT int32_t TestPrinter(int16_t command, const char* data, BSTR* answer);
TOVRIN_EXPORT int32_t ConvertText(int16_t on);
TOVRIN_EXPORT int32_t SetReportFileName(const char* path);

#include "tovrinlink_commands.h"
}
