/*
 * Builds the dialogs that program tax rates, the identification code, the VAT account, operators,
 * and the country and serial numbers. Each turns its fields into the form one driver call expects,
 * such as a comma-separated rate list or an account and bank joined by a line break. Where the
 * printer answers, runCommand hands the driver a slot of the call object and fillOutputs reads
 * that same slot into read-only fields. The tax dialog also depends on the printer model, which
 * decides the rates it shows and sends. The operator dialogs are table rows with one call each.
 */
#include "console/dialogs/families/identity_dialogs.h"

#include "console/dialogs/families/simple_dialogs.h"
#include "console/dialogs/rules/ui_texts.h"
#include "console/client/tovrin_iface_driver.h"

using namespace tovrin::ui;
using enum tovrin::ui::ControlKind;

namespace {

constexpr int16_t kSetTaxNumberCommand = 98;
// The country the model defaults give every selectable model.
constexpr uint32_t kDefaultCountry = 6;

// The answer's first character, or nothing when the answer is empty.
QString FirstCharacter(const QString& answer) { return answer.left(1); }

ControlSpec DataGroup(int id) { return GroupHeading(id, UiText(ui_text::Data)); }

}  // namespace

// --- tax rates ---

CSetTaxRatesDlg::CSetTaxRatesDlg(const DialogContext& context)
    : CommandDialog(context, UiText(ui_text::TaxRatesProgramming), DialogTexts::SetOnOpening),
      groups_({.firstFieldId = kFirstRateField,
               .firstLabelId = kFirstRateLabel,
               .set = TaxGroupSet::Rates,
               .typed = true}) {
  // The group block comes first and the answer controls are appended, so the rate fields stand
  // above the printer's code.
  ControlList controls = groups_.groupBlock(8);
  controls.push_back(DataGroup(kData));
  controls.push_back(
      ControlSpec(kCode, Text, UiText(ui_text::Code), QString(), 4).withFlags(ReadOnly));
  declare(controls);
}

void CSetTaxRatesDlg::onOpen() {
  setCaption(kData, UiText(ui_text::Data));
  setCaption(kCode, UiText(ui_text::Code));
  // Fits the groups to the current model on opening. RatesText later asks the same groups_ which
  // rates are shown, so this must happen before a command is sent.
  groups_.applyModel(*this, CurrentTaxGroupModel());
}

// Each rate is padded to at least five characters with two decimals: 20, 9, 0 and 5.5 give
// "20.00,09.00,00.00,05.50". A group from 5 to 9 that is not shown adds nothing, not even an empty
// place between commas, so with 5 hidden and 6 shown, the rate of 6 comes straight after that of
// 4.
QString CSetTaxRatesDlg::RatesText(const std::array<double, 10>& rates,
                                   const TaxGroupFields& groups) {
  QString text =
      QString::asprintf("%05.2f,%05.2f,%05.2f,%05.2f", rates[1], rates[2], rates[3], rates[4]);
  for (int group = 5; group <= 9; ++group)
    if (groups.shown(group)) text += QString::asprintf(",%05.2f", rates[group]);
  return text;
}

int32_t CSetTaxRatesDlg::runCommand(CommandCall& call) {
  std::array<double, 10> rates{};
  // Reads all nine fields, shown or not, and leaves it to RatesText to drop the hidden ones. Index
  // 0 stays zero, so that an index equals its group number.
  for (int group = 1; group <= 9; ++group) rates[group] = number(groups_.fieldId(group));
  return driver().SetTaxR(RatesText(rates, groups_), call.outCharacter(0));
}

// Slot 0 is the one runCommand passed to SetTaxR; the two indexes must match.
void CSetTaxRatesDlg::fillOutputs(const CommandCall& call) { setText(kCode, call.character(0)); }

// --- identification code ---

CSetTaxNumberDlg::CSetTaxNumberDlg(const DialogContext& context)
    : CommandDialog(context, QStringLiteral("Въвеждане на ЕИК по БУЛСТАТ"),
                    DialogTexts::SetOnOpening) {
  declare({
      {kBulstat, Text, UiText(ui_text::Bulstat), QString(), 16},
      DataGroup(kData),
      ControlSpec(kResult, Text, UiText(ui_text::Result), QString(), 4).withFlags(ReadOnly),
  });
}

int32_t CSetTaxNumberDlg::runCommand(CommandCall& call) {
  // Goes out as a raw command number with the typed code as its data. The whole answer is kept,
  // and fillOutputs shows its first character.
  return driver().TestPrinter(kSetTaxNumberCommand, text(kBulstat), call.outText());
}

void CSetTaxNumberDlg::fillOutputs(const CommandCall& call) {
  setText(kResult, FirstCharacter(call.answer()));
}

// --- VAT account ---

CSetVatAccountDlg::CSetVatAccountDlg(const DialogContext& context)
    : CommandDialog(context, UiText(ui_text::VatAccountSetting), DialogTexts::SetOnOpening) {
  declare({
      {kLimit, Number, UiText(ui_text::Limit), 0.0},
      {kAccount, Text, UiText(ui_text::Account), QString(), 30},
      {kBank, Text, UiText(ui_text::Bank), QString(), 30},
  });
}

// A negative limit is no limit the printer could hold: nothing is sent and nothing changes.
bool CSetVatAccountDlg::readyToSend() { return number(kLimit) >= 0; }

int32_t CSetVatAccountDlg::runCommand(CommandCall&) {
  // The driver takes account and bank as one string with a line break between them. With no bank
  // the break is left out, so the account goes alone.
  QString account = text(kAccount);
  if (!text(kBank).isEmpty()) account += QLatin1Char('\n') + text(kBank);
  return driver().SetVatAccount(number(kLimit), account);
}

// --- operators ---

void RegisterClerkRows(DialogRegistry& registry) {
  using N = ClerkNameRow;
  using P = ClerkPasswordRow;
  // The labels are narrow strings with Cyrillic letters, so they must be decoded as UTF-8. Masked
  // hides what is typed.
  const auto password = [](int id, const char* label) {
    return ControlSpec(id, Text, QString::fromUtf8(label), QString(), 12).withFlags(Masked);
  };
  RegisterSimpleDialogs(
      registry,
      {
          {.dialogClass = "CSetClerkNameDlg",
           .caption = QStringLiteral("Въвеждане име на касиер"),
           .fields = {Positive16Field(N::kClerk, QStringLiteral("Касиер"), 0),
                      password(N::kPassword, "Парола"),
                      {N::kName, Text, QStringLiteral("Име"), QString(), 26}},
           .call =
               [](CTovrinIfaceDriver& driver, const CommandDialog& d) {
                 // Password and name are both strings, so swapping them would still compile; the
                 // password goes first.
                 return driver.SetClerkName(static_cast<int16_t>(d.unsignedInt(N::kClerk)),
                                            d.text(N::kPassword), d.text(N::kName));
               }},
          {.dialogClass = "CSetClerkPasswordDlg",
           .caption = QStringLiteral("Въвеждане парола на касиер"),
           .fields = {Positive16Field(P::kClerk, QStringLiteral("Номер"), 0),
                      password(P::kOldPassword, "Стара парола"),
                      password(P::kNewPassword, "Нова парола")},
           .call =
               [](CTovrinIfaceDriver& driver, const CommandDialog& d) {
                 // The old password must come before the new one, and the compiler cannot catch a
                 // swap.
                 return driver.SetClerkPassword(static_cast<int16_t>(d.unsignedInt(P::kClerk)),
                                                d.text(P::kOldPassword), d.text(P::kNewPassword));
               }},
      });
}

// --- country and serial numbers ---

CSetCountrySerialDlg::CSetCountrySerialDlg(const DialogContext& context)
    : CommandDialog(context, QStringLiteral("Инициализация"), DialogTexts::Kept) {
  declare({
      Positive16Field(kCountry, QStringLiteral("Номер на страна"), 0),
      {kSerial, Text, QStringLiteral("Сериен номер"), QString(), 12},
      {kFiscalMemory, Text, QStringLiteral("Номер на ФП"), QString(), 12},
      GroupHeading(kData, QStringLiteral("Данни")),
      ControlSpec(kCode, Text, QStringLiteral("Код"), QString(), 4).withFlags(ReadOnly),
      ControlSpec(kCountryOut, Text, QStringLiteral("Страна"), QString(), 4).withFlags(ReadOnly),
  });
}

// The field is declared with 0, so the default country is put in on opening, where the user can
// still change it.
void CSetCountrySerialDlg::onOpen() { setUnsignedInt(kCountry, kDefaultCountry); }

int32_t CSetCountrySerialDlg::runCommand(CommandCall& call) {
  return driver().SetCountrySerial(static_cast<int16_t>(unsignedInt(kCountry)), text(kSerial),
                                   text(kFiscalMemory), call.outText());
}

void CSetCountrySerialDlg::fillOutputs(const CommandCall& call) {
  // Fields are taken in the order of the answer, code before country. If one is missing, its
  // control keeps the text it had.
  AnswerFields answer(call.answer());
  if (const auto code = answer.next()) setText(kCode, *code);
  if (const auto country = answer.next()) setText(kCountryOut, *country);
}
