#pragma once
// An answer layout: how a command's out-text fills a dialog, as data. The boxes take the
// answer's fields in order; each says where its field ends, how it shows, whether it takes
// a field only while shown, and whether the rest of the answer is read only when its field
// is exactly some text. Query dialogs and raw-command dialogs use the same layouts.
#include <functional>
#include <vector>

#include "console/dialogs/frame/command_dialog.h"

// How a control shows the answer field it takes.
enum class FieldShow {
  AsSent,          // text as received
  PrinterDate,     // DDMMYY shows as DD-MM-YY
  Rate,            // a value below zero shows as "**.**"
  Integer,         // its leading whole number (0 without one), into a number control
  Decimal,         // its leading decimal number (0 without one), into a decimal control
  Check,           // its leading whole number: 1 ticks the box, anything else clears it
  CheckState,      // an integer: 0 clear, 1 ticked, 2 the third state, anything else clear
  PairedWithNext,  // this field, ";" and the next one; the first alone when none follows
};

struct AnswerBox {
  int id;  // the control; kSkippedField (or 0); kTaxGroupBlock for the tax-group fields
  FieldShow show = FieldShow::AsSent;
  bool onlyWhenShown = false;  // a hidden control takes no answer field
  const char* delimiters = ",";
  // When set, the fields after this one are read only when its text is exactly this.
  const char* goOnOnlyIf = nullptr;
};

// An answer field that no control shows.
inline constexpr int kSkippedField = -2;

// The place in a layout where a dialog's tax-group fields take their answer fields.
inline constexpr int kTaxGroupBlock = -1;

using AnswerLayout = std::vector<AnswerBox>;

// Hands the answer's fields to the layout's controls in order; a control the answer does
// not reach keeps its value. `taxGroups` fills the tax-group block (none: it is skipped).
void FillFromAnswer(tovrin::ui::DialogForm& form, const AnswerLayout& layout, AnswerFields& answer,
                    const std::function<void(AnswerFields&)>& taxGroups = {});
