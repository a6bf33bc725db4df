/*
 * Turns a requested mode into a place in the dialog's mode list, and that place into the role and
 * look of a control. A mode goes through resolve and position to an index, roleAt picks the
 * control's role at that index, and ApplyRole and ResetByExecute act on the role. The mode list
 * and the role lists must therefore keep the same order.
 */
#include "console/dialogs/frame/dialog_modes.h"

#include <algorithm>
#include <stdexcept>

using tovrin::ui::ControlSpec;

// Throws when the fallback is not listed, which covers an empty list too, because resolve and
// position rely on finding it.
DialogModes::DialogModes(std::vector<DialogMode> modes, int fallback)
    : modes_(std::move(modes)), fallback_(fallback) {
  if (std::none_of(modes_.begin(), modes_.end(),
                   [&](const DialogMode& m) { return m.value == fallback; }))
    throw std::logic_error("the fallback mode is none of the dialog's modes");
}

int DialogModes::resolve(int requested) const {
  for (const DialogMode& m : modes_)
    if (m.value == requested) return requested;
  return fallback_;
}

std::size_t DialogModes::position(int mode) const {
  const int resolved = resolve(mode);
  for (std::size_t i = 0; i < modes_.size(); ++i)
    if (modes_[i].value == resolved) return i;
  return 0;  // not reached: the fallback is listed
}

const QString& DialogModes::caption(int mode) const { return modes_.at(position(mode)).caption; }

DialogModes ReadOrProgramModes(const QString& readCaption, const QString& programCaption) {
  return DialogModes({{kReadMode, readCaption}, {kProgramMode, programCaption}}, kReadMode);
}

DialogModes ProgramOrReadModes(const QString& caption) {
  return DialogModes({{0, caption}, {1, caption}}, 0);
}

ControlRole ModeControl::roleAt(std::size_t position) const {
  if (roles.empty())
    return (spec.flags & tovrin::ui::ReadOnly) ? ControlRole::Output : ControlRole::Input;
  // A single role ignores the position; a longer list needs an entry for each mode, since at()
  // throws past its end.
  if (roles.size() == 1) return roles.front();
  return roles.at(position);
}

void ApplyRole(tovrin::ui::DialogForm& form, const ControlSpec& spec, ControlRole role) {
  using tovrin::ui::OutputLook;
  const OutputLook look = tovrin::ui::KindTraits(spec.kind).outputLook();
  const bool readOnlyLook = look == OutputLook::ReadOnly;
  form.showControl(spec.id, role != ControlRole::Hidden);
  // An output that cannot look read-only is greyed instead, and a control with the AsIs look stays
  // enabled even in the Disabled role.
  form.enableControl(spec.id, role == ControlRole::Input || role == ControlRole::Hidden ||
                                  (role == ControlRole::Output && readOnlyLook) ||
                                  look == OutputLook::AsIs);
  if (readOnlyLook) form.setControlReadOnly(spec.id, role == ControlRole::Output);
}

bool ResetByExecute(ControlRole role) {
  return role == ControlRole::Output || role == ControlRole::Disabled;
}
