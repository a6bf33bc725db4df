// tovrin-card-terminal-emulator: plays the card-payment terminal on a new pseudo-terminal
// (its path is printed) or on a given device, until SIGINT or SIGTERM.
//   --device PATH          play on PATH instead of a new pseudo-terminal
//   --link PATH            make PATH a symbolic link to the pseudo-terminal
//   --card NUMBER          the card number of an approval
//   --terminal ID          the terminal identifier of an approval (6 characters)
//   --reference A/B        the transaction reference of an approval (4 and 8 characters)
//   --decline CODE         decline every payment with this two-character code
//   --customer-time MS     how long the customer works at the terminal
#include <memory>
#include <string>

#include "card_terminal_emulator.h"
#include "emulator_line.h"

int main(int argc, char** argv) {
  tovrin::emu::ApprovalData approval;
  std::string decline;
  long customerMs = 0;
  std::unique_ptr<tovrin::emu::CardTerminalEmulator> emulator;

  const auto option = [&](const std::string& name, const std::string& value) {
    if (name == "--card") {
      approval.cardNumber = value;
    } else if (name == "--terminal") {
      approval.terminalId = value;
    } else if (name == "--reference") {
      const size_t slash = value.find('/');
      if (slash == std::string::npos) return false;
      approval.referenceFirst = value.substr(0, slash);
      approval.referenceSecond = value.substr(slash + 1);
    } else if (name == "--decline" && value.size() == 2) {
      decline = value;
    } else if (name == "--customer-time") {
      try {
        customerMs = std::stol(value);
      } catch (...) {
        return false;
      }
      return customerMs >= 0;
    } else {
      return false;
    }
    return true;
  };

  const auto start = [&](int deviceFd) {
    emulator = deviceFd >= 0 ? tovrin::emu::CardTerminalEmulator::OnDevice(deviceFd)
                             : tovrin::emu::CardTerminalEmulator::OnPty();
    emulator->ApproveWith(approval);
    if (!decline.empty()) emulator->DeclineWith(decline);
    emulator->setCustomerTime(std::chrono::milliseconds(customerMs));
    return emulator->slavePath();
  };

  return tovrin::emu::RunEmulatorProgram(
      argc, argv,
      {.name = "tovrin-card-terminal-emulator",
       .usage = " [--card NUMBER] [--terminal ID] [--reference A/B] [--decline CODE]"
                " [--customer-time MS]",
       .options = option,
       .start = start,
       .stop = [&] { emulator.reset(); }});
}
