/*
 * Turns rows of data into working dialogs. Registration stores a factory under the row's class
 * name; the factory builds a SimpleCommandDialog, which declares the row's fields and, when run,
 * passes the driver and itself to the row's call. The helpers at the end wrap a driver method in
 * such a call.
 */
#include "console/dialogs/families/simple_dialogs.h"

#include "console/client/tovrin_iface_driver.h"

SimpleCommandDialog::SimpleCommandDialog(const DialogContext& context, const SimpleDialogRow& row)
    : CommandDialog(context, row.caption, row.texts, row.variants), call_(row.call) {
  declare(row.fields);
}

int32_t SimpleCommandDialog::runCommand(CommandCall&) { return call_(driver(), *this); }

void RegisterSimpleDialogs(DialogRegistry& registry, const std::vector<SimpleDialogRow>& rows) {
  // The factory captures its own copy of the row, because the list is often a temporary that is
  // gone by the time a dialog is opened.
  for (const SimpleDialogRow& row : rows)
    registry.Register(row.dialogClass, [row](const DialogContext& context) {
      return std::make_unique<SimpleCommandDialog>(context, row);
    });
}

SimpleDialogRow NoArgumentRow(const char* dialogClass, const QString& caption,
                              int32_t (CTovrinIfaceDriver::*call)(), DialogTexts texts) {
  return {
      .dialogClass = dialogClass,
      .caption = caption,
      .fields = {},
      .call = [call](CTovrinIfaceDriver& driver, const CommandDialog&) { return (driver.*call)(); },
      .texts = texts};
}

SimpleDialogRow Unsigned16Row(const char* dialogClass, const QString& caption, int id,
                              const QString& label, uint32_t initial,
                              int32_t (CTovrinIfaceDriver::*call)(int16_t)) {
  return {.dialogClass = dialogClass,
          .caption = caption,
          .fields = {Unsigned16Field(id, label, initial)},
          .call = [call, id](CTovrinIfaceDriver& driver, const CommandDialog& dialog) {
            // The cast keeps the 16 bits and not the sign: 40000 reaches the driver as -25536.
            return (driver.*call)(static_cast<int16_t>(dialog.unsignedInt(id)));
          }};
}

SimpleDialogRow SwitchRow(const char* dialogClass, const QString& caption,
                          const QString& checkLabel, int32_t (CTovrinIfaceDriver::*call)(int16_t)) {
  return {.dialogClass = dialogClass,
          .caption = caption,
          .fields = {{kSwitchId, tovrin::ui::ControlKind::Check, checkLabel, false}},
          .call = [call](CTovrinIfaceDriver& driver, const CommandDialog& dialog) {
            // The box is read when the command runs, so the call gets its state at that moment.
            return (driver.*call)(Flag(dialog.checked(kSwitchId)));
          }};
}
