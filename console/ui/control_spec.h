#pragma once
// One control of a dialog, as a dialog declares it. A dialog is a list of these; the
// form lays them out and exchanges their values (dialog_form.h).
#include <QString>
#include <QStringList>
#include <QVariant>
#include <utility>
#include <vector>

namespace tovrin::ui {

enum class ControlKind {
  Text,           // edit field; value QString
  Integer,        // edit field; signed 32-bit, "Please enter an integer."
  Unsigned,       // edit field; unsigned 32-bit, "Please enter a positive integer."
  Number,         // edit field; double, "Please enter a number."
  RangedInteger,  // edit field; signed within [min, max], "... between %1 and %2."
  Check,          // check box; value a CheckState (bool as clear or ticked)
  RadioGroup,     // radio buttons (choices); value index from 0, -1 when none is chosen
  EditCombo,      // drop-down with an editable field (entries); value QString
  ListText,       // drop-down list (entries); value QString, shown as the first entry
                  // that begins with it
  ListIndex,      // drop-down list (entries); value index from 0, -1 when none
  Button,         // push button; id 1 is the default button, id 2 cancels
  Label,          // static text; with GroupBox a framed group titled by the text
  DatePicker,     // date edit with a calendar pop-up; value QDate, shown DD-MM-YY
  TimePicker,     // time edit with up-down arrows; value QTime, shown HH:MM:SS
  ProgressBar,    // progress bar; value int within [min, max] (0..100 unless withRange)
};

// Flags, combined with |.
enum ControlFlag : unsigned {
  ReadOnly = 1u << 0,
  Centred = 1u << 1,
  RightAligned = 1u << 2,
  Hidden = 1u << 3,
  Disabled = 1u << 4,
  Multiline = 1u << 5,    // Text: several lines, wrapping
  InColumn = 1u << 6,     // Button: stands in its column instead of the button row
  SameRow = 1u << 7,      // stands to the right of the previous control of its column
  Masked = 1u << 8,       // Text: typed characters show as dots (passwords)
  NewBand = 1u << 9,      // every column continues below all placed so far, so blocks
                          // that span columns (rows of three fields) line up
  LabelAbove = 1u << 10,  // a field's label stands above it instead of beside it
  GroupBox = 1u << 11,    // Label: a framed group titled by its text; the controls
                          // that follow in its column stand inside it, up to the next
                          // NewBand or the next group
  ThreeState = 1u << 12,  // Check: takes the third state too; read-only: only the
                          // dialog sets it
  NewRow = 1u << 13,      // like NewBand, but inside the open band-wide group: its
                          // columns continue below all placed so far in it
  Digits = 1u << 14,      // Text: holds digits (hexadecimal too); sized by their width
};

// The states of a check box.
enum CheckState : int { Clear = 0, Ticked = 1, ThirdState = 2 };

struct Choice {
  int id;  // the radio button's own id
  QString caption;
};

// Declared as {id, kind, label, initial value, width}; the rest by the with... calls:
//   ControlSpec(1013, ControlKind::Text, "Отговор", {}, 30).withLabelId(1139)
//       .withFlags(ReadOnly | Centred)
struct ControlSpec {
  ControlSpec(int id, ControlKind kind, QString label = {}, QVariant initial = {}, int width = 0)
      : id(id), kind(kind), label(std::move(label)), initial(std::move(initial)), width(width) {}

  ControlSpec withLabelId(int value) const {
    auto c = *this;
    c.labelId = value;
    return c;
  }
  ControlSpec withEntries(QStringList value) const {
    auto c = *this;
    c.entries = std::move(value);
    return c;
  }
  ControlSpec withChoices(std::vector<Choice> value) const {
    auto c = *this;
    c.choices = std::move(value);
    return c;
  }
  ControlSpec withRange(int lowest, int highest) const {
    auto c = *this;
    c.min = lowest;
    c.max = highest;
    return c;
  }
  ControlSpec inColumn(int value) const {
    auto c = *this;
    c.column = value;
    return c;
  }
  ControlSpec withFlags(unsigned value) const {
    auto c = *this;
    c.flags |= value;
    return c;
  }

  int id;
  ControlKind kind;
  QString label;                // caption of buttons, boxes, labels, radio groups; label of a field
  QVariant initial;             // the value before the first exchange; empty = the kind's zero
                                // (pickers: the date or time the dialog's clock gave it)
  int width;                    // characters the field holds, which it is sized to show whole;
                                // 0 = the kind's default (numbers: the digits of their range)
  int labelId = 0;              // id of the field's label, so its text can be set like any control
  QStringList entries;          // list entries of the drop-downs
  std::vector<Choice> choices;  // radio buttons
  int min = 0;                  // RangedInteger bounds; Unsigned too when max > min;
  int max = 0;                  // ProgressBar range when max > min
  int column = 0;               // layout column from 0
  unsigned flags = 0;
};

using ControlList = std::vector<ControlSpec>;

}  // namespace tovrin::ui
