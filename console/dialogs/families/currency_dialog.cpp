/*
 * Describes the currency record as tables and leaves the work to RawCommandDialog. One list gives
 * each control its role in either mode, the other pairs each mode with its command format and the
 * order of the answer's fields.
 */
#include "console/dialogs/families/currency_dialog.h"

#include "console/dialogs/rules/ui_texts.h"

using tovrin::ui::ControlSpec;
using enum tovrin::ui::ControlKind;
using enum ControlRole;

namespace {
constexpr int16_t kCurrencyCommand = 168;
// The sums' labels follow the coefficients' in the text table.
constexpr std::size_t kSoldQuantityText = ui_text::SellingCoefficient + 2;
}  // namespace

// The answer's order is not that of the controls: the buying rate comes after the sales sums, so
// the layout must follow the printer. By printf rules %08.5lf pads with zeros to eight characters,
// so 1.95583 goes out as 01.95583.
CCurrencyDlg::CCurrencyDlg(const DialogContext& context)
    : RawCommandDialog(context,
                       DialogModes({{kProgram, UiText(ui_text::Currencies)},
                                    {kRead, UiText(ui_text::Currencies)}},
                                   kProgram),
                       DialogTexts::SetOnOpening) {
  // The four sums come from the printer only, so they are hidden while programming and shown as
  // outputs after a read.
  const auto sum = [](int id, std::size_t label) {
    return ModeControl({id, Text, UiText(label), QString(), 14}, {Hidden, Output});
  };
  // Roles in the order of the modes: program, read.
  declareModes({
      {{kNumber, Integer, UiText(ui_text::Number), 1, 8}},
      {{kSellingRate, Number, UiText(ui_text::SellingCoefficient), 0.0, 12}, {Input, Disabled}},
      {{kBuyingRate, Number, UiText(ui_text::SellingCoefficient + 1), 0.0, 12}, {Input, Disabled}},
      {{kName, Text, UiText(ui_text::Name), QString(), 24}, {Input, Disabled}},
      sum(kSoldQuantity, kSoldQuantityText),
      sum(kSalesSum, kSoldQuantityText + 1),
      sum(kBoughtQuantity, kSoldQuantityText + 2),
      sum(kPurchasesSum, kSoldQuantityText + 3),
  });
  // clang-format off
  declareCommands({
      {kProgram, kCurrencyCommand, "P%d,%08.5lf,%08.5lf,%s",
       {kNumber, kSellingRate, kBuyingRate, kName}, {}},
      {kRead, kCurrencyCommand, "R%d", {kNumber},
       {{kSkippedField},  // the code
        {kSkippedField},  // the number
        {kSellingRate, FieldShow::Decimal},
        {kSoldQuantity},
        {kSalesSum},
        {kBuyingRate, FieldShow::Decimal},
        {kBoughtQuantity},
        {kPurchasesSum},
        {kName, FieldShow::AsSent, false, ""}}},  // last: the rest, commas included
  });
  // clang-format on
}
