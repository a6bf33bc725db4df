#pragma once
// errno values mapped onto the Windows error numbers that this system's clients know.
#include "common/result_codes.h"

namespace tovrin::platform {

ResultCode WinErrorFromErrno(int err);

}  // namespace tovrin::platform
