/*
 * Walks the printer through a fixed script, one driver command at a time. Control hangs on the
 * global step counter: readyToSend() looks at it and closes the dialog, passes over an empty step
 * or lets the command go. runCommand() then sends what belongs to the step, from literals or from
 * the article and receipt tables, and nextStep() moves the counter and the caption on. The
 * receipts name articles by number and send no price, so they count on the articles that step 1
 * programs.
 */
#include "console/dialogs/families/auto_documents_dialog.h"

#include "common/automation_string.h"
#include "console/dialogs/frame/asked_step.h"
#include "console/dialogs/frame/operator_passwords.h"
#include "console/client/tovrin_iface_driver.h"

using namespace tovrin::ui;
using enum tovrin::ui::ControlKind;

int g_autoDocStep = 0;

// The index is the step number. SendsNothing(), runCommand() and the receipt step constants all
// rely on these positions, so moving a caption means changing them too.
const std::array<QString, kAutoDocStepCount> g_autoDocSteps = {
    "SetTaxRates", "Prog PLU", "Doc N# 1",   "Doc N# 2",  "Doc N# 3",  "Doc N# 4",  "Doc N# 5",
    "Doc N# 6",    "Doc N# 7", "No Action",  "No Action", "No Action", "No Action", "No Action",
    "Do RA",       "Do PO",    "PLU report", "X report",  "Z report",  "End",
};

namespace {

struct TestArticle {
  int32_t number;
  const char* taxGroup;
  double price;
  const char* name;
};

const TestArticle kTestArticles[] = {
    {1, "А", 999999.99, "НАИМЕНОВАНИЕ ТОВАРА MAX ДЛИНОЙ"},
    {2, "Б", 0.01, "Товар ББ"},
    {3, "В", 0.1, "Товар ВВ"},
    {4, "Г", 1, "Товар ГГ"},
    {5, "_", 20, "Товар без НДС"},
    {6, "А", 20, "Товар АА"},
    {11, "К", 20, "Товар КК"},
    {12, "Л", 0.2, "БУТИЛКА"},
};

struct ScriptedItem {
  int32_t article;  // 0 ends the list; kSubtotal stands for a subtotal
  double quantity;
  int32_t percent;
};
// Must differ from the article numbers the scripts sell, which end at 12, and from 0, the end
// mark.
constexpr int32_t kSubtotal = 100;

struct ScriptedReceipt {
  int16_t typeLetter;  // in the invoice letter's place; 0 for none
  // Items left out of an initializer are zero, so a script shorter than ten gets its end mark by
  // itself.
  std::array<ScriptedItem, 10> items;
  const char* paymentType;
  double amount;
};

const ScriptedReceipt kScriptedReceipts[] = {
    {0, {{{1, 1, 0}, {2, 1, 0}, {3, 1, 0}, {4, 1, 0}, {5, 1, 0}, {6, 1, 0}}}, "", 0},
    {0, {{{2, 1, 0}, {3, 1, 0}, {4, 1, 0}, {5, 1, 0}, {6, 1, 0}, {kSubtotal, 0, -10}}}, "C", 40},
    {0, {{{2, 1, 0}, {3, 1, 0}, {4, 1, 0}, {5, 1, 0}, {6, 1, 0}, {kSubtotal, 0, 10}}}, "", 0},
    {0,
     {{{2, 1, 0}, {3, 1, -10}, {4, 1, -10}, {5, 1, -10}, {6, 1, -10}, {kSubtotal, 0, -10}}},
     "N",
     40},
    {0, {{{2, 1, 0}, {3, 1, 0}, {4, 1, 0}, {5, 1, 0}, {6, 1, 0}, {-6, 1, 0}, {-3, 0, 0}}}, "D", 25},
    {'R', {{{11, 1, 0}}}, "", 0},
    {'R', {{{12, 10, 0}}}, "", 0},
};

// These two must span exactly the entries of kScriptedReceipts: step 2 gives index 0 and step 8
// gives index 6, the last of seven.
constexpr int kFirstReceiptStep = 2;
constexpr int kLastReceiptStep = 8;

bool SendsNothing(int step) { return (step >= 9 && step <= 13) || step == 19; }

}  // namespace

CAutoDocumentsDlg::CAutoDocumentsDlg(const DialogContext& context)
    : CommandDialog(context, QStringLiteral("Auto_Documents"), DialogTexts::Kept) {
  g_autoDocStep = 0;
  declare({
      ControlSpec(kStepCaption, Text, QString(), QString(), 20).withFlags(ReadOnly | Centred),
      {kSkip, Button, QStringLiteral("Skip")},
  });
  // Skip advances without calling the driver, so the step's command is never sent.
  onClicked(kSkip, [this] { nextStep(); });
}

void CAutoDocumentsDlg::onOpen() {
  setCaption(kExecuteId, QStringLiteral("Go"));
  setCaption(kCancelId, QStringLiteral("Exit"));
  setCaption(kAnswerLabelId, QStringLiteral("Answer"));
  setCaption(kStatusLabelId, QStringLiteral("Status"));
  setText(kStepCaption, g_autoDocSteps.at(0));
  exchangeOut();
}

void CAutoDocumentsDlg::nextStep() {
  // Skip can push the counter beyond 20, hence the range test before at(), which would throw from
  // 20 on.
  ++g_autoDocStep;
  // Past the last step the caption keeps "End".
  if (g_autoDocStep < kAutoDocStepCount) setText(kStepCaption, g_autoDocSteps.at(g_autoDocStep));
  exchangeOut();
}

bool CAutoDocumentsDlg::readyToSend() {
  // Closing takes two presses at the end: the first moves from step 19 to 20, the second finds 20
  // and accepts.
  if (g_autoDocStep >= kAutoDocStepCount) {
    accept();
    return false;
  }
  if (SendsNothing(g_autoDocStep)) {
    nextStep();
    return false;
  }
  return true;
}

int32_t CAutoDocumentsDlg::runCommand(CommandCall& call) {
  // Taken before nextStep() changes the global, so the whole method works on one step.
  const int step = g_autoDocStep;
  int32_t result = 0;
  if (step == 0) {
    result =
        driver().SetTaxR(QStringLiteral("20.00,15.50,10.00,06.50,20.00,15.50"), call.outNumber(0));
  } else if (step == 1) {
    result = programArticles();
  } else if (step >= kFirstReceiptStep && step <= kLastReceiptStep) {
    result = issueReceipt(step - kFirstReceiptStep);
  } else {
    // The printer's answer text is not kept for these steps; only the result code goes back.
    DroppedOutText dropped;
    switch (step) {
      // The sign gives the direction: 1000 is paid in here, and the next step takes 300 out.
      case 14: result = driver().ServiceInputOutput(1000, dropped.out()); break;
      case 15: result = driver().ServiceInputOutput(-300, dropped.out()); break;
      case 16: result = driver().PluReport(0, dropped.out()); break;
      case 17: result = driver().DayReport(3, 0, dropped.out()); break;
      case 18: result = driver().DayReport(1, 0, dropped.out()); break;
      default: break;
    }
  }
  // Advances whatever the result, so a step that failed is not repeated by the next press.
  nextStep();
  return result;
}

int32_t CAutoDocumentsDlg::programArticles() {
  AskedSteps steps(driver(), services());
  for (const TestArticle& article : kTestArticles) {
    DroppedOutText dropped;
    const bool programmed = steps.runQuietly([&] {
      return driver().SetPluData(article.number, QString::fromUtf8(article.taxGroup), article.price,
                                 QString::fromUtf8(article.name), QString(), dropped.out());
    });
    // The first article that fails ends the loop, and the later ones are not sent.
    if (!programmed) break;
  }
  return steps.lastResult();
}

// Opens, sells, pays and closes, in that order. An Aborted outcome returns at once and skips the
// calls after it; any other outcome lets the script go on.
int32_t CAutoDocumentsDlg::issueReceipt(int receipt) {
  const ScriptedReceipt& script = kScriptedReceipts[receipt];
  AskedSteps steps(driver(), services());
  int16_t number = 0, fiscalNumber = 0;
  // The password of models 4 and 5, from the profile like the receipt dialogs'.
  const QString password = DefaultOperatorPassword(4);
  if (steps.run(
          [&] {
            return driver().BeginFiscalBon(1, password, 1, script.typeLetter, &number,
                                           &fiscalNumber);
          },
          QStringLiteral("Can't open the receipt!!!")) == StepOutcome::Aborted)
    return steps.lastResult();

  for (const ScriptedItem& item : script.items) {
    if (item.article == 0) break;
    // A subtotal passes on only its percent; the quantity in the table is not used for it.
    const auto sell = [&]() -> int32_t {
      if (item.article != kSubtotal)
        return driver().SalePlu(item.article, item.quantity, item.percent, 0);
      DroppedOutText dropped;
      return driver().SubTotal(0, 0, item.percent, dropped.out());
    };
    if (steps.run(sell, QStringLiteral("Can't sell!!!")) == StepOutcome::Aborted)
      return steps.lastResult();
  }

  int16_t character = 0;
  double amount = 0;
  if (steps.run(
          [&] {
            return driver().Total(QString(), QString::fromLatin1(script.paymentType), script.amount,
                                  &character, &amount);
          },
          QStringLiteral("Can't pay!!!")) == StepOutcome::Aborted)
    return steps.lastResult();
  // The outcome needs no test, as no call follows and the last result is returned either way.
  steps.run([&] { return driver().EndFiscalBon(&number, &fiscalNumber); },
            QStringLiteral("Can't close the receipt"));
  return steps.lastResult();
}
