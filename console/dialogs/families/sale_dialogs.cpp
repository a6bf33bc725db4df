/*
 * Builds the sale dialogs and the row for the department sale. A constructor declares the
 * controls, onOpen then sets what depends on the global settings or the printer model, and
 * runCommand reads the controls and returns the driver's result. The two free-sale dialogs share
 * one builder for their amount fields, and the article dialog picks its command by the mode it was
 * opened in. The subtotal dialog also takes its answer apart in fillOutputs, where the subtotal
 * has to be read before the tax groups.
 */
#include "console/dialogs/families/sale_dialogs.h"

#include "console/dialogs/frame/query_dialog.h"
#include "console/dialogs/families/simple_dialogs.h"
#include "console/dialogs/rules/ui_texts.h"
#include "console/settings/globals.h"
#include "console/client/tovrin_iface_driver.h"

using namespace tovrin::ui;
using enum tovrin::ui::ControlKind;

namespace {

constexpr int16_t kCurrencySaleCommand = 169;

// The free-sale fields after the text: quantity, price, tax group and percent.
ControlList SaleAmountFields(int quantity, int price, int taxGroup, int percent) {
  // The ids come from the caller because the two dialogs number these controls differently: the
  // quantity is 1003 in CSaleDlg and 1002 in CSaleAndDisplayDlg.
  return {
      {quantity, Number, QStringLiteral("Количество"), 1.0},
      {price, Number, QStringLiteral("Цена"), 1.0},
      {taxGroup, Text, QStringLiteral("Дан. група"), QString(), 4},
      {percent, Number, QStringLiteral("Отст.\\Надб."), 0.0},
  };
}

}  // namespace

// --- free sale ---

CSaleDlg::CSaleDlg(const DialogContext& context)
    : CommandDialog(context, QStringLiteral("Продажба на стока"), DialogTexts::Kept) {
  declare(Joined(
      {
          {kLine1, Text, QStringLiteral("Ред1"), QString(), kPrinterLineChars},
          {kLine2, Text, QStringLiteral("Ред2"), QString(), kPrinterLineChars},
      },
      SaleAmountFields(kQuantity, kPrice, kTaxGroup, kPercent)));
}

// The tax group is declared empty, so the global default is put in here, when the dialog opens.
void CSaleDlg::onOpen() { setText(kTaxGroup, g_defaultTaxGroup); }

int32_t CSaleDlg::runCommand(CommandCall&) {
  QString saleText = text(kLine1);
  // The line feed is added only with a second line, so a one-line text goes out without a trailing
  // break.
  if (!text(kLine2).isEmpty()) saleText += QLatin1Char('\n') + text(kLine2);
  // The driver takes the price before the quantity, the reverse of the order on screen. Both are
  // plain numbers, so the compiler would not notice a swap.
  return driver().Sale(saleText, text(kTaxGroup), number(kPrice), number(kQuantity),
                       number(kPercent));
}

CSaleAndDisplayDlg::CSaleAndDisplayDlg(const DialogContext& context)
    : CommandDialog(context, QStringLiteral("Продажба и показване на дисплея"), DialogTexts::Kept) {
  declare(Joined({{kText, Text, QStringLiteral("Текст"), QString(), 36}},
                 SaleAmountFields(kQuantity, kPrice, kTaxGroup, kPercent)));
}

void CSaleAndDisplayDlg::onOpen() { setText(kTaxGroup, g_defaultTaxGroup); }

int32_t CSaleAndDisplayDlg::runCommand(CommandCall&) {
  return driver().SaleAndDisplay(text(kText), text(kTaxGroup), number(kPrice), number(kQuantity),
                                 number(kPercent));
}

// --- article and currency sale ---

CSalePluDlg::CSalePluDlg(const DialogContext& context)
    : CommandDialog(
          context,
          UiText(context.mode == kCurrencySale ? ui_text::SaleOfCurrency : ui_text::SaleOfArticle),
          DialogTexts::SetOnOpening) {
  // The price starts at 0, the value that SalePlu gets when onOpen hides the field.
  declare({
      {kNumber, Integer, UiText(ui_text::Number), 1},
      {kQuantity, Number, UiText(ui_text::Quantity), 1.0},
      {kPercent, Number, UiText(ui_text::DiscountSurcharge), 0.0},
      {kPrice, Number, UiText(ui_text::Price), 0.0},
  });
}

void CSalePluDlg::onOpen() {
  // Only models 7 and 8 take a price with an article sale; 0 leaves it out of the command.
  showControl(kPrice, g_deviceModel == 7 || g_deviceModel == 8);
}

// Leaves out the parts that are 0 and pads the percent with zeros to at least five characters.
// Number 7, quantity 2.5 and percent 3.5 give "7*2.500,03.50", percent -10 alone gives "7,-10.00",
// and two zeros give just "7".
QString CSalePluDlg::CurrencySaleText(int32_t number, double quantity, double percent) {
  QString data = QString::number(number);
  if (quantity != 0) data += QString::asprintf("*%.3f", quantity);
  if (percent != 0) data += QString::asprintf(",%05.2f", percent);
  return data;
}

int32_t CSalePluDlg::runCommand(CommandCall& call) {
  // The currency sale goes out as a numbered command with a ready data text, while the article
  // sale has a driver method of its own.
  if (m_mode == kCurrencySale)
    return driver().TestPrinter(
        kCurrencySaleCommand,
        CurrencySaleText(integer(kNumber), number(kQuantity), number(kPercent)), call.outText());
  return driver().SalePlu(integer(kNumber), number(kQuantity), number(kPercent), number(kPrice));
}

// --- department sale ---

void RegisterSaleRows(DialogRegistry& registry) {
  using D = SaleDeptRow;
  RegisterSimpleDialogs(
      registry, {
                    {.dialogClass = "CSaleDeptDlg",
                     .caption = QStringLiteral("Продажба по департамент"),
                     .fields = {Signed16Field(D::kNumber, QStringLiteral("Номер"), 0),
                                {D::kQuantity, Number, QStringLiteral("Количество"), 1.0},
                                {D::kPercent, Number, QStringLiteral("Процент"), 0.0},
                                {D::kPrice, Number, QStringLiteral("Цена"), 0.0}},
                     .call =
                         [](CTovrinIfaceDriver& driver, const CommandDialog& d) {
                           // The cast to 16 bits relies on the number being declared with
                           // Signed16Field.
                           return driver.SaleDept(static_cast<int16_t>(d.integer(D::kNumber)),
                                                  d.number(D::kQuantity), d.number(D::kPercent),
                                                  d.number(D::kPrice));
                         }},
                });
}

// --- subtotal ---

CSubTotalDlg::CSubTotalDlg(const DialogContext& context)
    : CommandDialog(context, UiText(ui_text::Subtotal), DialogTexts::SetOnOpening),
      groups_({.firstFieldId = kFirstGroupField,
               .firstLabelId = kFirstGroupLabel,
               .set = TaxGroupSet::Sums,
               .zero = GroupZeroField::WithCapability,
               .reading = TaxGroupReading::AllNine}) {
  // groups_ is built in the initializer list, before this body asks it for the group 0 field and
  // the block of the other groups.
  declare(Joined(
      {
          {kPrint, Check, UiText(ui_text::Print), false},
          {kShow, Check, UiText(ui_text::Show), false},
          {kPercent, Number, UiText(ui_text::DiscountSurcharge), 0.0},
          GroupHeading(kData, UiText(ui_text::Data)),
          // Group 0 stands beside the subtotal, apart from the block of groups 1 to 9.
          ControlSpec(kSubtotal, Text, UiText(ui_text::SubtotalSum), QString(), 14)
              .withFlags(ReadOnly | NewRow),
          groups_.groupZeroField(1),
      },
      groups_.groupBlock()));
}

// The group controls are declared without regard to the model; the current model is applied to
// them here.
void CSubTotalDlg::onOpen() { groups_.applyModel(*this, CurrentTaxGroupModel()); }

int32_t CSubTotalDlg::runCommand(CommandCall& call) {
  return driver().SubTotal(checked(kPrint) ? 1 : 0, checked(kShow) ? 1 : 0, number(kPercent),
                           call.outText());
}

void CSubTotalDlg::fillOutputs(const CommandCall& call) {
  AnswerFields answer(call.answer());
  // One reader walks through the whole answer: the first field is the subtotal, and groups_ goes
  // on from where next() stopped. An answer without a first field leaves the boxes as they were.
  const auto subtotal = answer.next();
  if (!subtotal) return;
  setText(kSubtotal, *subtotal);
  groups_.fill(*this, answer);
}
