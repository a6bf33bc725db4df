// The Total dialog on a scripted automation object, paying by card through the payment
// dialog against card-terminal emulators mapped to COM1 and COM2.
#include <QDir>
#include <QFile>
#include <chrono>
#include <functional>

#include "tools/card-terminal-emulator/card_terminal_emulator.h"
#include "console/dialogs/families/pos_payment_dialog.h"
#include "console/dialogs/families/total_dialog.h"
#include "tests/console_dialogs/dialog_bench.h"
#include "console/settings/globals.h"
#include "tests/support/event_pump.h"

namespace {

using namespace expect;
using namespace std::chrono_literals;
using tovrin::test::PumpEventsUntil;
using T = CTotalDlg;
using Pay = CPosPaymentDlg;

// Dispatch ids of the three printer methods these tests expect. They are matched against
// call.dispId, and kTotal and kGetFiscalClosureStatus also pick which call a scripted reply
// answers.
constexpr int kPrintFiscalText = 18;
constexpr int kTotal = 19;
constexpr int kGetFiscalClosureStatus = 43;
// Positions in the payment-type list as passed to selectEntry, so the order here must follow the
// list's.
enum Entry { kNone, kCash, kCheque, kCoupon, kCard, kOther };  // "", P, N, C, D, Z

// Builds the arguments Total is expected to receive: text, type letter, sum, then two by-reference
// slots for the character and amount that come back. Tests compare them with the recorded call
// through Describe.
std::vector<Variant> TotalArgs(const char* text, const char* type, double sum) {
  return {Text(text), Text(type), R8(sum), OutI2(), Variant::Ref(Variant::R8(0))};
}

// Runs the Total dialog against a recording printer object and two emulated card terminals. A test
// scripts the terminal and queues the payment dialog's behaviour with PayWith, then calls Run, and
// afterwards inspects the recorded printer calls, the terminal's frames and statusLine. PayWith
// must come before Run, because the payment dialog opens and closes inside the Total dialog's
// Execute.
class TotalDialog : public DialogBench {
 protected:
  void SetUp() override {
    DialogBench::SetUp();
    // The emulators' device paths are known only at run time, so the COM names are mapped to them
    // in a file written for each test.
    const QString folder = qEnvironmentVariable("XDG_CONFIG_HOME") + "/tovrin";
    QDir().mkpath(folder);
    QFile map(folder + "/ports.conf");
    ASSERT_TRUE(map.open(QIODevice::WriteOnly | QIODevice::Truncate));
    map.write(("COM1=" + com1->slavePath() + "\nCOM2=" + com2->slavePath() + "\n").c_str());
    // With the printer on COM2 the card terminal is looked for on COM1, which is why the other
    // tests script com1.
    g_commPort = QStringLiteral("COM2");
  }

  // Plays the payment dialog: Execute, then whatever `then` does while the payment runs
  // or after it ended; a dialog left open is cancelled.
  void PayWith(std::function<void(Pay&)> then = {}) {
    // Only queued here and run later, when the payment dialog opens; `then` is therefore captured
    // by value, since PayWith has returned by that time.
    ui.dialogScripts.push_back([this, then](QDialog& d) {
      auto& payment = dynamic_cast<Pay&>(d);
      payment.click(Pay::kExecute);
      if (then) {
        then(payment);
      } else {
        // Waiting for the end of the payment keeps the script from cancelling it halfway and makes
        // the status line below the final one.
        EXPECT_TRUE(PumpEventsUntil([&] { return !payment.paymentRunning(); }));
      }
      // Copied out while the payment dialog is still there, so that a test can check it after Run.
      statusLine = payment.text(Pay::kStatusLine);
    });
  }

  // Opens a fresh Total dialog, chooses the type, types the fields and executes. The dialog is
  // returned so that its answer fields can be read.
  std::unique_ptr<CommandDialog> Run(Entry type,
                                     const std::vector<std::pair<int, QString>>& typed) {
    // Dropping earlier calls lets a test run the dialog several times and still find the first
    // call of the latest run at index 0. Scripted replies are kept.
    object->calls.clear();
    auto dialog = Open("CTotalDlg");
    dialog->selectEntry(T::kPaymentType, type);
    Execute(*dialog, typed);
    return dialog;
  }

  // Ids in the order of the calls, so one comparison checks which methods ran, how often and in
  // what sequence.
  std::vector<int> CalledIds() const {
    std::vector<int> ids;
    for (const auto& call : object->calls) ids.push_back(call.dispId);
    return ids;
  }

  // Collects the first argument of each fiscal text call, in printing order, and skips other
  // calls.
  std::vector<std::string> FiscalLines() const {
    std::vector<std::string> lines;
    for (const auto& call : object->calls)
      if (call.dispId == kPrintFiscalText) lines.push_back(call.args.at(0).Utf8());
    return lines;
  }

  // Created by member initialisers, so both terminals exist before SetUp asks for their paths.
  std::unique_ptr<tovrin::emu::CardTerminalEmulator> com1 =
      tovrin::emu::CardTerminalEmulator::OnPty();
  std::unique_ptr<tovrin::emu::CardTerminalEmulator> com2 =
      tovrin::emu::CardTerminalEmulator::OnPty();
  QString statusLine;
};

TEST_F(TotalDialog, OpensWithItsCaptionsAndTheAddedPaymentType) {
  auto dialog = Open("CTotalDlg");
  EXPECT_EQ(dialog->windowTitle(), "Изчисляване на обща сума");
  EXPECT_EQ(dialog->caption(CommandDialog::kExecuteId), "Изпълнение");
  dialog->selectEntry(T::kPaymentType, kOther);
  dialog->click(CommandDialog::kExecuteId);
  EXPECT_EQ(dialog->text(T::kPaymentType), "Z");
}

// Each row must produce exactly one printer call. Two typed lines reach Total joined by a line
// break, as "a\nb". With no type and no sum, zero is sent as it is; only a card payment looks up a
// missing sum.
TEST_F(TotalDialog, PaymentsOtherThanCardSendTotalAlone) {
  struct Case {
    Entry type;
    std::vector<std::pair<int, QString>> typed;
    std::vector<Variant> args;
  };
  const std::vector<Case> cases = {
      {kCash, {{T::kLine1, "Благодарим"}, {T::kSum, "20"}}, TotalArgs("Благодарим", "P", 20)},
      {kOther, {{T::kLine1, "a"}, {T::kLine2, "b"}, {T::kSum, "1.5"}}, TotalArgs("a\nb", "Z", 1.5)},
      {kNone, {}, TotalArgs("", "", 0)},
  };
  for (const Case& c : cases) {
    Run(c.type, c.typed);
    ASSERT_EQ(object->calls.size(), 1u);
    EXPECT_EQ(Describe(object->calls[0].args), Describe(c.args));
    EXPECT_TRUE(ui.dialogTitles.isEmpty()) << "no payment dialog";
  }
}

TEST_F(TotalDialog, ShowsTheAnswersCharacterAndAmount) {
  // "Ф" in the printer's code page, and the amount paid.
  object->replies[kTotal] = {0, {static_cast<int16_t>(0xD4)}, {}, {}, {12.34}};
  // The reply's byte 0xD4 must be shown as a letter, not as the number 212.
  auto dialog = Run(kCash, {{T::kSum, "3"}});
  EXPECT_EQ(dialog->answerText(), "OK");
  EXPECT_EQ(dialog->text(T::kResultCharacter), "Ф");
  EXPECT_EQ(dialog->number(T::kResultAmount), 12.34);

  // A failing result code is shown as its error text, and the result fields stay blank and zero.
  object->replies[kTotal] = {-7, {}, {}};
  dialog = Run(kCash, {{T::kSum, "3"}});
  EXPECT_EQ(dialog->answerText(), QString::fromStdString(FakePrinterObject::ErrorText(-7)));
  EXPECT_EQ(dialog->text(T::kResultCharacter), "");
  EXPECT_EQ(dialog->number(T::kResultAmount), 0);
}

// The card number has 16 digits: the first twelve are printed as stars and only 7899 stays
// readable. The last two approval values are joined with a slash on one line.
TEST_F(TotalDialog, ApprovedCardPaymentPrintsTheCardLinesMasked) {
  com1->ApproveWith({"4000001234567899", "TRM042", "0815", "12345678"});
  PayWith();
  auto dialog = Run(kCard, {{T::kLine1, "Карта"}, {T::kSum, "10.29"}});
  EXPECT_EQ(ui.dialogTitles, QStringList{"Плащане чрез POS"});
  // The terminal is asked for the sum rounded to the stotinka, not truncated.
  ASSERT_TRUE(com1->WaitForFrames(2, 1s));
  // The amount travels in hundredths, padded to six digits: 10.29 becomes 001029. Cutting off a
  // product slightly below 1029 would ask for 001028 instead.
  EXPECT_EQ(com1->frames()[1].text,
            "4010000"
            "001029"
            "0001");
  ASSERT_GE(object->calls.size(), 1u);
  // Total comes first; the card lines are printed after it.
  EXPECT_EQ(Describe(object->calls[0].args), Describe(TotalArgs("Карта", "D", 10.29)));
  EXPECT_EQ(FiscalLines(), (std::vector<std::string>{"Card # ", "************7899", "Terminal # ",
                                                     "TRM042", "Trans # ", "0815/12345678"}));
  EXPECT_EQ(dialog->answerText(), "OK");
}

// With no sum typed, the amount comes from the printer. The third field of "0,3,1250,0" is 1250
// hundredths, so the terminal is asked for 001250 and Total receives 12.5.
TEST_F(TotalDialog, CardSumZeroTakesTheClosuresThirdField) {
  object->replies[kGetFiscalClosureStatus] = {0, {}, "0,3,1250,0"};
  PayWith();
  Run(kCard, {});
  ASSERT_TRUE(com1->WaitForFrames(2, 1s));
  EXPECT_EQ(com1->frames()[1].text,
            "4010000"
            "001250"
            "0001");
  // The order matters: the sum has to be known before the payment, and the six card lines follow
  // Total.
  ASSERT_EQ(CalledIds(),
            (std::vector<int>{kGetFiscalClosureStatus, kTotal, 18, 18, 18, 18, 18, 18}));
  EXPECT_EQ(Describe(object->calls[0].args), Describe({I2(1), OutText()}));
  EXPECT_EQ(Describe(object->calls[1].args), Describe(TotalArgs("", "D", 12.5)));
}

// Without a known sum there is nothing to charge, so neither the payment dialog nor Total follows,
// and the failed query's error becomes the answer.
TEST_F(TotalDialog, FailedClosureQueryStopsBeforeThePayment) {
  object->replies[kGetFiscalClosureStatus] = {-3, {}, {}};
  auto dialog = Run(kCard, {});
  EXPECT_EQ(CalledIds(), std::vector<int>{kGetFiscalClosureStatus});
  EXPECT_TRUE(ui.dialogTitles.isEmpty());
  EXPECT_EQ(dialog->answerText(), QString::fromStdString(FakePrinterObject::ErrorText(-3)));
}

TEST_F(TotalDialog, CardPaymentNotApprovedStillSendsTotalWithTheTypedSum) {
  // Cancelled before Execute, and declined then cancelled.
  ui.dialogScripts.push_back([](QDialog&) {});
  Run(kCard, {{T::kSum, "7.5"}});
  EXPECT_EQ(CalledIds(), std::vector<int>{kTotal});
  // An unapproved payment does not hold Total back; it goes out with type D and the typed 7.5, and
  // no card lines are printed.
  EXPECT_EQ(Describe(object->calls[0].args), Describe(TotalArgs("", "D", 7.5)));

  com1->DeclineWith("08");
  PayWith();
  Run(kCard, {{T::kSum, "7.5"}});
  EXPECT_EQ(statusLine, "Rejection by BORICA");
  EXPECT_EQ(CalledIds(), std::vector<int>{kTotal});
  EXPECT_EQ(Describe(object->calls[0].args), Describe(TotalArgs("", "D", 7.5)));
}

TEST_F(TotalDialog, CancelWhileTheCustomerIsAtTheTerminal) {
  // The customer would take 60 seconds, so finishing within the 10 seconds checked below shows
  // that Cancel did not wait for the terminal.
  com1->setCustomerTime(60s);
  PayWith([&](Pay& payment) {
    // After the second frame the terminal has the payment request, so the cancel falls in the
    // customer's time and not in the opening exchange.
    ASSERT_TRUE(com1->WaitForFrames(2, 5s));
    EXPECT_TRUE(payment.paymentRunning());
    EXPECT_FALSE(payment.controlEnabled(Pay::kExecute));
    payment.click(Pay::kCancel);
    // Checked straight after the click with no event pumping by the test: the payment must have
    // ended by the time the click returns.
    EXPECT_FALSE(payment.paymentRunning());
    EXPECT_FALSE(payment.isVisible());
  });
  const auto started = std::chrono::steady_clock::now();
  Run(kCard, {{T::kSum, "2"}});
  EXPECT_LT(std::chrono::steady_clock::now() - started, 10s);
  EXPECT_EQ(CalledIds(), std::vector<int>{kTotal});
  EXPECT_EQ(Describe(object->calls[0].args), Describe(TotalArgs("", "D", 2)));
}

TEST_F(TotalDialog, SilentTerminalIsReportedAndTheDialogStaysOpen) {
  com1->setSilent(true);
  PayWith([&](Pay& payment) {
    EXPECT_TRUE(PumpEventsUntil([&] { return !payment.paymentRunning(); }));
    EXPECT_TRUE(payment.isVisible());
    // Execute is enabled again, so the payment can be retried from the same dialog.
    EXPECT_TRUE(payment.controlEnabled(Pay::kExecute));
  });
  Run(kCard, {{T::kSum, "4"}});
  EXPECT_EQ(ui.boxTexts(), QStringList{"Няма връзка с POS терминалът!!!"});
  EXPECT_EQ(ui.boxes.at(0).icon, tovrin::ui::UiServices::Icon::Warning);
  // The terminal answers none of the frames; five reach it before the payment is given up.
  EXPECT_EQ(com1->frames().size(), 5u);
  EXPECT_EQ(CalledIds(), std::vector<int>{kTotal});
}

// The terminal is on COM2 only when the printer's port is exactly "COM1"; other names lead to
// COM1. The comparison minds case, so "com1" also selects the terminal on COM1.
TEST_F(TotalDialog, TerminalPortFollowsThePrinterPort) {
  const std::vector<std::pair<QString, tovrin::emu::CardTerminalEmulator*>> cases = {
      {"COM1", com2.get()}, {"com1", com1.get()}, {"COM2", com1.get()}, {"COM3", com1.get()}};
  for (const auto& [printerPort, terminal] : cases) {
    g_commPort = printerPort;
    // Both counts restart in each round, otherwise frames of earlier payments would add up.
    com1->ClearFrames();
    com2->ClearFrames();
    PayWith();
    Run(kCard, {{T::kSum, "1"}});
    EXPECT_EQ(terminal->frames().size(), 2u) << printerPort.toStdString();
    // Together with the check above, a total of two shows that the other terminal received
    // nothing.
    EXPECT_EQ(com1->frames().size() + com2->frames().size(), 2u) << printerPort.toStdString();
  }
}

TEST_F(TotalDialog, PaymentDialogReportsAPortItCannotOpen) {
  CPosPaymentDlg payment(ui);
  payment.show();
  g_commPort = QStringLiteral("COM5");  // the terminal on COM1, mapped to no device
  // The map is replaced after the dialog is shown, so the error appears only if the mapping is
  // read on Execute rather than when the dialog is built.
  QFile::remove(qEnvironmentVariable("XDG_CONFIG_HOME") + "/tovrin/ports.conf");
  {
    // The inner block closes the file, which puts its contents on disk before Execute reads them.
    QFile map(qEnvironmentVariable("XDG_CONFIG_HOME") + "/tovrin/ports.conf");
    ASSERT_TRUE(map.open(QIODevice::WriteOnly));
    map.write("COM1=/dev/no-such-terminal\n");
  }
  payment.click(Pay::kExecute);
  // Error 2 is the system's code for a file that does not exist, here the mapped device.
  EXPECT_EQ(ui.boxTexts(), QStringList{"Не може да се инициализира COM1.\nГрешка 2"});
  EXPECT_FALSE(payment.paymentRunning());
  EXPECT_TRUE(payment.isVisible());
}

// The Total dialog, filled, and the payment dialog while the customer is at the terminal
// show their captions whole.
TEST_F(TotalDialog, ShowTheirTextsWhole) {
  auto total = Open("CTotalDlg");
  total->typeText(T::kLine1, "Благодарим Ви!");
  total->typeText(T::kSum, "10.29");
  total->selectEntry(T::kPaymentType, kCard);
  total->exchangeIn();
  total->exchangeOut();
  ExpectTextsFit(*total, "total_dialog");
  EXPECT_GE(total->width(), total->titleWidth());

  // The long customer time holds the dialog in its waiting state while its texts are measured.
  com1->setCustomerTime(60s);
  CPosPaymentDlg payment(ui);
  // The dialog takes its amount in hundredths: 1029 stands for 10.29.
  payment.m_amount = 1029;
  payment.show();
  payment.click(Pay::kExecute);
  ASSERT_TRUE(com1->WaitForFrames(2, 5s));
  ExpectTextsFit(payment, "pos_payment_waiting");
  EXPECT_GE(payment.width(), payment.titleWidth()) << "the title is shown whole";
  // Ends the running payment before the dialog goes out of scope.
  payment.click(Pay::kCancel);
  EXPECT_FALSE(payment.paymentRunning());
}

}  // namespace
