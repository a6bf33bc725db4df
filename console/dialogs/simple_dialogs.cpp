/*
 * Turns each row into a registered dialog whose command is the row's own call, given the driver
 * and the dialog itself to read the field values from.
 */
#include "console/dialogs/simple_dialogs.h"

SimpleCommandDialog::SimpleCommandDialog(const DialogContext& context, const SimpleDialogRow& row)
    : CommandDialog(context, row.caption, DialogTexts::Kept), call_(row.call) {
  declare(row.fields);
}

int32_t SimpleCommandDialog::runCommand(CommandCall&) { return call_(driver(), *this); }

void RegisterSimpleDialogs(DialogRegistry& registry, const std::vector<SimpleDialogRow>& rows) {
  // The factory captures its own copy of the row, so it does not depend on rows staying alive.
  for (const SimpleDialogRow& row : rows)
    registry.Register(row.dialogClass, [row](const DialogContext& context) {
      return std::make_unique<SimpleCommandDialog>(context, row);
    });
}
