#include "console/dialogs/pending_dialogs.h"

const std::vector<std::string_view>& PendingDialogClasses() {
  static const std::vector<std::string_view> pending = {
      "CCodeTableDlg",
      "CComSetupDlg",
      "CCurrencyDlg",
      "CDisplayInitDlg",
      "CFuelProgramDlg",
      "CFuelProgramModeDlg",
      "CGetConstantsDlg",
      "CLoadLogoDlg",
      "COptionsDlg",
      "CReadEJDlg",
      "CReadSystemDlg",
      "CSaleFuelDlg",
      "CTableDataDlg",
  };
  return pending;
}
