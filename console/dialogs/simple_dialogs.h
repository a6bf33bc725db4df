#pragma once
// One-call dialogs without outputs declared as rows: the caption, the fields and the
// client call that takes the fields' values.
#include <functional>
#include <vector>

#include "console/dialogs/command_dialog.h"

struct SimpleDialogRow {
  const char* dialogClass;
  QString caption;
  tovrin::ui::ControlList fields;
  std::function<int32_t(CTovrinIfaceDriver&, const CommandDialog&)> call;
};

class SimpleCommandDialog final : public CommandDialog {
 public:
  SimpleCommandDialog(const DialogContext& context, const SimpleDialogRow& row);

 protected:
  int32_t runCommand(CommandCall& call) override;

 private:
  std::function<int32_t(CTovrinIfaceDriver&, const CommandDialog&)> call_;
};

// Registers one dialog per row under its class name.
void RegisterSimpleDialogs(DialogRegistry& registry, const std::vector<SimpleDialogRow>& rows);
