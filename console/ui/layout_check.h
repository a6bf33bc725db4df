#pragma once
// The look check: reads an open form as a user sees it and lists every place where it
// breaks one of the layout rules (form_layout.h, layout_rules.h). Tests run it over every
// dialog; an empty list is a form that follows them all.
#include <QSize>
#include <QString>
#include <vector>

class QWidget;

namespace tovrin::ui {

class DialogForm;

enum class LayoutRule {
  LabelColumn,        // fields beside labels in one column start at one x
  FieldWidth,         // an edit field shows a full value (text: all capitals), no wider
  BareHeading,        // a text on a row of its own heads nothing: groups stand in frames
  NestedFrame,        // no frame inside another frame
  LabelFollowsField,  // a field's label is shown exactly when its field is
  Gap,                // rows of a column follow each other; a hidden row takes no room
  Stretched,          // no control taller than it needs (a box around two buttons)
  FileChoiceBeside,   // a button in a column stands beside its field, on its row
  TabOrder,           // Tab follows the reading order
  ProgressLook,       // a progress bar does not look like an input field
  ScreenSize,         // the dialog, its frame included, fits the smallest screen
};

struct LayoutFault {
  LayoutRule rule;
  QString where;  // the control(s), by their ids
};

// The form must be shown (laid out) first.
std::vector<LayoutFault> CheckLayoutRules(const DialogForm& form);

const char* RuleName(LayoutRule rule);

// A shown window as a screen holds it: with the frame the platform puts around it.
QSize OnScreenSize(const QWidget& window);
// Whether all of a shown window is in view on the smallest screen (kSmallestScreen).
bool FitsSmallestScreen(const QWidget& window);

}  // namespace tovrin::ui
