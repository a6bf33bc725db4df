#pragma once
// The "Име на файл" button of the file dialogs: a standard file-open dialog whose chosen
// path goes into the dialog's file name field.
#include "console/ui/dialog_form.h"

void ChooseFileInto(tovrin::ui::DialogForm& dialog, int buttonId, int fileNameId);

// The button itself, declared right after its file name field: it stands beside it.
tovrin::ui::ControlSpec FileChoiceButton(int buttonId);
