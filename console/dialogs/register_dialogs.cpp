// The registration point of the command dialogs: each dialog adds one line here with the
// class name the routing table gives for its command. The menu handler then builds it
// with the view's client and the command's mode and runs it modally.
//
//   registry.Register("CSaleDlg", [](const DialogContext& c) {
//     return std::make_unique<CSaleDlg>(c);
//   });
#include "dialog_registry.h"

void RegisterCommandDialogs(DialogRegistry& registry) { (void)registry; }
