#pragma once
// The termios record for a line: raw mode with the settings' character size, parity and
// stop bits, parity checking on, no flow control. The rate is set apart.
#include <termios.h>

#include "line_settings.h"

namespace tovrin::platform {

void ConfigureTermios(termios& tio, const LineSettings& settings);

}  // namespace tovrin::platform
