// Drop-down lists, with or without an editable field.
#include <QComboBox>

#include "console/ui/control_builders.h"

namespace tovrin::ui {

// Without NoInsert, Enter in an editable list would add the typed text as a new entry. A width of
// 0 characters or fewer leaves Qt's own minimum in force.
BuiltControl BuildDropDown(const ControlSpec& spec, const BuildContext& context) {
  auto* combo = new QComboBox(context.parent);
  combo->setEditable(spec.kind == ControlKind::EditCombo);
  combo->setInsertPolicy(QComboBox::NoInsert);
  combo->addItems(spec.entries);
  if (const int chars = WidthInChars(spec); chars > 0)
    combo->setMinimumWidth(PixelsForChars(*combo, chars) + 32);
  return BuiltControl(combo);
}

}  // namespace tovrin::ui
