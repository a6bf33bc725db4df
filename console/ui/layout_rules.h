#pragma once
// How wide a field is: as wide as what it holds, so that a whole value shows while it is
// typed, and no wider, so that fields holding the same look the same in every dialog.
#include <QString>

#include "console/ui/control_spec.h"

class QFontMetrics;
class QWidget;

namespace tovrin::ui {

// The characters a field holds: the declared width, else the kind's own (a number field
// with a range: the digits of its bounds).
int HeldChars(const ControlSpec& spec);
// The width in pixels of a full value: HeldChars characters of the kind the field holds
// (digits, or the letters, digits and blanks of ordinary text, on average).
int HeldTextWidth(const ControlSpec& spec, const QFontMetrics& metrics);
// Fixes an edit field's width to show HeldSample whole; other controls keep their own
// width and are not stretched.
void SizeByContent(QWidget& widget, const ControlSpec& spec);

}  // namespace tovrin::ui
