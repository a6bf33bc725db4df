/*
 * Three status-bar labels follow the lock keys through an event filter on the whole application.
 * The filter counts one press per key stroke and hands it to toggle, which changes the stored flag
 * and the label's enabled state together, so isOn and the display agree.
 */
#include "console/ui/lock_key_panes.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QStatusBar>

namespace tovrin::ui {

LockKeyPanes::LockKeyPanes(QStatusBar* bar) : QObject(bar) {
  const char* texts[] = {"CAP", "NUM", "SCRL"};
  for (int i = 0; i < 3; ++i) {
    panes_[i] = new QLabel(QString::fromLatin1(texts[i]), bar);
    panes_[i]->setObjectName(QString::fromLatin1(texts[i]));
    panes_[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panes_[i]->setAlignment(Qt::AlignCenter);
    panes_[i]->setMinimumWidth(panes_[i]->fontMetrics().horizontalAdvance(QStringLiteral("SCRL")) +
                               12);
    panes_[i]->setEnabled(false);
    bar->addPermanentWidget(panes_[i]);
  }
  qApp->installEventFilter(this);
}

// at() throws for a pane outside 0 to 2.
bool LockKeyPanes::isOn(int pane) const { return on_.at(pane); }

void LockKeyPanes::toggle(int pane) {
  on_[pane] = !on_[pane];
  panes_[pane]->setEnabled(on_[pane]);
}

bool LockKeyPanes::eventFilter(QObject* watched, QEvent* event) {
  // Each key press reaches the filter once per widget that relays it; count it only at
  // the window that first receives it.
  if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
      static_cast<QWidget*>(watched) == QApplication::focusWidget()) {
    auto* key = static_cast<QKeyEvent*>(event);
    // A held key sends repeats, which would flip its pane back and forth.
    if (!key->isAutoRepeat()) {
      if (key->key() == Qt::Key_CapsLock)
        toggle(0);
      else if (key->key() == Qt::Key_NumLock)
        toggle(1);
      else if (key->key() == Qt::Key_ScrollLock)
        toggle(2);
    }
  }
  // The base filter returns false, so the key still reaches its widget.
  return QObject::eventFilter(watched, event);
}

}  // namespace tovrin::ui
