// Date and time pickers. Their formats carry no locale: the printer's DD-MM-YY for dates
// and HH:MM:SS for times, unless the control names another.
#include <QDateEdit>
#include <QTimeEdit>

#include "console/ui/control_builders.h"

namespace tovrin::ui {
namespace {

void Prepare(QDateTimeEdit& edit, const ControlSpec& spec, const char* defaultFormat) {
  edit.setDisplayFormat(spec.displayFormat.isEmpty() ? QString::fromLatin1(defaultFormat)
                                                     : spec.displayFormat);
  edit.setReadOnly(spec.flags & ReadOnly);
  if (spec.flags & ReadOnly) edit.setButtonSymbols(QAbstractSpinBox::NoButtons);
  ApplyReadOnlyLook(edit, spec.flags & ReadOnly);
  if (spec.width > 0) edit.setMinimumWidth(PixelsForChars(edit, spec.width) + 32);
}

}  // namespace

BuiltControl BuildDatePicker(const ControlSpec& spec, const BuildContext& context) {
  auto* edit = new QDateEdit(context.parent);
  edit->setCalendarPopup(true);
  // Two-digit years mean this century, the printer's dates included.
  edit->setDateRange(QDate(2000, 1, 1), QDate(2099, 12, 31));
  Prepare(*edit, spec, "dd-MM-yy");
  return BuiltControl(edit);
}

BuiltControl BuildTimePicker(const ControlSpec& spec, const BuildContext& context) {
  auto* edit = new QTimeEdit(context.parent);
  edit->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
  Prepare(*edit, spec, "HH:mm:ss");
  return BuiltControl(edit);
}

}  // namespace tovrin::ui
