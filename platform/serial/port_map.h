#pragma once
// Port names as clients give them ("COM3", "\\.\COM3", "/dev/ttyUSB0") resolved to
// device paths. "COMn" in any case is looked up in the per-user map file, lines
// "COM3=/dev/pts/5" (an entry with an empty path is skipped; a line whose first non-blank
// character is "#" is a comment; a map that is no regular file, or is larger than
// kLargestPortMapBytes, counts as absent); without an entry it is /dev/ttyS(n-1). A name
// starting with "/" is a device path already. Anything else does not name a port.
#include <cstdint>
#include <string>
#include <string_view>

#include "common/result_codes.h"

namespace tovrin::platform {

// A real map is a few lines; a file far larger is a mistake (a log, a disk image) and is
// ignored unread rather than held in memory while Connect waits.
inline constexpr uint64_t kLargestPortMapBytes = 256 * 1024;

// $XDG_CONFIG_HOME/tovrin/ports.conf, or ~/.config/tovrin/ports.conf.
std::string PortMapPath();

struct ResolvedPort {
  std::string path;
  ResultCode error = kSuccess;  // WIN_ERROR_FILE_NOT_FOUND when the name names no port
};

ResolvedPort ResolvePortName(std::string_view name, const std::string& mapPath);

}  // namespace tovrin::platform
