// The receipt and sale dialogs in the whole console against the real server, library
// and printer emulator: open a fiscal receipt, sell, subtotal, void; the dialogs show
// their texts whole with the printer's answers in them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QSettings>
#include <QTimer>
#include <thread>

#include "tools/card-terminal-emulator/card_terminal_emulator.h"
#include "console/routing/command_table.h"
#include "common/cp1251.h"
#include "console/dialogs/families/article_info_dialogs.h"
#include "console/dialogs/families/device_info_dialogs.h"
#include "console/dialogs/families/fiscal_memory_dialogs.h"
#include "console/dialogs/families/article_dialogs.h"
#include "console/dialogs/families/department_dialogs.h"
#include "console/dialogs/families/clock_table_dialogs.h"
#include "console/dialogs/families/currency_dialog.h"
#include "console/dialogs/families/header_text_dialogs.h"
#include "console/dialogs/families/identity_dialogs.h"
#include "console/dialogs/families/pos_payment_dialog.h"
#include "console/dialogs/families/receipt_dialogs.h"
#include "console/dialogs/families/report_dialogs.h"
#include "console/dialogs/families/restaurant_dialogs.h"
#include "console/dialogs/families/sale_dialogs.h"
#include "console/dialogs/families/simple_dialogs.h"
#include "console/dialogs/families/service_dialogs.h"
#include "console/dialogs/frame/status_bits_dialog.h"
#include "console/dialogs/families/sums_dialogs.h"
#include "console/dialogs/families/test_command_dialogs.h"
#include "console/dialogs/families/total_dialog.h"
#include "connected_console.h"
#include "tests/console/console_fixture.h"
#include "tools/printer-emulator/printer_emulator.h"
#include "tools/printer-emulator/printer_model.h"
#include "console/client/server_start.h"
#include "tests/support/event_pump.h"
#include "tools/private-bus/private_bus.h"

namespace {

// The printer's journal as the console exports it; empty when the export fails.
std::string ExportedJournal(ConsoleUnderTest& console) {
  QTemporaryDir exportDir;
  console.View().m_driver.SetEJPath(exportDir.path() + "/");
  // EXPECT is used because gtest's ASSERT macros contain a bare return and do not compile in a
  // function that returns a string. After a failed export the test is marked failed and the loop
  // below still runs over whatever files are there.
  EXPECT_EQ(console.View().m_driver.ReadEJ(), 0);
  std::string journal;
  // QDir sorts by name unless told otherwise, so several journal files are joined in name order.
  // With no matching file the loop does not run and the journal stays empty.
  for (const QString& name : QDir(exportDir.path()).entryList({"*_a.txt"})) {
    QFile file(exportDir.path() + "/" + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    // The file is opened without the Text flag, so each "\r\n" stays as written; the tests search
    // for substrings that end in "\r\n" and would miss them otherwise. The bytes are CP1251 and
    // are converted so that they compare with the UTF-8 literals here. The text is copied out
    // before exportDir deletes the folder on return.
    journal += tovrin::Cp1251ToUtf8(file.readAll().toStdString());
  }
  return journal;
}

// Runs one command of the menu: `type` fills its dialog before Execute, which must answer
// "OK" with a status, and `check` looks at it after.
template <typename Dialog>
void RunCommand(ConsoleUnderTest& console, int command, std::function<void(Dialog&)> type,
                std::function<void(Dialog&)> check) {
  // The script is queued before the command is sent, because the dialog opens inside Send and
  // takes its script then. `type` and `check` are captured by copy, so the queued script owns them
  // and does not depend on this call's parameters. Callers name the dialog type explicitly, which
  // lets plain lambdas and nullptr convert to std::function.
  console.ui.dialogScripts.push_back([&, type, check](QDialog& d) {
    // A cast to a reference throws std::bad_cast when the menu command opened a dialog of another
    // class, so a script cannot go on with the wrong control numbers.
    auto& dialog = dynamic_cast<Dialog&>(d);
    if (type) type(dialog);
    // The answer is read straight after the click, so the whole exchange with the printer has to
    // be finished by the time click returns.
    dialog.click(CommandDialog::kExecuteId);
    EXPECT_EQ(dialog.answerText(), "OK") << dialog.windowTitle().toStdString();
    // Twelve characters are six bytes of two hex digits each. The tests read the third byte as
    // mid(4, 2).
    EXPECT_EQ(dialog.statusText().size(), 12);
    if (check) check(dialog);
  });
  // Callers look at the printer's requests and the message boxes right after this, so Send has to
  // return only once the dialog is done. The expectations above run only if a dialog opens;
  // comparing Commands() afterwards also shows a command that never reached the printer.
  console.Send(command);
}

// Four commands act on one receipt, and the printer carries the state between them: the subtotal
// is right only if the sale went into the receipt opened first, and the void needs that receipt
// still open.
TEST(DialogsOnBus, FiscalReceiptSaleSubtotalAndVoid) {
  ConnectedConsole stack;
  // The start is asserted because every later step needs the connection. The texts of the boxes
  // the console showed go into the failure message.
  ASSERT_TRUE(stack.Start(8)) << stack.console.ui.boxTexts().join("|").toStdString();
  ConsoleUnderTest& console = stack.console;

  RunCommand<CBeginFiscalBonDlg>(console, 32781, nullptr, [](CBeginFiscalBonDlg& d) {
    EXPECT_GT(d.unsignedInt(CBeginFiscalBonDlg::kFiscalBons), 0u);
    // Characters 4 and 5 are the third status byte, and 0x08 is its bit 3. A byte shown as "88"
    // gives 0x88 & 0x08 = 0x08. Text that is not hex parses as 0 and fails here.
    EXPECT_EQ(d.statusText().mid(4, 2).toInt(nullptr, 16) & 0x08, 0x08);  // receipt open
  });
  RunCommand<CSaleDlg>(
      console, 32771,
      [](CSaleDlg& d) {
        d.typeText(CSaleDlg::kLine1, QStringLiteral("Хляб"));
        d.typeText(CSaleDlg::kLine2, QStringLiteral("бял"));
        d.typeText(CSaleDlg::kPrice, QStringLiteral("1.50"));
        // Two at 1.50 make the 3.00 that the subtotal dialog has to show further down.
        d.typeText(CSaleDlg::kQuantity, QStringLiteral("2"));
      },
      [&console](CSaleDlg& d) {
        // The bits dialog opens on top of the sale dialog and needs a script of its own. It is
        // queued just before the click that opens it, while the sale dialog's script is still
        // running; queued after the click it would come too late.
        console.ui.dialogScripts.push_back([](QDialog& bits) {
          EXPECT_EQ(bits.windowTitle(), "Статус битове");
          ExpectTextsFit(bits, "status_bits_dialog");
        });
        d.click(CommandDialog::kInfoId);
        ExpectTextsFit(d, "sale_dialog");
      });
  RunCommand<CSubTotalDlg>(console, 32797, nullptr, [](CSubTotalDlg& d) {
    EXPECT_EQ(d.text(CSubTotalDlg::kSubtotal), "3.00");
    // The sale dialog was given no tax group, and the whole 3.00 is expected in the field two past
    // the first.
    EXPECT_EQ(d.text(CSubTotalDlg::kFirstGroupField + 2), "3.00");  // tax group Б
    EXPECT_FALSE(d.controlShown(CSubTotalDlg::kFirstGroupField + 9));
    ExpectTextsFit(d, "subtotal_dialog");
  });
  RunCommand<SimpleCommandDialog>(console, 32848, nullptr, [](SimpleCommandDialog& d) {
    EXPECT_EQ(d.statusText().mid(4, 2).toInt(nullptr, 16) & 0x08, 0);  // receipt closed
  });

  // There is one entry for each menu command and no more, so opening the status bits dialog from
  // the sale dialog sent nothing to the printer.
  EXPECT_EQ(stack.Commands(), (std::vector<int>{0x30, 0x31, 0x33, 0x82}));
  // The comparison above does not stop the test when it fails, so this guard keeps the index below
  // from reaching into an empty list. MatchesRegex has to match the whole data, with any number of
  // leading zeros: "1,0,1" and "0001,0,01" both pass, "2,0,1" does not.
  if (!stack.printer->requests().empty()) {
    // Clerk, model 8's password, workplace.
    EXPECT_THAT(stack.printer->requests()[0].data, ::testing::MatchesRegex("0*1,0,0*1"));
  }
}

// The other receipt and sale dialogs, each through its menu command, in an order the
// printer accepts.
TEST(DialogsOnBus, NonFiscalReceiptTextsAndOtherSales) {
  ConnectedConsole stack;
  ASSERT_TRUE(stack.Start(8)) << stack.console.ui.boxTexts().join("|").toStdString();
  ConsoleUnderTest& console = stack.console;
  // With nullptr for both functions nothing is typed and nothing extra is checked, but RunCommand
  // still demands the "OK" answer and a full status.
  RunCommand<CBeginNonFiscalBonDlg>(console, 32778, nullptr, nullptr);
  RunCommand<CPrintTextDlg>(
      console, 32780, [](CPrintTextDlg& d) { d.typeText(CPrintTextDlg::kText, "Проба"); }, nullptr);
  // The non-fiscal receipt has to be closed before the fiscal one is opened two steps on.
  RunCommand<CEndNonFiscalBonDlg>(console, 32779, nullptr, nullptr);
  RunCommand<CBeginFiscalBonDlg>(console, 32781, nullptr, nullptr);
  RunCommand<CSaleAndDisplayDlg>(
      console, 32772, [](CSaleAndDisplayDlg& d) { d.typeText(CSaleAndDisplayDlg::kText, "Мляко"); },
      nullptr);
  // The same dialog class serves two menu commands: 32780 above sends 0x2A, for text in the
  // non-fiscal receipt, while 32774 sends 0x36, for text in the fiscal one.
  RunCommand<CPrintTextDlg>(
      console, 32774, [](CPrintTextDlg& d) { d.typeText(CPrintTextDlg::kText, "Благодарим"); },
      nullptr);
  // This voids the open receipt, so the test needs no payment before it ends.
  RunCommand<SimpleCommandDialog>(console, 32848, nullptr, nullptr);
  EXPECT_EQ(stack.Commands(), (std::vector<int>{0x26, 0x2A, 0x27, 0x30, 0x34, 0x36, 0x82}));
}

// A receipt paid by card: the console pays on the card-terminal emulator (COM1, the
// printer being on another port) and the printer's journal shows the card number masked.
TEST(DialogsOnBus, FiscalReceiptPaidByCardPrintsTheMaskedCardLine) {
  ConnectedConsole stack;
  auto terminal = tovrin::emu::CardTerminalEmulator::OnPty();
  // These values come back at the end of the test: the card number only in masked form, the second
  // value as it stands, and the last two joined by a slash.
  terminal->ApproveWith({"4000001234567899", "TRM042", "0815", "12345678"});
  const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
  QDir().mkpath(config + "/tovrin");
  // The map ties COM1 to the emulator's pseudo-terminal. It is written before Start so that it is
  // in place before anything looks the port up, and Truncate makes this line its whole content.
  QFile map(config + "/tovrin/ports.conf");
  ASSERT_TRUE(map.open(QIODevice::WriteOnly | QIODevice::Truncate));
  map.write(("COM1=" + terminal->slavePath() + "\n").c_str());
  // Without the explicit close the line could stay in QFile's buffer, since `map` itself lives
  // until the end of the test.
  map.close();
  ASSERT_TRUE(stack.Start(8)) << stack.console.ui.boxTexts().join("|").toStdString();
  ConsoleUnderTest& console = stack.console;

  RunCommand<CBeginFiscalBonDlg>(console, 32781, nullptr, nullptr);
  RunCommand<CSaleDlg>(
      console, 32771,
      [](CSaleDlg& d) {
        d.typeText(CSaleDlg::kLine1, QStringLiteral("Кафе"));
        d.typeText(CSaleDlg::kPrice, QStringLiteral("10.29"));
      },
      nullptr);
  RunCommand<CTotalDlg>(
      console, 32773,
      [&console](CTotalDlg& d) {
        d.selectEntry(CTotalDlg::kPaymentType, 4);  // "D"
        d.typeText(CTotalDlg::kSum, QStringLiteral("10.29"));
        // Execute in the total dialog opens the payment dialog, so its script is queued while the
        // total is still being filled in. The total's own "OK" can only come after the payment has
        // ended.
        console.ui.dialogScripts.push_back([](QDialog& p) {
          auto& payment = dynamic_cast<CPosPaymentDlg&>(p);
          payment.click(CPosPaymentDlg::kExecute);
          // The click only starts the payment, which then needs the event loop to move on. The
          // result is read after paymentRunning turns false; reading it straight after the click
          // would look at an unfinished payment.
          EXPECT_TRUE(tovrin::test::PumpEventsUntil([&] { return !payment.paymentRunning(); }));
          EXPECT_EQ(payment.result(), QDialog::Accepted) << payment.resultText().toStdString();
        });
      },
      nullptr);
  RunCommand<CEndFiscalBonDlg>(console, 32775, nullptr, nullptr);
  EXPECT_TRUE(console.ui.boxes.empty()) << console.ui.boxTexts().join("|").toStdString();
  // This is asserted because the next line indexes the second frame.
  ASSERT_EQ(terminal->frames().size(), 2u);
  // The three literals join into one string. The middle one is the amount in hundredths, padded to
  // six digits: 10.29 becomes 1029 and then "001029".
  EXPECT_EQ(terminal->frames()[1].text,
            "4010000"
            "001029"
            "0001");

  const std::string journal = ExportedJournal(console);
  // The card number has sixteen digits; twelve are replaced by asterisks and the last four, 7899,
  // remain. The last check of this test makes sure that the full number appears nowhere else in
  // the journal either.
  EXPECT_THAT(journal, ::testing::HasSubstr("Card # \r\n************7899\r\n"));
  EXPECT_THAT(journal, ::testing::HasSubstr("TRM042"));
  EXPECT_THAT(journal, ::testing::HasSubstr("0815/12345678"));
  EXPECT_THAT(journal, ::testing::Not(::testing::HasSubstr("4000001234567899")));
}

// A sale read back: the open receipt's information, the day's sums after the receipt is
// paid, and the last closure after the day is closed (model 4, which has the day's sums).
TEST(DialogsOnBus, SaleReadBackThroughReceiptDaySumsAndLastClosure) {
  ConnectedConsole stack;
  ASSERT_TRUE(stack.Start(4)) << stack.console.ui.boxTexts().join("|").toStdString();
  ConsoleUnderTest& console = stack.console;
  // The receipt and closure dialogs number their tax group fields alike, so one constant serves
  // both. The offset of 2 is group Б, and the field just before it has to stay at 0.00 after the
  // sale.
  constexpr int kGroupB = TaxGroupIds::kFirstGroupField + 2;

  RunCommand<CBeginFiscalBonDlg>(console, 32781, nullptr, nullptr);
  RunCommand<CSaleDlg>(
      console, 32771,
      [](CSaleDlg& d) {
        d.typeText(CSaleDlg::kLine1, QStringLiteral("Хляб"));
        d.typeText(CSaleDlg::kPrice, QStringLiteral("1.50"));
        d.typeText(CSaleDlg::kQuantity, QStringLiteral("2"));
      },
      nullptr);
  // This query has to come while the receipt is open, that is before the total and the closing
  // below.
  RunCommand<CGetBonInfoDlg>(console, 32819, nullptr, [](CGetBonInfoDlg& d) {
    EXPECT_EQ(d.text(kGroupB), "3.00");
    EXPECT_EQ(d.text(kGroupB - 1), "0.00");
    EXPECT_EQ(d.text(CGetBonInfoDlg::kInvoice), "0");
  });
  RunCommand<CTotalDlg>(
      console, 32773,
      [](CTotalDlg& d) {
        d.selectEntry(CTotalDlg::kPaymentType, 1);  // "P", cash
        // The customer hands over 5.00 for a 3.00 receipt. The day's sums below must show 3.00,
        // the value of the sale and not the cash received.
        d.typeText(CTotalDlg::kSum, QStringLiteral("5.00"));
      },
      nullptr);
  RunCommand<CEndFiscalBonDlg>(console, 32775, nullptr, nullptr);
  RunCommand<CGetCurrentSumsDlg>(console, 32807, nullptr, [](CGetCurrentSumsDlg& d) {
    EXPECT_EQ(d.text(CGetCurrentSumsDlg::kGroupZeroSum), "3.00");
    EXPECT_EQ(d.text(CGetCurrentSumsDlg::kFiscalBons), "1");
  });
  tovrin::BSTR report = nullptr;
  // The driver hands the report over as a string that the caller must free, which the next line
  // does. The call comes after the check of the day's sums, because closing the day starts them
  // anew, and before the closure query, which needs a closure to show.
  ASSERT_EQ(console.View().m_driver.DayReport(0, 0, &report), 0);  // closes the day
  tovrin::FreeAutoString(report);
  RunCommand<CGetLastClosureDlg>(console, 32809, nullptr, [](CGetLastClosureDlg& d) {
    EXPECT_EQ(d.text(CGetLastClosureDlg::kRecord), "0001");
    EXPECT_EQ(d.text(kGroupB), "3.00");
    // The pattern checks only the shape, such as "15-03-24", with the first digit of the day up to
    // 3 and that of the month up to 1. The value itself depends on the printer's clock.
    EXPECT_THAT(d.text(CGetLastClosureDlg::kDate).toStdString(),
                ::testing::MatchesRegex("[0-3][0-9]-[01][0-9]-[0-9][0-9]"));
    ExpectTextsFit(d, "last_closure_on_bus");
  });
  EXPECT_TRUE(console.ui.boxes.empty()) << console.ui.boxTexts().join("|").toStdString()
                                        << console.ui.dialogTitles.join("|").toStdString();
}

// The device, article and department queries of a model 4 printer, each through its menu
// command, show the emulator's own data.
TEST(DialogsOnBus, DeviceArticleAndDepartmentQueries) {
  ConnectedConsole stack;
  ASSERT_TRUE(stack.Start(4)) << stack.console.ui.boxTexts().join("|").toStdString();
  ConsoleUnderTest& console = stack.console;
  using ::testing::MatchesRegex;

  RunCommand<CGetDateTimeDlg>(console, 32806, nullptr, [](CGetDateTimeDlg& d) {
    // The clock's value changes from run to run, so only the length and the separators are
    // compared.
    EXPECT_THAT(d.text(CGetDateTimeDlg::kDate).toStdString(), MatchesRegex("..-..-.."));
    EXPECT_THAT(d.text(CGetDateTimeDlg::kTime).toStdString(), MatchesRegex("..:.."));
  });
  RunCommand<CGetDiagInfoDlg>(console, 32812, nullptr, [](CGetDiagInfoDlg& d) {
    EXPECT_EQ(d.text(CGetDiagInfoDlg::kVersion), "TV1.00");
    EXPECT_EQ(d.text(CGetDiagInfoDlg::kSerial), "AB123456");
    EXPECT_EQ(d.text(CGetDiagInfoDlg::kFiscalMemory), "02123456");
  });
  RunCommand<CGetDocNumberDlg>(console, 32823, nullptr, [](CGetDocNumberDlg& d) {
    EXPECT_THAT(d.text(CGetDocNumberDlg::kNumber).toStdString(), MatchesRegex("[0-9]+"));
  });
  RunCommand<CGetPrnStatusDlg>(console, 32782, nullptr, [](CGetPrnStatusDlg& d) {
    EXPECT_EQ(d.text(CGetPrnStatusDlg::kPrinterStatus), "P");
  });
  // The emulator has no tax number set, so its one number is the first field.
  RunCommand<CGetTaxNumberDlg>(console, 32814, nullptr, [](CGetTaxNumberDlg& d) {
    EXPECT_EQ(d.text(CGetTaxNumberDlg::kTaxNumber), "123456789");
  });
  RunCommand<CGetVatAccountDlg>(console, 32863, nullptr, [](CGetVatAccountDlg& d) {
    EXPECT_EQ(d.text(CGetVatAccountDlg::kSum), "0.00");
  });
  RunCommand<CGetClerkInfoDlg>(
      console, 32822, [](CGetClerkInfoDlg& d) { d.typeText(CGetClerkInfoDlg::kOperator, "2"); },
      [](CGetClerkInfoDlg& d) { EXPECT_EQ(d.text(CGetClerkInfoDlg::kName), "ОПЕРАТОР 2"); });
  RunCommand<CGetDeptInfoDlg>(
      console, 32865, [](CGetDeptInfoDlg& d) { d.typeText(CGetDeptInfoDlg::kNumber, "2"); },
      [](CGetDeptInfoDlg& d) {
        EXPECT_EQ(d.text(CGetDeptInfoDlg::kName), "ОТДЕЛ 2");
        EXPECT_EQ(d.text(CGetDeptInfoDlg::kTaxGroup), "Г");
        // The printer's own department answers in the model's form: a goods group, not a
        // period quantity, in "Ст. група".
        EXPECT_EQ(d.text(CGetDeptInfoDlg::kGoodsGroup), "1");
      });
  RunCommand<CGetPluInfoDlg>(
      console, 32816,
      [](CGetPluInfoDlg& d) {
        // The option for a query by number is chosen before the number is typed, because the
        // dialog offers other kinds of article query as well.
        d.click(CGetPluInfoDlg::kKindByNumber);
        d.typeText(CGetPluInfoDlg::kNumber, "1");
      },
      [](CGetPluInfoDlg& d) {
        EXPECT_EQ(d.text(CGetPluInfoDlg::kResultNumber), "1");
        EXPECT_EQ(d.text(CGetPluInfoDlg::kName), "ХЛЯБ");
        EXPECT_EQ(d.text(CGetPluInfoDlg::kPrice), "1.50");
        EXPECT_EQ(d.text(CGetPluInfoDlg::kBarcode), "3800000000017");
        ExpectTextsFit(d, "plu_info_on_bus");
      });
  // No box may be left over at this point, because the next step counts on the first box being its
  // own warning.
  EXPECT_TRUE(console.ui.boxes.empty()) << console.ui.boxTexts().join("|").toStdString();

  // An article number above 32767 does not fit the server's parameter: the call fails in
  // the automation layer, a warning says so, and the dialog goes on working.
  console.ui.dialogScripts.push_back([&console](QDialog& dialog) {
    auto& d = dynamic_cast<CGetPluInfoDlg&>(dialog);
    d.click(CGetPluInfoDlg::kKindByNumber);
    d.typeText(CGetPluInfoDlg::kNumber, "40000");
    d.click(CommandDialog::kExecuteId);
    // The warning is already recorded when click returns, and the answer field stays empty because
    // no answer came back from the printer.
    EXPECT_EQ(console.ui.boxes.size(), 1u);
    EXPECT_EQ(d.answerText(), "");
    d.typeText(CGetPluInfoDlg::kNumber, "2");
    d.click(CommandDialog::kExecuteId);
    EXPECT_EQ(d.answerText(), "OK");
    EXPECT_EQ(d.text(CGetPluInfoDlg::kName), "МЛЯКО");
  });
  console.Send(32816);
  // The count is still one, so the second, successful query raised no box. It is asserted because
  // the lines below index that box.
  ASSERT_EQ(console.ui.boxes.size(), 1u);
  EXPECT_EQ(console.ui.boxes[0].icon, tovrin::ui::UiServices::Icon::Warning);
  EXPECT_FALSE(console.ui.boxes[0].text.isEmpty());
}

// After one closure of a model 4 printer, the tax, day and fiscal-memory queries show the
// emulator's rates, closure and free records; the date range goes as raw command 146.
TEST(DialogsOnBus, TaxDayAndFiscalMemoryQueries) {
  ConnectedConsole stack;
  ASSERT_TRUE(stack.Start(4)) << stack.console.ui.boxTexts().join("|").toStdString();
  ConsoleUnderTest& console = stack.console;
  using ::testing::MatchesRegex;
  constexpr int kGroup = TaxGroupIds::kFirstGroupField;
  tovrin::BSTR report = nullptr;
  // The closure comes first because the later queries depend on it: the fiscal-memory queries need
  // a record to read, and the next free record becomes 0002.
  ASSERT_EQ(console.View().m_driver.DayReport(0, 0, &report), 0);  // closure 0001
  tovrin::FreeAutoString(report);

  RunCommand<CGetCurrentTaxesDlg>(console, 32808, nullptr, [](CGetCurrentTaxesDlg& d) {
    // Nothing has been sold since the day was closed, so the current taxes are zero in each group
    // checked.
    EXPECT_EQ(d.text(kGroup + 0), "0.00");
    EXPECT_EQ(d.text(kGroup + 2), "0.00");
  });
  RunCommand<CGetCurrentTaxRatesDlg>(console, 32813, nullptr, [](CGetCurrentTaxRatesDlg& d) {
    EXPECT_EQ(d.text(kGroup + 2), "20.00");
    EXPECT_EQ(d.text(kGroup + 4), "09.00");
    EXPECT_EQ(d.text(kGroup + 5), "**.**");
  });
  RunCommand<CGetTaxRatesDlg>(console, 32799, nullptr, [](CGetTaxRatesDlg& d) {
    EXPECT_EQ(d.text(CGetTaxRatesDlg::kCode), "P");
    EXPECT_EQ(d.text(kGroup + 4), "09.00");
    EXPECT_THAT(d.text(CGetTaxRatesDlg::kDate).toStdString(), MatchesRegex("..-..-.."));
  });
  RunCommand<CGetDayInfoDlg>(console, 32820, nullptr, [](CGetDayInfoDlg& d) {
    EXPECT_EQ(d.text(CGetDayInfoDlg::kFirstBox + 4), "0002");  // the next record
  });
  RunCommand<CGetFMInfoDlg>(
      console, 32824,
      [](CGetFMInfoDlg& d) {
        d.click(CGetFMInfoDlg::kFirstOptionButton + 4);
        d.typeText(CGetFMInfoDlg::kTo, "1");
      },
      [](CGetFMInfoDlg& d) {
        EXPECT_EQ(d.text(CGetFMInfoDlg::kCode), "P");
        EXPECT_EQ(d.text(kGroup + 1), "0.00");
      });
  // Commands() reflects what the printer has recorded, so clearing the list makes the date query
  // the first entry and front() below refers to it.
  stack.printer->ClearRequests();
  RunCommand<CGetFMInfoByDateDlg>(
      console, 32899,
      [](CGetFMInfoByDateDlg& d) { d.click(CGetFMInfoByDateDlg::kFirstOptionButton + 4); },
      [](CGetFMInfoByDateDlg& d) {
        EXPECT_EQ(d.text(CGetFMInfoByDateDlg::kCode), "P");
        EXPECT_EQ(d.text(kGroup + 1), "0.00");
      });
  EXPECT_EQ(stack.Commands().front(), 146);
  RunCommand<CGetFreeClosuresDlg>(console, 32810, nullptr, [](CGetFreeClosuresDlg& d) {
    EXPECT_EQ(d.unsignedInt(CGetFreeClosuresDlg::kLogical), 2999u);
    EXPECT_EQ(d.unsignedInt(CGetFreeClosuresDlg::kPhysical), 2999u);
  });
  RunCommand<CGetFiscalClosureStatusDlg>(console, 32811, nullptr, [](auto& d) {
    EXPECT_EQ(d.text(CGetFiscalClosureStatusDlg::kOpenBon), "0");
  });
  EXPECT_TRUE(console.ui.boxes.empty()) << console.ui.boxTexts().join("|").toStdString();
  // Eight commands are sent above, and the prompt for the model makes nine. A command that opened
  // no dialog would leave this count short, although its own expectations would never have run.
  EXPECT_EQ(console.ui.dialogTitles.size(), 9);  // the model prompt and the eight queries
}

// Models 7 and 8 program an article and a department with the raw commands and read them
// back through the same dialogs in read mode.
TEST(DialogsOnBus, ArticleAndDepartmentProgrammedAndReadBack) {
  ConnectedConsole stack;
  ASSERT_TRUE(stack.Start(8)) << stack.console.ui.boxTexts().join("|").toStdString();
  ConsoleUnderTest& console = stack.console;
  using P = CPluDataDlg;
  // Menu command 32832 opens this dialog for writing, and 32816 below opens the same class for
  // reading. On model 4 the same two numbers open other classes, so the dialog type has to fit the
  // model given to Start.
  RunCommand<P>(
      console, 32832,
      [](P& d) {
        // Only the first entry spells out std::pair. The compiler takes the list's element type
        // from it, and the plain braces after it convert to that type; without it the loop would
        // not compile. The same form is used in the other lists of this kind.
        for (const auto& [id, text] : {std::pair{P::kTaxGroup, "Б"},
                                       {P::kIndex, "25"},
                                       {P::kUnitPrice, "1.50"},
                                       {P::kName, "Мляко, прясно"},
                                       {P::kBarcode, "3800001"},
                                       {P::kDepartment, "2"},
                                       {P::kStock, "12.5"}})
          d.typeText(id, QString::fromUtf8(text));
      },
      [](P& d) {
        EXPECT_EQ(d.text(P::kCode), "P");
        EXPECT_GT(d.text(P::kFreePlaces).toInt(), 0);
        ExpectTextsFit(d, "article_programming_dialog_model8");
      });
  RunCommand<P>(
      console, 32816,
      [](P& d) {
        d.click(P::kByNumber);
        d.typeText(P::kNumber, QStringLiteral("25"));
      },
      [](P& d) {
        EXPECT_EQ(d.text(P::kCode), "P");
        EXPECT_EQ(d.text(P::kIndex), "25");
        EXPECT_EQ(d.text(P::kTaxGroup), "Б");
        EXPECT_EQ(d.text(P::kUnitPrice), "1.50");
        // The comma belongs to the name, while commas also separate the fields of the printer's
        // data, so this shows that the name is neither cut nor spread over the fields after it.
        EXPECT_EQ(d.text(P::kName), "Мляко, прясно");
        EXPECT_EQ(d.text(P::kBarcode), "3800001");
        EXPECT_EQ(d.text(P::kDepartment), "2");
        EXPECT_EQ(d.text(P::kReserved), "1");  // sent for the empty field
        // The stock was typed as 12.5, and the printer answers with three decimals.
        EXPECT_EQ(d.text(P::kStock), "12.500");
        // The time is the printer's own, so the test asks only that there is one.
        EXPECT_FALSE(d.text(P::kDateTime).isEmpty());
        ExpectTextsFit(d, "article_info_dialog");
      });

  using D = CDeptDataDlg;
  RunCommand<D>(
      console, 32864,
      [](D& d) {
        for (const auto& [id, text] : {std::pair{D::kIndex, "5"},
                                       {D::kName, "Напитки, студени"},
                                       {D::kTaxGroup, "Б"},
                                       {D::kUnitPrice, "2.50"},
                                       {D::kMaxDigits, "6"}})
          d.typeText(id, QString::fromUtf8(text));
      },
      [](D& d) {
        EXPECT_EQ(d.text(D::kCode), "P");
        ExpectTextsFit(d, "department_programming_dialog");
      });
  RunCommand<D>(
      console, 32865, [](D& d) { d.typeText(D::kNumber, QStringLiteral("5")); },
      [](D& d) {
        EXPECT_EQ(d.text(D::kCode), "P");
        EXPECT_EQ(d.text(D::kIndex), "5");
        EXPECT_EQ(d.text(D::kName), "Напитки, студени");
        EXPECT_EQ(d.text(D::kTaxGroup), "Б");
        EXPECT_EQ(d.text(D::kUnitPrice), "2.50");
        EXPECT_EQ(d.text(D::kMaxDigits), "6");
        EXPECT_TRUE(d.controlShown(D::kPeriodSum));
        ExpectTextsFit(d, "department_info_dialog");
      });
  // Writing and reading share one command number, 107 for articles and 131 for departments; the
  // data sent with the command tells them apart.
  EXPECT_EQ(stack.Commands(), (std::vector<int>{107, 107, 131, 131}));
}

// Models 4 and 5 program through the library's calls; the article is deleted after.
TEST(DialogsOnBus, ArticleAndDepartmentThroughTheLibrary) {
  ConnectedConsole stack;
  ASSERT_TRUE(stack.Start(4)) << stack.console.ui.boxTexts().join("|").toStdString();
  ConsoleUnderTest& console = stack.console;
  using S = CSetPluDataDlg;
  RunCommand<S>(
      console, 32832,
      [](S& d) {
        // The choice of all data is made first, since the values typed below cover more than the
        // price or the stock alone.
        d.click(S::kAllData);
        for (const auto& [id, text] : {std::pair{S::kNumber, "12"},
                                       {S::kTaxGroup, "Б"},
                                       {S::kPrice, "1.5"},
                                       {S::kName, "Хляб"},
                                       {S::kBarcode, "123"},
                                       {S::kStock, "10"},
                                       {S::kDepartment, "3"}})
          d.typeText(id, QString::fromUtf8(text));
      },
      [](S& d) {
        EXPECT_EQ(d.text(S::kCode), "P");
        EXPECT_GT(d.text(S::kFreeArticles).toInt(), 0);
        ExpectTextsFit(d, "article_programming_dialog_model4");
      });
  RunCommand<CSetDeptDataDlg>(
      console, 32864,
      [](CSetDeptDataDlg& d) {
        d.typeText(CSetDeptDataDlg::kNumber, QStringLiteral("3"));
        d.typeText(CSetDeptDataDlg::kTaxGroup, QStringLiteral("Б"));
        d.typeText(CSetDeptDataDlg::kPrice, QStringLiteral("12"));
        d.typeText(CSetDeptDataDlg::kName, QStringLiteral("Напитки"));
      },
      [](CSetDeptDataDlg& d) {
        EXPECT_EQ(d.text(CSetDeptDataDlg::kCode), "P");
        ExpectTextsFit(d, "department_programming_dialog_model4");
      });
  // Only the start of the range is typed, and it is the number of the article programmed above, so
  // this step depends on the first one having worked.
  RunCommand<CDeletePluDlg>(
      console, 32843, [](CDeletePluDlg& d) { d.typeText(CDeletePluDlg::kFrom, "12"); },
      [](CDeletePluDlg& d) {
        EXPECT_EQ(d.text(CDeletePluDlg::kCode), "P");
        ExpectTextsFit(d, "article_delete_dialog");
      });
  // The deletion goes out as command 107, the same number that programmed the article.
  EXPECT_EQ(stack.Commands(), (std::vector<int>{107, 131, 107}));
}

// Header lines and texts programmed through their menu commands read back as written; a
// line of the texts' half (15 is text 54) too. Tax rates and operator names go the same way.
TEST(DialogsOnBus, HeaderLinesTextsRatesAndOperatorProgrammedAndReadBack) {
  ConnectedConsole stack;
  ASSERT_TRUE(stack.Start(8)) << stack.console.ui.boxTexts().join("|").toStdString();
  ConsoleUnderTest& console = stack.console;
  const std::pair<const char*, const char*> lines[] = {{"1", "ТЕСТОВ МАГАЗИН, гр. София"},
                                                       {"15", "Благодарим Ви!"}};
  // Each line is written and read back before the next. The lambdas may hold `line` and `text` by
  // reference, because their dialogs open and close within the RunCommand call of the same pass.
  for (const auto& [line, text] : lines) {
    RunCommand<CSetHeaderFooterDlg>(
        console, 32768,
        [&](CSetHeaderFooterDlg& d) {
          d.typeText(CSetHeaderFooterDlg::kLine, line);
          d.typeText(CSetHeaderFooterDlg::kText, text);
        },
        nullptr);
    RunCommand<CGetHeaderDlg>(
        console, 32821, [&](CGetHeaderDlg& d) { d.typeText(CGetHeaderDlg::kLine, line); },
        [&](CGetHeaderDlg& d) { EXPECT_EQ(d.text(CGetHeaderDlg::kText), text) << line; });
  }
  RunCommand<CGetHeaderDlg>(
      console, 32868, [](CGetHeaderDlg& d) { d.typeText(CGetHeaderDlg::kLine, "54"); },
      [](CGetHeaderDlg& d) { EXPECT_EQ(d.text(CGetHeaderDlg::kText), "Благодарим Ви!"); });
  RunCommand<CSetTaxRatesDlg>(
      console, 32790,
      [](CSetTaxRatesDlg& d) {
        d.typeText(CSetTaxRatesDlg::kFirstRateField + 1, "20");
        d.typeText(CSetTaxRatesDlg::kFirstRateField + 2, "9");
      },
      [](CSetTaxRatesDlg& d) { EXPECT_EQ(d.text(CSetTaxRatesDlg::kCode), "P"); });
  RunCommand<SimpleCommandDialog>(
      console, 32793,
      [](SimpleCommandDialog& d) {
        d.typeText(ClerkNameRow::kClerk, "2");
        d.typeText(ClerkNameRow::kName, "Иванка");
      },
      nullptr);
  // The loop sends four requests, at indexes 0 to 3, and the read of text 54 is index 4. That puts
  // the tax rates at 5 and the operator at 6, so at least seven are needed. A command added
  // earlier in this test shifts both indexes.
  if (stack.printer->requests().size() >= 7) {
    // The typed "20" and "9" are padded to "20.00" and "09.00", and the six rates left empty go
    // out as "00.00". The first value sent comes from the field at offset 1.
    EXPECT_EQ(stack.printer->requests()[5].data, "20.00,09.00,00.00,00.00,00.00,00.00,00.00,00.00");
    // The number 2 is padded to five digits, the field between the commas is empty because nothing
    // was typed for it, and the name travels in CP1251.
    EXPECT_EQ(tovrin::Cp1251ToUtf8(stack.printer->requests()[6].data), "00002,,Иванка");
  }
}

// A payment rate and a system parameter programmed through their menu commands read back
// as written.
TEST(DialogsOnBus, PaymentRateAndSystemParameterProgrammedAndReadBack) {
  ConnectedConsole stack;
  ASSERT_TRUE(stack.Start(8)) << stack.console.ui.boxTexts().join("|").toStdString();
  ConsoleUnderTest& console = stack.console;
  using P = CPaymentRateDlg;
  using S = CSystemParamDlg;
  RunCommand<P>(
      console, 32901,
      [](P& d) {
        d.typeText(P::kNumber, "2");
        d.typeText(P::kName, "Карта, дебитна");
      },
      nullptr);
  RunCommand<P>(
      console, 32900, [](P& d) { d.typeText(P::kNumber, "2"); },
      [](P& d) {
        EXPECT_EQ(d.text(P::kName), "Карта, дебитна");
        // No rate was typed when the payment was programmed, and it reads back as 1.000.
        EXPECT_EQ(d.text(P::kRate), "1.000");
      });
  // Writing and reading use one dialog class under two menu commands, 32829 to write and 32883 to
  // read, so the number typed on the second pass has to be the one that was programmed.
  RunCommand<S>(
      console, 32829,
      [](S& d) {
        d.typeText(S::kNumber, "7");
        d.typeText(S::kValue, "1");
      },
      nullptr);
  RunCommand<S>(
      console, 32883, [](S& d) { d.typeText(S::kNumber, "7"); },
      [](S& d) { EXPECT_EQ(d.text(S::kValue), "1"); });
}

// In the restaurant mode a waiter and a table programmed through their menu commands read
// back as written.
TEST(DialogsOnBus, WaiterAndTableProgrammedAndReadBack) {
  ConnectedConsole stack;
  // The second argument turns on the restaurant mode, which the waiter and table commands need.
  ASSERT_TRUE(stack.Start(4, true)) << stack.console.ui.boxTexts().join("|").toStdString();
  ConsoleUnderTest& console = stack.console;
  using W = CWaiterDataDlg;
  using T = CTableDataDlg;
  RunCommand<W>(
      console, 32881,
      [](W& d) {
        for (const auto& [id, text] : {std::pair{W::kNumber, "3"},
                                       {W::kName, "Иван, Петров"},
                                       {W::kPassword, "12"},
                                       {W::kBrigade, "2"}})
          d.typeText(id, QString::fromUtf8(text));
        d.click(W::kSellsAll);
      },
      nullptr);
  RunCommand<W>(
      console, 32877, [](W& d) { d.typeText(W::kNumber, "3"); },
      [](W& d) {
        EXPECT_EQ(d.text(W::kName), "Иван, Петров");
        EXPECT_EQ(d.text(W::kPassword), "12");
        EXPECT_EQ(d.unsignedInt(W::kBrigade), 2u);
        EXPECT_TRUE(d.checked(W::kSellsAll));
        // Of these two boxes only the first was ticked, so reading the other as clear shows that
        // the flags are not mixed up. The linked waiter was never typed and reads as 0.
        EXPECT_FALSE(d.checked(W::kClosesAll));
        EXPECT_EQ(d.unsignedInt(W::kLinkedWaiter), 0u);
        ExpectTextsFit(d, "waiter_data_read_on_bus");
      });
  RunCommand<T>(
      console, 32876,
      [](T& d) {
        // The four values 1, 4, 2 and 7 all differ, so a swapped brigade and waiter, or a swapped
        // pair, would fail the checks below.
        for (const auto& [id, text] : {std::pair{T::kNumber, "5"},
                                       {T::kFirstBrigade, "1"},
                                       {T::kFirstWaiter, "4"},
                                       {T::kSecondBrigade, "2"},
                                       {T::kSecondWaiter, "7"}})
          d.typeText(id, text);
      },
      nullptr);
  RunCommand<T>(
      console, 32878, [](T& d) { d.typeText(T::kNumber, "5"); },
      [](T& d) {
        EXPECT_EQ(d.unsignedInt(T::kFirstBrigade), 1u);
        EXPECT_EQ(d.unsignedInt(T::kFirstWaiter), 4u);
        EXPECT_EQ(d.unsignedInt(T::kSecondBrigade), 2u);
        EXPECT_EQ(d.unsignedInt(T::kSecondWaiter), 7u);
        ExpectTextsFit(d, "table_data_read_on_bus");
      });
  // Writing and reading again share a number, 162 for the waiter and 163 for the table.
  EXPECT_EQ(stack.Commands(), (std::vector<int>{162, 162, 163, 163}));
}

// A restaurant printer answers the article, department and day queries in the layouts the
// console reads in the restaurant mode: each value lands in its own box. Article 12 has two
// prices and sold 2 in a paid receipt and 1 in the receipt left open; department 3 sells it.
TEST(DialogsOnBus, RestaurantQueriesShowEachValueInItsBox) {
  ConnectedConsole stack;
  ASSERT_TRUE(stack.Start(5, true)) << stack.console.ui.boxTexts().join("|").toStdString();
  ConsoleUnderTest& console = stack.console;
  using Typed = std::vector<std::pair<int, const char*>>;
  // This builds a `type` function from a list of controls and texts. The inner lambda copies the
  // list, because it is called after this function has returned, and its auto parameter lets it
  // serve any dialog class with a typeText.
  const auto typing = [](Typed typed) {
    return [typed](auto& d) {
      for (const auto& [id, text] : typed) d.typeText(id, QString::fromUtf8(text));
    };
  };
  using A = CSetPluDataDlg;
  RunCommand<A>(console, 32832,
                typing({{A::kNumber, "12"},
                        {A::kTaxGroup, "Б"},
                        {A::kPrice, "1.5"},
                        {A::kPrice2, "2"},
                        {A::kName, "Супа, топла"},
                        {A::kBarcode, "123"},
                        {A::kStock, "10"},
                        {A::kDepartment, "2"}}),
                [](A& d) { EXPECT_EQ(d.text(A::kCode), "P"); });
  using D = CSetDeptDataDlg;
  RunCommand<D>(
      console, 32864,
      typing({{D::kNumber, "3"}, {D::kTaxGroup, "Б"}, {D::kPrice, "12"}, {D::kName, "Кухня"}}),
      [](D& d) { EXPECT_EQ(d.text(D::kCode), "P"); });
  // The first pass sells 2 for 3.00, is paid and closed; the second sells 1 for 1.50 and stops
  // before payment. The order matters, since an open receipt has to be the last one.
  for (const char* quantity : {"2", "1"}) {
    RunCommand<CBeginFiscalBonDlg>(console, 32781, nullptr, nullptr);
    RunCommand<CSalePluDlg>(
        console, 32777, typing({{CSalePluDlg::kNumber, "12"}, {CSalePluDlg::kQuantity, quantity}}),
        nullptr);
    if (quantity[0] == '1') break;  // the second receipt stays open
    RunCommand<CTotalDlg>(
        console, 32773,
        [](CTotalDlg& d) {
          d.selectEntry(CTotalDlg::kPaymentType, 1);  // cash
          d.typeText(CTotalDlg::kSum, QStringLiteral("3.00"));
        },
        nullptr);
    RunCommand<CEndFiscalBonDlg>(console, 32775, nullptr, nullptr);
  }

  using P = CGetPluInfoDlg;
  using I = CGetDeptInfoDlg;
  constexpr int kDay = CGetDayInfoDlg::kFirstBox;
  // Each case pairs a query with the texts expected in its boxes. Article 12 sold 2 + 1 = 3 at the
  // first price, so its total is 3 x 1.50 = 4.50 and its stock 10 - 3 = 7; the halves after the
  // semicolons belong to the second price. The day counts 3.00 as paid, holding 3.00 x 20 / 120 =
  // 0.50 of VAT at 20 per cent, and shows the open 1.50 apart.
  const struct {
    const char* query;
    int command;
    std::function<void(CommandDialog&)> type;
    Typed shown;
  } cases[] = {
      {"article",
       32816,
       [](CommandDialog& d) {
         d.click(P::kKindByNumber);
         d.typeText(P::kNumber, QStringLiteral("12"));
       },
       {{P::kCode, "P"},
        {P::kResultNumber, "12"},
        {P::kTaxGroup, "Б"},
        {P::kPrice, "1.50;2.00"},
        {P::kSoldQuantity, "3.000;0.000"},
        {P::kTotal, "4.50;0.00"},
        {P::kName, "Супа, топла"},
        {P::kBarcode, "123"},
        {P::kDepartment, "2"},
        {P::kStock, "7.000"},
        {P::kGoodsGroup, "1"}}},
      {"department",
       32865,
       typing({{I::kNumber, "3"}}),
       {{I::kCode, "P"},
        {I::kName, "Кухня"},
        {I::kTaxGroup, "Б"},
        {I::kSoldQuantity, "0.000"},
        {I::kTotal, "0.00"},
        {I::kPrice, "12"},
        {I::kGoodsGroup, "1"}}},
      // The printer's own department 1 sells article 1.
      {"built-in department",
       32865,
       typing({{I::kNumber, "1"}}),
       {{I::kName, "ОТДЕЛ 1"},
        {I::kSoldQuantity, "0.000"},
        {I::kPrice, "1"},
        {I::kGoodsGroup, "1"}}},
      // Cash, the four other payments, the VAT in the day's 3.00, the open order, the next
      // fiscal-memory record and the last receipt (the open one).
      {"day",
       32820,
       nullptr,
       {{kDay, "3.00"},
        {kDay + 1, "0.00"},
        {kDay + 4, "0.00"},
        {kDay + 5, "0.50"},
        {kDay + 6, "1.50"},
        {kDay + 7, "0001"},
        {kDay + 8, "2"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.query);
    // The cases open different dialog classes, so the script asks only for their common base. An
    // empty `type`, as in the day query, is skipped by RunCommand.
    RunCommand<CommandDialog>(console, c.command, c.type, [&c](CommandDialog& d) {
      // The control's number is added to the message, and the trace above names the query, so a
      // failure in this shared loop can be told from the others.
      for (const auto& [id, text] : c.shown) EXPECT_EQ(d.text(id), QString::fromUtf8(text)) << id;
    });
  }
  EXPECT_TRUE(console.ui.boxes.empty()) << console.ui.boxTexts().join("|").toStdString();
}

}  // namespace

// The service-sales series through the whole stack: three receipts of two sales, the price
// rising by 0.50, and a day report that only prints, so the journal still holds them.
TEST(DialogsOnBus, ServiceSalesSeriesLeavesItsReceiptsInTheJournal) {
  ConnectedConsole stack;
  ASSERT_TRUE(stack.Start(8)) << stack.console.ui.boxTexts().join("|").toStdString();
  ConsoleUnderTest& console = stack.console;
  // The flag lives outside both lambdas because the timer sets it while the series runs and the
  // final check reads it. That check comes right after the click, before the dialog returns to its
  // own event loop, so only events handled during the run can have set it.
  bool paintedDuringRun = false;
  RunCommand<CServiceSalesDlg>(
      console, 32857,
      [&paintedDuringRun](CServiceSalesDlg& d) {
        // Fires only if the window keeps handling its events while the series runs.
        QTimer::singleShot(0, &d, [&paintedDuringRun, &d] {
          paintedDuringRun = true;
          ExpectTextsFit(d, "service_sales_during_run");
        });
        d.typeText(CServiceSalesDlg::kReceipts, QStringLiteral("3"));
        d.typeText(CServiceSalesDlg::kSales, QStringLiteral("2"));
        d.typeText(CServiceSalesDlg::kQuantity, QStringLiteral("1"));
        d.typeText(CServiceSalesDlg::kPrice, QStringLiteral("1.50"));
        d.typeText(CServiceSalesDlg::kPriceStep, QStringLiteral("0.50"));
        d.click(CServiceSalesDlg::kReportOption1 + 2);
      },
      [&paintedDuringRun](CServiceSalesDlg&) { EXPECT_TRUE(paintedDuringRun); });
  EXPECT_TRUE(console.ui.boxes.empty()) << console.ui.boxTexts().join("|").toStdString();

  const std::string journal = ExportedJournal(console);
  // Counts the places where a text occurs. Each search starts one character after the last match,
  // so overlapping matches count too.
  const auto count = [&journal](const std::string& what) {
    int n = 0;
    for (auto at = journal.find(what); at != std::string::npos; at = journal.find(what, at + 1))
      ++n;
    return n;
  };
  // Each receipt's number once, in the printer's own letters beside it.
  for (const char* receipt : {" 000001\r\n", " 000002\r\n", " 000003\r\n"})
    EXPECT_EQ(count(receipt), 1) << receipt << journal;
  EXPECT_EQ(count(" 000004\r\n"), 0) << journal;
  // Three receipts of two sales make six.
  EXPECT_EQ(count("Sale1"), 6) << journal;
  // The price starts again in each receipt: 1.50 for the first sale and 1.50 + 0.50 = 2.00 for the
  // second, each three times over the three receipts. A third step to 2.50 must not appear.
  EXPECT_EQ(count(" x 1.50"), 3) << journal;
  EXPECT_EQ(count(" x 2.00"), 3) << journal;
  EXPECT_EQ(count(" x 2.50"), 0) << journal;
}
namespace {

// A day report from its menu command closes the day on the emulator: the dialog shows the
// new record and the day's sum, and the printed report lands in the capture file.
TEST(DialogsOnBus, DayReportFillsItsRecordAndWritesTheCaptureFile) {
  ConnectedConsole stack;
  ASSERT_TRUE(stack.Start(4)) << stack.console.ui.boxTexts().join("|").toStdString();
  ConsoleUnderTest& console = stack.console;
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  // This is asserted because a null value would turn into an empty folder name, and the path below
  // would then start at the root.
  ASSERT_NE(dataHome, nullptr);
  const QString capture = QString::fromLocal8Bit(dataHome) + QStringLiteral("/tovrin/Proba.txt");
  // A capture left by an earlier run is removed, so the file found at the end must come from this
  // report. It does not matter if there was none, so the result is not looked at.
  QFile::remove(capture);

  RunCommand<CBeginFiscalBonDlg>(console, 32781, nullptr, nullptr);
  RunCommand<CSaleDlg>(
      console, 32771,
      [](CSaleDlg& d) {
        d.typeText(CSaleDlg::kLine1, QStringLiteral("Мляко"));
        d.typeText(CSaleDlg::kPrice, QStringLiteral("2.40"));
      },
      nullptr);
  RunCommand<CTotalDlg>(
      console, 32773,
      [](CTotalDlg& d) {
        d.selectEntry(CTotalDlg::kPaymentType, 1);  // "P", cash
        d.typeText(CTotalDlg::kSum, QStringLiteral("5.00"));
      },
      nullptr);
  // The receipt has to be paid and closed before the day report is asked for.
  RunCommand<CEndFiscalBonDlg>(console, 32775, nullptr, nullptr);
  RunCommand<CDayReportDlg>(
      console, 32840, [](CDayReportDlg& d) { d.setIndex(CDayReportDlg::kOption, 0); },
      [](CDayReportDlg& d) {
        EXPECT_EQ(d.text(CDayReportDlg::kRecord), "0001");
        // The record takes the sale's 2.40 and not the 5.00 handed over.
        EXPECT_EQ(d.text(CDayReportDlg::kFirstGroupField + 2), "2.40");  // group Б
        ExpectTextsFit(d, "day_report_on_bus");
      });
  QFile file(capture);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << capture.toStdString();
  EXPECT_GT(file.size(), 0) << "the printed report is captured";
  EXPECT_TRUE(console.ui.boxes.empty()) << console.ui.boxTexts().join("|").toStdString();
}

}  // namespace

namespace {

// The test command reaches any printer command by its number: the diagnostic information,
// its data typed as a byte escape, comes back from the emulator into "Резултат".
TEST(DialogsOnBus, TestCommandShowsTheEmulatorsDiagnosticInformation) {
  ConnectedConsole stack;
  ASSERT_TRUE(stack.Start(8)) << stack.console.ui.boxTexts().join("|").toStdString();
  RunCommand<CTestCommandDlg>(
      stack.console, 32842,
      [](CTestCommandDlg& d) {
        d.typeText(CTestCommandDlg::kCommand, QStringLiteral("90"));
        // The doubled backslash types a single one, so the field holds \x049. The three digits
        // after \x are read as a decimal number: 049 is 49, the code of the character "1", and
        // this is what the printer receives in the last check.
        d.typeText(CTestCommandDlg::kData, QStringLiteral("\\x049"));
      },
      [](CTestCommandDlg& d) {
        EXPECT_EQ(d.text(CTestCommandDlg::kResult).toStdString(),
                  "TV1.00 15-03-24 10:30,5A3C,11110000,6,AB123456,02123456");
        EXPECT_EQ(d.text(CTestCommandDlg::kData), QStringLiteral("\\x049"));  // kept as typed
        ExpectTextsFit(d, "test_command_on_bus");
      });
  // The command typed as 90 is 0x5A in hex. This is asserted because the next line indexes the
  // first request.
  ASSERT_EQ(stack.Commands(), std::vector<int>{0x5A});
  EXPECT_EQ(stack.printer->requests()[0].data, "1");
}

// A currency programmed through the initialisation route reads back through the
// information route, whose menu items the console deletes.
TEST(DialogsOnBus, CurrencyProgrammedAndReadBack) {
  ConnectedConsole stack;
  ASSERT_TRUE(stack.Start(8)) << stack.console.ui.boxTexts().join("|").toStdString();
  RunCommand<CCurrencyDlg>(
      stack.console, 32888,
      [](CCurrencyDlg& d) {
        d.typeText(CCurrencyDlg::kNumber, QStringLiteral("3"));
        d.typeText(CCurrencyDlg::kSellingRate, QStringLiteral("1.83"));
        d.typeText(CCurrencyDlg::kBuyingRate, QStringLiteral("1.79"));
        d.typeText(CCurrencyDlg::kName, QStringLiteral("USD"));
      },
      nullptr);
  RunCommand<CCurrencyDlg>(
      stack.console, 32887, [](CCurrencyDlg& d) { d.typeText(CCurrencyDlg::kNumber, "3"); },
      [](CCurrencyDlg& d) {
        // The rates are compared as numbers, because the printer's form has more digits than were
        // typed.
        EXPECT_DOUBLE_EQ(d.number(CCurrencyDlg::kSellingRate), 1.83);
        EXPECT_DOUBLE_EQ(d.number(CCurrencyDlg::kBuyingRate), 1.79);
        EXPECT_EQ(d.text(CCurrencyDlg::kName), QStringLiteral("USD"));
        // Nothing has been exchanged in this currency yet, so the quantity sold and the sum of
        // purchases are both zero.
        EXPECT_EQ(d.text(CCurrencyDlg::kSoldQuantity), QStringLiteral("0.000"));
        EXPECT_EQ(d.text(CCurrencyDlg::kPurchasesSum), QStringLiteral("0.00"));
        ExpectTextsFit(d, "currency_on_bus");
      });
  ASSERT_EQ(stack.Commands(), (std::vector<int>{0xA8, 0xA8}));
  // Writing and reading share command 0xA8, and the first letter of the data tells them apart: P
  // programs and R reads. The typed rates are padded to two digits and five decimals, so 1.83
  // becomes 01.83000.
  EXPECT_EQ(stack.printer->requests()[0].data, "P3,01.83000,01.79000,USD");
  EXPECT_EQ(stack.printer->requests()[1].data, "R3");
}

}  // namespace
