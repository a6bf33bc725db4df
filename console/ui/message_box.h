#pragma once
// The console's message box: Qt's, kept whole on the smallest screen. Qt sizes a box by the
// screen it stands on (as wide as that screen for a long path on a 1024-px one) and never
// limits its height; a text it cannot show within kMessageRoom stands instead in a
// read-only view that wraps it, within a word too, and scrolls.
#include <QMessageBox>

#include "console/ui/layout_rules.h"

class QTextEdit;

namespace tovrin::ui {

// The most a message box takes: three quarters of the smallest screen, so that a title
// bar and a task bar leave it whole.
inline constexpr QSize kMessageRoom{kSmallestScreen.width() * 3 / 4,
                                    kSmallestScreen.height() * 3 / 4};

class MessageBox final : public QMessageBox {
  Q_OBJECT

 public:
  using QMessageBox::QMessageBox;
  // The view that holds a text too long for the box; null while Qt's own label shows it.
  const QTextEdit* textView() const { return view_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QTextEdit* view_ = nullptr;
};

}  // namespace tovrin::ui
