#pragma once
// A dialog whose commands are raw printer commands sent with TestPrinter: per mode, the
// command number, the format and the fields that make its data text, and the layout by
// which its answer fills the controls. A dialog declares these as data and writes no
// command code; one with a mode that is no raw command overrides runCommand for it, and
// one whose data text is chosen rather than formatted (a query picked from a list)
// overrides dataText.
#include <cstdint>
#include <vector>

#include "console/dialogs/frame/answer_layout.h"
#include "console/dialogs/frame/command_dialog.h"

struct RawCommand {
  int mode;                         // the mode it serves; kNoMode in a dialog without modes
  int16_t command;                  // the printer command number
  const char* format;               // printf-style, e.g. "P%d,%s\n%s,%d"; none: dataText makes it
  std::vector<RecordField> fields;  // the controls whose values fill the format, in order
  AnswerLayout answer;              // how the answer fills the controls; empty: it is not read
};

class RawCommandDialog : public CommandDialog {
 protected:
  using CommandDialog::CommandDialog;

  void declareCommands(std::vector<RawCommand> commands) { commands_ = std::move(commands); }
  // The raw command of the dialog's mode.
  int32_t runCommand(CommandCall& call) override;
  // The data text sent for `raw`: its format filled with its fields.
  virtual QString dataText(const RawCommand& raw) const;
  void fillOutputs(const CommandCall& call) override;

 private:
  const RawCommand* commandOfMode() const;
  std::vector<RawCommand> commands_;
};
