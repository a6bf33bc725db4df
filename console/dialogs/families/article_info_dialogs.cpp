/*
 * Both dialogs ask the driver for one record and spread its comma-separated answer over read-only
 * boxes and check marks. The constructor fixes the order in which answer fields meet boxes, and
 * this order differs from the one on screen. In restaurant mode the answers are laid out
 * differently, so g_restaurantMode must already be set when a dialog is constructed; the
 * department dialog reads it again on opening to adjust its captions.
 */
#include "console/dialogs/families/article_info_dialogs.h"

#include <array>

#include "console/settings/globals.h"
#include "console/client/tovrin_iface_driver.h"

using namespace tovrin::ui;
using enum tovrin::ui::ControlKind;

namespace {
// A check the answer sets, in one of its three states.
ControlSpec ResultCheck(int id, const char* caption) {
  // The caption is decoded as UTF-8, which the Cyrillic literals need. Being read-only, the check
  // counts as an output that Execute resets before a new answer.
  return ControlSpec(id, Check, QString::fromUtf8(caption), 0).withFlags(ReadOnly | ThreeState);
}
// The box takes its answer field as a check state instead of as text.
constexpr AnswerBox Flag(int id) { return {id, FieldShow::CheckState}; }
}  // namespace

// --- article ---

CGetPluInfoDlg::CGetPluInfoDlg(const DialogContext& context)
    : QueryDialog(context, QStringLiteral("Информация за артикули"), DialogTexts::Kept) {
  // The buttons must stay in the order of Kind, because runCommand sends the index of the chosen
  // one as the query kind.
  declare({
      ControlSpec(kKind, RadioGroup, {}, kFirstProgrammed)
          .withChoices({{kKindFirstProgrammed, QStringLiteral("Първи програмиран арт.")},
                        {kKindNext, QStringLiteral("Следващ артикул")},
                        {kKindByNumber, QStringLiteral("По номер")},
                        {kKindFirstSold, QStringLiteral("Първи продаден арт.")}}),
      ControlSpec(kNumber, Unsigned, QStringLiteral("Номер"), 0u, 10).inColumn(1),
      DataGroup(kData),
      OutputBox(kCode, QStringLiteral("Код")).withFlags(NewRow),
      OutputBox(kResultNumber, QStringLiteral("Номер")).inColumn(1),
      OutputBox(kDate, QStringLiteral("Дата")).inColumn(2),
      OutputBox(kTaxGroup, QStringLiteral("Дан. група")).withFlags(NewRow),
      OutputBox(kPrice, QStringLiteral("Цена")).inColumn(1),
      OutputBox(kDepartment, QStringLiteral("Департ.")).inColumn(2),
      OutputBox(kSoldQuantity, QStringLiteral("Продадено к-во")).withFlags(NewRow),
      OutputBox(kTotal, QStringLiteral("Обща сума")).inColumn(1),
      OutputBox(kStock, QStringLiteral("Налично к-во")).inColumn(2),
      OutputBox(kName, QStringLiteral("Име"), 32).withFlags(NewRow),
      OutputBox(kBarcode, QStringLiteral("Баркод")).inColumn(2),
      OutputBox(kGoodsGroup, QStringLiteral("Ст. група")).withFlags(NewRow),
      ResultCheck(kSingleSale, "Единична продажба").withFlags(NewRow),
      ResultCheck(kFractional, "Дробно количество").inColumn(1),
      ResultCheck(kReserved, "Продажба по свободна цена").inColumn(2),
  });
  // In the restaurant mode price, sold quantity and total each take two answer fields.
  const FieldShow paired = g_restaurantMode ? FieldShow::PairedWithNext : FieldShow::AsSent;
  // The usual answer has 15 fields. In restaurant mode three boxes take two fields each, which
  // makes 18; without the pairing, every box after the price would show a field that belongs to
  // another. The entries must follow the answer, so moving a control on screen changes nothing
  // here.
  setAnswerLayout({{kCode},
                   {kResultNumber},
                   {kDate},
                   {kTaxGroup},
                   {kPrice, paired},
                   {kSoldQuantity, paired},
                   {kTotal, paired},
                   {kName, FieldShow::AsSent, false, "\n"},  // a name may hold commas
                   {kBarcode},
                   {kDepartment},
                   Flag(kFractional),
                   {kStock},
                   {kGoodsGroup},
                   Flag(kSingleSale),
                   Flag(kReserved)});
  for (int choice : {kKindFirstProgrammed, kKindNext, kKindByNumber, kKindFirstSold})
    onClicked(choice, [this] { kindChosen(); });
}

void CGetPluInfoDlg::onOpen() {
  // The choice stays declared, so the indexes of the other buttons do not depend on its being
  // hidden.
  showControl(kKindFirstSold, false);
  setCaption(kReserved, QStringLiteral("Резервиран"));
  setControlReadOnly(kNumber, true);  // the first programmed article needs no number
}

// Only a query by number sends the number.
void CGetPluInfoDlg::kindChosen() {
  exchangeIn();
  // The number box is locked for the other kinds but keeps its content, so going back to the query
  // by number finds the same number.
  setControlReadOnly(kNumber, index(kKind) != kByNumber);
}

// The kind goes out as 0 for the first programmed article, 1 for the next, 2 for a query by number
// and 3 for the first sold. The number is passed with every kind, even while its box is locked.
int32_t CGetPluInfoDlg::runCommand(CommandCall& call) {
  // The number goes as a 32-bit integer; the server refuses one that does not fit its
  // 16-bit parameter, and the frame shows that refusal.
  return driver().GetPluInfo(static_cast<int16_t>(index(kKind)),
                             static_cast<int32_t>(unsignedInt(kNumber)), call.outText());
}

// --- department ---

CGetDeptInfoDlg::CGetDeptInfoDlg(const DialogContext& context)
    : QueryDialog(context, QStringLiteral("Информация за департамент"), DialogTexts::Kept) {
  // The price caption gets an id of its own because onOpen rewrites it in restaurant mode. The
  // number starts at 1, so Execute asks for department 1 until the user types another.
  declare({
      Positive16Field(kNumber, QStringLiteral("Номер"), 1),
      DataGroup(kData),
      OutputBox(kCode, QStringLiteral("Код")).withFlags(NewRow),
      OutputBox(kTaxGroup, QStringLiteral("Дан. група")).inColumn(1),
      OutputBox(kPrice, QStringLiteral("Цена")).withLabelId(kPriceLabel).inColumn(2),
      OutputBox(kSoldQuantity, QStringLiteral("Продадено к-во")).withFlags(NewRow),
      OutputBox(kTotal, QStringLiteral("Обща сума")).inColumn(1),
      OutputBox(kGoodsGroup, QStringLiteral("Ст. група")).inColumn(2),
      OutputBox(kName, QStringLiteral("Име"), 32).withFlags(NewRow),
      ResultCheck(kSingleSale, "Единична продажба").withFlags(NewRow),
      ResultCheck(kFractional, "Дробно количество").inColumn(1),
      ResultCheck(kFreePriceForbidden, "Забрана на свободна цена").inColumn(2),
  });
  // In the restaurant mode the price box, relabelled "Номер ПЛУ", comes after the sums.
  const std::array<int, 3> priceAndSums = g_restaurantMode
                                              ? std::array<int, 3>{kSoldQuantity, kTotal, kPrice}
                                              : std::array<int, 3>{kPrice, kSoldQuantity, kTotal};
  // clang-format off
  setAnswerLayout({{kCode}, {kSkippedField}, {kName, FieldShow::AsSent, false, "\n"}, {kTaxGroup},
                   {priceAndSums[0]}, {priceAndSums[1]}, {priceAndSums[2]}, {kGoodsGroup},
                   Flag(kSingleSale), Flag(kFractional), Flag(kFreePriceForbidden)});
  // clang-format on
}

void CGetDeptInfoDlg::onOpen() {
  // Outside restaurant mode the declared captions already fit the answer.
  if (!g_restaurantMode) return;
  setCaption(kPriceLabel, QStringLiteral("Номер ПЛУ"));
  // The check keeps its id and its place in the answer; only the meaning shown to the user
  // changes.
  setCaption(kFractional, QStringLiteral("Печат на втори бон"));
  // This check is the last entry of the answer layout, so hiding it cannot shift any other field.
  showControl(kFreePriceForbidden, false);
}

int32_t CGetDeptInfoDlg::runCommand(CommandCall& call) {
  return driver().GetDeptInfo(static_cast<int16_t>(unsignedInt(kNumber)), call.outText());
}
