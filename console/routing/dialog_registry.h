#pragma once
// Command dialogs by class name. The routing table names the dialog a command opens, and
// the dialog registered here under that name opens. Every command dialog registers itself in
// RegisterCommandDialogs (dialogs/register_dialogs.cpp); the view's own dialogs, model choice and
// port set-up, are registered by the application.
#include <QDateTime>
#include <QDialog>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "console/ui/ui_services.h"

class CTovrinIfaceDriver;
namespace tovrin::ui {
class MainFrame;
}

// Where a dialog's "now" comes from: the system clock in the console, a fixed time in
// tests.
using DialogClock = std::function<QDateTime()>;
QDateTime SystemClock();

// What a menu handler hands the dialog it builds.
struct DialogContext {
  CTovrinIfaceDriver* driver;  // the view's client (m_pDriver)
  tovrin::ui::UiServices& ui;
  int mode;                      // m_mode; kNoMode for dialogs without modes
  tovrin::ui::MainFrame* frame;  // the main window
  DialogClock clock = SystemClock;
};

using DialogFactory = std::function<std::unique_ptr<QDialog>(const DialogContext&)>;

class DialogRegistry {
 public:
  void Register(const std::string& dialogClass, DialogFactory factory);
  const DialogFactory* Find(const std::string& dialogClass) const;
  std::vector<std::string> Names() const;

 private:
  std::map<std::string, DialogFactory> factories_;
};

// Registers every command dialog built so far.
void RegisterCommandDialogs(DialogRegistry& registry);
