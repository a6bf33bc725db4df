/*
 * Runs the two technician's dialogs. The cash dialog sends one amount and spreads the answer over
 * four boxes by a declared layout. The series dialog gathers its controls into a ServiceSalesPlan
 * and hands it to RunServiceSales together with KeepPainting, which keeps the window alive while
 * the series holds the thread. Which item field shows depends on the sale kind, so showSaleKind
 * runs on opening and after a click on either choice.
 */
#include "console/dialogs/families/service_dialogs.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <algorithm>

#include "console/dialogs/frame/operator_passwords.h"
#include "console/dialogs/rules/ui_texts.h"
#include "console/settings/globals.h"
#include "console/client/tovrin_iface_driver.h"

using namespace tovrin::ui;
using enum tovrin::ui::ControlKind;

// --- service cash in and out ---

CServiceInputOutputDlg::CServiceInputOutputDlg(const DialogContext& context)
    : QueryDialog(context, QStringLiteral("Служебно въвеждане и извеждане"), DialogTexts::Kept) {
  declare({
      {kSum, Number, UiText(ui_text::Sum), 0.0},
      DataGroup(kData).withFlags(NewBand),
      OutputBox(kCode, UiText(ui_text::Code)),
      OutputBox(kCashInDrawer, QStringLiteral("Сума в касата")),
      OutputBox(kPutIn, QStringLiteral("Въведени")),
      OutputBox(kTakenOut, QStringLiteral("Изведени")),
  });
  // The list follows the order of the fields in the answer, so it must change with the answer and
  // not with the arrangement of the boxes.
  setAnswerLayout({{kCode}, {kCashInDrawer}, {kPutIn}, {kTakenOut}});
}

int32_t CServiceInputOutputDlg::runCommand(CommandCall& call) {
  // Positive puts money in, negative takes it out; 0 sends no amount at all.
  return driver().ServiceInputOutput(number(kSum), call.outText());
}

// --- service-sales series ---

namespace {
// Paints what is pending, without taking the user's input, for at least the given time.
void KeepPainting(int32_t ms) {
  // An elapsed timer is monotonic, so a change of the system clock, which the series can bring
  // about on the printer's side only, does not stretch or cut the wait.
  QElapsedTimer waited;
  waited.start();
  do {
    // User input stays queued while the rest is handled, so a second click on a button cannot
    // start another command in the middle of the series. As the loop tests its condition last, a
    // wait of 0 ms still paints once.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
    const qint64 left = ms - waited.elapsed();
    // Sleeping keeps the loop from spinning when nothing is pending. With 40 ms left it sleeps 15,
    // with 8 left it sleeps 8; handling events may already have used up the time, and a negative
    // rest must not reach the unsigned cast.
    if (left > 0) QThread::msleep(static_cast<unsigned long>(std::min<qint64>(left, 15)));
  } while (waited.elapsed() < ms);
}
}  // namespace

CServiceSalesDlg::CServiceSalesDlg(const DialogContext& context)
    : CommandDialog(context, QStringLiteral("Сервизни продажби"), DialogTexts::Kept) {
  // The double parameter turns a plain 0 into a decimal, so the number fields get an initial value
  // of the same type.
  const auto decimal = [](int id, const QString& label, double initial) {
    return ControlSpec(id, Number, label, initial);
  };
  declare({
      {kSetDateTime, Check, QStringLiteral("Програмиране на дата и час"), false},
      ControlSpec(kClerk, Unsigned, UiText(ui_text::Clerk), 1u),
      ControlSpec(kPassword, Text, UiText(ui_text::Password), QString(), 12).withFlags(Masked),
      ControlSpec(kSaleKind, RadioGroup, QString(), ServiceSalesPlan::FreeSale)
          .withChoices({{kFreeSale, QStringLiteral("Свободни")},
                        {kArticleSale, QStringLiteral("По артикул")}}),
      // The item of a sale: a text for the free sale, an article number for the article
      // sale; one shows at a time, each with its label.
      ControlSpec(kText, Text, QStringLiteral("Текст"), QStringLiteral("Sale1"), 24),
      ControlSpec(kArticle, Integer, UiText(ui_text::Number), 0).withLabelId(kItemLabel),
      decimal(kQuantity, UiText(ui_text::Quantity), 2.4),
      decimal(kPrice, UiText(ui_text::Price), 1.5),
      decimal(kPriceStep, QStringLiteral("Плюс"), 0),
      ControlSpec(kTaxGroup, Text, QStringLiteral("Дан. група"), QString(), 4),
      decimal(kPercent, QStringLiteral("Отст.\\Надб."), 0),
      // Counted in 16 bits: more than 32767 is refused rather than run short.
      Signed16Field(kReceipts, QStringLiteral("Брой бонове"), 2).inColumn(1),
      Signed16Field(kSales, QStringLiteral("Брой продажби"), 1).inColumn(1),
      ControlSpec(kPause, RangedInteger, QStringLiteral("Delay[ms]"), 0)
          .withRange(0, 5000)
          .inColumn(1),
      ControlSpec(kReport, Label, UiText(ui_text::DayReport)).withFlags(GroupBox).inColumn(1),
      ControlSpec(kReportOptions, RadioGroup, QString(), -1)
          .withChoices({{kReportOption1 + 0, UiText(ui_text::Option1 + 0)},
                        {kReportOption1 + 1, UiText(ui_text::Option1 + 1)},
                        {kReportOption1 + 2, UiText(ui_text::Option1 + 2)},
                        {kReportOption1 + 3, UiText(ui_text::Option1 + 3)}})
          .inColumn(1),
      ControlSpec(kArticleReport, Check, QStringLiteral("Печат на артикули"), false).inColumn(1),
      ControlSpec(kKeepClerkInfo, Check, UiText(ui_text::KeepClerkData), false).inColumn(1),
  });
  for (const int choice : {kFreeSale, kArticleSale})
    onClicked(choice, [this] {
      // showSaleKind reads the choice through index(), so the controls are taken in first; if that
      // fails, the fields shown stay as they are.
      if (exchangeIn()) showSaleKind();
    });
}

void CServiceSalesDlg::onOpen() {
  // Models 7 and 8 take their own one-digit password; the others the one of the profile.
  setText(kPassword, DefaultOperatorPassword(g_deviceModel));
  // Only the first character of the default group is used; an empty default leaves the field
  // empty.
  setText(kTaxGroup, g_defaultTaxGroup.left(1));
  exchangeOut();
  showSaleKind();
}

// Whatever is not the article sale counts as free. The text and the article number take turns, and
// the tax group can be edited for a free sale only.
void CServiceSalesDlg::showSaleKind() {
  const bool free = index(kSaleKind) != ServiceSalesPlan::ArticleSale;
  enableControl(kTaxGroup, free);
  showControl(kText, free);
  showControl(kArticle, !free);
}

// Takes one snapshot of the inputs, with the text and the article number both filled in whatever
// the kind; saleKind tells them apart. The initializers must keep the order in which
// ServiceSalesPlan declares its members. The casts of receipts and sales rely on their
// Signed16Field declarations.
ServiceSalesPlan CServiceSalesDlg::plan() const {
  return {
      .setDateTime = checked(kSetDateTime),
      .now = now(),
      .clerk = static_cast<int32_t>(unsignedInt(kClerk)),
      .password = text(kPassword),
      .saleKind = index(kSaleKind),
      .text = text(kText),
      .article = integer(kArticle),
      .quantity = number(kQuantity),
      .price = number(kPrice),
      .priceStep = number(kPriceStep),
      .taxGroup = text(kTaxGroup),
      .percent = number(kPercent),
      .receipts = static_cast<int16_t>(integer(kReceipts)),
      .sales = static_cast<int16_t>(integer(kSales)),
      .pauseMs = integer(kPause),
      .reportOption = index(kReportOptions),
      .articleReport = checked(kArticleReport),
      .keepClerkInfo = checked(kKeepClerkInfo),
  };
}

int32_t CServiceSalesDlg::runCommand(CommandCall&) {
  // The plan is complete before the first step runs, so its time is that of the start of the
  // series.
  return RunServiceSales(driver(), services(), plan(), KeepPainting);
}
