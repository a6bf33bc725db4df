// The registration point of the command dialogs: each dialog adds one line here with the
// class name the routing table gives for its command. The menu handler then builds it
// with the view's client and the command's mode and runs it modally.
#include "console/dialogs/families/article_info_dialogs.h"
#include "console/dialogs/families/auto_documents_dialog.h"
#include "console/dialogs/families/client_info_dialog.h"
#include "console/dialogs/families/clock_table_dialogs.h"
#include "console/dialogs/families/currency_dialog.h"
#include "console/dialogs/families/fiscal_memory_dialogs.h"
#include "console/dialogs/families/fiscalisation_dialogs.h"
#include "console/dialogs/families/fuel_dialogs.h"
#include "console/dialogs/families/device_info_dialogs.h"
#include "console/dialogs/families/article_dialogs.h"
#include "console/dialogs/families/department_dialogs.h"
#include "console/dialogs/families/header_text_dialogs.h"
#include "console/dialogs/families/identity_dialogs.h"
#include "console/dialogs/families/display_dialogs.h"
#include "console/dialogs/families/printer_control_dialogs.h"
#include "console/dialogs/families/read_system_dialog.h"
#include "console/dialogs/families/report_dialogs.h"
#include "console/dialogs/families/display_table_dialogs.h"
#include "console/dialogs/families/journal_export_dialog.h"
#include "console/dialogs/families/logo_dialogs.h"
#include "console/dialogs/families/receipt_dialogs.h"
#include "console/dialogs/families/restaurant_dialogs.h"
#include "console/dialogs/families/sale_dialogs.h"
#include "console/dialogs/families/service_dialogs.h"
#include "console/dialogs/families/test_command_dialogs.h"
#include "console/dialogs/families/total_dialog.h"
#include "console/dialogs/families/sums_dialogs.h"
#include "console/routing/dialog_registry.h"

namespace {
// Registers a dialog built from the context alone, or with the extra constructor
// arguments that tell a shared class which of its dialogs it is.
template <typename Dialog, typename... Extra>
void Add(DialogRegistry& registry, const char* dialogClass, Extra... extra) {
  // The lambda captures by copy because it runs after Add has returned, when the menu handler
  // wants the dialog; a reference to the extra arguments would dangle by then. The key is needed
  // only for the Register call, so it is not captured.
  registry.Register(dialogClass, [=](const DialogContext& context) {
    // Each call makes a new dialog, so no state passes from one opening to the next through the
    // factory. The pack expands after the context: "CTotalDlg" has an empty pack and builds
    // CTotalDlg(context), while "CGetTextDlg" builds CGetHeaderDlg(context,
    // CGetHeaderDlg::Reads::NumberedText). A class added without extra arguments therefore needs a
    // constructor that accepts the context alone.
    return std::make_unique<Dialog>(context, extra...);
  });
}
}  // namespace

// Fills the registry with factories; none of the Add lines constructs a dialog, that waits until
// its factory is called. In each line the string is the lookup key and the template argument is
// the class that gets built. The compiler cannot tell whether the two belong together, so a
// misspelt key or a neighbouring class still compiles: copy the key from the routing table
// exactly.
void RegisterCommandDialogs(DialogRegistry& registry) {
  // Receipts
  Add<CBeginFiscalBonDlg>(registry, "CBeginFiscalBonDlg");
  Add<CBeginNonFiscalBonDlg>(registry, "CBeginNonFiscalBonDlg");
  // One class serves two keys here, and the enum argument tells it which of the two texts it
  // stands for. The key is the routing table's name and differs from the C++ class, so look for
  // the code under CPrintTextDlg.
  Add<CPrintTextDlg>(registry, "CPrintNonFiscalTextDlg", CPrintTextDlg::Receipt::NonFiscal);
  Add<CEndNonFiscalBonDlg>(registry, "CEndNonFiscalBonDlg");
  // Same class as the non-fiscal text above with the other enum value. Exchanging the two values
  // would compile and give each command the other receipt's variant, so keep key and argument
  // together when editing.
  Add<CPrintTextDlg>(registry, "CPrintFiscalTextDlg", CPrintTextDlg::Receipt::Fiscal);
  // The family function receives the registry itself, so what it registers does not show in this
  // list. Check the family's own source as well before adding a key here; the same goes for the
  // other Register...Rows calls below.
  RegisterReceiptRows(registry);
  Add<CEndFiscalBonDlg>(registry, "CEndFiscalBonDlg");
  Add<CClientInfoDlg>(registry, "CClientInfoDlg");
  // Sales
  Add<CSaleDlg>(registry, "CSaleDlg");
  Add<CSaleAndDisplayDlg>(registry, "CSaleAndDisplayDlg");
  Add<CSalePluDlg>(registry, "CSalePluDlg");
  RegisterSaleRows(registry);
  Add<CSubTotalDlg>(registry, "CSubTotalDlg");
  Add<CTotalDlg>(registry, "CTotalDlg");
  // Sums and taxes
  Add<CGetCurrentTaxesDlg>(registry, "CGetCurrentTaxesDlg");
  Add<CGetCurrentSumsDlg>(registry, "CGetCurrentSumsDlg");
  Add<CGetCurrentTaxRatesDlg>(registry, "CGetCurrentTaxRatesDlg");
  Add<CGetTaxRatesDlg>(registry, "CGetTaxRatesDlg");
  Add<CGetLastClosureDlg>(registry, "CGetLastClosureDlg");
  Add<CGetDayInfoDlg>(registry, "CGetDayInfoDlg");
  Add<CGetBonInfoDlg>(registry, "CGetBonInfoDlg");
  // Fiscal memory and closure
  Add<CGetFMInfoDlg>(registry, "CGetFMInfoDlg");
  Add<CGetFMInfoByDateDlg>(registry, "CGetFMInfoByDateDlg");
  Add<CGetFreeClosuresDlg>(registry, "CGetFreeClosuresDlg");
  Add<CGetFiscalClosureStatusDlg>(registry, "CGetFiscalClosureStatusDlg");
  // Device information
  Add<CGetDateTimeDlg>(registry, "CGetDateTimeDlg");
  Add<CGetDiagInfoDlg>(registry, "CGetDiagInfoDlg");
  Add<CGetDocNumberDlg>(registry, "CGetDocNumberDlg");
  Add<CGetPrnStatusDlg>(registry, "CGetPrnStatusDlg");
  Add<CGetTaxNumberDlg>(registry, "CGetTaxNumberDlg");
  Add<CGetVatAccountDlg>(registry, "CGetVatAccountDlg");
  Add<CGetClerkInfoDlg>(registry, "CGetClerkInfoDlg");
  // Articles and departments
  Add<CGetPluInfoDlg>(registry, "CGetPluInfoDlg");
  Add<CGetDeptInfoDlg>(registry, "CGetDeptInfoDlg");
  Add<CSetPluDataDlg>(registry, "CSetPluDataDlg");
  // This and CSetPluDataDlg are two classes with a key each, not one class told apart by an
  // argument, and the two department dialogs below are paired the same way. All four are built
  // from the context alone, so a mix-up between them gives no compile error.
  Add<CPluDataDlg>(registry, "CPluDataDlg");
  Add<CDeletePluDlg>(registry, "CDeletePluDlg");
  Add<CSetDeptDataDlg>(registry, "CSetDeptDataDlg");
  Add<CDeptDataDlg>(registry, "CDeptDataDlg");
  // Tax rates, identity and operators
  Add<CSetTaxRatesDlg>(registry, "CSetTaxRatesDlg");
  Add<CSetTaxNumberDlg>(registry, "CSetTaxNumberDlg");
  Add<CSetVatAccountDlg>(registry, "CSetVatAccountDlg");
  RegisterClerkRows(registry);
  Add<CSetCountrySerialDlg>(registry, "CSetCountrySerialDlg");
  // Header, texts and print options
  Add<CSetHeaderFooterDlg>(registry, "CSetHeaderFooterDlg");
  Add<CGetHeaderDlg>(registry, "CGetHeaderDlg", CGetHeaderDlg::Reads::HeaderLine);
  Add<CSetTextDlg>(registry, "CSetTextDlg");
  // Reuses CGetHeaderDlg, told to read a numbered text instead of a header line. A change to that
  // class therefore affects both keys.
  Add<CGetHeaderDlg>(registry, "CGetTextDlg", CGetHeaderDlg::Reads::NumberedText);
  RegisterPrintOptionRows(registry);
  Add<CSetGlobalOptionsDlg>(registry, "CSetGlobalOptionsDlg");
  // Clock, system parameters, payment rates and categories
  Add<CSetDateTimeDlg>(registry, "CSetDateTimeDlg");
  Add<CSystemParamDlg>(registry, "CSystemParamDlg");
  Add<CPaymentRateDlg>(registry, "CPaymentRateDlg");
  Add<CCategoryDlg>(registry, "CCategoryDlg");
  // Restaurant
  Add<CWaiterDataDlg>(registry, "CWaiterDataDlg");
  Add<CTableDataDlg>(registry, "CTableDataDlg");
  // Reports
  Add<CDayReportDlg>(registry, "CDayReportDlg");
  Add<CPerReportDlg>(registry, "CPerReportDlg");
  Add<CPrintEKLDlg>(registry, "CPrintEKLDlg");
  RegisterReportRows(registry);
  Add<CPluReportDlg>(registry, "CPluReportDlg");
  Add<CFMReportByDateDlg>(registry, "CFMReportByDateDlg");
  // Customer display
  RegisterDisplayRows(registry);
  // Printer mechanics and switches
  RegisterPrinterControlRows(registry);
  Add<CCutPaperDlg>(registry, "CCutPaperDlg");
  Add<CAdvancePaperDlg>(registry, "CAdvancePaperDlg");
  // Service
  Add<CServiceInputOutputDlg>(registry, "CServiceInputOutputDlg");
  Add<CServiceSalesDlg>(registry, "CServiceSalesDlg");
  Add<CAutoDocumentsDlg>(registry, "CAutoDocumentsDlg");
  // Fiscalisation
  Add<CFiscaliseDlg>(registry, "CFiscaliseDlg");
  // Differs from the line above by spelling only at first sight: CFiscaliseDlg and
  // CFiscalizationDlg are separate classes under separate keys, and both must stay registered for
  // their commands to find a dialog.
  Add<CFiscalizationDlg>(registry, "CFiscalizationDlg");
  // Fuels and currencies
  Add<CFuelProgramModeDlg>(registry, "CFuelProgramModeDlg");
  Add<CFuelProgramDlg>(registry, "CFuelProgramDlg");
  Add<CSaleFuelDlg>(registry, "CSaleFuelDlg");
  Add<CCurrencyDlg>(registry, "CCurrencyDlg");
  // Raw commands by hand
  Add<CTestCommandDlg>(registry, "CTestCommandDlg");
  Add<CProgramTestAreaDlg>(registry, "CProgramTestAreaDlg");
  // Files: constants and logo, journal export
  Add<CGetConstantsDlg>(registry, "CGetConstantsDlg");
  Add<CLoadLogoDlg>(registry, "CLoadLogoDlg");
  Add<CReadEJDlg>(registry, "CReadEJDlg");
  Add<CReadSystemDlg>(registry, "CReadSystemDlg");
  Add<CDisplayInitDlg>(registry, "CDisplayInitDlg");
  Add<CCodeTableDlg>(registry, "CCodeTableDlg");
}
