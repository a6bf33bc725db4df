// Programming exports: arguments -> the exact request, answers -> out-values.
#include <string>

#include "printer_link_test.h"

namespace tovrin::test {
namespace {

using ProgramCommands = PrinterLinkTest;

// Written as byte escapes so that the encoding of the source file cannot alter the letters. It
// stays a plain C string because the lambdas pass it straight to the exports.
const char* const kName = "\xCC\xEB\xFF\xEA\xEE";  // Cyrillic, Windows-1251
// The same five letters as they must reach the printer: each byte is 0x40 lower, so 0xCC becomes
// 0x8C and 0xFF becomes 0xBF. A std::string, so that rows can join it to literals with +.
const std::string kNameOnPrinter = "\x8C\xAB\xBF\xAA\xAE";

// Each row holds a label, a call, the expected command byte and the expected data. A closing true
// marks a row run with text conversion on, and kRefused with empty data marks arguments the export
// must turn down. Tax rates and article prices are zero-padded to five characters, sign included:
// 9 gives 09.00, -1 gives -1.00, and 123.45 is already longer. SetVatAccount does not pad, so 0
// gives P0.00.
TEST_F(ProgramCommands, SendTheirRequests) {
  // DeletePlu sends DA when its first argument is 1. Otherwise a last number of 0 or below means
  // one article, while 5 and 5 still go out as the range D5,5. An empty tax group leaves a zero
  // byte after the P, so that row needs an explicit length of 11: the P, the zero byte and nine
  // more characters. Literals are split after \xC1 because a hex escape would swallow the digits
  // that follow it.
  ExpectRequests({
      {"tax rates", [] { return SetTaxRates(20, 9, 0, 15.5, nullptr); }, 0x60,
       "20.00,09.00,00.00,15.50"},
      {"negative rate", [] { return SetTaxRates(-1, 0, 0, 0, nullptr); }, 0x60,
       "-1.00,00.00,00.00,00.00"},
      {"rates text never converted", [] { return SetTaxR("20.00,\xC0", nullptr); }, 0x60,
       "20.00,\xC0", true},
      {"tax number", [] { return SetTaxNumber("123", kName, nullptr); }, 0x62,
       std::string("123,") + kName},
      {"tax number converted", [] { return SetTaxNumber(kName, "1", nullptr); }, 0x62,
       kNameOnPrinter + ",1", true},
      {"password", [] { return SetClerkPassword(3, "1", "2"); }, 0x65, "00003,1,2"},
      {"name converted", [] { return SetClerkName(3, "\xC0", kName); }, 0x66,
       "00003,\x80," + kNameOnPrinter, true},
      {"delete all", [] { return DeletePlu(1, 5, 9, OutText().out()); }, 0x6B, "DA"},
      {"delete one", [] { return DeletePlu(0, 5, 0, OutText().out()); }, 0x6B, "D5"},
      {"delete range", [] { return DeletePlu(0, 5, 9, OutText().out()); }, 0x6B, "D5,9"},
      {"delete range of one", [] { return DeletePlu(2, 5, 5, OutText().out()); }, 0x6B, "D5,5"},
      {"negative last means one", [] { return DeletePlu(0, 5, -1, OutText().out()); }, 0x6B, "D5"},
      {"negative first", [] { return DeletePlu(0, -1, 5, OutText().out()); }, kRefused, ""},
      {"article", [] { return SetPluData(12, "\xC1", 1.5, "Milk", "", OutText().out()); }, 0x6B,
       "P\xC1"
       "12,01.50,Milk"},
      {"article converted", [] { return SetPluData(12, "\xC1", 1.5, kName, "", OutText().out()); },
       0x6B,
       "P\x81"
       "12,01.50," +
           kNameOnPrinter,
       true},
      {"article barcode never converted",
       [] { return SetPluData(7, "A", 123.45, "M", "38\xC0", OutText().out()); }, 0x6B,
       "PA7,123.45,M\n38\xC0", true},
      {"article without tax group", [] { return SetPluData(7, "", 1, "M", "", OutText().out()); },
       0x6B,
       std::string("P\0"
                   "7,01.00,M",
                   11)},
      {"article without name", [] { return SetPluData(7, "A", 1, "", "", OutText().out()); },
       kRefused, ""},
      {"negative article", [] { return SetPluData(-7, "A", 1, "M", "", OutText().out()); },
       kRefused, ""},
      {"article over the frame",
       [] { return SetPluData(7, "A", 1, "M", std::string(210, '9').c_str(), OutText().out()); },
       kRefused, ""},
      {"article record whole quantity",
       [] { return SetPluDataEx(12, "A", 1.5, "Milk", "", 3, 10.75, 1, 0, 0, 0, OutText().out()); },
       0x6B, "PA12,01.50,Milk\n,3,0,10,1,0,0"},
      {"article record fractional quantity",
       [] {
         // The third of the four closing numbers is sent ahead of the quantity and picks its form.
         // Non-zero keeps three decimals, so 10.75 becomes 1,10.750; zero rounds down, so 10.75
         // becomes 0,10 and -0.5 becomes 0,-1. SetDeptData goes by the price itself: 12.0 is sent
         // as 12 and 12.5 as 12.50. Its whole prices are range-checked, so -3 and 5e9 are refused
         // while -2.5 passes.
         return SetPluDataEx(12, "A", 1.5, "Milk", "3800", 3, 10.75, 1, 1, 1, 1, OutText().out());
       },
       0x6B, "PA12,01.50,Milk\n3800,3,1,10.750,1,1,1"},
      {"article record rounds down",
       [] { return SetPluDataEx(1, "B", 2, "N", "", 1, -0.5, 0, 0, 0, 0, OutText().out()); }, 0x6B,
       "PB1,02.00,N\n,1,0,-1,0,0,0"},
      {"article record converted",
       [] { return SetPluDataEx(1, "\xC0", 2, kName, "\xC0", 1, 1, 0, 0, 2, 0, OutText().out()); },
       0x6B,
       "P\x80"
       "1,02.00," +
           kNameOnPrinter + "\n\xC0,1,2,1.000,0,0,0",
       true},
      {"article record without name",
       [] { return SetPluDataEx(1, "B", 2, "", "", 1, 1, 0, 0, 0, 0, OutText().out()); }, kRefused,
       ""},
      {"department whole price",
       [] { return SetDeptData(2, "A", "Bread", 12.0, 1, 0, 0, 0, OutText().out()); }, 0x83,
       "P2,Bread\nA,12,1,0,0,0"},
      {"department price with decimals",
       [] { return SetDeptData(2, "A", "Bread", 12.5, 1, 1, 0, 1, OutText().out()); }, 0x83,
       "P2,Bread\nA,12.50,1,1,0,1"},
      {"department converted",
       [] { return SetDeptData(9, "\xC1", kName, 0.5, 0, 0, 0, 0, OutText().out()); }, 0x83,
       "P9," + kNameOnPrinter + "\n\x81,00.50,0,0,0,0", true},
      {"department negative fraction",
       [] { return SetDeptData(2, "A", "B", -2.5, 0, 0, 0, 0, OutText().out()); }, 0x83,
       "P2,B\nA,-2.50,0,0,0,0"},
      {"department without name",
       [] { return SetDeptData(2, "A", "", 1, 0, 0, 0, 0, OutText().out()); }, kRefused, ""},
      {"negative department",
       [] { return SetDeptData(-2, "A", "B", 1, 0, 0, 0, 0, OutText().out()); }, kRefused, ""},
      {"negative goods group",
       [] { return SetDeptData(2, "A", "B", 1, -1, 0, 0, 0, OutText().out()); }, kRefused, ""},
      {"negative whole price",
       [] { return SetDeptData(2, "A", "B", -3, 0, 0, 0, 0, OutText().out()); }, kRefused, ""},
      {"whole price too large",
       [] { return SetDeptData(2, "A", "B", 5e9, 0, 0, 0, 0, OutText().out()); }, kRefused, ""},
      {"vat account", [] { return SetVatAccount(12.5, ""); }, 0x93, "P12.50"},
      {"vat account with text", [] { return SetVatAccount(0, "\xC0"); }, 0x93, "P0.00,\x80", true},
      {"country and serial", [] { return SetCountrySerial(1, "BG", "\xC0", OutText().out()); },
       0x5B, "1,BG,\x80", true},
      {"currency without name", [] { return SetMulDecCurRF(100, 2, "", 1, OutText().out()); }, 0x53,
       "100,2,1"},
      {"currency name never converted",
       [] { return SetMulDecCurRF(100, 2, "EUR\xC0", -1, OutText().out()); }, 0x53,
       "100,2,EUR\xC0 ,-1", true},
      {"test area read", [] { return ProgramTestArea(0, nullptr, nullptr); }, 0x59, ""},
      {"test area write", [] { return ProgramTestArea(3, nullptr, nullptr); }, 0x59, "T"},
  });
}

// The three tax commands must read their answer alike, so one table serves them all and each case
// makes the three calls in turn.
TEST_F(ProgramCommands, TaxCommandsAnswerOneCharacter) {
  struct Case {
    const char* answer;
    bool convert;
    // Wide enough for a byte value up to 255. A sign-extended 0xFF would arrive as -1 and fail the
    // comparison.
    int16_t expected;
  };
  // "Pxyz" gives 80, the code of P, because the characters after the first are ignored. With
  // conversion on, 0x80 is first turned into 0xC0, so 192 is expected.
  const Case cases[] = {
      {"", false, 70},                                                   // "F" for an empty answer
      {"P", false, 80},     {"Pxyz", false, 80}, {"\xFF", false, 0xFF},  // zero-extended
      {"\x80", true, 0xC0},  // answer converted back first
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    // Set on every pass, so that a case does not inherit the flag of the one before it.
    SetConversion(c.convert);
    AnswerWith(c.answer);
    // No case expects -1, so an out-value that was not written shows up as a failure.
    int16_t rates = -1, text = -1, number = -1;
    EXPECT_EQ(SetTaxRates(1, 2, 3, 4, &rates), 0);
    EXPECT_EQ(SetTaxR("1", &text), 0);
    EXPECT_EQ(SetTaxNumber("1", "2", &number), 0);
    EXPECT_EQ(rates, c.expected);
    EXPECT_EQ(text, c.expected);
    EXPECT_EQ(number, c.expected);
  }
}

// The answer has to be a character, a comma and a number. When a part is missing, neither
// out-value is written, yet the call still returns 0.
TEST_F(ProgramCommands, TestAreaAnswerFillsBothOrNeither) {
  struct Case {
    const char* answer;
    int16_t character, number;
  };
  // "A5" lacks the comma and "A," lacks the number, so both leave -1 in place. 0xE0 must come back
  // as 224, while the number after the comma keeps its sign and may be -2.
  const Case cases[] = {
      {"A,5", 'A', 5}, {"\xE0,-2", 0xE0, -2}, {"A5", -1, -1}, {"A,", -1, -1}, {"", -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    AnswerWith(c.answer);
    // Reset for each case; values left over from "A,5" would otherwise hide a wrong write in a
    // later one.
    int16_t character = -1, number = -1;
    EXPECT_EQ(ProgramTestArea(1, &character, &number), 0);
    EXPECT_EQ(character, c.character);
    EXPECT_EQ(number, c.number);
  }
}

TEST_F(ProgramCommands, RecordsHandBackTheAnswer) {
  // One scripted answer serves both calls below. Its comma shows that the text is handed back
  // whole and not split into fields.
  AnswerWith("P,12");
  // Separate holders, so the text from one export cannot stand in for a missing text from the
  // other.
  OutText plu, dept;
  EXPECT_EQ(SetPluData(1, "A", 1, "M", "", plu.out()), 0);
  EXPECT_EQ(SetDeptData(1, "A", "M", 1, 0, 0, 0, 0, dept.out()), 0);
  EXPECT_EQ(plu.ansi(), "P,12");
  EXPECT_EQ(dept.ansi(), "P,12");
}

}  // namespace
}  // namespace tovrin::test
