// Display exports: arguments -> the exact request.
#include <string>

#include "printer_link_test.h"

namespace tovrin::test {
namespace {

using DisplayCommands = PrinterLinkTest;

TEST_F(DisplayCommands, SendTheirRequests) {
  // By the frame layout in protocol_test.cpp, LEN is 0x24 plus the data size: 0x24 + 219 = 0xFF,
  // the highest value one byte holds. One more character would need 0x100, hence the refusal
  // further down.
  const std::string longest(217, 'x');  // "0," + 217 bytes fills the frame
  // Each row sets the conversion itself, so a row with true does not affect the next one. The -1
  // row goes out as 65535 because the line number is taken as 16 unsigned bits. Capturing longest
  // by reference is fine, as the calls run before ExpectRequests returns.
  ExpectRequests({
      {"clear", [] { return DisplayClear(); }, 0x21, ""},
      {"text on line 1", [] { return DisplayText(1, "ABC"); }, 0x2E, "1,ABC"},
      {"line read unsigned", [] { return DisplayText(-1, "x"); }, 0x2E, "65535,x"},
      {"longest text", [&] { return DisplayText(0, longest.c_str()); }, 0x2E, "0," + longest},
      {"text over the frame", [&] { return DisplayText(0, (longest + "y").c_str()); }, kRefused,
       ""},
      {"lower line empty", [] { return DisplayTextLL(""); }, 0x23, ""},
      {"upper line", [] { return DisplayTextUL("Hi 2"); }, 0x2F, "Hi 2"},
      {"free data", [] { return DisplayFreeData("\x1b@A"); }, 0x64, "\x1b@A"},
      {"date and time", [] { return DisplayDateTime(); }, 0x3F, ""},
      {"cyrillic as given", [] { return DisplayTextLL("\xD1\xF3\xEC\xE0 1A"); }, 0x23,
       "\xD1\xF3\xEC\xE0 1A"},
      {"cyrillic converted", [] { return DisplayTextLL("\xD1\xF3\xEC\xE0 1A"); }, 0x23,
       "\x91\xB3\xAC\xA0 1A", true},
      {"line text converted", [] { return DisplayText(2, "\xC0z"); }, 0x2E, "2,\x80z", true},
      {"upper line converted", [] { return DisplayTextUL("\xFF"); }, 0x2F, "\xBF", true},
      {"free data converted", [] { return DisplayFreeData("\xC1"); }, 0x64, "\x81", true},
  });
}

}  // namespace
}  // namespace tovrin::test
