#pragma once
// The frame every command dialog follows: Execute runs the printer command and leaves the
// dialog open, the answer field shows "OK", "ERROR" or the error text, the status field
// the status text, and Info opens the status bits. A dialog declares its own controls and
// says only what differs: the command it sends and how it fills its outputs.
#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/automation_string.h"
#include "dialog_registry.h"
#include "ui/dialog_form.h"

class CTovrinIfaceDriver;

// How a dialog's own texts reach its controls: kept as declared, or set from the fixed
// text table when it opens, after the framework filled the controls.
enum class DialogTexts { Kept, SetOnOpening };

// Variants of the result handling a dialog may name.
enum FrameVariant : unsigned {
  OutputsOnlyAfterOk = 1u << 0,  // after "ERROR" the outputs stay reset
  NoStatusTest = 1u << 1,        // a zero result always shows "OK"
};

// The fields of a command's answer text, taken one by one; a field the text lacks is none.
class AnswerFields {
 public:
  explicit AnswerFields(const QString& answer);
  std::optional<QString> next(const char* delimiters = ",");

 private:
  std::string first_;  // handed to the splitter on the first call only
  bool started_ = false;
};

// One run of a dialog's command: the out-values the command wrote.
class CommandCall {
 public:
  static constexpr int kMaxOutNumbers = 4;
  // The out-text: the shared automation string, made empty for the call.
  tovrin::BSTR* outText();
  // The address of a 16-bit local for the command's i-th out-number.
  int16_t* outNumber(int i) { return &numbers_.at(i); }
  int16_t number(int i) const { return numbers_.at(i); }
  // The out-text the command returned, as received; empty when it had none.
  const QString& answer() const { return answer_; }

 private:
  friend class CommandDialog;
  void takeOutText();
  std::array<int16_t, kMaxOutNumbers> numbers_{};
  QString answer_;
  bool usedOutText_ = false;
};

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
  QString statusText() const { return text(kStatusId); }

 protected:
  CommandDialog(const DialogContext& context, const QString& caption, DialogTexts texts,
                unsigned variants = 0);

  // Declares the dialog's own controls; the frame's follow below them. Read-only fields
  // are the outputs that every Execute resets.
  void declare(const tovrin::ui::ControlList& own);

  // Model- and mode-dependent changes when the dialog opens (after the texts).
  virtual void onOpen() {}
  // Sends the command(s) and answers the result code to show.
  virtual int32_t runCommand(CommandCall& call) = 0;
  // Fills the outputs from the call after "OK" (and after "ERROR" unless the dialog uses
  // OutputsOnlyAfterOk).
  virtual void fillOutputs(const CommandCall& call) {}

  CTovrinIfaceDriver& driver() const { return *m_pDriver; }

 private:
  void onInit() final;
  void onOk() final;
  void resetOutputs();
  void showResult(int32_t result, const CommandCall& call);
  void openStatusBits();

  DialogTexts texts_;
  unsigned variants_;
  std::vector<std::pair<int, tovrin::ui::ControlKind>> outputs_;
};

// Labels of the fixed text table, for declarations.
QString UiText(std::size_t index);

// A number field sent to a 16-bit parameter: refused outside the parameter's range
// instead of being cut to its low 16 bits.
tovrin::ui::ControlSpec Unsigned16Field(int id, const QString& label, uint32_t initial);
tovrin::ui::ControlSpec Signed16Field(int id, const QString& label, int32_t initial);
