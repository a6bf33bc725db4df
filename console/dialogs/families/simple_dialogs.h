#pragma once
// One-call dialogs without outputs declared as rows: the caption, the fields and the
// client call that takes the fields' values.
#include <functional>
#include <vector>

#include "console/dialogs/frame/command_dialog.h"

struct SimpleDialogRow {
  const char* dialogClass;
  QString caption;
  tovrin::ui::ControlList fields;
  std::function<int32_t(CTovrinIfaceDriver&, const CommandDialog&)> call;
  DialogTexts texts = DialogTexts::Kept;
  unsigned variants = 0;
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

// A row whose call takes no argument and whose dialog has no fields.
SimpleDialogRow NoArgumentRow(const char* dialogClass, const QString& caption,
                              int32_t (CTovrinIfaceDriver::*call)(),
                              DialogTexts texts = DialogTexts::Kept);

// A switch of the printer: one check box sent as 0 or 1 as it stands, never read back
// first, so the dialog does not depend on a command that reads the setting.
inline constexpr int kSwitchId = 1001;
SimpleDialogRow SwitchRow(const char* dialogClass, const QString& caption,
                          const QString& checkLabel, int32_t (CTovrinIfaceDriver::*call)(int16_t));

// A row whose one field is a number for the call's 16-bit parameter.
SimpleDialogRow Unsigned16Row(const char* dialogClass, const QString& caption, int id,
                              const QString& label, uint32_t initial,
                              int32_t (CTovrinIfaceDriver::*call)(int16_t));

// A check box as the 0 or 1 a printer parameter takes.
inline int16_t Flag(bool ticked) { return ticked ? 1 : 0; }
