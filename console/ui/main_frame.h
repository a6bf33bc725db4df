#pragma once
// The main frame: a menu bar built from a table (each item's action keeps its command
// number), accelerators, a toolbar, a status bar with the message pane and the lock-key
// panes, and a read-only wrapping text view filling the client area. Choosing an item or
// pressing its key emits commandRequested(command).
#include <QMainWindow>
#include <map>
#include <vector>

#include "console/ui/menu_spec.h"

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QToolBar;

namespace tovrin::ui {

class LockKeyPanes;

class MainFrame : public QMainWindow {
  Q_OBJECT

 public:
  MainFrame(const MenuBarSpec& menus, const AcceleratorTable& accelerators,
            QWidget* parent = nullptr);

  // Toolbar buttons send commands like the menu does.
  void addToolButton(int command, const QIcon& icon, const QString& tip);

  // Menu bar by position and by command; a deleted command is no longer found.
  int dropDownCount() const;
  QMenu* dropDown(int position) const;
  QString dropDownCaption(int position) const;
  void setDropDownCaption(int position, const QString& caption);
  bool dropDownEnabled(int position) const;
  void setDropDownEnabled(int position, bool enabled);
  // The commands of a drop-down in menu order, 0 for each separator.
  std::vector<int> dropDownCommands(int position) const;

  bool hasCommand(int command) const;
  QAction* commandAction(int command) const;  // nullptr when not in the menu
  QString commandCaption(int command) const;
  void setCommandCaption(int command, const QString& caption);
  bool commandEnabled(int command) const;
  void setCommandEnabled(int command, bool enabled);
  bool deleteCommand(int command);  // false when not in the menu

  // Sends a command as the menu would. Greyed items, and items of a greyed drop-down,
  // send nothing; so do keys bound to them. A command no longer in the menu still goes
  // through when it is sent by its key.
  void sendCommand(int command);
  void pressAccelerator(const QKeySequence& key);
  // Whether sendCommand lets the command through.
  bool commandReachable(int command) const;

  QPlainTextEdit* view() const { return view_; }
  void setViewText(const QString& text);
  QString viewText() const;
  QString messageText() const;  // the status bar's message pane
  void setMessageText(const QString& text);
  QToolBar* toolBar() const { return toolBar_; }

 signals:
  void commandRequested(int command);

 private:
  void buildMenus(const MenuBarSpec& menus);
  void showPrompt(QAction* action);

  struct Item {
    QAction* action;
    int dropDown;
  };
  std::vector<QMenu*> dropDowns_;
  std::map<int, Item> items_;
  std::map<int, QString> prompts_;
  std::map<QKeySequence, int> accelerators_;
  QPlainTextEdit* view_;
  QToolBar* toolBar_;
  QLabel* message_;
  LockKeyPanes* lockKeys_;
};

}  // namespace tovrin::ui
