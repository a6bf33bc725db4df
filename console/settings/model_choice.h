#pragma once
// A model choice made effective: the model, its modes and the capabilities that follow
// from it, written to the console's globals. The model dialog, and whatever else stands
// in for it, apply a choice through this one function, so they cannot drift apart.

// Stores the model and the modes it keeps (restaurant only for the models that have it,
// currency and fuel likewise) and sets every capability global from the model
// (COptionsDlg::ApplyModelDefaults).
void ApplyModelChoice(int model, bool restaurant, bool currency = false, bool fuel = false);
