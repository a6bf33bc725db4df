#include "console/dialogs/families/department_dialogs.h"

#include "console/dialogs/rules/ui_texts.h"
#include "console/settings/globals.h"
#include "console/client/tovrin_iface_driver.h"

using namespace tovrin::ui;
using enum tovrin::ui::ControlKind;

namespace {
constexpr int16_t kDepartmentCommand = 131;
}  // namespace

// --- programming through the library (models 4 and 5) ---

CSetDeptDataDlg::CSetDeptDataDlg(const DialogContext& context)
    : QueryDialog(context, QStringLiteral("Програмиране на департаменти"), DialogTexts::Kept) {
  declare({
      Unsigned16Field(kNumber, QStringLiteral("Номер"), 1),
      {kTaxGroup, Text, QStringLiteral("Дан. група"), QString(), 4},
      ControlSpec(kPrice, Number, QStringLiteral("Цена"), 0.0).withLabelId(kPriceLabel),
      {kName, Text, QStringLiteral("Име"), QString(), 32},
      {kSingleSale, Check, QStringLiteral("Единична продажба"), false},
      {kFractional, Check, QStringLiteral("Дробно количество"), true},
      Unsigned16Field(kGoodsGroup, QStringLiteral("Ст. група"), 1),
      {kFreePriceForbidden, Check, QStringLiteral("Забрана на свободна цена"), false},
      DataGroup(kData),
      OutputBox(kCode, QStringLiteral("Код"), 8),
  });
  setAnswerLayout({{kCode}});
}

void CSetDeptDataDlg::onOpen() {
  QueryDialog::onOpen();
  if (!g_restaurantMode) return;
  // A restaurant department sells one article at its number and may print a second
  // receipt; it has no free price to forbid.
  setCaption(kPriceLabel, QStringLiteral("Номер ПЛУ"));
  setCaption(kFractional, QStringLiteral("Печат на втори бон"));
  showControl(kFreePriceForbidden, false);
  setChecked(kFreePriceForbidden, false);
}

int32_t CSetDeptDataDlg::runCommand(CommandCall& call) {
  const bool freePriceForbidden = !g_restaurantMode && checked(kFreePriceForbidden);
  return driver().SetDeptData(
      static_cast<int16_t>(unsignedInt(kNumber)), text(kTaxGroup), text(kName), number(kPrice),
      static_cast<int16_t>(unsignedInt(kGoodsGroup)), checked(kSingleSale) ? 1 : 0,
      checked(kFractional) ? 1 : 0, freePriceForbidden ? 1 : 0, call.outText());
}

// --- reading and programming through the raw command (models 7 and 8) ---

CDeptDataDlg::CDeptDataDlg(const DialogContext& context)
    : RawCommandDialog(context,
                       ReadOrProgramModes(UiText(ui_text::DepartmentInfo),
                                          UiText(ui_text::DepartmentProgramming)),
                       DialogTexts::SetOnOpening) {
  using enum ControlRole;
  const auto field = [](int id, std::size_t label, int width = 12) {
    return ControlSpec(id, Text, UiText(label), QString(), width);
  };
  // Roles in the order of the modes: read, program.
  std::vector<ModeControl> controls = {
      {field(kNumber, ui_text::NumberColon, 8), {Input, Hidden}},
      {field(kCode, ui_text::CodeColon, 6), {Output}},
      {field(kIndex, ui_text::IndexColon, 8), {Output, Input}},
      {field(kName, ui_text::NameColon, 32), {Output, Input}},
      {field(kTaxGroup, ui_text::VatGroupColon, 4), {Output, Input}},
      {field(kUnitPrice, ui_text::UnitPriceColon), {Output, Input}},
      {field(kMaxDigits, ui_text::MaxDigitsColon, 4), {Output, Input}},
  };
  // Rows of two sums under their label: quantity and amount.
  for (const auto& [label, caption] : {std::pair{kSalesLabel, ui_text::SalesColon},
                                       std::pair{kPeriodLabel, ui_text::ForPeriodColon},
                                       std::pair{kRefundsLabel, ui_text::RefundsColon}}) {
    controls.push_back(
        {ControlSpec(label, Label, UiText(caption)).withFlags(NewBand), {Input, Hidden}});
    controls.push_back(
        {field(label + 1, ui_text::QuantityColon).withFlags(SameRow), {Output, Hidden}});
    controls.push_back({field(label + 2, ui_text::SumColon).withFlags(SameRow), {Output, Hidden}});
  }
  declareModes(std::move(controls));
  // A read answer past its code only when the code is "P" (a department found). The
  // period sums are always in it, the refund sums where the model has them (their row
  // shows); the name runs to the line feed, so it may hold commas.
  // clang-format off
  declareCommands({
      {kRead, kDepartmentCommand, "R%s", {kNumber},
       {{.id = kCode, .goOnOnlyIf = "P"}, {kIndex}, {kName, FieldShow::AsSent, false, "\n"},
        {kTaxGroup}, {kUnitPrice}, {kSoldQuantity}, {kSoldSum}, {kPeriodQuantity}, {kPeriodSum},
        {kRefundQuantity, FieldShow::AsSent, true}, {kRefundSum, FieldShow::AsSent, true},
        {kMaxDigits}}},
      {kProgram, kDepartmentCommand, "P%s,%s\n%s,%s,%s",
       {kIndex, kName, kTaxGroup, kUnitPrice, kMaxDigits}, {{kCode}}},
  });
  // clang-format on
}

void CDeptDataDlg::onOpen() {
  for (const auto& [label, capability] :
       {std::pair{kPeriodLabel, g_hasPeriodSums}, std::pair{kRefundsLabel, g_hasRefundSums}})
    if (!capability)
      for (int id : {int{label}, label + 1, label + 2}) showControl(id, false);
}
