#include "console/dialogs/pending_dialogs.h"

const std::vector<std::string_view>& PendingDialogClasses() {
  static const std::vector<std::string_view> pending = {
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
      "CTableDataDlg",
      "CTestCommandDlg",
  };
  return pending;
}
