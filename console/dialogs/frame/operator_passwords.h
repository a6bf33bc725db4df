#pragma once
// The operator password that receipt dialogs pre-fill, by printer model. It comes from
// the console's profile (group "Settings") so a site can set its own; the keys hold the
// printers' factory passwords until someone does.
#include <QString>

inline constexpr const char* kPasswordKeyModels4And5 = "OperatorPasswordModels4And5";
inline constexpr const char* kPasswordKeyModels7And8 = "OperatorPasswordModels7And8";
inline constexpr const char* kDefaultPasswordModels4And5 = "8362";
inline constexpr const char* kDefaultPasswordModels7And8 = "0";

QString DefaultOperatorPassword(int deviceModel);
