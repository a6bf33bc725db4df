#include "console/dialogs/families/logo_dialogs.h"

#include "console/dialogs/frame/file_choice.h"
#include "console/dialogs/parts/logo_bitmap.h"
#include "console/settings/globals.h"
#include "console/client/tovrin_iface_driver.h"

void TakeLogoArea(const QString& constants) {
  AnswerFields fields(constants);
  if (const auto width = fields.next(","))
    g_logoRowBytes = static_cast<uint16_t>(width->toInt() / 8);
  if (const auto height = fields.next(",")) g_logoHeight = static_cast<uint16_t>(height->toInt());
}

// --- constants ---

CGetConstantsDlg::CGetConstantsDlg(const DialogContext& context)
    : QueryDialog(context, QStringLiteral("Константи"), DialogTexts::Kept) {
  declare({DataGroup(kData), OutputBox(kConstants, QString(), 40)});
}

int32_t CGetConstantsDlg::runCommand(CommandCall& call) {
  return driver().GetConstants(call.outText());
}

// The area is taken after "ERROR" too.
void CGetConstantsDlg::fillOutputs(const CommandCall& call) {
  setText(kConstants, call.answer());
  TakeLogoArea(call.answer());
}

// --- logo ---

namespace {
using namespace tovrin::ui;
// A request carries at most this many data bytes; a row text with its number and comma
// must fit.
constexpr qsizetype kRequestDataLimit = 219;
constexpr int32_t kBadParameters = 10006;
}  // namespace

namespace {
// A row of the largest logo in hexadecimal: the row field shows all of it.
constexpr int kLogoRowDigits = 2 * static_cast<int>(kLargestLogoRowBytes);
}  // namespace

CLoadLogoDlg::CLoadLogoDlg(const DialogContext& context)
    : CommandDialog(context, QStringLiteral("Въвеждане на лого"), DialogTexts::Kept) {
  declare({
      Unsigned16Field(kRow, QStringLiteral("Ред"), 0).withFlags(LabelAbove),
      ControlSpec(kRowData, ControlKind::Text, QStringLiteral("Данни"), QString(), kLogoRowDigits)
          .withFlags(LabelAbove | Digits),
      ControlSpec(kFileMode, ControlKind::Check, QStringLiteral("Файл"), 0).withFlags(NewBand),
      ControlSpec(kFileName, ControlKind::Text, QString(), QString(), 36),
      FileChoiceButton(kFileButton),
      ControlSpec(kAlignment, ControlKind::RadioGroup, QStringLiteral("Подравняване"), 0)
          .withChoices({{kLeft, QStringLiteral("Ляво")},
                        {kCentre, QStringLiteral("Център")},
                        {kRight, QStringLiteral("Дясно")}}),
      ControlSpec(kInverse, ControlKind::Check, QStringLiteral("Инверсно"), 0),
  });
  ChooseFileInto(*this, kFileButton, kFileName);
  onClicked(kFileMode, [this] { showInputMode(); });
}

void CLoadLogoDlg::onOpen() { showInputMode(); }

// The file controls serve the file mode, the row controls the typed row.
void CLoadLogoDlg::showInputMode() {
  const bool fileMode = TickedOnScreen(*this, kFileMode);
  for (int id : {kFileName, kFileButton, kAlignment, kLeft, kCentre, kRight, kInverse})
    enableControl(id, fileMode);
  for (int id : {kRow, kRowData}) enableControl(id, !fileMode);
}

// A file that cannot be read or is no 1-bit uncompressed bitmap whose rows lie inside it is
// refused before anything is sent, and the answer field keeps what it showed. A picture of
// any size is taken: only the rows sent are read.
bool CLoadLogoDlg::readyToSend() {
  bitmap_.reset();
  if (!checked(kFileMode)) return true;
  const QString name = text(kFileName);
  auto read = LogoBitmap::Open(name.toLocal8Bit().constData());
  if (auto* bitmap = std::get_if<LogoBitmap>(&read)) {
    bitmap_ = std::move(*bitmap);
    return true;
  }
  if (std::get<LogoFileFault>(read) == LogoFileFault::CannotOpen)
    services().messageBox(QString(g_msgCannotOpenFile).replace(QStringLiteral("%s"), name),
                          UiServices::Icon::Warning);
  else
    services().messageBox(g_msgBadLogoFormat, UiServices::Icon::Warning);
  return false;
}

int32_t CLoadLogoDlg::runCommand(CommandCall&) {
  if (!bitmap_) return driver().LoadLogo(static_cast<int16_t>(unsignedInt(kRow)), text(kRowData));
  return sendBitmap();
}

// The logo area comes from the printer's constants each time. Each row is read just before
// it is sent; a row text too long for one request, or a row the file no longer holds,
// stops the load before that row.
int32_t CLoadLogoDlg::sendBitmap() {
  const LogoBitmap bitmap = std::move(*bitmap_);  // the file closes when the load ends
  bitmap_.reset();
  tovrin::AutoString constants;
  const int32_t asked = driver().GetConstants(constants.out());
  if (asked != 0) return asked;
  TakeLogoArea(QString::fromStdString(constants.utf8()));
  const LogoRows rows(bitmap, g_logoRowBytes, g_logoHeight,
                      static_cast<LogoAlignment>(index(kAlignment)), checked(kInverse));
  int32_t result = 0;
  for (uint32_t i = 0; i < rows.count() && result == 0; ++i) {
    const std::optional<QString> row = rows.Read(i);
    if (!row || QString::number(i).size() + 1 + row->size() > kRequestDataLimit)
      return kBadParameters;
    result = driver().LoadLogo(static_cast<int16_t>(i), *row);
  }
  return result;
}
