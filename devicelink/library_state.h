#pragma once
// The library's process-wide state (one connection per process). Everything here
// outlives connections except `link` itself.
#include <memory>
#include <string>

#include "link_dlg.h"

namespace tovrin {

struct LibraryStateData {
  std::unique_ptr<CLinkDlg> link;  // the connection: null means not connected
  bool convertText = false;        // the conversion switch to the printer's code page
  // Report capture (its path and file) lives in ReportCapture, report_capture.h.
};

LibraryStateData& LibraryState();

}  // namespace tovrin
