#pragma once
// The card-terminal emulator: plays the card-payment terminal on a pseudo-terminal (or a
// given device). It acknowledges each frame of the cash register, answers the start of a
// payment with "ready for the amount" and the amount, after the customer's time, with an
// approval or a decline; faults are injected on demand. Every frame received is recorded.
// It frames and reads the line on its own (terminal_framing.h), so a fault in the console's
// framing shows against it instead of being mirrored.
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "terminal_messages.h"

namespace tovrin::emu {

struct ReceivedFrame {
  std::string text;  // between STX and ETX
  std::string raw;   // the whole frame
};

class CardTerminalEmulator {
 public:
  // Opens a new pseudo-terminal; the console connects to slavePath().
  static std::unique_ptr<CardTerminalEmulator> OnPty();
  // Plays the terminal on an open device descriptor (takes ownership).
  static std::unique_ptr<CardTerminalEmulator> OnDevice(int fd);
  ~CardTerminalEmulator();

  std::string slavePath() const;

  // The outcome of the next payments: an approval (the default) or a decline whose two
  // code characters stand at positions 8 and 9.
  void ApproveWith(ApprovalData data);
  void DeclineWith(std::string code);
  // How long the customer works at the terminal before the final answer.
  void setCustomerTime(std::chrono::milliseconds time);
  // Cuts the approval's text to `length` characters (0: the whole approval).
  void setApprovalTextLength(size_t length);

  // Fault injection; each "Next(n)" applies to the next n frames.
  void NakNext(int n);               // answer a frame with NAK instead of ACK
  void SilentNext(int n);            // neither acknowledge nor answer a frame
  void setSilent(bool on);           // read, never answer
  void setSilentAfterPoll(bool on);  // acknowledge the poll, never say "ready"
  void setApprovalOnPoll(bool on);   // answer the poll with an early "5"
  void BadCheckNext(int n);          // the next n frames sent carry a wrong check byte
  void OverlongBeforeNext(int n);    // an over-long frame before each of the next n answers
  void SendRaw(const std::string& bytes);

  // What the console sent. A frame is recorded before the terminal answers it.
  std::vector<ReceivedFrame> frames() const;
  void ClearFrames();
  bool WaitForFrames(size_t count, std::chrono::milliseconds timeout) const;
  // True once `count` frames since the start have been dealt with: what the terminal says at once
  // to each (ACK or NAK, and the answer that follows at once) is on the line.
  bool WaitForHandledFrames(size_t count, std::chrono::milliseconds timeout) const;
  int acknowledgements() const;  // single ACK bytes received
  bool WaitForAcknowledgements(int count, std::chrono::milliseconds timeout) const;
  int badFrames() const;  // frames with a wrong check byte (answered with NAK)

 private:
  struct Impl;
  explicit CardTerminalEmulator(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace tovrin::emu
