#pragma once
// The printer emulator: plays the fiscal printer on a pseudo-terminal (or a given device).
// It parses request frames, checks their checksum, answers through a CommandHandler with
// the six status bytes, and can inject faults on demand. Every request is recorded.
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tovrin::emu {

using StatusBytes = std::array<uint8_t, 6>;

struct Reply {
  std::string data;                      // answer data, printer code page
  std::vector<std::string> reportLines;  // each sent as 1A text 0D 0A before the answer
  bool silent = false;                   // send no answer at all
};

// Called on the emulator's thread for every well-formed request.
using CommandHandler =
    std::function<Reply(uint8_t command, const std::string& data, StatusBytes& status)>;

struct RecordedRequest {
  uint8_t seq = 0;
  uint8_t command = 0;
  std::string data;
  std::string raw;  // the whole frame as received
};

class PrinterEmulator {
 public:
  // Opens a new pseudo-terminal; the library connects to slavePath().
  static std::unique_ptr<PrinterEmulator> OnPty();
  // Plays the printer on an open device descriptor (takes ownership).
  static std::unique_ptr<PrinterEmulator> OnDevice(int fd);
  ~PrinterEmulator();

  std::string slavePath() const;

  void setHandler(CommandHandler handler);
  void setStatus(const StatusBytes& status);  // default 80 80 80 80 80 80

  // Fault injection; each "Next(n)" applies to the next n requests.
  void NakNext(int n);
  void WrongSeqNext(int n);
  void WrongCmdNext(int n);
  void BadChecksumNext(int n);
  void SilentNext(int n);
  void setSilent(bool on);                          // read, never answer
  void SynEvery(std::chrono::milliseconds period);  // while a request is pending; 0 stops
  void ReportLinesBeforeNextAnswer(std::vector<std::string> lines);
  void SendRaw(const std::string& bytes);  // garbage or anything, now
  void setPacingBaud(int baud);            // 0 = no pacing
  void CloseLine();                        // the line vanishes

  // What the library sent.
  std::vector<RecordedRequest> requests() const;
  void ClearRequests();
  bool WaitForRequests(size_t count, std::chrono::milliseconds timeout) const;
  int acknowledgements() const;  // single 0x11 bytes received

 private:
  struct Impl;
  explicit PrinterEmulator(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace tovrin::emu
