#pragma once
// Modes as data. A dialog that serves several menu commands (read and program, or print)
// lists its modes once, with a caption each, and every control says what it is in each
// mode; the frame derives from the dialog's mode what Execute resets, what is shown and
// what is enabled.
#include <QString>
#include <QVariant>
#include <cstddef>
#include <utility>
#include <vector>

#include "console/ui/control_spec.h"
#include "console/ui/dialog_form.h"

// What a control is in one mode.
enum class ControlRole {
  Input,     // typed by the user; Execute keeps it
  Output,    // read-only (a control that cannot be, such as a box, is disabled); Execute
             // resets it
  Disabled,  // greyed; Execute resets it, so a read may fill it
  Hidden,    // not shown, nor its label; kept as it is
};

struct DialogMode {
  int value;        // the m_mode a menu handler sets
  QString caption;  // the dialog's caption in this mode
};

// A dialog's modes, in the order in which its controls give their roles, and the mode
// that any other value counts as.
class DialogModes {
 public:
  DialogModes(std::vector<DialogMode> modes, int fallback);
  int resolve(int requested) const;      // the requested mode when listed, else the fallback
  std::size_t position(int mode) const;  // of a resolved mode in the list
  const QString& caption(int mode) const;

 private:
  std::vector<DialogMode> modes_;
  int fallback_;
};

// The modes of a dialog that reads a printer table (mode 0) or programs it (mode 1). Any
// other mode reads, so a dialog opened without one never programs.
inline constexpr int kReadMode = 0;
inline constexpr int kProgramMode = 1;
DialogModes ReadOrProgramModes(const QString& readCaption, const QString& programCaption);
// The modes of a dialog that programs (mode 0) or reads (mode 1) under one caption; any
// other mode programs.
DialogModes ProgramOrReadModes(const QString& caption);

// A control with its role in each mode, listed in the order of the dialog's modes. One
// role serves every mode; none makes it an input, or an output when declared ReadOnly.
struct ModeControl {
  ModeControl(tovrin::ui::ControlSpec spec, std::vector<ControlRole> roles = {})
      : spec(std::move(spec)), roles(std::move(roles)) {}

  ControlRole roleAt(std::size_t position) const;

  tovrin::ui::ControlSpec spec;
  std::vector<ControlRole> roles;
};

// Gives the form's control the look of its role: shown or hidden, enabled or greyed,
// read-only (edit fields and pickers) or an input.
void ApplyRole(tovrin::ui::DialogForm& form, const tovrin::ui::ControlSpec& spec, ControlRole role);
// Whether Execute resets a control of this role.
bool ResetByExecute(ControlRole role);
