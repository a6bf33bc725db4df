#include "report_capture.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "common/cp1251.h"
#include "common/regular_file.h"
#include "common/user_dirs.h"

namespace tovrin {

ReportCapture::ReportCapture() : path_(DefaultReportPath()) {}

ReportCapture::~ReportCapture() { Close(); }

void ReportCapture::SetPath(std::string_view ansiPath) {
  path_ = FileSystemPathFromAnsi(ansiPath);
  pathIsDefault_ = false;
  Close();
}

void ReportCapture::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

bool ReportCapture::OpenFile() {
  if (pathIsDefault_) {
    std::error_code ignored;  // a failure shows when the file is created
    std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), ignored);
  }
  // A FIFO or device would hold every exchange that brings a report line: refused.
  fd_ = OpenRegularFile(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
  return fd_ >= 0;
}

bool ReportCapture::CaptureLine(const RxFrame& line) {
  if (fd_ < 0 && !OpenFile()) return false;
  // From the byte after 0x1A through the first 0x0A, inside what was received.
  const auto begin = line.bytes.begin() + 1;
  const auto end = line.bytes.begin() + std::min<size_t>(line.length, line.bytes.size());
  if (begin >= end) return true;
  const auto lf = std::find(begin, end, 0x0A);
  const auto stop = lf == end ? end : lf + 1;
  const size_t size = static_cast<size_t>(stop - begin);
  size_t written = 0;
  while (written < size) {
    const ssize_t n = ::write(fd_, &*begin + written, size - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      Close();  // a failed write is a failed file: drop the line, no acknowledgement
      return false;
    }
    written += static_cast<size_t>(n);
  }
  // A line whose second character is "E" ends the report; the next one starts a new file.
  if (line.length > 2 && line.bytes[2] == 'E') Close();
  return true;
}

ReportCapture& Reports() {
  static ReportCapture capture;
  return capture;
}

std::string DefaultReportPath() { return UnderUserDir(UserDataDir(), "/tovrin/Proba.txt"); }

}  // namespace tovrin
