/*
 * Builds the main window from the menu and accelerator tables and turns menu choices and key
 * presses into commandRequested. Both routes meet in sendCommand, which asks commandReachable
 * first. Drop-downs are kept by position, items and prompts by command number, and keys map to
 * command numbers; an item also remembers its drop-down's position, so that greying a drop-down
 * stops its items too. Deleting a command removes its item but leaves its key working.
 */
#include "console/ui/main_frame.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QToolBar>

#include "console/ui/lock_key_panes.h"
#include "console/ui/menu_bar_style.h"

namespace tovrin::ui {
namespace {
const QString kIdleMessage = QStringLiteral("Ready");
}

MainFrame::MainFrame(const MenuBarSpec& menus, const AcceleratorTable& accelerators,
                     QWidget* parent)
    : QMainWindow(parent) {
  view_ = new QPlainTextEdit(this);
  view_->setObjectName(QStringLiteral("view"));
  view_->setReadOnly(true);  // selecting and copying still work
  view_->setUndoRedoEnabled(false);
  view_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Comes after setReadOnly, which sets these flags itself; the keyboard flag lets the text be
  // selected with the keys as well as the mouse.
  view_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  setCentralWidget(view_);

  toolBar_ = new QToolBar(QStringLiteral("Standard"), this);
  toolBar_->setObjectName(QStringLiteral("toolbar"));
  toolBar_->setMovable(true);
  toolBar_->setAllowedAreas(Qt::AllToolBarAreas);
  toolBar_->setIconSize(QSize(16, 15));
  addToolBar(Qt::TopToolBarArea, toolBar_);

  message_ = new QLabel(kIdleMessage, this);
  message_->setObjectName(QStringLiteral("message"));
  statusBar()->addWidget(message_, 1);
  lockKeys_ = new LockKeyPanes(statusBar());

  buildMenus(menus);
  for (const AcceleratorSpec& acc : accelerators) {
    accelerators_[acc.key] = acc.command;
    // An action of the frame's own, apart from the menu item's: the key survives deleteCommand,
    // and whether the item is greyed is decided in sendCommand when the key is pressed.
    auto* action = new QAction(this);
    action->setShortcut(acc.key);
    action->setShortcutContext(Qt::WindowShortcut);
    addAction(action);
    connect(action, &QAction::triggered, this, [this, key = acc.key] { pressAccelerator(key); });
  }
}

void MainFrame::buildMenus(const MenuBarSpec& menus) {
  // Alt alone hands the bar the keys; the caption they are on is drawn marked. The bar
  // owns its style, an instance of the application's own.
  auto* barStyle = new KeyboardMenuBarStyle(QApplication::style()->name());
  menuBar()->setStyle(barStyle);
  barStyle->setParent(menuBar());
  for (const DropDownSpec& spec : menus) {
    QMenu* menu = menuBar()->addMenu(spec.caption);
    // Read before the push, so the first drop-down gets position 0; items_ keeps this index to
    // find the drop-down again.
    const int position = static_cast<int>(dropDowns_.size());
    dropDowns_.push_back(menu);
    for (const MenuItemSpec& item : spec.items) {
      // Separators enter neither map, so command 0 is never found as an item.
      if (item.command == 0) {
        menu->addSeparator();
        continue;
      }
      QAction* action = menu->addAction(item.caption);
      action->setData(item.command);
      // A command listed twice is found under its last item only, and that item decides whether it
      // is reachable.
      items_[item.command] = {action, position};
      prompts_[item.command] = item.prompt;
      connect(action, &QAction::triggered, this, [this, c = item.command] { sendCommand(c); });
    }
    connect(menu, &QMenu::hovered, this, &MainFrame::showPrompt);
    // Closing a drop-down puts the idle text back over whatever the pane showed, a text from
    // setMessageText included.
    connect(menu, &QMenu::aboutToHide, this, [this] { message_->setText(kIdleMessage); });
  }
}

void MainFrame::addToolButton(int command, const QIcon& icon, const QString& tip) {
  QAction* action = toolBar_->addAction(icon, tip);
  action->setData(command);
  connect(action, &QAction::triggered, this, [this, command] { emit commandRequested(command); });
}

void MainFrame::showPrompt(QAction* action) {
  const int command = action->data().toInt();
  auto it = prompts_.find(command);
  // An action without a prompt clears the pane, so the previous item's prompt does not linger.
  message_->setText(it == prompts_.end() ? QString() : it->second);
}

int MainFrame::dropDownCount() const { return static_cast<int>(dropDowns_.size()); }

// at() throws for a position out of range, and the other methods that take a position come through
// here.
QMenu* MainFrame::dropDown(int position) const { return dropDowns_.at(position); }

QString MainFrame::dropDownCaption(int position) const { return dropDown(position)->title(); }

void MainFrame::setDropDownCaption(int position, const QString& caption) {
  dropDown(position)->setTitle(caption);
}

bool MainFrame::dropDownEnabled(int position) const {
  return dropDown(position)->menuAction()->isEnabled();
}

void MainFrame::setDropDownEnabled(int position, bool enabled) {
  // This greys the caption's own action; the items keep their own enabled flags, which is why
  // commandReachable checks both.
  dropDown(position)->menuAction()->setEnabled(enabled);
}

std::vector<int> MainFrame::dropDownCommands(int position) const {
  std::vector<int> commands;
  for (QAction* action : dropDown(position)->actions())
    commands.push_back(action->isSeparator() ? 0 : action->data().toInt());
  return commands;
}

bool MainFrame::hasCommand(int command) const { return items_.count(command) != 0; }

QAction* MainFrame::commandAction(int command) const {
  auto it = items_.find(command);
  return it == items_.end() ? nullptr : it->second.action;
}

QString MainFrame::commandCaption(int command) const {
  QAction* action = commandAction(command);
  return action ? action->text() : QString();
}

void MainFrame::setCommandCaption(int command, const QString& caption) {
  if (QAction* action = commandAction(command)) action->setText(caption);
}

bool MainFrame::commandEnabled(int command) const {
  QAction* action = commandAction(command);
  // False for a command that is not in the menu, as well as for a greyed one.
  return action && action->isEnabled();
}

void MainFrame::setCommandEnabled(int command, bool enabled) {
  if (QAction* action = commandAction(command)) action->setEnabled(enabled);
}

bool MainFrame::deleteCommand(int command) {
  auto it = items_.find(command);
  if (it == items_.end()) return false;
  QAction* action = it->second.action;
  // The position is read from the map entry, so this has to come before the erase; the action was
  // copied out above and outlives the entry.
  dropDowns_[it->second.dropDown]->removeAction(action);
  items_.erase(it);
  // Deferred, because a command handler may get here from this very action's triggered signal,
  // while the action is still in use.
  action->deleteLater();
  return true;
}

// If command 7 is greyed, the answer is false; once 7 is deleted it is true, which lets its
// accelerator go on sending it.
bool MainFrame::commandReachable(int command) const {
  auto it = items_.find(command);
  if (it == items_.end()) return true;
  return it->second.action->isEnabled() && dropDownEnabled(it->second.dropDown);
}

void MainFrame::sendCommand(int command) {
  if (commandReachable(command)) emit commandRequested(command);
}

void MainFrame::pressAccelerator(const QKeySequence& key) {
  auto it = accelerators_.find(key);
  if (it != accelerators_.end()) sendCommand(it->second);
}

void MainFrame::setViewText(const QString& text) { view_->setPlainText(text); }

QString MainFrame::viewText() const { return view_->toPlainText(); }

QString MainFrame::messageText() const { return message_->text(); }
void MainFrame::setMessageText(const QString& text) { message_->setText(text); }

}  // namespace tovrin::ui
