// Receipt exports: arguments -> the exact request, and answers -> out-values.
#include <string>

#include "printer_link_test.h"

namespace tovrin::test {
namespace {

using ReceiptCommands = PrinterLinkTest;

// A five-letter Cyrillic word in Windows-1251 and in the printer's code page.
const std::string kItem = "\xCC\xEB\xFF\xEA\xEE";
// At namespace scope both strings can be used in lambdas without a capture. Each byte is 0x40
// below its partner in kItem, for example 0xEE and 0xAE.
const std::string kItemOnPrinter = "\x8C\xAB\xBF\xAA\xAE";

TEST_F(ReceiptCommands, SendTheirRequests) {
  // Total sends a bare tab when type and amount are both missing, assumes P when just the amount
  // is given, and sends N00.00 for a type without an amount. Its text is converted but its type
  // character is not. BeginFiscalBon pads operator and till to at least five digits, so 123456
  // keeps its six, and takes the low byte of the invoice argument: 0x149 gives 0x49, the letter I.
  ExpectRequests({
      {"sale", [] { return Sale(kItem.c_str(), "\xC1", 1.5, 2, 0); }, 0x31,
       kItem + "\t\xC1"
               "1.50*2.000,0.00"},
      {"sale converted", [] { return Sale(kItem.c_str(), "\xC1", 1.5, 2, 0); }, 0x31,
       kItemOnPrinter + "\t\x81"
                        "1.50*2.000,0.00",
       true},
      {"sale of two lines", [] { return Sale("A\nB", "B", 0.1, 0.001, 12.5); }, 0x31,
       "A\nB\tB0.10*0.001,12.50"},
      {"sale without tax group", [] { return Sale("A", "", 1, 1, 0); }, kRefused, ""},
      {"sale and display", [] { return SaleAndDisplay("A", "Bx", 3, 1, 0.5); }, 0x34,
       "A\tB3.00*1.000,0.50"},
      {"sale and display without group", [] { return SaleAndDisplay("A", "", 3, 1, 0); }, kRefused,
       ""},
      {"article alone", [] { return SalePlu(15, 0, 0, 0); }, 0x3A, "15"},
      {"article quantity and discount", [] { return SalePlu(15, 2, 10, 0); }, 0x3A,
       "15*2.000,10.00"},
      {"article price only", [] { return SalePlu(15, 0, 0, 3.2); }, 0x3A, "15@3.20"},
      {"article all parts", [] { return SalePlu(7, 1.5, 7.5, 2); }, 0x3A, "7*1.500,07.50@2.00"},
      {"department", [] { return SaleDept(2, 1.5, 0, 0); }, 0x8A, "2*1.500"},
      {"department discount and price", [] { return SaleDept(3, 0, -5, 1.25); }, 0x8A,
       "3,-5.00@1.25"},
      {"subtotal", [] { return SubTotal(1, 0, 5, OutText().out()); }, 0x33, "10,05.00"},
      {"total bare", [] { return Total("", "", 0, nullptr, nullptr); }, 0x35, "\t"},
      {"total cash by default", [] { return Total("", "", 20, nullptr, nullptr); }, 0x35,
       "\tP20.00"},
      {"total type without amount", [] { return Total("", "N", 0, nullptr, nullptr); }, 0x35,
       "\tN00.00"},
      {"total text and type", [] { return Total("Sum", "C", 5, nullptr, nullptr); }, 0x35,
       "Sum\tC05.00"},
      {"total converts its text only", [] { return Total("\xC0", "\xC1", 12.5, nullptr, nullptr); },
       0x35,
       "\x80\t\xC1"
       "12.50",
       true},
      {"fiscal text", [] { return PrintFiscalText("Thanks"); }, 0x36, "Thanks"},
      {"fiscal text empty", [] { return PrintFiscalText(""); }, 0x36, ""},
      {"fiscal text converted", [] { return PrintFiscalText("\xC0"); }, 0x36, "\x80", true},
      {"non-fiscal text converted", [] { return PrintNonFiscalText("\xE0!"); }, 0x2A, "\xA0!",
       true},
      {"client info", [] { return PrintClientInfo("a", "b", "c", "d", "e", "\xC0"); }, 0x39,
       "a\tb\tc\td\te\t\x80", true},
      {"fiscal receipt", [] { return BeginFiscalBon(1, "1", 1, 'I', nullptr, nullptr); }, 0x30,
       "00001,1,00001,I"},
      {"fiscal receipt without invoice",
       [] { return BeginFiscalBon(123456, "pw", 2, 0, nullptr, nullptr); }, 0x30,
       "123456,pw,00002"},
      {"invoice low byte", [] { return BeginFiscalBon(1, "1", 1, 0x149, nullptr, nullptr); }, 0x30,
       "00001,1,00001,I"},
      {"password never converted", [] { return BeginFiscalBon(1, "\xC0", 1, 0, nullptr, nullptr); },
       0x30, "00001,\xC0,00001", true},
      {"empty password", [] { return BeginFiscalBon(1, "", 1, 0, nullptr, nullptr); }, kRefused,
       ""},
      {"till 0", [] { return BeginFiscalBon(1, "1", 0, 0, nullptr, nullptr); }, kRefused, ""},
      {"negative operator", [] { return BeginFiscalBon(-1, "1", 1, 0, nullptr, nullptr); },
       kRefused, ""},
      {"negative till", [] { return BeginFiscalBon(1, "1", -5, 0, nullptr, nullptr); }, kRefused,
       ""},
      {"non-fiscal receipt", [] { return BeginNonFiscalBon(nullptr, nullptr); }, 0x26, ""},
      {"end non-fiscal", [] { return EndNonFiscalBon(nullptr); }, 0x27, ""},
      {"end fiscal", [] { return EndFiscalBon(nullptr, nullptr); }, 0x38, ""},
      {"copies", [] { return PrintCopyBon(2); }, 0x6D, "2"},
      {"void", [] { return VoidAll(); }, 0x82, ""},
      {"item over the frame", [] { return PrintFiscalText(std::string(220, 'x').c_str()); },
       kRefused, ""},
  });
}

// The receipt exports read the same kind of answer with different strictness, so each case lists a
// separate expectation for each rule.
TEST_F(ReceiptCommands, CountAnswersFillOutValues) {
  // A value that no answer in the table produces, so it proves that nothing was written.
  constexpr int16_t kUntouched = -7;
  struct Case {
    const char* answer;
    int16_t beginFirst, beginSecond;  // BeginNonFiscalBon: the first number is enough
    int16_t bothFirst, bothSecond;    // BeginFiscalBon / EndFiscalBon: both or nothing
    int16_t single;                   // EndNonFiscalBon
  };
  // For "12", BeginNonFiscalBon stores 12 and sets the second count to 0, while the fiscal pair
  // stores neither. Without a leading number, as in "x", nothing is written at all. 70000 does not
  // fit 16 bits and comes out as 70000 - 65536 = 4464.
  const Case cases[] = {
      {"12,34", 12, 34, 12, 34, 12},
      {"12", 12, 0, kUntouched, kUntouched, 12},
      {"12,x", 12, 0, kUntouched, kUntouched, 12},
      {"", kUntouched, kUntouched, kUntouched, kUntouched, kUntouched},
      {"x", kUntouched, kUntouched, kUntouched, kUntouched, kUntouched},
      {" 5, 6", 5, 6, 5, 6, 5},
      {"70000,-1", 4464, -1, 4464, -1, 4464},  // stored as 16-bit values
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    AnswerWith(c.answer);
    int16_t a = kUntouched, b = kUntouched;
    EXPECT_EQ(BeginNonFiscalBon(&a, &b), 0);
    EXPECT_EQ(a, c.beginFirst);
    EXPECT_EQ(b, c.beginSecond);
    // Needed before each call: after "12" the variables hold 12 and 0 from the call above, and a
    // later call that wrote nothing would go unnoticed.
    a = b = kUntouched;
    // Password and till have to be acceptable here, since an empty password or till 0 is refused
    // and there would be no answer to read.
    EXPECT_EQ(BeginFiscalBon(1, "1", 1, 0, &a, &b), 0);
    EXPECT_EQ(a, c.bothFirst);
    EXPECT_EQ(b, c.bothSecond);
    a = b = kUntouched;
    EXPECT_EQ(EndFiscalBon(&a, &b), 0);
    EXPECT_EQ(a, c.bothFirst);
    EXPECT_EQ(b, c.bothSecond);
    a = kUntouched;
    EXPECT_EQ(EndNonFiscalBon(&a), 0);
    EXPECT_EQ(a, c.single);
  }
}

// Character and amount are written together or not at all. "F" and "Fx" have a character but no
// number after it, so both out-values stay as they were, and the call still returns 0.
TEST_F(ReceiptCommands, TotalAnswerFillsCharacterAndAmount) {
  struct Case {
    const char* answer;
    bool convert;
    // False means that the starting values must survive; the two expected values after it are then
    // unused.
    bool written;
    int16_t character;
    double amount;
  };
  // clang-format off
  const Case cases[] = {
      {"F0.00", false, true, 'F', 0.0},
      {"R12.5", false, true, 'R', 12.5},
      {"D -3", false, true, 'D', -3.0},
      {"", false, false, 0, 0},
      {"F", false, false, 0, 0},
      {"Fx", false, false, 0, 0},
      {"\x80" "1", false, true, 0x80, 1.0},  // zero-extended
      {"\x80" "1", true, true, 0xC0, 1.0},   // answer converted back first
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    // The last two cases send the same bytes and differ in this flag alone: 0x80 is read as 128
    // without conversion and as 0xC0 with it.
    SetConversion(c.convert);
    AnswerWith(c.answer);
    // Neither -9 here nor 99.5 below is an expected result, so a stray write shows.
    int16_t character = -9;
    double amount = 99.5;
    EXPECT_EQ(Total("", "", 0, &character, &amount), 0);
    EXPECT_EQ(character, c.written ? c.character : -9);
    // Safe to compare exactly, as 12.5, -3 and 99.5 have exact binary forms.
    EXPECT_EQ(amount, c.written ? c.amount : 99.5);
  }
}

// The answer is text for the caller: "1234,56" must come back with its comma, not be read as two
// counts.
TEST_F(ReceiptCommands, SubTotalHandsBackTheAnswer) {
  AnswerWith("1234,56");
  OutText answer;
  EXPECT_EQ(SubTotal(0, 1, 0, answer.out()), 0);
  EXPECT_EQ(answer.ansi(), "1234,56");
}

}  // namespace
}  // namespace tovrin::test
