#include "console/dialogs/families/display_table_dialogs.h"

#include "common/hex_digits.h"
#include "common/regular_file.h"
#include "console/dialogs/frame/file_choice.h"
#include "console/dialogs/frame/console_helpers.h"
#include "console/settings/globals.h"
#include "console/client/tovrin_iface_driver.h"

using namespace tovrin::ui;

namespace {
ControlSpec FileNameField(int id, const char* label) {
  return ControlSpec(id, ControlKind::Text, QString::fromUtf8(label), QString(), 36)
      .withFlags(LabelAbove);
}
}  // namespace

// --- display initialisation ---

CDisplayInitDlg::CDisplayInitDlg(const DialogContext& context)
    : CommandDialog(context, QStringLiteral("Инициализация на дисплей"), DialogTexts::Kept) {
  declare({
      ControlSpec(kKind, ControlKind::RadioGroup, QStringLiteral("Инициализиращи данни"), -1)
          .withChoices({{kCommandData, QStringLiteral("Команда")},
                        {kConversionTable, QStringLiteral("Конвертираща таблица")}}),
      ControlSpec(kFlash, ControlKind::Check, QStringLiteral("Запис на данните в Flash"), 0),
      FileNameField(kFileName, "Име на файла за предаване"),
      FileChoiceButton(kFileButton),
  });
  ChooseFileInto(*this, kFileButton, kFileName);
}

// Without a file, or with neither a kind of data nor the flash store, there is nothing to do.
bool CDisplayInitDlg::readyToSend() {
  return !text(kFileName).isEmpty() && (index(kKind) >= 0 || checked(kFlash));
}

// The library reads the file itself; the store to flash follows only an accepted load.
int32_t CDisplayInitDlg::runCommand(CommandCall&) {
  if (index(kKind) < 0) return driver().WriteToFlash();
  const int32_t result = driver().LCDInit(static_cast<int16_t>(index(kKind)), text(kFileName));
  if (result != 0 || !checked(kFlash)) return result;
  return driver().WriteToFlash();
}

// --- character tables ---

QString CharacterTableFrame(const std::array<uint8_t, 128>& table, int part) {
  QString frame = QStringLiteral("%1,").arg(0x80 + 32 * part, 2, 16, QLatin1Char('0')).toUpper();
  return frame + QString::fromStdString(tovrin::UpperHex(std::span(table).subspan(32 * part, 32)));
}

namespace {
struct TableMode {
  const char* caption;
  int16_t command;
};
constexpr TableMode kTableModes[] = {
    {"Иниц. на външен принтер", 164},
    {"Прекодираща таблица", 167},
    {"ExtDisplay", 132},
};
const TableMode& ModeOf(int mode) { return kTableModes[mode >= 0 && mode <= 2 ? mode : 0]; }
}  // namespace

CCodeTableDlg::CCodeTableDlg(const DialogContext& context)
    : CommandDialog(context, QString::fromUtf8(ModeOf(context.mode).caption),
                    DialogTexts::SetOnOpening) {
  declare({FileNameField(kFileName, "Име на файл"), FileChoiceButton(kFileButton)});
  ChooseFileInto(*this, kFileButton, kFileName);
}

// The table is read before anything is reset: a file that cannot be read leaves the
// fields as they were. Only a regular file is read, so a FIFO or device never blocks.
bool CCodeTableDlg::readyToSend() {
  if (text(kFileName).isEmpty()) return false;
  const auto bytes = tovrin::ReadRegularFile(text(kFileName).toLocal8Bit().constData(), 128);
  if (!bytes) {
    services().messageBox(QStringLiteral("Can't open file!"), UiServices::Icon::Warning);
    return false;
  }
  table_.fill(0);  // a shorter file is padded with zero bytes
  std::copy(bytes->begin(), bytes->end(), table_.begin());
  return true;
}

// Each part goes only after the printer accepted the one before it.
int32_t CCodeTableDlg::runCommand(CommandCall& call) {
  for (int part = 0; part < 4; ++part) {
    const int32_t result = driver().TestPrinter(ModeOf(m_mode).command,
                                                CharacterTableFrame(table_, part), call.outText());
    if (result != 0) return result;
    tovrin::AutoString status;
    driver().GetStatus(status.out());
    g_lastStatus = QString::fromStdString(status.utf8());
    if (IsStatusError()) return 0;  // the frame shows "ERROR" with this status
  }
  return 0;
}
