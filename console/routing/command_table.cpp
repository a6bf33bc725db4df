/*
 * Holds the console's menu as one constant table, in which each command's row ties its number to a
 * caption, a prompt, a handler, a dialog and a mode, and derives other forms from it. FindRoute()
 * goes from a number to its row, ViewRoutes() lists the rows that have a handler, and
 * ResourceMenu() copies captions and prompts into the menu bar's own types. ResourceAccelerators()
 * stands apart: it spells out command numbers again, and they must agree with the table. One
 * further row, kProgramTestArea, can be found by number and is listed for the view, but is not in
 * the menu.
 */
#include "console/routing/command_table.h"

namespace {

// clang-format off
const std::vector<DropDownRoutes> kMenu = {
    {"&File",
     {
      {57665, "E&xit", "Quit the application; prompts to save documents", nullptr, nullptr, kNoMode},
     }},
    {"&Init",
     {
      {32787, "SetDateTime", "SetDataTime - ID [61]", "OnInitSetDateTime", "CSetDateTimeDlg", kNoMode},
      {32768, "SetHeaderFooter", "SetHeaderFooter - ID [43]", "OnInitSetHeaderFooter", "CSetHeaderFooterDlg", kNoMode},
      {32831, "SetPrintOptions", "SetPrinterOptions - ID [43]", "OnInitSetPrintOptions", "CSetPrintOptionsDlg", kNoMode},
      {32788, "Fiscalise", "Fiscalise - ID [72]", "OnInitFiscalise", "CFiscaliseDlg", kNoMode},
      {32790, "SetTaxRates", "SetTaxRates - ID [96]", "OnInitSetTaxRates", "CSetTaxRatesDlg", kNoMode},
      {32791, "SetTaxNumber", "SetTaxNumber - ID [98]", "OnInitSetTaxNumber", "CSetTaxNumberDlg", kNoMode},
      {},
      {32792, "SetClerkPass", "SetClerkPass - ID [101]", "OnInitSetClerkPass", "CSetClerkPasswordDlg", kNoMode},
      {32793, "SetClerkName", "SetClerkName - ID [102]", "OnInitSetClerkName", "CSetClerkNameDlg", kNoMode},
      {32881, "SetWaiterData", "", "OnInitSetWaiterData", "CWaiterDataDlg", 0},
      {32876, "SetTableData", "", "OnInitSetTableData", "CTableDataDlg", 0},
      {},
      {32828, "SetCountrySerial", "SetCountrySerial - ID [91]", "OnInitSetCountrySerial", "CSetCountrySerialDlg", kNoMode},
      {32829, "SetSystemParam", "SystemParam - ID [150]", "OnInitSetSystemParam", "CSystemParamDlg", 0},
      {32830, "EnableAutoCutter", "EnableAutoCutter - ID [43]", "OnInitEnableAutoCutter", "CEnableAutoCutterDlg", kNoMode},
      {},
      {32832, "SetPluData", "SetPLUData - ID [107]", "OnInitSetPluData", "CSetPluDataDlg", kNoMode, "CPluDataDlg", 1},
      {32843, "DeletePlu", "DeletePLU - ID [107]", "OnInitDeletePlu", "CDeletePluDlg", kNoMode},
      {32864, "SetDeptData", "SetDeptData - ID [131]", "OnInitSetDeptData", "CSetDeptDataDlg", kNoMode, "CDeptDataDlg", 1},
      {},
      {32827, "EnableLogo", "EnableLogo - ID[43]", "OnInitEnableLogo", "CEnableLogoDlg", kNoMode},
      {32796, "LoadLogo", "LoadLogo - ID [115]", "OnInitLoadLogo", "CLoadLogoDlg", kNoMode},
      {},
      {32852, "SetFonts", "SetFonts - ID [145]", "OnInitSetFonts", "CSetFontsDlg", kNoMode},
      {32853, "ECTStore", "EKLStore - ID [144]", "OnInitECTStore", "CEKLStoreDlg", kNoMode},
      {32862, "SetVatAccount", "SetVatAccount - ID [147]", "OnInitSetVatAccount", "CSetVatAccountDlg", kNoMode},
      {32867, "SetText", "SetText - ID [149]", "OnInitSetText", "CSetTextDlg", kNoMode},
      {32884, "SetClientInfo", "", "OnInitSetClientInfo", "CClientInfoDlg", 0},
      {32888, "Currency", "", "OnInitCurrency", "CCurrencyDlg", 0},
      {32901, "Payment Rate", "", "OnInitPaymentRate", "CPaymentRateDlg", 1},
      {32902, "SetCategory", "", "OnInitSetCategory", "CCategoryDlg", 1},
     }},
    {"&Sales",
     {
      {32778, "BeginNonfiscalBon", "BeginNonfiscalBon - ID [38]", "OnSalesBeginNonfiscalBon", "CBeginNonFiscalBonDlg", kNoMode},
      {32780, "PrintNonfiscalText", "PrintNonfiscalText - ID [42]", "OnSalesPrintNonfiscalText", "CPrintNonFiscalTextDlg", kNoMode},
      {32779, "EndNonfiscalBon", "EndNonfiscalBon - ID [39]", "OnSalesEndNonfiscalBon", "CEndNonFiscalBonDlg", kNoMode},
      {},
      {32781, "BeginFiscalBon", "BeginFiscalBon - ID [48]", "OnSalesBeginFiscalBon", "CBeginFiscalBonDlg", kNoMode},
      {32771, "Sale", "Sale - ID [49]", "OnSalesSale", "CSaleDlg", kNoMode},
      {32772, "SaleAndDisplay", "SaleAndDisplay - ID [52]", "OnSalesSaleAndDisplay", "CSaleAndDisplayDlg", kNoMode},
      {32777, "SalePLU", "SalePLU - ID [58]", "OnSalesSalePLU", "CSalePluDlg", 0},
      {32866, "SaleDept", "SaleDept - ID [138]", "OnSalesSaleDept", "CSaleDeptDlg", kNoMode},
      {32797, "Subtotal", "Subtotal - ID [51]", "OnSalesSubtotal", "CSubTotalDlg", kNoMode},
      {32773, "Total", "Total - ID [53]", "OnSalesTotal", "CTotalDlg", kNoMode},
      {32774, "PrintFiscalText", "PrintFiscalText - ID [54]", "OnSalesPrintFiscalText", "CPrintFiscalTextDlg", kNoMode},
      {32848, "VoidAll", "VoidAll - ID [130]", "OnSalesVoidAll", "CVoidAllDlg", kNoMode},
      {32775, "EndFiscalBon", "EndFiscalBon - ID [56]", "OnSalesEndFiscalBon", "CEndFiscalBonDlg", kNoMode},
      {},
      {32776, "PrintClientInfo", "PrintClientInfo - ID [57]", "OnSalesPrintClientInfo", "CClientInfoDlg", 2},
      {32798, "PrintCopyBon", "PrintCopyBon - ID [109]", "OnSalesPrintCopyBon", "CPrintCopyBonDlg", kNoMode},
      {32889, "SaleCurrency", "", "OnSalesSaleCurrency", "CSalePluDlg", 1},
     }},
    {"&Reports",
     {
      {32835, "PluReport", "PLUReport - ID [111]", "OnReportsPluReport", "CPluReportDlg", kNoMode},
      {32834, "ClerkReport", "ClerkReport - ID [105]", "OnReportsClerkReport", "CClerkReportDlg", kNoMode},
      {32799, "GetTaxRates", "GetTaxRates - ID [50]", "OnReportsGetTaxRates", "CGetTaxRatesDlg", kNoMode},
      {},
      {32836, "FMReportByNum", "FMReportByNum - ID [73, 95]", "OnReportsFMReportByNum", "CFMReportByNumDlg", kNoMode},
      {32837, "FMReportByDate", "FMReportByDate - ID [79, 94]", "OnReportsFMReportByDate", "CFMReportByDateDlg", kNoMode},
     }},
    {"I&nformation",
     {
      {32806, "GetDateTime", "GetDateTime -ID [62]", "OnInfoGetDateTime", "CGetDateTimeDlg", kNoMode},
      {32782, "GetPrnStatus", "GetPrnStatus - ID [74]", "OnInfoGetPrnStatus", "CGetPrnStatusDlg", kNoMode},
      {32883, "GetSystemParam", "SystemParam - ID [83]", "OnInfoGetSystemParam", "CSystemParamDlg", 1},
      {32807, "GetCurrentSums", "GetCurrentSums - ID [67]", "OnInfoGetCurrentSums", "CGetCurrentSumsDlg", kNoMode},
      {32808, "GetCurrentTaxes", "GetCurrentTaxes ID [65]", "OnInfoGetCurrentTaxes", "CGetCurrentTaxesDlg", kNoMode},
      {32809, "GetLastClosure", "GetLastClosure - ID [64]", "OnInfoGetLastClosure", "CGetLastClosureDlg", kNoMode},
      {32810, "GetFreeClosures", "GetFreeClosures - ID [68]", "OnInfoGetFreeClosures", "CGetFreeClosuresDlg", kNoMode},
      {32811, "GetFiscalClosureStatus", "GetFiscalClosureStatus - ID [76]", "OnInfoGetFiscalClosureStatus", "CGetFiscalClosureStatusDlg", kNoMode},
      {32812, "GetDiagInfo", "GetDiagInfo - ID [90]", "OnInfoGetDiagInfo", "CGetDiagInfoDlg", kNoMode},
      {32813, "GetCurrentTaxRates", "GetCurrentTaxRates - ID [97]", "OnInfoGetCurrentTaxRates", "CGetCurrentTaxRatesDlg", kNoMode},
      {32814, "GetTaxNumber", "GetTaxNumber - ID [99]", "OnInfoGetTaxNumber", "CGetTaxNumberDlg", kNoMode},
      {32816, "GetPluInfo", "GetPLUInfo - ID [107]", "OnInfoGetPluInfo", "CGetPluInfoDlg", kNoMode, "CPluDataDlg", 0},
      {32865, "GetDeptInfo", "GetDeptInfo - ID [131]", "OnInfoGetDeptInfo", "CGetDeptInfoDlg", kNoMode, "CDeptDataDlg", 0},
      {32819, "GetBonInfo", "GetBonInfo - ID [103]", "OnInfoGetBonInfo", "CGetBonInfoDlg", kNoMode},
      {32820, "GetDayInfo", "GetDayInfo - ID [110]", "OnInfoGetDayInfo", "CGetDayInfoDlg", kNoMode},
      {32821, "GetHeader", "GetHeaderFooter - ID [43]", "OnInfoGetHeader", "CGetHeaderDlg", kNoMode},
      {32823, "GetDocNumber", "GetDocNumber - ID [113]", "OnInfoGetDocNumber", "CGetDocNumberDlg", kNoMode},
      {32824, "GetFMInfo", "GetFMInfo - ID [114]", "OnInfoGetFMInfo", "CGetFMInfoDlg", kNoMode},
      {32899, "GetFMInfo by Date", "", "OnInfoGetFMInfoByDate", "CGetFMInfoByDateDlg", kNoMode},
      {32849, "GetConstants", "GetConstants - ID [128]", "OnInfoGetConstants", "CGetConstantsDlg", kNoMode},
      {32863, "GetVatAccount", "GetVatAccount - ID [147]", "OnInfoGetVatAccount", "CGetVatAccountDlg", kNoMode},
      {32868, "GetText", "GetText - ID [149]", "OnInfoGetText", "CGetTextDlg", kNoMode},
      {32885, "GetClientInfo", "", "OnInfoGetClientInfo", "CClientInfoDlg", 1},
      {},
      {32822, "GetClerkInfo", "GetClerkInfo - ID [112]", "OnInfoGetClerkInfo", "CGetClerkInfoDlg", kNoMode},
      {32877, "GetWaiterData", "", "OnInfoGetWaiterData", "CWaiterDataDlg", 1},
      {32878, "GetTableData", "", "OnInfoGetTableData", "CTableDataDlg", 1},
      {32887, "CurrencyInfo", "", "OnInfoCurrencyInfo", "CCurrencyDlg", 1},
      {32900, "Payment Rate", "", "OnInfoPaymentRate", "CPaymentRateDlg", 0},
      {32903, "GetCategoryInfo", "", "OnInfoGetCategoryInfo", "CCategoryDlg", 0},
     }},
    {"&Day Report",
     {
      {32840, "DayReport", "DayReport - ID [69, 108]", "OnDayReport", "CDayReportDlg", kNoMode},
      {32851, "PeriodicalReport", "PerReport - ID [69]", "OnDayReportPeriodicalReport", "CPerReportDlg", kNoMode},
      {32861, "PrintECT", "PrintEKL - ID [69]", "OnDayReportPrintECT", "CPrintEKLDlg", kNoMode},
     }},
    {"&Printer",
     {
      {32783, "PaperFeed", "PaperFeed - ID [44]", "OnPrinterPaperFeed", "CAdvancePaperDlg", kNoMode},
      {32784, "PaperCut", "PaperCut - ID [45]", "OnPrinterPaperCut", "CCutPaperDlg", kNoMode},
      {32882, "PrnInit", "", "OnPrinterPrnInit", "CCodeTableDlg", 0},
     }},
    {"&Display",
     {
      {32785, "DisplayClear", "DisplayClear - ID [33]", "OnDisplayClear", "CDisplayClearDlg", kNoMode},
      {32786, "DisplayText", "DisplayText - ID [35, 47]", "OnDisplayText", "CDisplayTextDlg", kNoMode},
      {32800, "DisplayDateTime", "DisplayDateTime - ID [63]", "OnDisplayDateTime", "CDisplayDateTimeDlg", kNoMode},
      {32801, "DisplayFreeText", "DisplayFreeText - ID [100]", "OnDisplayFreeText", "CDisplayFreeTextDlg", kNoMode},
      {},
      {32890, "ConvertTable", "", "OnDisplayConvertTable", "CCodeTableDlg", 2},
     }},
    {"&Other",
     {
      {32802, "PrintDiagInfo", "PrintDiagInfo - ID [71]", "OnOtherPrintDiagInfo", "CPrintDiagnosticInfoDlg", kNoMode},
      {32804, "ServiceInputOutput", "ServiceInputOutput - ID [70]", "OnOtherServiceInputOutput", "CServiceInputOutputDlg", kNoMode},
      {32805, "OpenDrawer", "OpenDrawer - ID [106]", "OnOtherOpenDrawer", "COpenDrawerDlg", kNoMode},
      {32842, "TestCommand", "TestCommand", "OnOtherTestCommand", "CTestCommandDlg", kNoMode},
      {32872, "ReadSystem", "", "OnOtherReadSystem", "CReadSystemDlg", kNoMode},
      {32873, "Options", "", "OnOtherOptions", "COptionsDlg", kNoMode},
      {32886, "CodePage", "", "OnOtherCodePage", "CCodeTableDlg", 1},
      {32897, "Read EJ", "", "OnOtherReadEJ", "CReadEJDlg", kNoMode},
     }},
    {"S&ystem",
     {
      {32846, "Connect", "", "OnSystemConnect", nullptr, kNoMode},
      {32847, "Disconnect", "", "OnSystemDisconnect", nullptr, kNoMode},
      {32845, "Port Setup", "", "OnSystemPortSetup", "CComSetupDlg", kNoMode},
     }},
    {"&Help",
     {
      {57664, "&About Tovrinbench...", "Display program information, version number and copyright", nullptr, "CConsoleAboutDialog", kNoMode},
     }},
    {"Service",
     {
      {32854, "Display Init", "LCDInit - ID [132], LCDTable - ID [133], WriteToFlash - ID [134]", "OnServiceDisplayInit", "CDisplayInitDlg", kNoMode},
      {},
      {32857, "ServiceSales", "", "OnServiceSales", "CServiceSalesDlg", kNoMode},
      {32860, "GlobalOptions", "SetGlobalOptions - ID [146]", "OnServiceGlobalOptions", "CSetGlobalOptionsDlg", kNoMode},
      {},
      {32891, "AutoDoc", "", "OnServiceAutoDoc", "CAutoDocumentsDlg", kNoMode},
      {32898, "Fiscalization", "", "OnServiceFiscalization", "CFiscalizationDlg", kNoMode},
     }},
    {"Fuel",
     {
      {32892, "Start/Abort/End Program", "", "OnFuelStartAbortEndProgram", "CFuelProgramModeDlg", kNoMode},
      {32893, "Fuel Program", "", "OnFuelProgram", "CFuelProgramDlg", kNoMode},
      {32896, "Sale Fuel", "", "OnFuelSaleFuel", "CSaleFuelDlg", kNoMode},
     }},
};
// clang-format on

// Sent by no menu item and no key; the view still handles it.
const CommandRoute kProgramTestArea{32803, "", "ProgramTestArea - ID [89]", "OnProgramTestArea",
                                    "CProgramTestAreaDlg"};

}  // namespace

// Hands out the table itself and not a copy, so pointers and references into it stay good until
// the program's globals are destroyed. The table is filled while globals are initialised;
// initialisers of globals in other source files have no fixed order against it and must not count
// on finding it filled. kProgramTestArea is not part of it.
const std::vector<DropDownRoutes>& MenuRoutes() { return kMenu; }

// Gives the row of a command, or null when no row with that number has a handler, so a caller must
// be ready for null. The number is the key because other columns repeat: "Payment Rate" is the
// caption of both 32900 and 32901, and CClientInfoDlg stands in rows 32884, 32885 and 32776 with
// the modes 0, 1 and 2. The result points to constant data that the caller neither owns nor frees.
const CommandRoute* FindRoute(int command) {
  // Tested apart because the walk below covers only kMenu and would end in null for 32803.
  if (command == kProgramTestArea.command) return &kProgramTestArea;
  // Goes through the rows in table order and stops at the first match, so of two rows with the
  // same number and a handler the earlier one would win. Both loops bind by reference: the address
  // returned has to be that of the row in the table, while a loop variable held by value would be
  // gone on return.
  for (const DropDownRoutes& dropDown : kMenu)
    for (const CommandRoute& route : dropDown.items)
      if (route.command == command && route.handler) return &route;
  // Reached for an unknown number, and also for Exit (57665) and About (57664): their numbers
  // match a row, but the handler there is null, so the search runs on to the end.
  return nullptr;
}

// Lists the rows that have a handler, in menu order, with kProgramTestArea last. The first entry
// is 32787 (SetDateTime), because Exit, the only row of the drop-down before it, has no handler.
// Each call builds a new vector, but its pointers lead into the same constant rows that
// FindRoute() searches, so they stay good after the vector is gone.
std::vector<const CommandRoute*> ViewRoutes() {
  std::vector<const CommandRoute*> routes;
  // The handler decides, not the dialog: Connect (32846) and Disconnect (32847) name no dialog and
  // are listed, while About names CConsoleAboutDialog and is left out. The loops must bind by
  // reference here too, or the stored pointers would refer to loop variables that no longer exist.
  for (const DropDownRoutes& dropDown : kMenu)
    for (const CommandRoute& route : dropDown.items)
      if (route.handler) routes.push_back(&route);
  // Has to be added separately, as the row is outside kMenu; without this line FindRoute() would
  // still find the command, but a user of this list would miss it.
  routes.push_back(&kProgramTestArea);
  return routes;
}

// Translates the table into the menu bar's description, taking only number, caption and prompt
// from a row; whoever needs the handler, dialog or mode of a chosen item must go back to the table
// by its number. Exit and About are included, although FindRoute() answers null for them. Each
// call builds a new description with its own texts, so changing it does not touch the table.
tovrin::ui::MenuBarSpec ResourceMenu() {
  tovrin::ui::MenuBarSpec menu;
  // Drop-downs keep their table order: position 0 is File, 2 is Sales and 12 is Fuel. Moving a
  // block in the table therefore shifts the positions of its neighbours as well.
  for (const DropDownRoutes& dropDown : kMenu) {
    // The "&" in a caption goes over unchanged; in Qt menu texts it marks the access key, which
    // for "I&nformation" is N. The item list starts empty and is filled by the loop below.
    tovrin::ui::DropDownSpec spec{QString::fromUtf8(dropDown.caption), {}};
    // Blank rows are copied like the others and not skipped, so an item's index equals that of its
    // row: in Sales, index 3 is the blank row between EndNonfiscalBon and BeginFiscalBon. A row
    // with an empty prompt, such as SetWaiterData, passes on an empty text.
    for (const CommandRoute& route : dropDown.items)
      spec.items.push_back(
          {route.command, QString::fromUtf8(route.caption), QString::fromUtf8(route.prompt)});
    // Moving hands over the filled item list without copying it; `spec` is not read again, since
    // each pass of the loop declares a new one.
    menu.push_back(std::move(spec));
  }
  return menu;
}

// Ties keys to command numbers. F2 to F10, with Shift+F5 between F5 and F6, follow the second
// group of the Sales drop-down row by row, from BeginFiscalBon (32781) to EndFiscalBon (32775);
// F11 is SaleCurrency and Ctrl+D is DayReport. Nothing here compares the numbers with kMenu, so a
// command renumbered there must be changed here too, or its key would stand for a number
// FindRoute() no longer finds. The captions in the table name no keys, so moving a command to
// another key needs a change only here.
tovrin::ui::AcceleratorTable ResourceAccelerators() {
  // clang-format off
  return {
      {QKeySequence(Qt::Key_F2), 32781},  {QKeySequence(Qt::Key_F3), 32771},
      {QKeySequence(Qt::Key_F4), 32772},  {QKeySequence(Qt::Key_F5), 32777},
      {QKeySequence(Qt::SHIFT | Qt::Key_F5), 32866}, {QKeySequence(Qt::Key_F6), 32797},
      {QKeySequence(Qt::Key_F7), 32773},  {QKeySequence(Qt::Key_F8), 32774},
      {QKeySequence(Qt::Key_F9), 32848},  {QKeySequence(Qt::Key_F10), 32775},
      {QKeySequence(Qt::Key_F11), 32889}, {QKeySequence(Qt::CTRL | Qt::Key_D), 32840},
  };
  // clang-format on
}
