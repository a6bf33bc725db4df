#include "console/ui/menu_bar_style.h"

#include <QStyleOptionMenuItem>
#include <QWidget>

namespace tovrin::ui {

void KeyboardMenuBarStyle::drawControl(ControlElement element, const QStyleOption* option,
                                       QPainter* painter, const QWidget* widget) const {
  // The bar is its window's focus only while the keys work it (asked of the window, so
  // it holds also while the window manager has not made the window active); a mouse
  // pointer passing over it changes nothing.
  const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
  if (element == CE_MenuBarItem && item && (item->state & State_Selected) && widget &&
      widget->window()->focusWidget() == widget) {
    QStyleOptionMenuItem marked = *item;
    marked.state |= State_Sunken;
    QProxyStyle::drawControl(element, &marked, painter, widget);
    return;
  }
  QProxyStyle::drawControl(element, option, painter, widget);
}

}  // namespace tovrin::ui
