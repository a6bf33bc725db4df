// The printer emulator playing one model of the family: its own texts, the texts programmed
// into it and its journal come back through the library as typed (Windows-1251), with the
// library's conversion set as the console sets it for the model.
#include <string>
#include <vector>

#include "common/cp1251.h"
#include "printer_link_test.h"
#include "tools/printer-emulator/printer_model.h"

namespace tovrin::test {
namespace {

using EmulatedPrinterTexts = PrinterLinkTest;

std::string Ansi(const char* utf8) { return Utf8ToCp1251(utf8); }

// The day's journal as the journal export reads it: "F" for the first line, "N" for the
// next, up to the line that begins with "E".
std::vector<std::string> ReadJournal() {
  std::vector<std::string> lines;
  for (const char* which = "F"; lines.size() < 100; which = "N") {
    OutText line;
    if (TestPrinter(0xB1, which, line.out()) != 0 || line.ansi().starts_with('E')) break;
    lines.push_back(line.ansi());
  }
  return lines;
}

TEST_F(EmulatedPrinterTexts, ComeBackAsTypedUnderTheModelsCodePage) {
  const struct {
    int model;
    bool convert;  // what the console sets: on for every model but 7 and 8
  } models[] = {{5, true}, {8, false}};
  for (const auto& m : models) {
    SCOPED_TRACE(testing::Message() << "model " << m.model);
    emulator_->setHandler(emu::MakePrinterModelHandler({.model = m.model}));
    SetConversion(m.convert);

    OutText builtIn;
    ASSERT_EQ(GetClerkInfo(1, builtIn.out()), 0);
    EXPECT_TRUE(builtIn.ansi().ends_with(Ansi(",ОПЕРАТОР 1"))) << Cp1251ToUtf8(builtIn.ansi());
    OutText department;
    ASSERT_EQ(GetDeptInfo(2, department.out()), 0);
    EXPECT_TRUE(department.ansi().starts_with(Ansi("P,2,ОТДЕЛ 2\nГ,")))
        << Cp1251ToUtf8(department.ansi());

    ASSERT_EQ(SetClerkName(3, "0", Ansi("Иван Петров").c_str()), 0);
    OutText programmed;
    ASSERT_EQ(GetClerkInfo(3, programmed.out()), 0);
    EXPECT_TRUE(programmed.ansi().ends_with(Ansi(",Иван Петров")))
        << Cp1251ToUtf8(programmed.ansi());

    int16_t all = 0, nonFiscal = 0, number = 0;
    ASSERT_EQ(BeginNonFiscalBon(&all, &nonFiscal), 0);
    ASSERT_EQ(PrintNonFiscalText(Ansi("Ябълки и круши").c_str()), 0);
    ASSERT_EQ(EndNonFiscalBon(&number), 0);
    EXPECT_EQ(ReadJournal(),
              (std::vector<std::string>{Ansi("НЕФИСКАЛЕН БОН"), Ansi("Ябълки и круши"),
                                        Ansi("КРАЙ НА НЕФИСКАЛЕН БОН")}));
  }
}

}  // namespace
}  // namespace tovrin::test
