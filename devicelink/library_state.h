#pragma once
// The library's process-wide state (one connection per process). Everything here
// outlives connections except `link` itself.
#include <memory>
#include <string>

#include "link_dlg.h"

namespace tovrin {

struct LibraryStateData {
  std::unique_ptr<CLinkDlg> link;  // g_link: null means not connected
  bool convertText = false;        // g_convertText
  // Report capture (g_reportPath, g_reportFile, g_reportOpen) lives in report_capture.h.
};

LibraryStateData& LibraryState();

}  // namespace tovrin
