/*
 * Three dialogs program, read and delete articles, and each shows the printer's answer in its
 * output boxes. The first picks among two library calls and a raw command text, depending on
 * g_restaurantMode and a check box. The second describes its controls and commands as tables for
 * the raw command frame and steps in only to choose the query text of a read. The third passes a
 * range, or a flag for all articles, to one driver call. The global flags are read when a dialog
 * opens and, for the restaurant mode, again on sending, so they must not change while it is open.
 */
#include "console/dialogs/families/article_dialogs.h"

#include "console/dialogs/rules/ui_texts.h"
#include "console/settings/globals.h"
#include "console/client/tovrin_iface_driver.h"

using namespace tovrin::ui;
using enum tovrin::ui::ControlKind;

namespace {

constexpr int16_t kArticleCommand = 107;

// The framed "Данни" group with the answer's code and free places.
ControlList CodeAndFreePlaces(int heading, int code, int freePlaces, const char* freeLabel) {
  // Programming and deleting share this group; the ids come from the caller because each dialog
  // numbers its own controls.
  return {
      DataGroup(heading),
      OutputBox(code, QStringLiteral("Код"), 8),
      OutputBox(freePlaces, QString::fromUtf8(freeLabel), 8),
  };
}

}  // namespace

// --- programming through the library (models 4 and 5) ---

CSetPluDataDlg::CSetPluDataDlg(const DialogContext& context)
    : QueryDialog(context, QStringLiteral("Програмиране на артикули"), DialogTexts::Kept) {
  // The second price is declared hidden for every mode, so that onOpen only has to show it for the
  // restaurant command.
  declare(Joined(
      {
          {kNumber, Unsigned, QStringLiteral("Номер"), 0u},
          {kTaxGroup, Text, QStringLiteral("Дан. група"), QString(), 4},
          {kPrice, Number, QStringLiteral("Цена"), 0.0},
          ControlSpec(kPrice2, Number, QStringLiteral("Цена 2"), 0.0).withFlags(Hidden),
          {kName, Text, QStringLiteral("Име"), QString(), 32},
          {kBarcode, Text, QStringLiteral("Баркод"), QString(), 20},
          ControlSpec(kAllData, Check, QStringLiteral("Програмиране на всички данни"), false)
              .inColumn(1),
          ControlSpec(kStock, Number, QStringLiteral("Налично к-во"), 0.0).inColumn(1),
          Unsigned16Field(kDepartment, QStringLiteral("Департ."), 1).inColumn(1),
          Unsigned16Field(kGoodsGroup, QStringLiteral("Ст. група"), 1).inColumn(1),
          ControlSpec(kSingleSale, Check, QStringLiteral("Единична продажба"), false).inColumn(1),
          ControlSpec(kFractional, Check, QStringLiteral("Дробно количество"), true).inColumn(1),
          ControlSpec(kReserved, Check, QStringLiteral("Продажба по свободна цена"), true)
              .inColumn(1),
      },
      CodeAndFreePlaces(kData, kCode, kFreeArticles, "Своб. арт.")));
  // An answer such as "P,350" puts "P" in the code box and 350 in the free articles box.
  setAnswerLayout({{kCode}, {kFreeArticles}});
  onClicked(kAllData, [this] { onAllDataClicked(); });
}

void CSetPluDataDlg::enableExtraFields(bool enabled) {
  // These are the fields that the short SetPluData call leaves out. They matter only with all data
  // ticked or in restaurant mode.
  for (int id : {kStock, kDepartment, kGoodsGroup, kSingleSale, kFractional, kReserved})
    enableControl(id, enabled);
}

void CSetPluDataDlg::onOpen() {
  QueryDialog::onOpen();
  // This matches the check box, which starts unticked. The restaurant branch below must come
  // later, as it enables the fields again.
  enableExtraFields(false);
  setCaption(kReserved, QStringLiteral("Резервиран"));
  if (g_restaurantMode) {
    // The restaurant command always carries every field.
    showControl(kPrice2, true);
    showControl(kAllData, false);
    // The tick is set although the box is hidden, which keeps its state in line with the enabled
    // fields.
    setChecked(kAllData, true);
    enableExtraFields(true);
  }
}

void CSetPluDataDlg::onAllDataClicked() {
  exchangeIn();
  enableExtraFields(TickedOnScreen(*this, kAllData));
}

QString CSetPluDataDlg::restaurantText() const {
  const bool fractional = checked(kFractional);
  // The fractional tick chooses the stock format and is also sent as the second value. A stock of
  // 2.6 goes as "2.600" with it and as "3" without it. asprintf converts nothing, so each argument
  // must have the type its format names, hence the casts to int.
  const QString details =
      QString::asprintf(fractional ? "%d,%d,%.3f,%d,%d,%d" : "%d,%d,%.0f,%d,%d,%d",
                        static_cast<int>(unsignedInt(kDepartment)), fractional ? 1 : 0,
                        number(kStock), static_cast<int>(unsignedInt(kGoodsGroup)),
                        checked(kSingleSale) ? 1 : 0, checked(kReserved) ? 1 : 0);
  // Only the first character of the tax group is sent, and prices are padded to five places. Group
  // A, number 12, prices 1.5 and 0, name Tea, barcode 123, department 1, stock 2.6, goods group 3
  // and only the last check ticked give "PA12,01.50,00.00,Tea", a line feed and "123,1,0,3,3,0,1".
  return QStringLiteral("P") + text(kTaxGroup).left(1) +
         QString::asprintf("%u,%05.2f,%05.2f,", unsignedInt(kNumber), number(kPrice),
                           number(kPrice2)) +
         text(kName) + QLatin1Char('\n') + text(kBarcode) + QLatin1Char(',') + details;
}

bool CSetPluDataDlg::readyToSend() {
  // The restaurant command has no library check behind it: a nameless article is refused
  // here, before anything on screen changes.
  if (!g_restaurantMode || !text(kName).isEmpty()) return true;
  services().messageBox(QStringLiteral("Enter PLU Name"), UiServices::Icon::Warning);
  return false;
}

int32_t CSetPluDataDlg::runCommand(CommandCall& call) {
  const auto number32 = static_cast<int32_t>(unsignedInt(kNumber));
  // The restaurant mode must be tested first: onOpen ticks kAllData there, so the next test would
  // otherwise send the article through SetPluDataEx, which takes no second price.
  if (g_restaurantMode)
    return driver().TestPrinter(kArticleCommand, restaurantText(), call.outText());
  // The department and goods group fields refuse values beyond 16 bits, so the casts cut nothing
  // off. The ticks go as 1 or 0.
  if (checked(kAllData))
    return driver().SetPluDataEx(number32, text(kTaxGroup), number(kPrice), text(kName),
                                 text(kBarcode), static_cast<int16_t>(unsignedInt(kDepartment)),
                                 number(kStock), static_cast<int16_t>(unsignedInt(kGoodsGroup)),
                                 checked(kSingleSale) ? 1 : 0, checked(kFractional) ? 1 : 0,
                                 checked(kReserved) ? 1 : 0, call.outText());
  // Without the tick the extra fields are not sent, whatever they still hold.
  return driver().SetPluData(number32, text(kTaxGroup), number(kPrice), text(kName), text(kBarcode),
                             call.outText());
}

// --- reading and programming through the raw command (models 7 and 8) ---

CPluDataDlg::CPluDataDlg(const DialogContext& context)
    : RawCommandDialog(
          context, ReadOrProgramModes(UiText(ui_text::PluInfo), UiText(ui_text::PluProgramming)),
          DialogTexts::SetOnOpening) {
  using enum ControlRole;
  const auto field = [](int id, std::size_t label, int width = 12) {
    return ControlSpec(id, Text, UiText(label), QString(), width);
  };
  // Roles in the order of the modes: read, program.
  declareModes({
      // The query stands above the article's fields.
      {ControlSpec(kQuery, RadioGroup, QString(), -1)
           .withChoices({{kByNumber, UiText(ui_text::ByNumber)},
                         {kFirstSold, UiText(ui_text::FirstSold)},
                         {kFirstProgrammed, UiText(ui_text::FirstProgrammed)},
                         {kNext, UiText(ui_text::NextOne)}}),
       {Input, Hidden}},
      {field(kNumber, ui_text::NumberColon, 10).inColumn(1), {Input, Hidden}},
      {field(kCode, ui_text::CodeColon, 6).withFlags(NewBand), {Output}},
      {field(kIndex, ui_text::IndexColon), {Output, Input}},
      {field(kDateTime, ui_text::DateTimeColon, 16), {Output, Hidden}},
      {field(kTaxGroup, ui_text::VatGroupColon, 4), {Output, Input}},
      {field(kUnitPrice, ui_text::UnitPriceColon), {Output, Input}},
      {field(kName, ui_text::NameColon, 32), {Output, Input}},
      {field(kBarcode, ui_text::BarcodeColon, 20), {Output, Input}},
      {field(kDepartment, ui_text::DepartmentColon, 6), {Output, Input}},
      {field(kReserved, ui_text::ReservedColon, 6), {Output, Input}},
      {field(kStock, ui_text::StockColon), {Output, Input}},
      {field(kFreePlaces, ui_text::FreePlusColon, 8), {Hidden, Output}},
      {ControlSpec(kSalesLabel, Label, UiText(ui_text::SalesColon)).withFlags(NewBand),
       {Input, Hidden}},
      {field(kSoldQuantity, ui_text::QuantityColon).withFlags(SameRow), {Output, Hidden}},
      {field(kSoldSum, ui_text::SumColon).withFlags(SameRow), {Output, Hidden}},
      {ControlSpec(kRefundsLabel, Label, UiText(ui_text::RefundsColon)).withFlags(NewBand),
       {Input, Hidden}},
      {field(kRefundQuantity, ui_text::QuantityColon).withFlags(SameRow), {Output, Hidden}},
      {field(kRefundSum, ui_text::SumColon).withFlags(SameRow), {Output, Hidden}},
  });
  // A read answer past its code only when the code is "P" (an article found). The refund
  // sums take answer fields only where the model has them (their row shows); the name
  // runs to the line feed, so it may hold commas.
  // clang-format off
  declareCommands({
      {kRead, kArticleCommand, nullptr, {},
       {{.id = kCode, .goOnOnlyIf = "P"}, {kIndex}, {kDateTime}, {kTaxGroup}, {kUnitPrice},
        {kSoldQuantity}, {kSoldSum}, {kRefundQuantity, FieldShow::AsSent, true},
        {kRefundSum, FieldShow::AsSent, true}, {kName, FieldShow::AsSent, false, "\n"},
        {kBarcode}, {kDepartment}, {kReserved}, {kStock}}},
      // The article text as typed; an empty reserved field goes as 1.
      {kProgram, kArticleCommand, "P%s%s,%s,%s\n%s,%s,%s,%s",
       {kTaxGroup, kIndex, kUnitPrice, kName, kBarcode, kDepartment, EmptyAs(kReserved, "1"),
        kStock},
       {{kCode}, {kFreePlaces}}},
  });
  // clang-format on
  onClicked(kByNumber, [this] { showNumber(true); });
  // The other three queries need no number, so choosing one of them hides the box.
  for (int other : {kFirstSold, kFirstProgrammed, kNext})
    onClicked(other, [this] { showNumber(false); });
}

void CPluDataDlg::showNumber(bool shown) {
  // Programming declares the number box hidden, and this test keeps onOpen from showing it there.
  if (mode() == kRead) showControl(kNumber, shown);
}

void CPluDataDlg::onOpen() {
  // Hiding the row also changes how the answer is split: the refund boxes are flagged to take
  // fields only while shown. On a model without these sums the name then follows the sold sum
  // directly, instead of losing its beginning to the refund boxes.
  if (!g_hasRefundSums)
    for (int id : {kRefundsLabel, kRefundQuantity, kRefundSum}) showControl(id, false);
  // The query starts at -1, with no button chosen, so the number box stays hidden until the user
  // picks the query by number.
  showNumber(index(kQuery) == kQueryByNumber);
}

// A read's text is the query chosen; by number without a number nothing is asked.
QString CPluDataDlg::dataText(const RawCommand& raw) const {
  // The base class fills the declared format. Group A, index 7, price 1.20, name Tea, barcode 380,
  // department 2, an empty reserved field and stock 10 give "PA7,1.20,Tea", a line feed and
  // "380,2,1,10".
  if (mode() == kProgram) return RawCommandDialog::dataText(raw);
  switch (index(kQuery)) {
    case kQueryByNumber:
      return text(kNumber).isEmpty() ? QString() : QStringLiteral("R") + text(kNumber);
    case kQueryFirstSold: return QStringLiteral("F1");
    case kQueryFirstProgrammed: return QStringLiteral("F");
    case kQueryNext: return QStringLiteral("N");
    // With no button chosen yet the text is empty, the same result as a missing number.
    default: return {};
  }
}

// --- deleting ---

CDeletePluDlg::CDeletePluDlg(const DialogContext& context)
    : QueryDialog(context, QStringLiteral("Изтриване на артикули"), DialogTexts::Kept) {
  declare(Joined(
      {
          {kAll, Check, QStringLiteral("Изтриване на всички артикули"), false},
          {kFrom, Unsigned, QStringLiteral("От"), 0u},
          {kTo, Unsigned, QStringLiteral("До"), 0u},
      },
      CodeAndFreePlaces(kData, kCode, kFreeArticles, "Своб. артикули")));
  setAnswerLayout({{kCode}, {kFreeArticles}});
  onClicked(kAll, [this] { onAllClicked(); });
}

void CDeletePluDlg::onAllClicked() {
  exchangeIn();
  const bool all = TickedOnScreen(*this, kAll);
  // The bounds are only locked, not cleared, so unticking the box gives the user the same range
  // back.
  for (int id : {kFrom, kTo}) setControlReadOnly(id, all);
}

int32_t CDeletePluDlg::runCommand(CommandCall& call) {
  // The bounds are passed along even when all articles are to go; the first argument tells the two
  // cases apart. A range from 10 to 20 is sent as 0, 10, 20.
  return driver().DeletePlu(checked(kAll) ? 1 : 0, static_cast<int32_t>(unsignedInt(kFrom)),
                            static_cast<int32_t>(unsignedInt(kTo)), call.outText());
}
