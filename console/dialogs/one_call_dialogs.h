#pragma once
// Dialogs whose Execute is one client call: with no argument, or with one check box sent
// as 0 or 1. Each named dialog is a one-line subclass giving its caption and call.
#include "console/dialogs/command_dialog.h"
#include "tovrin_iface_driver.h"

class OneCallDialog : public CommandDialog {
 public:
  using Call = int32_t (CTovrinIfaceDriver::*)();

 protected:
  OneCallDialog(const DialogContext& context, const QString& caption, DialogTexts texts, Call call)
      : CommandDialog(context, caption, texts), call_(call) {
    declare({});
  }
  int32_t runCommand(CommandCall&) override { return (driver().*call_)(); }

 private:
  Call call_;
};

// A switch of the printer: the check box is sent as it stands, never read back first.
class SwitchDialog : public CommandDialog {
 public:
  using Call = int32_t (CTovrinIfaceDriver::*)(int16_t);
  static constexpr int kSwitch = 1001;

 protected:
  SwitchDialog(const DialogContext& context, const QString& caption, const QString& checkLabel,
               Call call)
      : CommandDialog(context, caption, DialogTexts::Kept), call_(call) {
    declare({{kSwitch, tovrin::ui::ControlKind::Check, checkLabel, false}});
  }
  int32_t runCommand(CommandCall&) override { return (driver().*call_)(checked(kSwitch) ? 1 : 0); }

 private:
  Call call_;
};
