#pragma once
// The status bar's lock-key indicators "CAP", "NUM" and "SCRL". Qt cannot read the lock
// states, so each pane follows the presses of its key that the application sees, starting
// off; a pane shows its text greyed while its lock is off.
#include <QObject>
#include <array>

class QLabel;
class QStatusBar;

namespace tovrin::ui {

class LockKeyPanes : public QObject {
  Q_OBJECT

 public:
  explicit LockKeyPanes(QStatusBar* bar);
  bool isOn(int pane) const;  // 0 CAP, 1 NUM, 2 SCRL

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void toggle(int pane);
  std::array<QLabel*, 3> panes_{};
  std::array<bool, 3> on_{};
};

}  // namespace tovrin::ui
