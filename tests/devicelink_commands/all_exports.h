/*
 * Holds one table that lets a test run the printer commands in a loop without knowing their
 * signatures. A test makes a fresh OutValues, sets its text and display file, and hands it to an
 * entry's call, which supplies fixed input arguments and passes addresses inside the record for
 * whatever the export may write. Afterwards the test compares the record with a
 * default-constructed one, and uses the entry's flag to decide whether the text pointer should
 * have been replaced. The record is the only state shared between a test and a call, so each call
 * needs its own.
 */
#pragma once
// Every printer-command export, called with valid arguments and with its out-values taken
// from one record, so that tests can see which of them a call wrote.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/result_codes.h"
#include "devicelink/tovrinlink.h"

namespace tovrin::test {

// The starting values are markers: they differ from one another and from zero, so an export that
// stores a zero, a parsed answer such as 1, or a value in the wrong place is noticed. Tests
// compare against a default-constructed record, so a changed marker needs no change elsewhere, but
// it should stay unlike any answer the tests use.
struct OutValues {
  // Three are enough because GetMulDecCurRF, the call with the most 16-bit out-values, takes
  // three.
  int16_t s1 = 1111, s2 = 2222, s3 = 3333;
  int32_t l = 444444;
  // Fractions of one half are exact in binary, so tests can compare them with plain equality.
  // GetCurrentTaxRates uses all four, Total only the first.
  double d1 = 1.5, d2 = 2.5, d3 = 3.5, d4 = 4.5;
  DateTimeArg record{12.25, 7};
  // A bare pointer that this struct does not free. After a call it may point to a different string
  // from the one the test put in, and the test then has to release the new one.
  BSTR text = nullptr;      // the caller's out-text, set by the test
  // Only the LCDInit entry reads this. It passes c_str(), so the string must stay unchanged during
  // the call. Tests have to fill it, since it starts out empty.
  std::string displayFile;  // a readable display initialisation file
};

// The name serves as the trace label when a call in a loop fails, so it should match the export
// that the call runs.
struct ExportEntry {
  const char* name;
  // Returns the export's result code unchanged. Entries that ignore the record belong to exports
  // that are given no place to write.
  std::function<int32_t(OutValues&)> call;
  // True exactly where the call passes &o.text. The failure test takes ownership of the text when
  // this is set, so a wrong true would make it free the caller's own string a second time, and a
  // wrong false would report the replaced pointer as an error.
  bool hasOutText;
};

// Of the 94 names in export_list_test.cpp, 86 have an entry here. The others are Connect,
// Disconnect, ConvertText, GetErrorString, GetStatus, SetHwnd4Message, SetReportFileName and
// TestPrinter. A new printer command needs adding in both places.
inline const std::vector<ExportEntry>& PrinterCommandExports() {
  // Built on the first call and kept until the program ends, so callers may hold the reference.
  // The lambdas capture nothing and work only on the record they are given, which lets tests reuse
  // the table freely.
  static const std::vector<ExportEntry> exports = {
      // Display.
      {"DisplayClear", [](OutValues&) { return DisplayClear(); }, false},
      {"DisplayText", [](OutValues&) { return DisplayText(1, "A"); }, false},
      {"DisplayTextLL", [](OutValues&) { return DisplayTextLL("A"); }, false},
      {"DisplayTextUL", [](OutValues&) { return DisplayTextUL("A"); }, false},
      {"DisplayFreeData", [](OutValues&) { return DisplayFreeData("A"); }, false},
      {"DisplayDateTime", [](OutValues&) { return DisplayDateTime(); }, false},
      // Receipts.
      {"BeginNonFiscalBon", [](OutValues& o) { return BeginNonFiscalBon(&o.s1, &o.s2); }, false},
      {"PrintNonFiscalText", [](OutValues&) { return PrintNonFiscalText("A"); }, false},
      {"EndNonFiscalBon", [](OutValues& o) { return EndNonFiscalBon(&o.s1); }, false},
      {"BeginFiscalBon", [](OutValues& o) { return BeginFiscalBon(1, "1", 1, 0, &o.s1, &o.s2); },
       false},
      {"Sale", [](OutValues&) { return Sale("A", "B", 1, 1, 0); }, false},
      {"SaleAndDisplay", [](OutValues&) { return SaleAndDisplay("A", "B", 1, 1, 0); }, false},
      {"SalePlu", [](OutValues&) { return SalePlu(1, 1, 0, 0); }, false},
      {"SaleDept", [](OutValues&) { return SaleDept(1, 1, 0, 0); }, false},
      {"SubTotal", [](OutValues& o) { return SubTotal(1, 1, 0, &o.text); }, true},
      {"Total", [](OutValues& o) { return Total("", "", 0, &o.s1, &o.d1); }, false},
      {"PrintFiscalText", [](OutValues&) { return PrintFiscalText("A"); }, false},
      {"PrintClientInfo", [](OutValues&) { return PrintClientInfo("a", "b", "c", "d", "e", "f"); },
       false},
      {"EndFiscalBon", [](OutValues& o) { return EndFiscalBon(&o.s1, &o.s2); }, false},
      {"PrintCopyBon", [](OutValues&) { return PrintCopyBon(1); }, false},
      {"VoidAll", [](OutValues&) { return VoidAll(); }, false},
      // Set-up, paper and logo.
      {"SetHeaderFooter", [](OutValues&) { return SetHeaderFooter(0, "A"); }, false},
      {"GetHeader", [](OutValues& o) { return GetHeader(0, &o.text); }, true},
      {"SetPrintOptions", [](OutValues&) { return SetPrintOptions(0, 0, 0, 0); }, false},
      {"EnableAutoCutter", [](OutValues&) { return EnableAutoCutter(1); }, false},
      {"EnableLogo", [](OutValues&) { return EnableLogo(1); }, false},
      {"AdvancePaper", [](OutValues&) { return AdvancePaper(1, 0); }, false},
      {"CutPaper", [](OutValues& o) { return CutPaper(&o.s1); }, false},
      {"OpenDrawer", [](OutValues&) { return OpenDrawer(1); }, false},
      {"LoadLogo", [](OutValues&) { return LoadLogo(0, "00"); }, false},
      {"SetFonts", [](OutValues&) { return SetFonts(1, 1); }, false},
      {"SetText", [](OutValues&) { return SetText(40, "A"); }, false},
      {"GetText", [](OutValues& o) { return GetText(40, &o.text); }, true},
      {"SetGlobalOptions", [](OutValues&) { return SetGlobalOptions(0); }, false},
      {"WriteToFlash", [](OutValues&) { return WriteToFlash(); }, false},
      {"LCDInit", [](OutValues& o) { return LCDInit(0, o.displayFile.c_str()); }, false},
      // Information queries.
      {"GetCurrentTaxR", [](OutValues& o) { return GetCurrentTaxR(&o.text); }, true},
      {"GetTaxNumber", [](OutValues& o) { return GetTaxNumber(&o.text); }, true},
      {"GetBonInfo", [](OutValues& o) { return GetBonInfo(&o.text); }, true},
      {"GetCurrentTaxes", [](OutValues& o) { return GetCurrentTaxes(&o.text); }, true},
      {"GetCurrentSums", [](OutValues& o) { return GetCurrentSums(&o.text); }, true},
      {"GetLastClosure", [](OutValues& o) { return GetLastClosure(&o.text); }, true},
      {"GetDayInfo", [](OutValues& o) { return GetDayInfo(&o.text); }, true},
      {"GetDocNumber", [](OutValues& o) { return GetDocNumber(&o.text); }, true},
      {"GetConstants", [](OutValues& o) { return GetConstants(&o.text); }, true},
      {"GetVatAccount", [](OutValues& o) { return GetVatAccount(&o.text); }, true},
      {"GetPrnStatus", [](OutValues& o) { return GetPrnStatus(0, &o.text); }, true},
      {"GetFiscalClosureStatus", [](OutValues& o) { return GetFiscalClosureStatus(0, &o.text); },
       true},
      {"GetDiagnosticInfo", [](OutValues& o) { return GetDiagnosticInfo(0, &o.text); }, true},
      {"GetClerkInfo", [](OutValues& o) { return GetClerkInfo(1, &o.text); }, true},
      {"GetDeptInfo", [](OutValues& o) { return GetDeptInfo(1, &o.text); }, true},
      {"GetFMInfo", [](OutValues& o) { return GetFMInfo(0, 1, 1, &o.text); }, true},
      {"GetPluInfo", [](OutValues& o) { return GetPluInfo(0, 1, &o.text); }, true},
      {"GetTaxRates", [](OutValues& o) { return GetTaxRates(40000, 40001, &o.text); }, true},
      {"GetDateTime", [](OutValues& o) { return GetDateTime(&o.record); }, false},
      {"GetFreeClosures", [](OutValues& o) { return GetFreeClosures(&o.s1, &o.s2); }, false},
      {"GetCurrentTaxRates",
       [](OutValues& o) { return GetCurrentTaxRates(&o.d1, &o.d2, &o.d3, &o.d4); }, false},
      {"GetMulDecCurRF", [](OutValues& o) { return GetMulDecCurRF(&o.s1, &o.s2, &o.text, &o.s3); },
       true},
      {"SetDateTime",
       [](OutValues&) {
         // The argument is a temporary built from the braces, not o.record, so this call has no
         // way to change the record.
         return SetDateTime({40000.5, 0});
       },
       false},
      // Reports.
      {"DayReport", [](OutValues& o) { return DayReport(0, 0, &o.text); }, true},
      {"DayPluReport", [](OutValues& o) { return DayPluReport(0, 0, &o.text); }, true},
      {"PerReport", [](OutValues&) { return PerReport(0); }, false},
      {"PrintEKL", [](OutValues& o) { return PrintEKL(&o.l); }, false},
      {"EKLStore", [](OutValues&) { return EKLStore(0); }, false},
      {"ClerkReport", [](OutValues&) { return ClerkReport(); }, false},
      {"PluReport", [](OutValues& o) { return PluReport(0, &o.text); }, true},
      {"PrintFiscalMemoryByDate",
       [](OutValues&) {
         // The first value lies below the second, so the pair forms a range in rising order.
         return PrintFiscalMemoryByDate({40000, 0}, {40001, 0});
       },
       false},
      {"PrintReportByDate",
       [](OutValues&) {
         // Takes the same pair as PrintFiscalMemoryByDate above, again as temporaries.
         return PrintReportByDate({40000, 0}, {40001, 0});
       },
       false},
      {"PrintFiscalMemoryByNum", [](OutValues&) { return PrintFiscalMemoryByNum(1, 2); }, false},
      {"PrintReportByNum", [](OutValues&) { return PrintReportByNum(1, 2); }, false},
      {"PrintDiagnosticInfo", [](OutValues&) { return PrintDiagnosticInfo(); }, false},
      {"ServiceInputOutput", [](OutValues& o) { return ServiceInputOutput(1, &o.text); }, true},
      {"Fiscalise", [](OutValues& o) { return Fiscalise("S1", &o.s1); }, false},
      // Programming.
      {"SetTaxRates", [](OutValues& o) { return SetTaxRates(1, 2, 3, 4, &o.s1); }, false},
      {"SetTaxR", [](OutValues& o) { return SetTaxR("1", &o.s1); }, false},
      {"SetTaxNumber", [](OutValues& o) { return SetTaxNumber("1", "2", &o.s1); }, false},
      {"SetClerkPassword", [](OutValues&) { return SetClerkPassword(1, "1", "2"); }, false},
      {"SetClerkName", [](OutValues&) { return SetClerkName(1, "1", "N"); }, false},
      {"DeletePlu", [](OutValues& o) { return DeletePlu(0, 1, 0, &o.text); }, true},
      {"SetPluData", [](OutValues& o) { return SetPluData(1, "A", 1, "N", "", &o.text); }, true},
      {"SetPluDataEx",
       [](OutValues& o) { return SetPluDataEx(1, "A", 1, "N", "", 1, 1, 0, 0, 0, 0, &o.text); },
       true},
      {"SetDeptData", [](OutValues& o) { return SetDeptData(1, "A", "N", 1, 0, 0, 0, 0, &o.text); },
       true},
      {"SetVatAccount", [](OutValues&) { return SetVatAccount(1, "A"); }, false},
      {"SetCountrySerial", [](OutValues& o) { return SetCountrySerial(1, "A", "B", &o.text); },
       true},
      {"SetMulDecCurRF", [](OutValues& o) { return SetMulDecCurRF(1, 1, "", 1, &o.text); }, true},
      {"ProgramTestArea", [](OutValues& o) { return ProgramTestArea(0, &o.s1, &o.s2); }, false},
  };
  return exports;
}

}  // namespace tovrin::test
