/*
 * Answers one shared list, empty here, built on the first call.
 */
#include "console/dialogs/pending_dialogs.h"

const std::vector<std::string_view>& PendingDialogClasses() {
  static const std::vector<std::string_view> pending = {
  };
  return pending;
}
