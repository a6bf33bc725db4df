// The library's dynamic symbol table holds exactly its 94 C exports and nothing else.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <set>
#include <sstream>
#include <string>

namespace {

// clang-format off
const std::set<std::string> kExports = {
    "AdvancePaper", "BeginFiscalBon", "BeginNonFiscalBon", "ClerkReport", "Connect",
    "ConvertText", "CutPaper", "DayPluReport", "DayReport", "DeletePlu", "Disconnect",
    "DisplayClear", "DisplayDateTime", "DisplayFreeData", "DisplayText", "DisplayTextLL",
    "DisplayTextUL", "EKLStore", "EnableAutoCutter", "EnableLogo", "EndFiscalBon",
    "EndNonFiscalBon", "Fiscalise", "GetBonInfo", "GetClerkInfo", "GetConstants",
    "GetCurrentSums", "GetCurrentTaxR", "GetCurrentTaxRates", "GetCurrentTaxes", "GetDateTime",
    "GetDayInfo", "GetDeptInfo", "GetDiagnosticInfo", "GetDocNumber", "GetErrorString",
    "GetFMInfo", "GetFiscalClosureStatus", "GetFreeClosures", "GetHeader", "GetLastClosure",
    "GetMulDecCurRF", "GetPluInfo", "GetPrnStatus", "GetStatus", "GetTaxNumber", "GetTaxRates",
    "GetText", "GetVatAccount", "LCDInit", "LoadLogo", "OpenDrawer", "PerReport", "PluReport",
    "PrintClientInfo", "PrintCopyBon", "PrintDiagnosticInfo", "PrintEKL", "PrintFiscalMemoryByDate",
    "PrintFiscalMemoryByNum", "PrintFiscalText", "PrintNonFiscalText", "PrintReportByDate",
    "PrintReportByNum", "ProgramTestArea", "Sale", "SaleAndDisplay", "SaleDept", "SalePlu",
    "ServiceInputOutput", "SetClerkName", "SetClerkPassword", "SetCountrySerial", "SetDateTime",
    "SetDeptData", "SetFonts", "SetGlobalOptions", "SetHeaderFooter", "SetHwnd4Message",
    "SetMulDecCurRF", "SetPluData", "SetPluDataEx", "SetPrintOptions", "SetReportFileName",
    "SetTaxNumber", "SetTaxR", "SetTaxRates", "SetText", "SetVatAccount", "SubTotal",
    "TestPrinter", "Total",
    "VoidAll", "WriteToFlash",
};
// clang-format on

TEST(LibraryExports, ListHasTheNinetyFourNames) { EXPECT_EQ(kExports.size(), 94u); }

TEST(LibraryExports, EveryNameResolvesByDynamicLookUp) {
  // RTLD_NOW binds the library's undefined functions at load, so a missing dependency shows up
  // here and not at a later call. The smart pointer closes the library on every way out, and skips
  // dlclose if loading failed.
  const std::unique_ptr<void, int (*)(void*)> library(dlopen(TOVRINLINK_PATH, RTLD_NOW), &dlclose);
  ASSERT_NE(library, nullptr) << dlerror();
  for (const std::string& name : kExports) {
    EXPECT_NE(dlsym(library.get(), name.c_str()), nullptr) << name;
  }
}

// Compares in both directions, so a leaked internal symbol and a lost export are reported
// separately.
TEST(LibraryExports, NothingElseIsExported) {
  // Undefined symbols are left out, since they are what the library imports, not what it offers.
  const std::string command = std::string("nm -D --defined-only ") + TOVRINLINK_PATH;
  const std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), &pclose);
  ASSERT_NE(pipe, nullptr);
  std::set<std::string> exported;
  char line[4096];
  while (std::fgets(line, sizeof line, pipe.get()) != nullptr) {
    std::istringstream fields(line);
    std::string address, type, name;
    // A defined symbol is printed as address, type and name; lines with fewer fields are passed
    // over.
    if (!(fields >> address >> type >> name)) continue;
    // Version definitions are not symbols of the interface.
    if (type == "A") continue;
    // Cuts a version suffix, so "Connect@@V1" would count as "Connect". Without an '@', find
    // returns npos and substr keeps the whole name.
    exported.insert(name.substr(0, name.find('@')));
  }
  // popen succeeds as soon as the shell starts, even if nm cannot run. An empty result is
  // therefore stopped here, before it could be reported as 94 missing exports.
  ASSERT_FALSE(exported.empty());
  std::set<std::string> extra, missing;
  // set_difference needs both ranges sorted by the same order, which std::set guarantees.
  std::set_difference(exported.begin(), exported.end(), kExports.begin(), kExports.end(),
                      std::inserter(extra, extra.end()));
  std::set_difference(kExports.begin(), kExports.end(), exported.begin(), exported.end(),
                      std::inserter(missing, missing.end()));
  std::string extraNames;
  for (const std::string& n : extra) extraNames += n + " ";
  // The list is cut to 2000 characters so that a library built with open visibility does not flood
  // the log; the count before it stays complete.
  EXPECT_TRUE(extra.empty()) << extra.size() << " extra: " << extraNames.substr(0, 2000);
  EXPECT_TRUE(missing.empty()) << missing.size() << " missing";
}

}  // namespace
