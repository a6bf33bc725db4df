/*
 * Opens and closes fiscal and non-fiscal receipts, prints free text into them, and registers the
 * copy and void commands as rows. In the dialogs that return counters, runCommand gives the driver
 * numbered slots of the CommandCall and fillOutputs copies the same slots to read-only fields, so
 * both methods must agree on the numbers. Captions taken from UiText go with
 * DialogTexts::SetOnOpening, literal ones with Kept.
 */
#include "console/dialogs/families/receipt_dialogs.h"

#include "console/dialogs/families/simple_dialogs.h"
#include "console/dialogs/rules/answer_conventions.h"
#include "console/dialogs/frame/operator_passwords.h"
#include "console/dialogs/rules/ui_texts.h"
#include "console/settings/globals.h"
#include "console/client/tovrin_iface_driver.h"

using namespace tovrin::ui;
using enum tovrin::ui::ControlKind;

namespace {

// An output field: it starts at 0 and is read-only, so the user cannot alter the figure.
ControlSpec Counter(int id, const QString& label) {
  return ControlSpec(id, Unsigned, label, 0u, 8).withFlags(ReadOnly);
}

constexpr int16_t kInvoiceLetter = 'I';  // character code 73

}  // namespace

// --- opening the fiscal receipt ---

CBeginFiscalBonDlg::CBeginFiscalBonDlg(const DialogContext& context)
    : CommandDialog(context, UiText(ui_text::BeginFiscalBon), DialogTexts::SetOnOpening,
                    OutputsOnlyAfterOk) {
  // The password given here is only a first value, which onOpen replaces. The invoice box starts
  // clear, so a receipt without invoice is the default.
  declare({
      {kClerk, Unsigned, UiText(ui_text::Clerk), 1u, 8},
      ControlSpec(kPassword, Text, UiText(ui_text::Password), kDefaultPasswordModels4And5, 12)
          .withFlags(Masked),
      {kWorkplace, Integer, UiText(ui_text::Workplace), 1, 8},
      {kInvoice, Check, UiText(ui_text::Invoice), false},
      GroupHeading(kData, UiText(ui_text::Data)),
      Counter(kAllBons, UiText(ui_text::AllBons)),
      Counter(kFiscalBons, UiText(ui_text::FiscalBons)),
  });
}

// Read on opening, so the default fits the g_deviceModel in force then; a password already in the
// field is overwritten.
void CBeginFiscalBonDlg::onOpen() { setText(kPassword, DefaultOperatorPassword(g_deviceModel)); }

int32_t CBeginFiscalBonDlg::runCommand(CommandCall& call) {
  // The invoice box travels as a character code: 73 when checked, 0 when not. Slot 0 receives the
  // count of all receipts and slot 1 the fiscal ones, the order fillOutputs relies on.
  return driver().BeginFiscalBon(
      static_cast<int32_t>(unsignedInt(kClerk)), text(kPassword), integer(kWorkplace),
      checked(kInvoice) ? kInvoiceLetter : int16_t{0}, call.outNumber(0), call.outNumber(1));
}

void CBeginFiscalBonDlg::fillOutputs(const CommandCall& call) {
  setUnsignedInt(kAllBons, WidenedUnsigned(call.number(0)));
  setUnsignedInt(kFiscalBons, WidenedUnsigned(call.number(1)));
}

// --- opening the non-fiscal receipt ---

CBeginNonFiscalBonDlg::CBeginNonFiscalBonDlg(const DialogContext& context)
    : CommandDialog(context, UiText(ui_text::BeginNonFiscalBon), DialogTexts::SetOnOpening) {
  declare({
      GroupHeading(kData, UiText(ui_text::Data)),
      Counter(kCode, UiText(ui_text::Code)),
      Counter(kAllBons, UiText(ui_text::AllBons)),
  });
}

int32_t CBeginNonFiscalBonDlg::runCommand(CommandCall& call) {
  return driver().BeginNonFiscalBon(call.outNumber(0), call.outNumber(1));
}

// The slots run against the order on screen: slot 0 is the total, shown second, and slot 1 the
// code, shown first. Copying in screen order would swap the two figures.
void CBeginNonFiscalBonDlg::fillOutputs(const CommandCall& call) {
  setUnsignedInt(kAllBons, WidenedUnsigned(call.number(0)));
  setUnsignedInt(kCode, WidenedUnsigned(call.number(1)));
}

// --- closing ---

CEndNonFiscalBonDlg::CEndNonFiscalBonDlg(const DialogContext& context)
    : CommandDialog(context, QStringLiteral("Затваряне на нефискален бон"), DialogTexts::Kept) {
  declare({
      GroupHeading(kData, QStringLiteral("Данни")),
      Counter(kBons, QStringLiteral("Бонове")),
  });
}

int32_t CEndNonFiscalBonDlg::runCommand(CommandCall& call) {
  return driver().EndNonFiscalBon(call.outNumber(0));
}

void CEndNonFiscalBonDlg::fillOutputs(const CommandCall& call) {
  setUnsignedInt(kBons, WidenedUnsigned(call.number(0)));
}

CEndFiscalBonDlg::CEndFiscalBonDlg(const DialogContext& context)
    : CommandDialog(context, QStringLiteral("Затваряне на фискален бон"), DialogTexts::Kept) {
  declare({
      GroupHeading(kData, QStringLiteral("Данни")),
      Counter(kAllBons, QStringLiteral("Общо бонове")),
      Counter(kFiscalBons, QStringLiteral("Фиск. бонове")),
  });
}

int32_t CEndFiscalBonDlg::runCommand(CommandCall& call) {
  return driver().EndFiscalBon(call.outNumber(0), call.outNumber(1));
}

// Here slots and screen agree: the total comes first, then the fiscal receipts.
void CEndFiscalBonDlg::fillOutputs(const CommandCall& call) {
  setUnsignedInt(kAllBons, WidenedUnsigned(call.number(0)));
  setUnsignedInt(kFiscalBons, WidenedUnsigned(call.number(1)));
}

// --- free texts, duplicate, void ---

CPrintTextDlg::CPrintTextDlg(const DialogContext& context, Receipt receipt)
    : CommandDialog(context,
                    receipt == Receipt::Fiscal
                        ? QStringLiteral("Печат на свободен фискален текст")
                        : QStringLiteral("Печат на свободен нефискален текст"),
                    DialogTexts::Kept),
      receipt_(receipt) {
  declare({{kText, Text, QStringLiteral("Текст"), QString(), 40}});
}

// receipt_ also chose the caption in the constructor, so the title and the command sent agree.
int32_t CPrintTextDlg::runCommand(CommandCall&) {
  return receipt_ == Receipt::Fiscal ? driver().PrintFiscalText(text(kText))
                                     : driver().PrintNonFiscalText(text(kText));
}

void RegisterReceiptRows(DialogRegistry& registry) {
  // The copy count starts at 1. Voiding takes no input, so its row needs no field.
  RegisterSimpleDialogs(
      registry,
      {
          Unsigned16Row("CPrintCopyBonDlg", QStringLiteral("Дубликат на бон"), CopyBonRow::kCount,
                        QStringLiteral("Брой"), 1, &CTovrinIfaceDriver::PrintCopyBon),
          NoArgumentRow("CVoidAllDlg", UiText(ui_text::VoidBon), &CTovrinIfaceDriver::VoidAll,
                        DialogTexts::SetOnOpening),
      });
}
