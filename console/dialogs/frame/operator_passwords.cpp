/*
 * Looks up the pre-filled password in the profile: models 7 and 8 share one key, and any other
 * model number takes the other.
 */
#include "console/dialogs/frame/operator_passwords.h"

#include "console/settings/profile_settings.h"

QString DefaultOperatorPassword(int deviceModel) {
  const bool laterModels = deviceModel == 7 || deviceModel == 8;
  const ConsoleProfile profile;
  return laterModels
             ? profile.value(kPasswordKeyModels7And8, kDefaultPasswordModels7And8).toString()
             : profile.value(kPasswordKeyModels4And5, kDefaultPasswordModels4And5).toString();
}
