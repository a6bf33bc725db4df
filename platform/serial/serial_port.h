#pragma once
// One open serial port: a terminal in raw mode with the five line settings, and an
// eventfd that wakes a reader blocked in Read() so that the port can be closed.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "common/result_codes.h"
#include "line_settings.h"

namespace tovrin::platform {

class SerialPort {
 public:
  // Opens `devicePath` (already resolved, see port_map.h). 0 and `out` set, or a Windows
  // error code: the device is missing, busy, not a terminal, or refuses the settings.
  static ResultCode Open(const std::string& devicePath, const LineSettings& settings,
                         std::unique_ptr<SerialPort>& out);
  ~SerialPort();
  SerialPort(const SerialPort&) = delete;
  SerialPort& operator=(const SerialPort&) = delete;

  enum class ReadStatus { Data, Woken, Failed };
  // Blocks until bytes arrive (up to `capacity` are stored, `received` set), Wake() is
  // called, or the line fails (hang-up, I/O error).
  ReadStatus Read(uint8_t* buffer, size_t capacity, size_t& received);
  // Waits up to `timeout` for Wake(); used to back off after a failed read.
  bool WaitForWake(std::chrono::milliseconds timeout);
  void Wake();

  // Writes all bytes, waiting at most 2 ms per byte + 1 s for the line to take them.
  bool Write(const uint8_t* data, size_t size);

  void SetDtr(bool raised);
  void Purge();
  // Closes the port now: 0 or the Windows error code of the failed close. The port counts
  // as closed either way.
  ResultCode Close();

  // Only Open() can make the key.
  class Key {
    friend class SerialPort;
    Key() = default;
  };
  SerialPort(Key, int fd, int wakeFd) : fd_(fd), wakeFd_(wakeFd) {}

 private:
  void DrainWake();

  int fd_;
  int wakeFd_;
};

}  // namespace tovrin::platform
