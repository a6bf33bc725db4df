/*
 * Maps dialog class names to the factories that build them; Find and Names read what Register
 * stored.
 */
#include "console/routing/dialog_registry.h"

QDateTime SystemClock() { return QDateTime::currentDateTime(); }

void DialogRegistry::Register(const std::string& dialogClass, DialogFactory factory) {
  // A second registration under the same name replaces the first factory.
  factories_[dialogClass] = std::move(factory);
}

const DialogFactory* DialogRegistry::Find(const std::string& dialogClass) const {
  auto it = factories_.find(dialogClass);
  return it == factories_.end() ? nullptr : &it->second;
}

std::vector<std::string> DialogRegistry::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, factory] : factories_) names.push_back(name);
  return names;
}
