/*
 * Loads and saves the serial settings through a QSettings profile that is opened only after its
 * files have been checked. The constructor works out both file paths, tests them, and either opens
 * the group or leaves settings_ null, in which case the other methods return the fallback or do
 * nothing. A caller therefore need not ask whether there is a profile.
 */
#include "console/settings/profile_settings.h"

#include <sys/stat.h>

#include <QFile>
#include <QFileInfo>
#include <cstdio>

#include "console/settings/globals.h"

namespace {

const QString kOrganisation = QStringLiteral("Verkon Technology");
const QString kApplication = QStringLiteral("Tovrinbench");

// Where QSettings keeps the profile, learned without reading it: a settings object named
// one level below the profile's file finds nothing to read there (the path runs through
// a file or nowhere) yet reports the folder QSettings uses, test paths included.
QString ProfileFilePath() {
  const QSettings probe(QSettings::NativeFormat, QSettings::UserScope,
                        kOrganisation + QLatin1Char('/') + kApplication + QStringLiteral(".conf"),
                        QStringLiteral("probe"));
  // With a settings folder /cfg the probe's file is /cfg/Org/App.conf/probe.conf, so its folder
  // part, /cfg/Org/App.conf, is the path of the profile file.
  return QFileInfo(probe.fileName()).path();
}

// True when `path` is missing or names a regular file (through links).
bool AbsentOrRegular(const QString& path) {
  struct stat info {};
  // stat does not open the file, so a FIFO cannot block here; a stat that fails for whatever cause
  // counts as absent.
  return ::stat(QFile::encodeName(path).constData(), &info) != 0 || S_ISREG(info.st_mode);
}

}  // namespace

ConsoleProfile::ConsoleProfile() {
  const QString profilePath = ProfileFilePath();
  // From /cfg/Org/App.conf this gives /cfg/Org.conf, the shared file QSettings also reads.
  const QString organisationPath = QFileInfo(profilePath).path() + QStringLiteral(".conf");
  for (const QString& path : {profilePath, organisationPath}) {
    if (!AbsentOrRegular(path)) {
      std::fprintf(stderr,
                   "Tovrinbench: profile %s is not a regular file; defaults used, nothing stored\n",
                   QFile::encodeName(path).constData());
      return;
    }
  }
  settings_ = std::make_unique<QSettings>(kOrganisation, kApplication);
  // Stays open for the object's life, so the key CommPort is stored as Settings/CommPort.
  settings_->beginGroup(QStringLiteral("Settings"));
}

QVariant ConsoleProfile::value(QAnyStringView key, const QVariant& fallback) const {
  return settings_ ? settings_->value(key, fallback) : fallback;
}

void ConsoleProfile::setValue(QAnyStringView key, const QVariant& value) {
  if (settings_) settings_->setValue(key, value);
}

void ConsoleProfile::sync() {
  if (settings_) settings_->sync();
}

void LoadSerialSettings() {
  const ConsoleProfile profile;
  g_commPort = profile.value(QStringLiteral("CommPort"), kDefaultCommPort).toString();
  g_baudRate = profile.value(QStringLiteral("Baudrate"), kDefaultBaudRate).toInt();
  g_dataBits =
      static_cast<uint16_t>(profile.value(QStringLiteral("Databits"), kDefaultDataBits).toInt());
  // A stored -1 is 65535 by now, and text that is no number is 0; both fall outside the range and
  // give 8.
  if (g_dataBits < 5 || g_dataBits > 8) g_dataBits = kDefaultDataBits;
  g_parity = static_cast<uint16_t>(profile.value(QStringLiteral("Parity"), kDefaultParity).toInt());
  if (g_parity > 2) g_parity = kDefaultParity;
  g_stopBits =
      static_cast<uint16_t>(profile.value(QStringLiteral("Stopbits"), kDefaultStopBits).toInt());
  if (g_stopBits > 2) g_stopBits = kDefaultStopBits;
}

void SaveSerialSettings() {
  ConsoleProfile profile;
  profile.setValue(QStringLiteral("CommPort"), g_commPort);
  profile.setValue(QStringLiteral("Baudrate"), g_baudRate);
  profile.setValue(QStringLiteral("Databits"), static_cast<int>(g_dataBits));
  profile.setValue(QStringLiteral("Parity"), static_cast<int>(g_parity));
  profile.setValue(QStringLiteral("Stopbits"), static_cast<int>(g_stopBits));
  // Writes now instead of leaving it to QSettings to do later.
  profile.sync();
}
