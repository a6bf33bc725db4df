/*
 * Runs printer commands for the dialogs built on it, from declaring controls to showing the
 * outcome. A press passes through runButton, which takes in the input, clears the outputs, lets
 * the derived dialog send its commands with a CommandCall, and hands the result to showResult.
 * Out-texts, error texts and statuses share the one global string g_answer, so each has to be
 * copied out before the next call reuses it.
 */
#include "console/dialogs/frame/command_dialog.h"

#include <QAbstractButton>

#include "common/cp1251.h"
#include "common/date_time_arg.h"
#include "console/dialogs/rules/raw_record.h"
#include "console/dialogs/frame/status_bits_dialog.h"
#include "console/dialogs/rules/ui_texts.h"
#include "console/dialogs/frame/console_helpers.h"
#include "console/settings/globals.h"
#include "platform/automation/variant.h"
#include "console/client/tovrin_iface_driver.h"

using tovrin::ui::ControlKind;
using tovrin::ui::ControlSpec;

// The index is checked by at(), which throws std::out_of_range for one past the table.
QString UiText(std::size_t index) { return QString::fromUtf8(g_uiTexts.at(index)); }

ControlSpec GroupHeading(int id, const QString& text) {
  return ControlSpec(id, ControlKind::Label, text)
      .withFlags(tovrin::ui::NewBand | tovrin::ui::GroupBox);
}

// Reads the widget itself rather than the exchanged value; an id with no button behind it counts
// as not ticked.
bool TickedOnScreen(const tovrin::ui::DialogForm& dialog, int id) {
  const auto* box = qobject_cast<const QAbstractButton*>(dialog.control(id));
  return box && box->isChecked();
}

ControlSpec Unsigned16Field(int id, const QString& label, uint32_t initial) {
  return ControlSpec(id, ControlKind::Unsigned, label, initial).withRange(0, 65535);
}

ControlSpec Signed16Field(int id, const QString& label, int32_t initial) {
  return ControlSpec(id, ControlKind::RangedInteger, label, initial).withRange(-32768, 32767);
}

// The upper limit is that of a signed 16-bit number, so the value can be cast to int16_t without
// changing.
ControlSpec Positive16Field(int id, const QString& label, uint32_t initial) {
  return ControlSpec(id, ControlKind::Unsigned, label, initial).withRange(0, 32767);
}

// --- answer fields ---

AnswerFields::AnswerFields(const QString& answer) : split_(answer.toStdString()) {}

std::optional<QString> AnswerFields::next(const char* delimiters) {
  const std::optional<std::string> field = split_.next(delimiters);
  if (!field) return std::nullopt;
  return QString::fromStdString(*field);
}

// --- one command run ---

namespace {
void DropSharedAnswer() {
  tovrin::FreeAutoString(g_answer);
  g_answer = nullptr;
}
void MakeSharedAnswerEmpty() {
  tovrin::FreeAutoString(g_answer);
  g_answer = tovrin::AllocAutoString("");
}
QString SharedAnswerText() { return QString::fromStdString(tovrin::AutoStringToUtf8(g_answer)); }
}  // namespace

// Each call frees the previous shared text and returns the address of the same global. A run that
// needs two answers must therefore call takeAnswer before asking for the second slot.
tovrin::BSTR* CommandCall::outText() {
  MakeSharedAnswerEmpty();
  usedOutText_ = true;
  return &g_answer;
}

QString CommandCall::character(int i) const {
  // Masking keeps the low byte whatever the sign: -64 becomes 192, the Cyrillic capital A in code
  // page 1251. A code of 0 means no character and gives an empty string.
  const auto code = static_cast<unsigned char>(characters_.at(i) & 0xFF);
  if (code == 0) return {};
  const char32_t unicode = tovrin::Cp1251ToUnicode(code);
  return QString::fromUcs4(&unicode, 1);
}

std::optional<QDateTime> CommandCall::date(int i) const {
  tovrin::CalendarTime t;
  if (!tovrin::AutomationDateToCalendar(dates_.at(i), t)) return std::nullopt;
  return QDateTime(QDate(t.year, t.month, t.day), QTime(t.hour, t.minute, t.second));
}

// Lets a run read its answer before it ends. Clearing the flag makes the frame's later takeOutText
// do nothing, so answer_ survives unless outText is called again.
const QString& CommandCall::takeAnswer() {
  takeOutText();
  usedOutText_ = false;
  return answer_;
}

void CommandCall::takeOutText() {
  if (!usedOutText_) return;
  answer_ = SharedAnswerText();
  DropSharedAnswer();
}

// --- the frame ---

CommandDialog::CommandDialog(const DialogContext& context, const QString& caption,
                             DialogTexts texts, unsigned variants)
    : DialogForm(context.ui, caption),
      m_pDriver(context.driver),
      m_mode(context.mode),
      clock_(context.clock),
      texts_(texts),
      variants_(variants) {}

CommandDialog::CommandDialog(const DialogContext& context, DialogModes modes, DialogTexts texts,
                             unsigned variants)
    : CommandDialog(context, modes.caption(context.mode), texts, variants) {
  // The move comes after the delegated constructor has read the caption from modes; nothing reads
  // the parameter afterwards.
  modes_ = std::move(modes);
}

void CommandDialog::declareModes(std::vector<ModeControl> own) {
  tovrin::ui::ControlList specs;
  for (const ModeControl& c : own) {
    specs.push_back(c.spec);
    // With the flag left on, declare would also list the control in outputs_, and each press would
    // then clear it even in a mode where it is an input.
    specs.back().flags &= ~tovrin::ui::ReadOnly;  // the roles give the look
  }
  modeControls_ = std::move(own);
  declare(specs);
}

// Builds a command's data from the controls, taking values in the order of the fields, which must
// match the order the format expects. Whole and decimal numbers keep their type; an empty text is
// replaced by whenEmpty when one is given.
QString CommandDialog::recordText(const char* format,
                                  const std::vector<RecordField>& fields) const {
  std::vector<RecordValue> values;
  for (const auto& [id, whenEmpty] : fields) {
    const tovrin::ui::PlainValue value = plainValue(id);
    if (const auto* whole = std::get_if<int64_t>(&value)) {
      values.emplace_back(*whole);
    } else if (const auto* decimal = std::get_if<double>(&value)) {
      values.emplace_back(*decimal);
    } else {
      const QString& typed = std::get<QString>(value);
      values.emplace_back(typed.isEmpty() && whenEmpty ? std::string(whenEmpty)
                                                       : typed.toStdString());
    }
  }
  return QString::fromStdString(FormatRecord(format, values));
}

void CommandDialog::declare(const tovrin::ui::ControlList& own) {
  using namespace tovrin::ui;
  addControls(own);
  // Only the dialog's own read-only controls with a value are collected. The answer and status
  // boxes are added afterwards and stay out of the list, because resetOutputs and showResult treat
  // them separately.
  for (const ControlSpec& c : own)
    if ((c.flags & ReadOnly) && HasValue(c.kind)) outputs_.push_back(c.id);
  addControls({
      ControlSpec(kAnswerId, ControlKind::Text, UiText(ui_text::Answer), {}, 36)
          .withLabelId(kAnswerLabelId)
          .withFlags(ReadOnly | Centred | NewBand),
      ControlSpec(kStatusId, ControlKind::Text, UiText(ui_text::Status), {}, 36)
          .withLabelId(kStatusLabelId)
          .withFlags(ReadOnly),
      {kInfoId, ControlKind::Button, UiText(ui_text::Info), {}, 12},
      {kExecuteId, ControlKind::Button, UiText(ui_text::Execute), {}, 12},
      {kCancelId, ControlKind::Button, UiText(ui_text::Cancel), {}, 12},
  });
  onClicked(kInfoId, [this] { openStatusBits(); });
}

void CommandDialog::onInit() {
  if (texts_ == DialogTexts::SetOnOpening) {
    // The buttons first, then the labels; the caption was given at construction.
    setCaption(kExecuteId, UiText(ui_text::Execute));
    setCaption(kCancelId, UiText(ui_text::Cancel));
    setCaption(kInfoId, UiText(ui_text::Info));
    setCaption(kAnswerLabelId, UiText(ui_text::Answer));
    setCaption(kStatusLabelId, UiText(ui_text::Status));
  }
  // Roles are applied before onOpen, so a derived dialog starts from the look of its mode and can
  // still change it.
  if (modes_) {
    const std::size_t at = modes_->position(m_mode);
    for (const ModeControl& c : modeControls_) ApplyRole(*this, c.spec, c.roleAt(at));
  }
  if (variants_ & NoExecuteButton) showControl(kExecuteId, false);
  onOpen();
  exchangeOut();  // members a dialog changed while opening
}

void CommandDialog::resetOutputs() {
  // An error result brings no new status, so after one the box stays empty unless this variant
  // keeps the old text.
  if (!(variants_ & StatusKeptUntilAnswer)) setText(kStatusId, {});
  // Declared read-only outputs; with modes, whatever the mode makes an output.
  const std::size_t at = modes_ ? modes_->position(m_mode) : 0;
  for (const ModeControl& c : modeControls_)
    if (ResetByExecute(c.roleAt(at)) && tovrin::ui::HasValue(c.spec.kind)) resetField(c.spec.id);
  for (int id : outputs_) resetField(id);
}

void CommandDialog::onOk() {
  // Hiding the button does not disable this handler, so the variant is tested here too.
  if (variants_ & NoExecuteButton) return;
  runButton([this](CommandCall& call) { return runCommand(call); });
}

void CommandDialog::runButton(const std::function<int32_t(CommandCall&)>& commands) {
  // The input is checked before anything is cleared, so a refused press leaves the earlier results
  // on screen. readyToSend runs only once exchangeIn has succeeded.
  if (!exchangeIn() || !readyToSend()) return;  // the user was told; nothing is sent
  resetOutputs();
  CommandCall call;
  try {
    int32_t result = 0;
    {
      // The inner block ends the wait cursor before the result is shown. An exception leaves the
      // block as well, so the warning box also appears without it.
      tovrin::ui::WaitCursor wait(services());
      result = commands(call);
    }
    // This must precede showResult, which empties g_answer and reuses it for the status or error
    // text; the command's answer would be lost.
    call.takeOutText();
    showResult(result, call);
  } catch (const tovrin::automation::AutomationError& e) {
    // The call itself failed (server gone, an argument the member cannot take): the
    // command is abandoned with a warning and the dialog stays usable. The answer of an
    // earlier press goes too, so no "OK" stands beside a command that never ran.
    DropSharedAnswer();
    setText(kAnswerId, {});
    services().messageBox(QString::fromStdString(e.what()), tovrin::ui::UiServices::Icon::Warning);
    exchangeOut();
  }
}

// A non-zero result shows the driver's error text and leaves the status unread. A result of 0 can
// still show "ERROR" when the status reports one; the outputs are filled even then, unless the
// variant asks for them only after "OK".
void CommandDialog::showResult(int32_t result, const CommandCall& call) {
  MakeSharedAnswerEmpty();
  QString answer;
  if (result != 0) {
    driver().GetErrorString(result, &g_answer);
    answer = SharedAnswerText();
    if (variants_ & OutputsAfterAnyResult) fillOutputs(call);
  } else {
    driver().GetStatus(&g_answer);
    // The global is set before IsStatusError is called, so other users of g_lastStatus see the
    // status of this command.
    g_lastStatus = SharedAnswerText();
    setText(kStatusId, g_lastStatus);
    const bool failed = !(variants_ & NoStatusTest) && IsStatusError();
    answer = failed ? QStringLiteral("ERROR") : QStringLiteral("OK");
    if (!failed || !(variants_ & OutputsOnlyAfterOk)) fillOutputs(call);
  }
  DropSharedAnswer();
  setText(kAnswerId, answer);
  exchangeOut();
}

void CommandDialog::openStatusBits() {
  const QString status = text(kStatusId);
  // Before the first status arrives, or after it has been cleared, there are no bits to show and
  // the button does nothing.
  if (status.isEmpty()) return;
  CStatusBitsDlg bits(services(), status);
  bits.runModal();
}
