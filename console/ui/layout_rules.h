#pragma once
// How wide a field is: as wide as what it holds, so that a whole value shows while it is
// typed, and no wider, so that fields holding the same look the same in every dialog.
#include <QString>

#include "console/ui/control_spec.h"

class QFontMetrics;
class QWidget;

namespace tovrin::ui {

// The characters a field holds: the declared width, else its kind's own (a number field
// with a range: the digits of its bounds).
int HeldChars(const ControlSpec& spec);
// Numbers and texts of digits, as against ordinary text.
bool HoldsDigits(const ControlSpec& spec);
// The width in pixels of a full value: as many characters as the field holds, of the kind
// it holds (digits on average; ordinary text all of the font's widest capital).
int HeldTextWidth(const ControlSpec& spec, const QFontMetrics& metrics);
// Fixes an edit field's width to show HeldTextWidth whole; other controls keep their own
// width and are not stretched.
void SizeByContent(QWidget& widget, const ControlSpec& spec);

}  // namespace tovrin::ui
