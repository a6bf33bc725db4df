#pragma once
// The shape of the dialogs that read a printer table in one mode and program it in the
// other through one raw command: each control is declared once with its role in both
// modes, the program text is the typed fields joined as they stand, and the answer fills
// the code box and then, in read mode only after the code "P", the read layout.
#include <QString>
#include <cstdint>
#include <span>
#include <vector>

#include "console/dialogs/query_dialog.h"

enum class ReadProgramMode { Read = 0, Program = 1 };

// The dialog's mode from the menu's: anything but program reads, so a dialog opened
// without a mode never programs.
ReadProgramMode ModeOf(int mode);

// What a control is in one mode. Outputs are read-only and emptied by every Execute.
enum class Role { Input, Output, Hidden };

struct ModedControl {
  tovrin::ui::ControlSpec control;
  Role read;
  Role program;
};

// The declaration of the controls for `mode`.
tovrin::ui::ControlList ControlsFor(const std::vector<ModedControl>& controls,
                                    ReadProgramMode mode);

// One piece of a text joined as typed: a literal, or a field's text (the literal standing
// in for an empty field).
struct TextPiece {
  int field = 0;             // 0: the literal alone
  const char* literal = "";
};
constexpr TextPiece Lit(const char* text) { return {0, text}; }
constexpr TextPiece Typed(int field, const char* whenEmpty = "") { return {field, whenEmpty}; }

QString JoinAsTyped(const tovrin::ui::DialogForm& dialog, std::span<const TextPiece> pieces);

class ReadProgramDialog : public QueryDialog {
 public:
  ReadProgramMode mode() const { return ModeOf(m_mode); }

 protected:
  // The caption follows the mode; the texts are set when the dialog opens.
  ReadProgramDialog(const DialogContext& context, int16_t command, std::size_t readCaption,
                    std::size_t programCaption);
  // The same with the caption given and the frame's texts kept or set as `texts` says.
  ReadProgramDialog(const DialogContext& context, int16_t command, const QString& caption,
                    DialogTexts texts);

  // The answer's first field goes to `codeBox`; `afterCode` takes the fields after it in
  // the dialog's mode (in read mode only when the code is "P").
  void setAnswer(int codeBox, AnswerLayout readAfterCode, AnswerLayout programAfterCode);
  // The data text of an Execute in the dialog's mode.
  virtual QString dataText() const = 0;

  int32_t runCommand(CommandCall& call) final;
  void fillOutputs(const CommandCall& call) final;

 private:
  int16_t command_;
  int codeBox_ = 0;
  AnswerLayout readAfterCode_;
  AnswerLayout programAfterCode_;
};
