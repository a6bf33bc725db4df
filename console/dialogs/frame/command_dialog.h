#pragma once
// The frame every command dialog follows: Execute runs the printer command and leaves the
// dialog open, the answer field shows "OK", "ERROR" or the error text, the status field
// the status text, and Info opens the status bits. A dialog declares its own controls and
// says only what differs: the command it sends and how it fills its outputs.
#include <QDateTime>
#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/automation_string.h"
#include "common/field_splitter.h"
#include "console/dialogs/frame/dialog_modes.h"
#include "console/routing/dialog_registry.h"
#include "console/ui/dialog_form.h"

class CTovrinIfaceDriver;

// How a dialog's own texts reach its controls: kept as declared, or set from the fixed
// text table when it opens, after the framework filled the controls.
enum class DialogTexts { Kept, SetOnOpening };

// Variants of the result handling a dialog may name.
enum FrameVariant : unsigned {
  OutputsOnlyAfterOk = 1u << 0,     // after "ERROR" the outputs stay reset
  NoStatusTest = 1u << 1,           // a zero result always shows "OK"
  StatusKeptUntilAnswer = 1u << 2,  // the status field is not emptied before the call, so
                                    // after a refused call it still shows the one before
  OutputsAfterAnyResult = 1u << 3,  // the outputs are filled after an error result too
  NoExecuteButton = 1u << 4,        // buttons of its own run the commands; Enter does nothing
};

// The fields of a command's answer text, taken one by one; a field the text lacks is none.
// Each holds its own place in the text, so it may be used on any thread.
class AnswerFields {
 public:
  explicit AnswerFields(const QString& answer);
  std::optional<QString> next(const char* delimiters = ",");

 private:
  tovrin::FieldSplitter split_;
};

// One run of a dialog's command: the out-values the command wrote. Each kind has its own
// locals, all 0 before the call; the i-th of a kind is the command's i-th out-value of it.
class CommandCall {
 public:
  static constexpr int kMaxOuts = 4;
  // The out-text: the shared automation string, made empty for the call.
  tovrin::BSTR* outText();
  // Addresses of the locals the command writes.
  int16_t* outNumber(int i) { return &numbers_.at(i); }        // 16-bit number
  int32_t* outLong(int i) { return &longs_.at(i); }            // 32-bit number
  double* outReal(int i) { return &reals_.at(i); }             // decimal number
  int16_t* outCharacter(int i) { return &characters_.at(i); }  // character code
  double* outDate(int i) { return &dates_.at(i); }             // automation date

  int16_t number(int i) const { return numbers_.at(i); }
  int32_t longNumber(int i) const { return longs_.at(i); }
  double real(int i) const { return reals_.at(i); }
  // The character whose printer code is the low byte of the value; empty for code 0
  // (nothing returned).
  QString character(int i) const;
  // The date-time returned; none when the value is no valid automation date.
  std::optional<QDateTime> date(int i) const;
  // The out-text the command returned, as received; empty when it had none.
  const QString& answer() const { return answer_; }
  // For a run that sends several commands: the out-text of the command just sent, taken
  // and released so that the next command may use the out-text again.
  const QString& takeAnswer();

 private:
  friend class CommandDialog;
  void takeOutText();
  std::array<int16_t, kMaxOuts> numbers_{};
  std::array<int32_t, kMaxOuts> longs_{};
  std::array<double, kMaxOuts> reals_{};
  std::array<int16_t, kMaxOuts> characters_{};
  std::array<double, kMaxOuts> dates_{};
  QString answer_;
  bool usedOutText_ = false;
};

// A control whose value fills one conversion of a raw command's format. A text field left
// empty may go as a literal instead, where the printer reads an empty field differently
// from the value a user means by leaving it out.
struct RecordField {
  RecordField(int id) : id(id) {}  // NOLINT: a bare id is the usual case
  RecordField(int id, const char* whenEmpty) : id(id), whenEmpty(whenEmpty) {}
  int id;
  const char* whenEmpty = nullptr;
};
inline RecordField EmptyAs(int id, const char* literal) { return {id, literal}; }

class CommandDialog : public tovrin::ui::DialogForm {
 public:
  // The frame's controls, the same ids in every dialog.
  static constexpr int kExecuteId = 1;
  static constexpr int kCancelId = 2;
  static constexpr int kStatusId = 1012;
  static constexpr int kAnswerId = 1013;
  static constexpr int kInfoId = 1093;
  static constexpr int kAnswerLabelId = 1139;
  static constexpr int kStatusLabelId = 1140;

  CTovrinIfaceDriver* m_pDriver;
  int m_mode;

  QString answerText() const { return text(kAnswerId); }
  // The dialog's "now", from the clock of its context.
  QDateTime now() const { return clock_(); }
  QString statusText() const { return text(kStatusId); }

 protected:
  CommandDialog(const DialogContext& context, const QString& caption, DialogTexts texts,
                unsigned variants = 0);
  // A dialog with modes: its caption is that of the mode it opens in.
  CommandDialog(const DialogContext& context, DialogModes modes, DialogTexts texts,
                unsigned variants = 0);

  // Declares the dialog's own controls; the frame's follow below them. Read-only fields
  // are the outputs that every Execute resets.
  void declare(const tovrin::ui::ControlList& own);
  // Declares the controls of a dialog with modes: when it opens they take the look of
  // their role in its mode, and Execute resets those whose role is output or disabled.
  void declareModes(std::vector<ModeControl> own);
  // m_mode, or the dialog's default mode when m_mode is none of its modes.
  int mode() const { return modes_ ? modes_->resolve(m_mode) : m_mode; }
  // The data text of a raw command: the format filled with the fields' values in order
  // (texts as typed or their stand-in when empty, check boxes 0 or 1, lists their index).
  QString recordText(const char* format, const std::vector<RecordField>& fields) const;

  // Model- and mode-dependent changes when the dialog opens (after the texts).
  virtual void onOpen() {}
  // A last look at the taken input before anything is reset or sent; false ends Execute
  // with the screen as it was (the dialog has told the user why).
  virtual bool readyToSend() { return true; }
  // Sends the command(s) and answers the result code to show.
  virtual int32_t runCommand(CommandCall& call) = 0;
  // Fills the outputs from the call after "OK" (and after "ERROR" unless the dialog uses
  // OutputsOnlyAfterOk).
  virtual void fillOutputs(const CommandCall& call) {}

  CTovrinIfaceDriver& driver() const { return *m_pDriver; }
  // Runs one button's command sequence the way Execute runs the dialog's command: takes
  // the input, resets the outputs, waits, shows the result and refreshes the controls.
  void runButton(const std::function<int32_t(CommandCall&)>& commands);

 private:
  void onInit() final;
  void onOk() final;
  void resetOutputs();
  void showResult(int32_t result, const CommandCall& call);
  void openStatusBits();

  DialogClock clock_;
  DialogTexts texts_;
  unsigned variants_;
  std::vector<int> outputs_;
  std::optional<DialogModes> modes_;
  std::vector<ModeControl> modeControls_;
};

// Labels of the fixed text table, for declarations.
QString UiText(std::size_t index);

// A framed group ("Данни") below everything declared before; the controls that follow in
// its column stand inside it.
tovrin::ui::ControlSpec GroupHeading(int id, const QString& text);

// Whether a check box or radio button is ticked on screen now; its member follows only at
// the next exchange, so click handlers that switch other controls ask the control.
bool TickedOnScreen(const tovrin::ui::DialogForm& dialog, int id);

// The characters of a printed line: a text the printer prints on a line of its own is
// declared this wide, so that a full line shows while it is typed.
inline constexpr int kPrinterLineChars = 42;

// A number field sent to a 16-bit parameter: refused outside the parameter's range
// instead of being cut to its low 16 bits.
tovrin::ui::ControlSpec Unsigned16Field(int id, const QString& label, uint32_t initial);
tovrin::ui::ControlSpec Signed16Field(int id, const QString& label, int32_t initial);
// A record, operator or department number for a signed 16-bit parameter that the printer
// reads as a count: 0 to 32767, so no number turns negative on its way.
tovrin::ui::ControlSpec Positive16Field(int id, const QString& label, uint32_t initial);
