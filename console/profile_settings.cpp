/*
 * Moves the five serial settings between the stored profile and the globals. Both functions must
 * open the same organisation, application and group and spell the keys alike, or saved values
 * would be missed on loading and replaced by the defaults.
 */
#include "profile_settings.h"

#include <QSettings>

#include "globals.h"


void LoadSerialSettings() {
  QSettings profile(QStringLiteral("Verkon Technology"), QStringLiteral("Tovrinbench"));
  profile.beginGroup(QStringLiteral("Settings"));
  g_commPort = profile.value(QStringLiteral("CommPort"), QStringLiteral("COM2")).toString();
  g_baudRate = profile.value(QStringLiteral("Baudrate"), 9600).toInt();
  g_dataBits = static_cast<uint16_t>(profile.value(QStringLiteral("Databits"), 8).toInt());
  // toInt() gives 0 for a text that is no number, so such an entry also ends up as 8 here.
  if (g_dataBits < 5 || g_dataBits > 8) g_dataBits = 8;
  g_parity = static_cast<uint16_t>(profile.value(QStringLiteral("Parity"), 0).toInt());
  if (g_parity > 2) g_parity = 0;
  g_stopBits = static_cast<uint16_t>(profile.value(QStringLiteral("Stopbits"), 0).toInt());
  if (g_stopBits > 2) g_stopBits = 0;
}

void SaveSerialSettings() {
  QSettings profile(QStringLiteral("Verkon Technology"), QStringLiteral("Tovrinbench"));
  profile.beginGroup(QStringLiteral("Settings"));
  profile.setValue(QStringLiteral("CommPort"), g_commPort);
  profile.setValue(QStringLiteral("Baudrate"), g_baudRate);
  profile.setValue(QStringLiteral("Databits"), static_cast<int>(g_dataBits));
  profile.setValue(QStringLiteral("Parity"), static_cast<int>(g_parity));
  profile.setValue(QStringLiteral("Stopbits"), static_cast<int>(g_stopBits));
  // Writes the values out now instead of leaving it to QSettings' later automatic flush.
  profile.sync();
}
