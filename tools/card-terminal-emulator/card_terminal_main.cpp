// tovrin-card-terminal-emulator: plays the card-payment terminal on a new pseudo-terminal
// (its path is printed) or on a given device, until SIGINT, SIGTERM or SIGHUP. Its switches are
// listed below, and by --help.
#include <charconv>
#include <memory>
#include <string>
#include <system_error>

#include "card_terminal_emulator.h"
#include "emulator_line.h"

// The three lambdas below capture these locals by reference and fill them while RunEmulatorProgram
// runs. It returns only after the stop callback, so the references stay valid throughout.
int main(int argc, char** argv) {
  tovrin::emu::ApprovalData approval;
  std::string decline;
  unsigned long customerMs = 0;
  // A day is 86400000 ms, the same bound that --help states below; the two must change together.
  constexpr unsigned long kLongestCustomerMs = 24UL * 60 * 60 * 1000;
  std::unique_ptr<tovrin::emu::CardTerminalEmulator> emulator;

  const auto option = [&](const std::string& name, const std::string& value) {
    if (name == "--card") {
      approval.cardNumber = value;
    } else if (name == "--terminal") {
      approval.terminalId = value;
    } else if (name == "--reference") {
      // Splits at the first slash: "0001/00000042" has it at index 4 and gives "0001" and
      // "00000042". Either half may be empty, but a value without a slash is refused.
      const size_t slash = value.find('/');
      if (slash == std::string::npos) return false;
      approval.referenceFirst = value.substr(0, slash);
      approval.referenceSecond = value.substr(slash + 1);
    } else if (name == "--decline" && value.size() == 2) {
      // A code of any other length matches no branch and ends in the final else, so it is refused
      // as a wrong value.
      decline = value;
    } else if (name == "--customer-time") {
      // Digits alone, up to a day: "12abc" or a count of years is a typing mistake.
      const char* const end = value.data() + value.size();
      // An empty value or a minus sign also fails, because from_chars then finds no digits for an
      // unsigned number.
      const auto [stop, error] = std::from_chars(value.data(), end, customerMs);
      return error == std::errc() && stop == end && customerMs <= kLongestCustomerMs;
    } else {
      return false;
    }
    return true;
  };

  const auto start = [&](int deviceFd) {
    emulator = deviceFd >= 0 ? tovrin::emu::CardTerminalEmulator::OnDevice(deviceFd)
                             : tovrin::emu::CardTerminalEmulator::OnPty();
    emulator->ApproveWith(approval);
    // Set after the approval, so that the decline is the last outcome chosen.
    if (!decline.empty()) emulator->DeclineWith(decline);
    emulator->setCustomerTime(std::chrono::milliseconds(customerMs));
    // If this is empty, RunEmulatorProgram prints and links the device's path instead.
    return emulator->slavePath();
  };

  return tovrin::emu::RunEmulatorProgram(
      argc, argv,
      {.name = "tovrin-card-terminal-emulator",
       .purpose =
           "Plays the card-payment terminal on a new pseudo-terminal, whose path it prints,\n"
           "until Ctrl-C, SIGTERM or SIGHUP (its terminal closed). It approves every payment\n"
           "unless told to decline.",
       .switches = {{"--card NUMBER", "the card number of an approval (default 4000001234567899)"},
                    {"--terminal ID", "the terminal of an approval, 6 characters (default T00001)"},
                    {"--reference A/B",
                     "the reference of an approval, 4/8 characters (default 0001/00000042)"},
                    {"--decline CODE", "decline every payment with this two-character code"},
                    {"--customer-time MS",
                     "the customer's time at the terminal, 0 to 86400000 ms (default 0)"}},
       .options = option,
       .start = start,
       .stop = [&] { emulator.reset(); }});
}
