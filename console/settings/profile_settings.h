#pragma once
// The console's profile (organisation "Verkon Technology", application "Tovrinbench",
// group "Settings") and the serial settings kept in it.
#include <QSettings>
#include <QString>
#include <QVariant>

#include <memory>

// The profile with its group "Settings" open. QSettings reads its files as it is built,
// and a FIFO there would hold the console before its window shows, so when the profile's
// file (or the organisation's shared file) is there but is no regular file, the profile
// is treated as absent: every value reads as its fallback, nothing is stored, and a line
// on stderr says why.
class ConsoleProfile {
 public:
  ConsoleProfile();
  QVariant value(QAnyStringView key, const QVariant& fallback) const;
  void setValue(QAnyStringView key, const QVariant& value);
  void sync();

 private:
  std::unique_ptr<QSettings> settings_;  // null when the profile is treated as absent
};

// Reads the five values into the globals: a missing value takes its default; data bits
// outside 5..8 become 8, parity and stop bits above 2 become 0 (the three cut to 16 bits
// first, so a stored -1 is corrected too); the baud rate is taken as stored.
void LoadSerialSettings();
// Writes the five globals back.
void SaveSerialSettings();
