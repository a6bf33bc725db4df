#include "win_error.h"

#include <cerrno>

namespace tovrin::platform {

ResultCode WinErrorFromErrno(int err) {
  switch (err) {
    case 0: return kSuccess;
    case ENOENT:
    case ENOTDIR:
    case ENXIO:  // a device node without hardware behind it
    case ENODEV: return WIN_ERROR_FILE_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EBUSY:  // a port in use: clients know that as access denied
    case EROFS: return WIN_ERROR_ACCESS_DENIED;
    case EBADF:
    case ENOTTY:  // not a terminal: the handle is no serial port
      return WIN_ERROR_INVALID_HANDLE;
    case ENOMEM: return WIN_ERROR_NOT_ENOUGH_MEMORY;
    case EINVAL: return WIN_ERROR_INVALID_PARAMETER;
    case ENAMETOOLONG: return WIN_ERROR_BAD_PATHNAME;
    default: return WIN_ERROR_GEN_FAILURE;
  }
}

}  // namespace tovrin::platform
