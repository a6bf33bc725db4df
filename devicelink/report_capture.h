#pragma once
// Report capture: report lines that the printer sends during any exchange go to a file
// (one process-wide ReportCapture holds its path and the file). The default path is
// $XDG_DATA_HOME/tovrin/Proba.txt (~/.local/share when unset); its folder is created when
// the first line arrives.
#include <string>

#include "common/rx_frame.h"

namespace tovrin {

class ReportCapture {
 public:
  ReportCapture();
  ~ReportCapture();
  ReportCapture(const ReportCapture&) = delete;
  ReportCapture& operator=(const ReportCapture&) = delete;

  // Writes one queued report line (0x1A text 0D 0A). True when the printer is to be
  // acknowledged; false when the file could not be created or written (line dropped).
  bool CaptureLine(const RxFrame& line);
  // A new path; an open file is closed, the next line creates the new one.
  void SetPath(std::string_view ansiPath);  // Windows-1251, as the caller gives it
  void Close();

  const std::string& path() const { return path_; }
  bool isOpen() const { return fd_ >= 0; }

 private:
  bool OpenFile();

  std::string path_;
  bool pathIsDefault_ = true;
  int fd_ = -1;  // the capture file; -1 while it is closed
};

ReportCapture& Reports();
std::string DefaultReportPath();

}  // namespace tovrin
