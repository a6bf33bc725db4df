/*
 * Asks the printer for information and shows the answer in read-only boxes. In each dialog the
 * constructor declares the boxes and runCommand() makes a single driver call that leaves its
 * answer in the CommandCall. Where a layout is set, QueryDialog cuts the answer text into the
 * boxes by it, so the layout must list the fields in the order the printer sends them. The clock
 * dialog has no layout and fills its boxes itself.
 */
#include "console/dialogs/families/device_info_dialogs.h"

#include "console/settings/globals.h"
#include "console/client/tovrin_iface_driver.h"

using namespace tovrin::ui;
using enum tovrin::ui::ControlKind;

namespace {
// The caption is a narrow string holding Cyrillic, so it has to be decoded as UTF-8. The option
// starts unticked.
ControlSpec CheckOption(int id, const char* caption) {
  return ControlSpec(id, Check, QString::fromUtf8(caption), 0);
}
}  // namespace

// --- date and time ---

CGetDateTimeDlg::CGetDateTimeDlg(const DialogContext& context)
    : QueryDialog(context, QStringLiteral("Информация за дата и час"), DialogTexts::Kept) {
  declare({DataGroup(kData), OutputBox(kDate, QStringLiteral("Дата")),
           OutputBox(kTime, QStringLiteral("Час"))});
}

// The date goes out as the zero date, which an answer the server cannot read leaves.
int32_t CGetDateTimeDlg::runCommand(CommandCall& call) {
  // Slot 0 is the one fillOutputs() reads back.
  return driver().GetDateTime(call.outDate(0));
}

// The answer arrives as a date value and not as text, so it is formatted here instead of through
// an answer layout.
void CGetDateTimeDlg::fillOutputs(const CommandCall& call) {
  const auto printerTime = call.date(0);
  // Without a readable date both boxes stay as they were.
  if (!printerTime) return;
  // In Qt formats MM is the month and mm the minutes: 5 March 2024, 14:07 shows as 05-03-24 and
  // 14:07.
  setText(kDate, printerTime->toString(QStringLiteral("dd-MM-yy")));
  setText(kTime, printerTime->toString(QStringLiteral("HH:mm")));
}

// --- diagnostic information ---

CGetDiagInfoDlg::CGetDiagInfoDlg(const DialogContext& context)
    : QueryDialog(context, QStringLiteral("Диагностична информация"), DialogTexts::Kept) {
  declare({
      CheckOption(kChecksumWanted, "Изчисляване контролна сума"),
      DataGroup(kData),
      OutputBox(kVersion, QStringLiteral("Версия"), 20),
      OutputBox(kDate, QStringLiteral("Дата"), 20),
      OutputBox(kTime, QStringLiteral("Час"), 20),
      OutputBox(kChecksum, QStringLiteral("Контролна сума"), 20),
      OutputBox(kSwitches, QStringLiteral("Ключета"), 20),
      OutputBox(kCountry, QStringLiteral("Страна"), 20),
      OutputBox(kSerial, QStringLiteral("Сериен номер"), 20),
      OutputBox(kFiscalMemory, QStringLiteral("Номер на ФП"), 20),
  });
  // Version, date and time are separated by blanks; the time ends at a comma like the rest.
  setAnswerLayout({{kVersion, FieldShow::AsSent, false, " "},
                   {kDate, FieldShow::AsSent, false, " "},
                   {kTime},
                   {kChecksum},
                   {kSwitches},
                   {kCountry},
                   {kSerial},
                   {kFiscalMemory}});
}

// The tick goes to the driver as 1 or 0, and the whole answer comes back as one text for the
// layout to cut.
int32_t CGetDiagInfoDlg::runCommand(CommandCall& call) {
  return driver().GetDiagnosticInfo(static_cast<int16_t>(checked(kChecksumWanted)), call.outText());
}

// --- last document number ---

CGetDocNumberDlg::CGetDocNumberDlg(const DialogContext& context)
    : QueryDialog(context, QStringLiteral("Номер на последния отпечатан документ"),
                  DialogTexts::Kept) {
  declare({DataGroup(kData), OutputBox(kNumber, QStringLiteral("Номер документ"))});
  setAnswerLayout({{kNumber, FieldShow::AsSent, false, ""}});  // the whole answer
}

int32_t CGetDocNumberDlg::runCommand(CommandCall& call) {
  return driver().GetDocNumber(call.outText());
}

// --- printer status ---

CGetPrnStatusDlg::CGetPrnStatusDlg(const DialogContext& context)
    : QueryDialog(context, QStringLiteral("Статус на фискалното устройство"), DialogTexts::Kept,
                  NoStatusTest) {
  declare(
      {CheckOption(kPrintBuffers, "Печат на буферите"),
       OutputBox(kPrinterStatus, QStringLiteral("Статус"), 30).withFlags(NewBand | LabelAbove)});
  // An empty separator takes the answer whole, so commas in the status do not cut it.
  setAnswerLayout({{kPrinterStatus, FieldShow::AsSent, false, ""}});
}

int32_t CGetPrnStatusDlg::runCommand(CommandCall& call) {
  return driver().GetPrnStatus(static_cast<int16_t>(checked(kPrintBuffers)), call.outText());
}

// --- tax number ---

CGetTaxNumberDlg::CGetTaxNumberDlg(const DialogContext& context)
    : QueryDialog(context, QStringLiteral("Прочитане на данъчния номер"), DialogTexts::Kept) {
  declare({DataGroup(kData), OutputBox(kTaxNumber, QStringLiteral("Данъчен номер")),
           OutputBox(kBulstat, QStringLiteral("Булстат"))});
  // Either a comma or a tab ends a field. The true marks a field that is in the answer only where
  // its box shows, so with the tax number hidden the first field goes to the BULSTAT box.
  setAnswerLayout(
      {{kTaxNumber, FieldShow::AsSent, true, ",\t"}, {kBulstat, FieldShow::AsSent, false, ",\t"}});
}

// Models 7 and 8 have the BULSTAT number only.
void CGetTaxNumberDlg::onOpen() {
  QueryDialog::onOpen();
  // Hiding the box also changes how the answer is cut: "123,456" fills both boxes on model 4,
  // while on model 7 a lone "456" must land in the BULSTAT box.
  if (g_deviceModel == 7 || g_deviceModel == 8) showControl(kTaxNumber, false);
}

int32_t CGetTaxNumberDlg::runCommand(CommandCall& call) {
  return driver().GetTaxNumber(call.outText());
}

// --- VAT account ---

CGetVatAccountDlg::CGetVatAccountDlg(const DialogContext& context)
    : QueryDialog(context, QStringLiteral("Инф. за ДДС сметка"), DialogTexts::Kept,
                  OutputsOnlyAfterOk) {
  declare({OutputBox(kSum, QStringLiteral("Сума в ДДС сметка")),
           OutputBox(kLimit, QStringLiteral("Лимит")),
           OutputBox(kAccount, QStringLiteral("Сметка"), 30),
           OutputBox(kBank, QStringLiteral("Банка"), 30)});
  // The account runs to the line feed, so it may hold commas.
  setAnswerLayout({{kSum}, {kLimit}, {kAccount, FieldShow::AsSent, false, "\n"}, {kBank}});
}

int32_t CGetVatAccountDlg::runCommand(CommandCall& call) {
  return driver().GetVatAccount(call.outText());
}

void CGetVatAccountDlg::fillOutputs(const CommandCall& call) {
  // An empty answer leaves the boxes untouched, as there is nothing for the layout to cut.
  if (!call.answer().isEmpty()) QueryDialog::fillOutputs(call);
}

// --- operator information ---

CGetClerkInfoDlg::CGetClerkInfoDlg(const DialogContext& context)
    : QueryDialog(context, QStringLiteral("Информация за касиер"), DialogTexts::Kept) {
  declare({
      Positive16Field(kOperator, QStringLiteral("Касиер"), 1),
      DataGroup(kData).withFlags(NewBand),
      OutputBox(kFiscalBons, QStringLiteral("Фиск. бонове"), 24),
      OutputBox(kSales, QStringLiteral("Продажби ; Сума"), 24),
      OutputBox(kDiscounts, QStringLiteral("Отстъпки ; Сума"), 24),
      OutputBox(kSurcharges, QStringLiteral("Надбавки ; Сума"), 24),
      OutputBox(kCorrections, QStringLiteral("Корекции ; Сума"), 24),
      OutputBox(kName, QStringLiteral("Име"), 24),
  });
  // Fields end at commas, so a count and a sum joined by a semicolon stay together in one box:
  // from "3,5;12.30" the receipts box gets 3 and the sales box 5;12.30.
  setAnswerLayout({{kFiscalBons}, {kSales}, {kDiscounts}, {kSurcharges}, {kCorrections}, {kName}});
}

int32_t CGetClerkInfoDlg::runCommand(CommandCall& call) {
  // The driver takes a 16-bit number, so the cast relies on the input field keeping the operator
  // within 32767.
  return driver().GetClerkInfo(static_cast<int16_t>(unsignedInt(kOperator)), call.outText());
}
