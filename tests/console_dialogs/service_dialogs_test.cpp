// Service cash and the service-sales series: the calls, the series' order with its
// questions, prices, reports and result, and the refused counts and pause.
#include <QLabel>
#include <QLineEdit>
#include <QSettings>

#include "console/dialogs/families/auto_documents_dialog.h"
#include "console/dialogs/families/service_dialogs.h"
#include "dialog_bench.h"
#include "console/settings/globals.h"

namespace {

using namespace expect;
using Reply = tovrin::ui::UiServices::Reply;
using S = CServiceSalesDlg;

// These are the call ids as the fake object records them. They serve twice: Trace turns them into
// words, and the series cases use them as keys to script the results of a command.
enum Disp : int {
  kBegin = 9,
  kTotal = 19,
  kSaleAndDisplay = 20,
  kEnd = 22,
  kSetDateTime = 25,
  kDayReport = 34,
  kDayPluReport = 35,
  kSalePlu = 93
};

// The series sends many calls, and its tests are mostly about their order. The fixture therefore
// reduces object->calls to short words that can be compared as one list, keeping just the argument
// that varies: the price of a sale or the option of a report.
class ServiceDialogs : public DialogBench {
 protected:
  // The series' calls in short: "open", "sale 1.5", "pay", "close", "date", "report 2".
  QStringList Trace() const {
    // The list is built from all recorded calls, so a test running several cases must clear
    // object->calls between them.
    QStringList trace;
    for (const auto& call : object->calls) {
      switch (call.dispId) {
        case kBegin: trace << "open"; break;
        // The price is the third argument here, after text and tax group, but the fourth of an
        // article sale, after number, quantity and percent. at() throws if a call has fewer
        // arguments instead of reading past the end.
        case kSaleAndDisplay: trace << QStringLiteral("sale %1").arg(call.args.at(2).r8); break;
        case kSalePlu: trace << QStringLiteral("plu %1").arg(call.args.at(3).r8); break;
        case kTotal: trace << "pay"; break;
        case kEnd: trace << "close"; break;
        case kSetDateTime: trace << "date"; break;
        case kDayReport: trace << QStringLiteral("report %1").arg(call.args.at(0).i2); break;
        case kDayPluReport: trace << QStringLiteral("plu report %1").arg(call.args.at(0).i2); break;
        // A call the series is not expected to make appears as its number, so it breaks the
        // comparison instead of vanishing from the trace.
        default: trace << QString::number(call.dispId);
      }
    }
    return trace;
  }
};

// The sum keeps its sign on the way out, so -12.5 is sent as typed. The answer is split by
// position: "P" is the code, followed by cash in drawer, money put in and money taken out.
TEST_F(ServiceDialogs, ServiceCashSendsTheSumAndSplitsTheCounters) {
  ExpectCall({"CServiceInputOutputDlg",
              -1,
              8,
              {{CServiceInputOutputDlg::kSum, "-12.5"}},
              {},
              33,
              {R8(-12.5), OutText()}});
  using D = CServiceInputOutputDlg;
  // clang-format off
  ExpectFill({"CServiceInputOutputDlg", 33, false, 8, false, {}, "P,150.00,200.00,50.00",
              "000000000000",
              {{D::kCode, "P"}, {D::kCashInDrawer, "150.00"}, {D::kPutIn, "200.00"},
               {D::kTakenOut, "50.00"}},
              {}});
  // clang-format on
}

// results holds the codes a command returns in successive calls, replies the answers to the
// questions in the order they are asked. An empty answer stands for the error text of code 5, the
// one failure code used in the cases.
struct SeriesCase {
  const char* name;
  std::vector<std::pair<int, QString>> typed;
  std::vector<int> clicked;
  std::map<int, std::deque<int32_t>> results;  // per command, in turn
  std::deque<Reply> replies;                   // the questions' answers
  QStringList trace;
  QStringList questions;
  const char* answer;
};

// Untouched fields give two receipts of one sale at 1.5. In the retry case the codes 5, 0, 5 work
// out so: the sale at 1 fails and is retried at 1, the sale at 2 fails and is ignored, and the
// third sale is again at 2 because an ignored one does not raise the price. Abort ends the series
// at once, with no payment, close or report after it.
TEST_F(ServiceDialogs, SeriesRunsInOrderAndAsksOnFailures) {
  const QString failed = FakePrinterObject::ErrorText(5).c_str();
  // clang-format off
  const SeriesCase cases[] = {
      {"two receipts, one sale each, no report",
       {{S::kPrice, "1.5"}, {S::kPriceStep, "0.5"}}, {}, {}, {},
       {"open", "sale 1.5", "pay", "close", "open", "sale 1.5", "pay", "close"}, {}, "OK"},
      {"the price rises within a receipt and starts again in the next",
       {{S::kPrice, "1"}, {S::kPriceStep, "0.25"}, {S::kSales, "3"}}, {}, {}, {},
       {"open", "sale 1", "sale 1.25", "sale 1.5", "pay", "close",
        "open", "sale 1", "sale 1.25", "sale 1.5", "pay", "close"}, {}, "OK"},
      {"a retried sale goes again at its price; an ignored one keeps the price",
       {{S::kReceipts, "1"}, {S::kSales, "3"}, {S::kPrice, "1"}, {S::kPriceStep, "1"}}, {},
       {{kSaleAndDisplay, {5, 0, 5}}}, {Reply::Retry, Reply::Ignore},
       {"open", "sale 1", "sale 1", "sale 2", "sale 2", "pay", "close"},
       {"Can't sell!!!", "Can't sell!!!"}, "OK"},
      {"abort on a sale leaves the receipt open and skips the report",
       {{S::kSales, "2"}}, {S::kReportOption1}, {{kSaleAndDisplay, {5}}}, {Reply::Abort},
       {"open", "sale 1.5"}, {"Can't sell!!!"}, ""},
      {"abort on opening ends the series",
       {}, {}, {{kBegin, {5}}}, {Reply::Abort}, {"open"}, {"Can't open the receipt!!!"}, ""},
      {"an ignored opening goes on",
       {{S::kReceipts, "1"}}, {}, {{kBegin, {5}}}, {Reply::Ignore},
       {"open", "sale 1.5", "pay", "close"}, {"Can't open the receipt!!!"}, "OK"},
      {"abort on paying skips the close and the report",
       {{S::kReceipts, "1"}}, {S::kReportOption1 + 1}, {{kTotal, {5}}}, {Reply::Abort},
       {"open", "sale 1.5", "pay"}, {"Can't pay!!!"}, ""},
      {"abort on closing stops before the next receipt",
       {}, {}, {{kEnd, {5}}}, {Reply::Abort},
       {"open", "sale 1.5", "pay", "close"}, {"Can't close the receipt"}, ""},
      {"an ignored close failure is the series' result and skips the report",
       {{S::kReceipts, "1"}}, {S::kReportOption1}, {{kEnd, {5}}}, {Reply::Ignore},
       {"open", "sale 1.5", "pay", "close"}, {"Can't close the receipt"}, ""},
      {"no receipts with a report runs only the report",
       {{S::kReceipts, "0"}}, {S::kReportOption1 + 2}, {}, {}, {"report 2"}, {}, "OK"},
      {"no receipts and no report sends nothing",
       {{S::kReceipts, "0"}, {S::kSales, "-4"}}, {}, {}, {}, {}, {}, "OK"},
      {"the article report with the date setting first; article sales",
       {{S::kReceipts, "1"}, {S::kArticle, "7"}},
       {S::kSetDateTime, S::kArticleSale, S::kReportOption1 + 3, S::kArticleReport}, {}, {},
       {"date", "open", "plu 1.5", "pay", "close", "plu report 3"}, {}, "OK"},
      {"a failed date setting stops the series without asking",
       {}, {S::kSetDateTime}, {{kSetDateTime, {5}}}, {}, {"date"}, {}, ""},
  };
  // clang-format on
  for (const SeriesCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The calls, scripted results, replies and boxes live in the bench and are all replaced for
    // each case, so an unused reply or result cannot leak into the next one.
    object->calls.clear();
    object->nextResults = c.results;
    ui.replies = c.replies;
    ui.boxes.clear();
    auto dialog = Open("CServiceSalesDlg");
    ASSERT_TRUE(dialog);
    // Fields are typed first, then the options are clicked, and the execute button comes last
    // because the whole series runs within that click.
    for (const auto& [id, text] : c.typed) dialog->typeText(id, text);
    for (int id : c.clicked) dialog->click(id);
    dialog->click(CommandDialog::kExecuteId);
    EXPECT_EQ(Trace(), c.trace);
    EXPECT_EQ(ui.boxTexts(), c.questions);
    // The first character decides: an empty expected answer is compared with the error text, any
    // other with itself.
    EXPECT_EQ(dialog->answerText(), *c.answer ? QString(c.answer) : failed);
  }
}

TEST_F(ServiceDialogs, SeriesSendsTheTypedSaleAndOpening) {
  // The model is set before Open, which reads it for the password shown below.
  g_deviceModel = 4;
  auto dialog = Open("CServiceSalesDlg");
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->text(S::kPassword), "8362");
  EXPECT_EQ(dialog->text(S::kTaxGroup), "Б");
  EXPECT_FALSE(dialog->controlShown(S::kArticle));
  Execute(*dialog, {{S::kReceipts, "1"},
                    {S::kClerk, "3"},
                    {S::kText, "Тест"},
                    {S::kPercent, "-5"},
                    {S::kQuantity, "2"}});
  // One receipt with one sale makes exactly four calls: open, sale, payment and close. The checks
  // below index into them, so the count is fatal.
  ASSERT_EQ(object->calls.size(), 4u);
  // The clerk number and password go first as typed or defaulted; the last two arguments are
  // outputs.
  EXPECT_EQ(object->calls[0].args,
            (std::vector{I4(3), Text("8362"), I4(1), I2(0), OutI2(), OutI2()}));
  // The price is the untouched default 1.5; quantity 2 and percent -5 follow it in the order the
  // call wants, not the order they were typed in.
  EXPECT_EQ(object->calls[1].args, (std::vector{Text("Тест"), Text("Б"), R8(1.5), R8(2), R8(-5)}));
  EXPECT_EQ(object->calls[2].args, (std::vector{Text(""), Text(""), R8(0), OutI2(), OutR8()}));

  // Choosing the article sale swaps the text field for the article number, locks the tax group and
  // renames the shared label. The dialog is still open after its run, so the same one can be used.
  dialog->click(S::kArticleSale);
  EXPECT_TRUE(dialog->controlShown(S::kArticle));
  EXPECT_FALSE(dialog->controlShown(S::kText));
  EXPECT_FALSE(dialog->controlEnabled(S::kTaxGroup));
  EXPECT_EQ(dialog->caption(S::kItemLabel), "Номер");
}

// Whichever sale kind is chosen, every edit field on show has a label naming it on show:
// the article number's "Номер" as much as the free sale's "Текст".
TEST_F(ServiceDialogs, EveryShownFieldOfTheSeriesHasItsLabelShown) {
  auto dialog = Open("CServiceSalesDlg");
  // The label is found through its buddy link. The null result for a field without one is caught
  // by the fatal check in the loop, before it is dereferenced.
  const auto labelOf = [&](const QWidget* field) -> const QLabel* {
    for (const QLabel* label : dialog->findChildren<QLabel*>())
      if (label->buddy() == field) return label;
    return nullptr;
  };
  // The article sale is clicked first and the free sale second, so the way back is covered too: a
  // label hidden by the first switch must return.
  for (const int kind : {S::kArticleSale, S::kFreeSale}) {
    SCOPED_TRACE(kind == S::kFreeSale ? "free sale" : "article sale");
    dialog->click(kind);
    QStringList shown;
    for (const QLineEdit* field : dialog->findChildren<QLineEdit*>()) {
      // isVisibleTo asks whether the field would show if the dialog did, so the answer does not
      // depend on the dialog being on screen.
      if (!field->isVisibleTo(dialog.get())) continue;
      const QLabel* label = labelOf(field);
      ASSERT_NE(label, nullptr) << "a field showing " << field->text().toStdString();
      EXPECT_TRUE(label->isVisibleTo(dialog.get())) << label->text().toStdString();
      shown << label->text();
    }
    // Each name must be present for its own kind and absent for the other, which also catches a
    // stale label left beside a field.
    EXPECT_EQ(shown.contains("Номер"), kind == S::kArticleSale);
    EXPECT_EQ(shown.contains("Текст"), kind == S::kFreeSale);
  }
}

// The password is chosen by model group: model 5 takes the value stored for models 4 and 5, model
// 7 the one for 7 and 8. Different values make a mix-up visible. Settings objects with the same
// names share their data within a process, so the dialogs see the new values without a sync.
TEST_F(ServiceDialogs, SeriesPasswordComesFromTheProfile) {
  QSettings profile(QStringLiteral("Verkon Technology"), QStringLiteral("Tovrinbench"));
  profile.beginGroup("Settings");
  profile.setValue("OperatorPasswordModels4And5", "4711");
  profile.setValue("OperatorPasswordModels7And8", "5");
  const std::pair<int, const char*> cases[] = {{5, "4711"}, {7, "5"}};
  for (const auto& [model, password] : cases) {
    // The password is read when the dialog opens, so the model is set first and every model gets a
    // new dialog.
    g_deviceModel = model;
    EXPECT_EQ(Open("CServiceSalesDlg")->text(S::kPassword), password) << model;
  }
  // An empty key removes everything in the current group. Otherwise the stored passwords would
  // outlive this test and replace the default "8362" that others expect.
  profile.remove("");
}

// The counts are signed 16-bit values, so 32768 is the first one too large. The pause has a
// narrower range of its own, which excludes both -1 and 5001. A refusal has to come before the
// first call, or half a series would already be printed.
TEST_F(ServiceDialogs, OutOfRangeCountsAndPauseAreRefusedBeforeAnythingIsSent) {
  const std::pair<int, const char*> refused[] = {
      {S::kPause, "5001"}, {S::kPause, "-1"}, {S::kReceipts, "32768"}, {S::kSales, "40000"}};
  for (const auto& [id, text] : refused) {
    SCOPED_TRACE(text);
    object->calls.clear();
    // Clearing at the start of a pass, not at its end, leaves the last row's box in place for the
    // check after the loop.
    ui.boxes.clear();
    auto dialog = Open("CServiceSalesDlg");
    Execute(*dialog, {{id, text}});
    EXPECT_TRUE(object->calls.empty());
    ASSERT_EQ(ui.boxTexts().size(), 1);
    EXPECT_TRUE(ui.boxTexts()[0].startsWith("Please enter an integer between"))
        << ui.boxTexts()[0].toStdString();
  }
  // This looks at the box left by the last row, the sales count 40000. A count must stay last in
  // the list, since a pause is refused with another range.
  EXPECT_EQ(ui.boxTexts()[0], "Please enter an integer between -32768 and 32767.");
}

TEST_F(ServiceDialogs, SeriesDialogsShowTheirTextsWhole) {
  auto dialog = Open("CServiceSalesDlg");
  ExpectTextsFit(*dialog, "service_sales");
  // The article sale shows other fields and captions, so the same dialog is measured a second time
  // after the switch.
  dialog->click(S::kArticleSale);
  ExpectTextsFit(*dialog, "service_sales_article");
  ExpectTextsFit(*Open("CServiceInputOutputDlg"), "service_cash");
}

}  // namespace

namespace {

using A = CAutoDocumentsDlg;

TEST_F(ServiceDialogs, AutoDocumentsStepsThroughTheScript) {
  // A leftover step is planted before opening; if the new dialog did not reset it, the first
  // caption would belong to step 7.
  g_autoDocStep = 7;
  auto dialog = Open("CAutoDocumentsDlg");
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->text(A::kStepCaption), "SetTaxRates");  // a new dialog starts again
  ExpectTextsFit(*dialog, "auto_documents");

  // One click runs the current step and then moves on, so the caption afterwards names the step
  // that comes next.
  dialog->click(CommandDialog::kExecuteId);  // step 0
  ASSERT_EQ(object->calls.size(), 1u);
  EXPECT_EQ(object->calls[0].args,
            (std::vector{Text("20.00,15.50,10.00,06.50,20.00,15.50"), OutI2()}));
  EXPECT_EQ(dialog->text(A::kStepCaption), "Prog PLU");
  EXPECT_EQ(dialog->answerText(), "OK");

  // Step 1: the fourth article fails, so the step ends there with its error.
  object->calls.clear();
  // The codes are used up one per call: three articles succeed and the fourth returns 7. Exactly
  // four calls therefore show that the step stopped at the failure.
  object->nextResults[86] = {0, 0, 0, 7};
  dialog->click(CommandDialog::kExecuteId);
  ASSERT_EQ(object->calls.size(), 4u);
  EXPECT_EQ(Describe(object->calls[0].args),
            Describe({I4(1), Text("А"), R8(999999.99), Text("НАИМЕНОВАНИЕ ТОВАРА MAX ДЛИНОЙ"),
                      Text(""), OutText()}));
  // Article numbers rise with the calls from 1, so the call that failed carries number 4.
  EXPECT_EQ(object->calls[3].args[0], I4(4));
  EXPECT_EQ(dialog->answerText(), QString::fromStdString(FakePrinterObject::ErrorText(7)));
  // A failed step still counts as done: the caption moves on to step 2, the first receipt.
  EXPECT_EQ(dialog->text(A::kStepCaption), "Doc N# 1");

  // Receipt 5 (step 6): the negative article numbers go unchanged; paid by "D" 25.
  for (int i = 0; i < 4; ++i) dialog->click(A::kSkip);
  // Four skips lead from step 2 to step 6. The receipt number in the caption is the step less one,
  // which gives 5.
  EXPECT_EQ(dialog->text(A::kStepCaption), "Doc N# 5");
  object->calls.clear();
  dialog->click(CommandDialog::kExecuteId);
  // The ten calls are the opening at index 0, the articles up to index 7, the payment at 8 and the
  // close at 9. The checks below rely on these positions.
  ASSERT_EQ(object->calls.size(), 10u);
  EXPECT_EQ(object->calls[0].args,
            (std::vector{I4(1), Text("8362"), I4(1), I2(0), OutI2(), OutI2()}));
  EXPECT_EQ(object->calls[6].args, (std::vector{I4(-6), R8(1), R8(0), R8(0)}));
  // A quantity of 0 is sent as it stands, just like the negative article number.
  EXPECT_EQ(object->calls[7].args, (std::vector{I4(-3), R8(0), R8(0), R8(0)}));
  EXPECT_EQ(object->calls[8].args, (std::vector{Text(""), Text("D"), R8(25), OutI2(), OutR8()}));
  EXPECT_EQ(object->calls[9].dispId, 22);
  EXPECT_EQ(dialog->text(A::kStepCaption), "Doc N# 6");
}

TEST_F(ServiceDialogs, AutoDocumentsReceiptQuestionsAndTheEnd) {
  auto dialog = Open("CAutoDocumentsDlg");
  // Skipping moves one step on without sending anything, so two skips from step 0 reach step 2.
  dialog->click(A::kSkip);
  dialog->click(A::kSkip);           // receipt 1
  object->nextResults[93] = {5, 5};  // the first article fails twice
  // Retry repeats the failed article, which uses the second code 5. Abort then ends the receipt,
  // so the trace is one opening and two attempts, with a question after each.
  ui.replies = {Reply::Retry, Reply::Abort};
  dialog->click(CommandDialog::kExecuteId);
  QStringList sent;
  for (const auto& call : object->calls) sent << QString::number(call.dispId);
  EXPECT_EQ(sent, QStringList({"9", "93", "93"}));  // no payment, no close
  EXPECT_EQ(ui.boxTexts(), QStringList({"Can't sell!!!", "Can't sell!!!"}));

  // The aborted receipt was step 2 and still advanced the script, so the count starts at 3.
  // Sixteen skips lead to step 19.
  for (int i = 3; i < 19; ++i) dialog->click(A::kSkip);
  EXPECT_EQ(dialog->text(A::kStepCaption), "End");
  object->calls.clear();
  dialog->click(CommandDialog::kExecuteId);  // step 19 runs nothing
  EXPECT_TRUE(object->calls.empty());
  EXPECT_EQ(dialog->text(A::kStepCaption), "End");
  EXPECT_TRUE(dialog->isVisible());
  // The caption "End" covers two states. The first click at step 19 only moves past the script,
  // and it takes this second one to close the dialog as accepted.
  dialog->click(CommandDialog::kExecuteId);  // past the script "Go" closes
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

}  // namespace
