#pragma once
// The console's process-wide state and fixed texts, all in one place. The console's
// parts read and write these by name; nothing else in the console is global.
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

#include "common/automation_string.h"
#include "common/printer_models.h"

// Where the serial settings and the model start: a fresh process, a profile without the
// entry and an entry out of range all give these.
inline const QString kDefaultCommPort = QStringLiteral("COM2");
inline constexpr int32_t kDefaultBaudRate = 9600;
inline constexpr uint16_t kDefaultDataBits = 8;
inline constexpr uint16_t kDefaultParity = 0;
inline constexpr uint16_t kDefaultStopBits = 0;
inline constexpr int32_t kDefaultDeviceModel = tovrin::kDefaultPrinterModel;

// Puts the settings, connection, model, capability and last-status globals back to where
// a fresh process has them, so each test of the console starts alike.
void ResetConsoleGlobals();

// Serial settings, read from the profile at start-up and set by the port set-up dialog.
extern QString g_commPort;
extern int32_t g_baudRate;
extern uint16_t g_dataBits;
extern uint16_t g_parity;    // 0 none, 1 odd, 2 even
extern uint16_t g_stopBits;  // 0 one, 1 one and a half, 2 two

extern int32_t g_connected;  // 1 while the console counts itself connected

// Printer model and modes, set by an accepted model choice.
extern int32_t g_deviceModel;  // 0..8; 8 until the first choice
extern int32_t g_restaurantMode;
extern int32_t g_currencyMode;
extern int32_t g_fuelMode;

// Capabilities that follow from the model.
extern uint8_t g_taxGroupCount;
extern int32_t g_hasTaxGroup0;
extern int32_t g_hasRefundSums;
extern int32_t g_hasPeriodSums;
extern uint8_t g_countryNumber;

extern QString g_defaultTaxGroup;  // pre-fills the sale dialogs' tax group
extern QString g_titleBase;        // the window title before the model's name

// The status text of the last command that answered 0, and the one out-text variable
// through which client calls return their texts.
extern QString g_lastStatus;
extern tovrin::BSTR g_answer;

// The logo area from the last constants answer: row width in bytes and height in rows.
extern uint16_t g_logoRowBytes;
extern uint16_t g_logoHeight;

// Fixed message texts (printf-style placeholders where they take values).
extern const QString g_msgCannotInit;  // port name, result code
extern const QString g_msgBadLogoFormat;
extern const QString g_msgCannotOpenFile;  // file name
extern const QString g_msgNoPosLink;
extern const QString g_msgPosCommError;
extern const QString g_msgLineCountRange;  // lowest, highest

// Names for the connection line, indexed by the setting.
extern const std::array<const char*, 3> g_parityNames;
extern const std::array<const char*, 3> g_stopBitsNames;

// The Bulgarian menu captions: one row per drop-down in menu order, first the
// drop-down's caption, then its items' captions (separators not counted).
extern const std::vector<QStringList> g_menuTexts;
