#pragma once
// Sets a rate that has no B-constant (termios2); 0 or errno. Apart from line_settings.h
// because the kernel's termios header clashes with the C library's.
#include <cstdint>

namespace tovrin::platform {

int SetCustomBaud(int fd, uint32_t baud);

}  // namespace tovrin::platform
