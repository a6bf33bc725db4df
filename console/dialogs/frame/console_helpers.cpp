#include "console/dialogs/frame/console_helpers.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <optional>
#include <string>

#include "common/field_splitter.h"
#include "common/regular_file.h"
#include "common/status_text.h"
#include "console/settings/globals.h"

int16_t IsStatusError() { return tovrin::IsStatusTextError(g_lastStatus.toStdString()) ? 1 : 0; }

const char* NextField(const char* text, const char* delimiters) {
  // The one split of the console's own callers, and the field last answered.
  static tovrin::FieldSplitter split;
  static std::string field;
  if (text) split = tovrin::FieldSplitter(text);
  std::optional<std::string> next = split.next(delimiters ? delimiters : "");
  if (!next) return nullptr;
  field = std::move(*next);
  return field.c_str();
}

int FileExists(const char* path) {
  if (!path) return 0;
  // Non-blocking, so a FIFO or a terminal answers at once instead of holding the console.
  struct stat info {};
  const int fd = tovrin::OpenWithoutBlocking(path, O_RDONLY, 0, info);
  if (fd < 0) return 0;
  ::close(fd);
  return S_ISDIR(info.st_mode) ? 0 : 1;
}
