#pragma once
// The faults a test asks the terminal for, each taken when it is due.
#include <cstddef>

namespace tovrin::emu {

struct TerminalFaults {
  // Counters of "the next n frames"; true (and one fewer) while one is left.
  static bool Take(int& counter) {
    if (counter <= 0) return false;
    --counter;
    return true;
  }

  int nakFrames = 0;             // answered with NAK instead of ACK
  int silentFrames = 0;          // neither acknowledged nor answered
  int badCheckAnswers = 0;       // sent with a wrong check byte
  int overlongBefore = 0;        // an over-long frame goes before the answer
  bool silent = false;           // read, never answer
  bool silentAfterPoll = false;  // acknowledge the start of a payment, never say "ready"
  bool approvalOnPoll = false;   // answer the start of a payment with an approval
  size_t approvalLength = 0;     // the approval cut to this many characters (0: whole)
};

}  // namespace tovrin::emu
