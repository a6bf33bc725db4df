#pragma once
// How wide a field is: as wide as what it holds, so that a whole value shows while it is
// typed, and no wider, so that fields holding the same look the same in every dialog; and
// never so wide that its dialog outgrows the smallest screen.
#include <QSize>
#include <QString>

#include "console/ui/control_spec.h"

class QFontMetrics;
class QWidget;

namespace tovrin::ui {

// The smallest screen the console is used on: every window, its frame included, fits it.
inline constexpr QSize kSmallestScreen{1024, 768};
// The widest a field's text gets: what that screen leaves beside a label in a framed
// dialog. A field holding more shows what fits and scrolls.
inline constexpr int kWidestFieldText = kSmallestScreen.width() - 160;

// The characters a field holds: the declared width, else its kind's own (a number field
// with a range: the digits of its bounds).
int HeldChars(const ControlSpec& spec);
// Numbers and texts of digits, as against ordinary text.
bool HoldsDigits(const ControlSpec& spec);
// The width in pixels of a full value: as many characters as the field holds, of the kind
// it holds (digits on average; ordinary text all of the font's widest capital).
int HeldTextWidth(const ControlSpec& spec, const QFontMetrics& metrics);
// What of a full value a field shows at once: all of it, up to kWidestFieldText.
int ShownTextWidth(int heldTextWidth);
// Fixes an edit field's width to show ShownTextWidth(HeldTextWidth); other controls keep
// their own width and are not stretched.
void SizeByContent(QWidget& widget, const ControlSpec& spec);

}  // namespace tovrin::ui
