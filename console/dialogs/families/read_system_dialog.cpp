/*
 * Moves data between the printer and a file on a BackgroundJob: five of the operations write the
 * file, and the sixth reads it. onOk takes the fields, opens the file, settles the range and
 * starts the job, whose started, progressed, lineFailed and ended signals then drive the controls.
 * m_running separates the two meanings of the OK button, start and Stop, while runMode_ and
 * runRange_ keep what the current run was given. The open file passes from openFile through file_
 * to the run, which holds it from then on.
 */
#include "console/dialogs/families/read_system_dialog.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QProgressBar>
#include <algorithm>

#include "common/automation_string.h"
#include "common/regular_file.h"
#include "console/dialogs/frame/status_bits_dialog.h"
#include "console/settings/globals.h"
#include "console/client/tovrin_iface_driver.h"

using tovrin::ReadSystemMode;
using tovrin::ui::ControlKind;
using tovrin::ui::ControlSpec;
using tovrin::ui::UiServices;

namespace {

constexpr int kOkId = 1;
constexpr int kCancelId = 2;

// The one mode that reads the file; the others create or replace it. It also takes no typed
// limits, so From and To are locked for it and onOk derives them from the file's size.
bool IsLoad(ReadSystemMode mode) { return mode == ReadSystemMode::WriteAllArticles; }

}  // namespace

CReadSystemDlg::CReadSystemDlg(const DialogContext& context, AutomationObjectFactory createObject)
    : DialogForm(context.ui, "ReadSystem"),
      m_pDriver(context.driver),
      job_(std::move(createObject)) {
  using namespace tovrin::ui;
  // The entries of Operation must keep the order of ReadSystemMode, because the list index is cast
  // straight to it. The index starts at -1, which is no mode, so the user has to choose.
  addControls({
      ControlSpec(kOperationId, ControlKind::ListIndex, "Operation", -1)
          .withEntries(
              {"ReadCode", "ReadFM", "ReadAllPLUs", "ReadRAM", "ReadFlash", "WriteAllPLUs"}),
      ControlSpec(kFromId, ControlKind::Unsigned, "From:", 0u, 12),
      ControlSpec(kToId, ControlKind::Unsigned, "To:", 0u, 12),
      ControlSpec(kFileNameId, ControlKind::Text, "FileName", QString(), 36),
      ControlSpec(kBrowseId, ControlKind::Button, "Browse...", {}, 12)
          .withFlags(InColumn | SameRow),
      ControlSpec(kProgressId, ControlKind::ProgressBar, "", 0, 36).withFlags(NewBand),
      ControlSpec(kPercentId, ControlKind::Label, "", {}, 6).withFlags(SameRow),
      ControlSpec(kAnswerId, ControlKind::Text, "Answer", {}, 36)
          .withFlags(ReadOnly | Centred | NewBand),
      ControlSpec(kStatusId, ControlKind::Text, "Status", {}, 36).withFlags(ReadOnly),
      {kInfoId, ControlKind::Button, "Info", {}, 12},
      {kOkId, ControlKind::Button, "OK", {}, 12},
      {kCancelId, ControlKind::Button, "Cancel", {}, 12},
  });
  onClicked(kBrowseId, [this] { browse(); });
  // The status is cleared when a run starts and filled only after one that finished, so until then
  // Info does nothing.
  onClicked(kInfoId, [this] {
    const QString status = text(kStatusId);
    if (status.isEmpty()) return;
    CStatusBitsDlg bits(services(), status);
    bits.runModal();
  });
  // With this as the context object Qt runs the handlers in the dialog's thread, so they may touch
  // the controls whichever thread reports, and the connections end with the dialog.
  connect(&job_, &BackgroundJob::started, this, [this] { onJobStarted(); });
  connect(&job_, &BackgroundJob::progressed, this,
          [this](const JobProgress& p) { onJobProgressed(p); });
  connect(&job_, &BackgroundJob::lineFailed, this,
          [this](const JobLineError& e) { onJobLineFailed(e); });
  connect(&job_, &BackgroundJob::ended, this, [this](const JobEnd& e) { onJobEnded(e); });
}

void CReadSystemDlg::onInit() {
  setCaption(kPercentId, {});
  setProgressRange(kProgressId, 0, 100);
  // The percentage stands beside the bar; the bar's own text would say it twice.
  if (auto* bar = qobject_cast<QProgressBar*>(control(kProgressId))) bar->setTextVisible(false);
  if (auto* list = qobject_cast<QComboBox*>(control(kOperationId)))
    connect(list, &QComboBox::currentIndexChanged, this, [this] { operationChosen(); });
  if (auto* edit = qobject_cast<QLineEdit*>(control(kFileNameId)))
    connect(edit, &QLineEdit::textChanged, this, [this] { updateOk(); });
  enableControl(kOkId, false);
}

// The list and the file name as the user left them, before any exchange takes them.
int CReadSystemDlg::chosenOperation() const {
  const auto* list = qobject_cast<QComboBox*>(control(kOperationId));
  return list ? list->currentIndex() : index(kOperationId);
}

// Sets one number field and shows it, leaving what the user typed elsewhere in place.
void CReadSystemDlg::showUnsigned(int id, uint32_t value) {
  // The stored value and the widget change together; with the widget alone, the next exchangeOut
  // would bring the old number back.
  setUnsignedInt(id, value);
  if (auto* edit = qobject_cast<QLineEdit*>(control(id))) edit->setText(QString::number(value));
}

void CReadSystemDlg::operationChosen() {
  const int mode = chosenOperation();
  if (mode < 0) return updateOk();
  const auto chosen = static_cast<ReadSystemMode>(mode);
  enableControl(kFromId, !IsLoad(chosen));
  enableControl(kToId, !IsLoad(chosen));
  if (!IsLoad(chosen)) {
    const auto range = tovrin::DefaultRange(chosen, g_deviceModel);
    showUnsigned(kFromId, range.from);
    showUnsigned(kToId, range.to);
  }
  updateOk();
}

void CReadSystemDlg::updateOk() {
  // During a run this button is Stop and has to stay usable, so its state is left alone.
  if (m_running) return;
  const auto* edit = qobject_cast<QLineEdit*>(control(kFileNameId));
  const QString name = edit ? edit->text() : text(kFileNameId);
  enableControl(kOkId, !name.isEmpty() && chosenOperation() >= 0);
}

void CReadSystemDlg::browse() {
  const QString chosen = services().saveFileName("FileName", "All files (*)");
  if (chosen.isEmpty()) return;
  if (auto* edit = qobject_cast<QLineEdit*>(control(kFileNameId))) edit->setText(chosen);
  updateOk();
}

bool CReadSystemDlg::openFile(ReadSystemMode mode) {
  const QByteArray path = QFile::encodeName(text(kFileNameId));
  int descriptor;
  if (IsLoad(mode)) {
    descriptor = tovrin::OpenRegularFile(path.constData(), O_RDONLY);
  } else {
    // The question has to come before the open, because O_TRUNC empties an existing file at once.
    // Any reply but Yes leaves it untouched.
    struct stat existing {};
    if (::stat(path.constData(), &existing) == 0) {
      const QString question =
          QString("The file \"%1\" already exists.\nDo you want to replace it?")
              .arg(text(kFileNameId));
      if (services().messageBox(question, UiServices::Icon::Warning, UiServices::Buttons::YesNo) !=
          UiServices::Reply::Yes)
        return false;
    }
    descriptor = tovrin::OpenRegularFile(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  }
  if (descriptor < 0) {
    services().messageBox("Can't open the file!", UiServices::Icon::None);
    return false;
  }
  file_ = std::make_shared<tovrin::OwnedDescriptor>(descriptor);
  return true;
}

void CReadSystemDlg::onOk() {
  if (m_running) {  // Stop: the run sees it before its next step
    job_.requestStop();
    return;
  }
  if (!exchangeIn()) return;
  if (index(kOperationId) < 0) return;
  const auto mode = static_cast<ReadSystemMode>(index(kOperationId));
  if (!openFile(mode)) return;
  tovrin::ReadSystemRange range{unsignedInt(kFromId), unsignedInt(kToId)};
  // A load covers the whole file: 1000 bytes become the range 0 to 999, whatever the fields hold.
  // A file over the limit is closed again through file_.reset() before any run starts.
  if (IsLoad(mode)) {
    struct stat info {};
    ::fstat(file_->get(), &info);
    const auto size = static_cast<uint64_t>(std::max<off_t>(info.st_size, 0));
    if (!tovrin::LoadFileFits(size)) {
      file_.reset();
      services().messageBox(QString("Файлът %1 е твърде голям: може да се зареди файл до %2 байта.")
                                .arg(QFileInfo(text(kFileNameId)).fileName())
                                .arg(tovrin::kLoadFileLimit),
                            UiServices::Icon::None);
      return;
    }
    range = {0, static_cast<uint32_t>(size - 1)};  // an empty file: To stands for -1
  } else {
    // The end may be adjusted to the mode and model; the fields set below then show the range
    // really used.
    range.to = tovrin::EffectiveTo(mode, g_deviceModel, range.from, range.to);
  }
  runMode_ = mode;
  runRange_ = range;
  setUnsignedInt(kFromId, range.from);
  setUnsignedInt(kToId, range.to);
  const tovrin::ReadSystemRun run{mode,       g_deviceModel, g_restaurantMode != 0,
                                  range.from, range.to,      file_};
  file_.reset();  // the run owns the file now and closes it at its end
  // Set before the start, so that a second press of the button already counts as Stop, even if the
  // started report has not arrived.
  m_running = true;
  exchangeOut();
  job_.start([run](JobContext& job) { return tovrin::RunReadSystem(job, run); });
}

// Cancel, Escape and the close box all come here; during a run the dialog must outlive
// the worker, so it closes only once the end report arrived.
void CReadSystemDlg::reject() {
  // closeWhenEnded returns true when it has taken over the close; otherwise the base class closes
  // the dialog now.
  if (!job_.closeWhenEnded(*this)) DialogForm::reject();
}

void CReadSystemDlg::enableInputs(bool enabled) {
  // kOkId is left out because that button works as Stop during the run.
  for (int id : {kCancelId, kBrowseId, kFileNameId, kOperationId}) enableControl(id, enabled);
  // After a load the range stays locked, since the limits of that mode come from the file.
  const bool range = enabled && !IsLoad(runMode_);
  enableControl(kFromId, range);
  enableControl(kToId, range);
}

void CReadSystemDlg::onJobStarted() {
  services().beginWaitCursor();
  waitCursor_ = true;
  showProgress(kProgressId, 0);
  setCaption(kPercentId, {});
  setText(kStatusId, {});
  setText(kAnswerId, {});
  // The caption is saved before it is replaced; onJobEnded puts it back.
  okCaption_ = caption(kOkId);
  setCaption(kOkId, "Stop");
  enableInputs(false);
  exchangeOut();
}

void CReadSystemDlg::onJobProgressed(const JobProgress& progress) {
  // Only the position changes: the other fields keep what they show.
  showUnsigned(kFromId, progress.position);
  // The percentage is taken from runRange_, since the From field now shows the position and no
  // longer the start.
  const int percent = tovrin::ProgressPercent(progress.position, runRange_.from, runRange_.to);
  showProgress(kProgressId, percent);
  setCaption(kPercentId, QString("%1 %").arg(percent));
}

void CReadSystemDlg::onJobLineFailed(const JobLineError& error) {
  services().messageBox(QString("Error on line %1 in file: %2")
                            .arg(error.line)
                            .arg(QFileInfo(text(kFileNameId)).fileName()),
                        UiServices::Icon::None);
}

// The view's client may have lost its server meanwhile; the error then is the answer.
QString CReadSystemDlg::finalStatusAnswer() {
  // An exception is turned into the answer here, so that onJobEnded still gets to unlock the
  // controls.
  try {
    tovrin::AutoString status;
    if (m_pDriver) m_pDriver->GetStatus(status.out());
    g_lastStatus = QString::fromUtf8(status.utf8());
    setText(kStatusId, g_lastStatus);
    return QString::fromStdString(*tovrin::EndAnswerText(tovrin::kRunFinished, status.utf8()));
  } catch (const std::exception& error) {
    return QString::fromUtf8(error.what());
  }
}

QString CReadSystemDlg::errorText(int32_t result) {
  try {
    tovrin::AutoString error;
    if (m_pDriver) m_pDriver->GetErrorString(result, error.out());
    return QString::fromUtf8(error.utf8());
  } catch (const std::exception& error) {
    return QString::fromUtf8(error.what());
  }
}

void CReadSystemDlg::onJobEnded(const JobEnd& end) {
  m_running = false;
  // If a first run ends without a started report, okCaption_ is empty and waitCursor_ false, so
  // neither caption nor cursor is restored.
  if (!okCaption_.isEmpty()) setCaption(kOkId, okCaption_);
  QString answer;
  // The answer has three sources: the job's own error, a fixed text for the results EndAnswerText
  // knows, or the driver's error string for the rest. Only kRunFinished also asks for the
  // printer's status, and that reply replaces the fixed text.
  if (end.outcome != JobOutcome::Finished) {
    answer = end.error;  // no automation object, or a call failed: the run still ends
  } else if (const auto fixed = tovrin::EndAnswerText(end.result, {})) {
    if (end.result == tovrin::kRunFinished) {
      showProgress(kProgressId, 100);
      setCaption(kPercentId, "100 %");
      answer = finalStatusAnswer();
    } else {
      answer = QString::fromStdString(*fixed);
    }
  } else {
    answer = errorText(end.result);
  }
  setText(kAnswerId, answer);
  enableInputs(true);
  exchangeOut();
  if (waitCursor_) services().endWaitCursor();
  waitCursor_ = false;
}
