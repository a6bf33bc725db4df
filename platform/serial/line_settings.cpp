/*
 * Reads the terminal's current settings, rewrites them for raw mode with the requested framing,
 * and writes them back. A rate with a B-constant goes in with that same write; another rate needs
 * a second step through SetCustomBaud.
 */
#include "termios_config.h"

#include <cerrno>
#include <utility>

#include "custom_baud.h"

namespace tovrin::platform {

namespace {
constexpr std::pair<int32_t, speed_t> kStandardRates[] = {
    {50, B50},           {75, B75},           {110, B110},         {134, B134},
    {150, B150},         {200, B200},         {300, B300},         {600, B600},
    {1200, B1200},       {1800, B1800},       {2400, B2400},       {4800, B4800},
    {9600, B9600},       {19200, B19200},     {38400, B38400},     {57600, B57600},
    {115200, B115200},   {230400, B230400},   {460800, B460800},   {500000, B500000},
    {576000, B576000},   {921600, B921600},   {1000000, B1000000}, {1152000, B1152000},
    {1500000, B1500000}, {2000000, B2000000}, {2500000, B2500000}, {3000000, B3000000},
    {3500000, B3500000}, {4000000, B4000000},
};

// B0 serves as "not in the table", which works because no entry uses it.
speed_t StandardRate(int32_t baud) {
  for (const auto& [rate, constant] : kStandardRates)
    if (rate == baud) return constant;
  return B0;
}

tcflag_t CharacterSize(int dataBits) {
  switch (dataBits) {
    case 5: return CS5;
    case 6: return CS6;
    case 7: return CS7;
    default: return CS8;
  }
}

tcflag_t ParityFlags(int parity) {
  switch (parity) {
    case 1: return PARENB | PARODD;
    case 2: return PARENB;
    case 3: return PARENB | PARODD | CMSPAR;  // mark: the parity bit always 1
    case 4: return PARENB | CMSPAR;           // space: the parity bit always 0
    default: return 0;
  }
}
}  // namespace

void ConfigureTermios(termios& tio, const LineSettings& s) {
  cfmakeraw(&tio);
  // Cleared before the new bits are added, since OR cannot lower a field: cfmakeraw leaves CS8,
  // and CS7 added to that would still be CS8.
  tio.c_cflag &= ~(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
  tio.c_cflag |= CREAD | CLOCAL | HUPCL | CharacterSize(s.dataBits) | ParityFlags(s.parity);
  if (s.stopBits != 0) tio.c_cflag |= CSTOPB;  // 1.5 stop bits do not exist here: two
  tio.c_iflag &= ~(IXON | IXOFF | IXANY | IGNPAR | PARMRK);
  tio.c_iflag |= INPCK;  // parity checking on; a damaged byte arrives as 0 and fails the checksum
  // With both at 0, read() returns at once with what has arrived; the waiting is done by poll() in
  // SerialPort::Read.
  tio.c_cc[VMIN] = 0;
  tio.c_cc[VTIME] = 0;
}

int ApplyLineSettings(int fd, const LineSettings& s) {
  termios tio{};
  if (tcgetattr(fd, &tio) != 0) return errno;
  ConfigureTermios(tio, s);
  const speed_t rate = StandardRate(s.baud);
  if (rate != B0 && cfsetspeed(&tio, rate) != 0) return errno;
  if (tcsetattr(fd, TCSANOW, &tio) != 0) return errno;
  // Must follow tcsetattr, which would otherwise write the old rate back. For 250000 the framing
  // is set first, then SetCustomBaud rereads the settings and changes just the rate.
  if (rate == B0) return SetCustomBaud(fd, static_cast<uint32_t>(s.baud));
  return 0;
}

}  // namespace tovrin::platform
