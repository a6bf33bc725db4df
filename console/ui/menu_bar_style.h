#pragma once
// The menu bar's look while it is worked from the keyboard. Some styles (Fusion among
// them) mark a drop-down's caption only while the drop-down is open, so after Alt the bar
// has the keys but shows nothing. This style draws the caption the keys are on as an open
// one, and leaves everything else to the style the bar had.
#include <QProxyStyle>

namespace tovrin::ui {

class KeyboardMenuBarStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override;
};

}  // namespace tovrin::ui
