#include "console/dialogs/pending_dialogs.h"

const std::vector<std::string_view>& PendingDialogClasses() {
  static const std::vector<std::string_view> pending = {
      "CAutoDocumentsDlg",
      "CCodeTableDlg",
      "CComSetupDlg",
      "CCurrencyDlg",
      "CDisplayInitDlg",
      "CFiscaliseDlg",
      "CFiscalizationDlg",
      "CFuelProgramDlg",
      "CFuelProgramModeDlg",
      "CGetConstantsDlg",
      "CLoadLogoDlg",
      "COptionsDlg",
      "CProgramTestAreaDlg",
      "CReadEJDlg",
      "CReadSystemDlg",
      "CSaleFuelDlg",
      "CServiceInputOutputDlg",
      "CServiceSalesDlg",
      "CTableDataDlg",
      "CTestCommandDlg",
  };
  return pending;
}
