#include "console/settings/com_setup_dlg.h"

#include "console/settings/globals.h"

using tovrin::ui::ControlKind;
using tovrin::ui::ControlSpec;

namespace {
QStringList PortNames() {
  QStringList names;
  for (int i = 1; i <= 20; ++i) names << QStringLiteral("COM%1").arg(i);
  return names;
}
}  // namespace

CComSetupDlg::CComSetupDlg(tovrin::ui::UiServices& ui)
    : DialogForm(ui, QStringLiteral("ComSetup")) {
  addControls({
      ControlSpec(kPort, ControlKind::EditCombo, "Port", {}, 12).withEntries(PortNames()),
      ControlSpec(kBaudrate, ControlKind::ListText, "Baudrate", {}, 10)
          .withEntries({"1200", "2400", "4800", "9600", "14400", "19200", "28800", "33600", "38400",
                        "57600", "115200"}),
      ControlSpec(kParity, ControlKind::ListIndex, "Parity", 0, 10)
          .withEntries({"NONE", "ODD", "EVEN"}),
      ControlSpec(kDatabits, ControlKind::ListText, "Databits", {}, 10)
          .withEntries({"5", "6", "7", "8"}),
      ControlSpec(kStopbits, ControlKind::ListIndex, "Stopbits", 0, 10)
          .withEntries({"1", "1.5", "2"}),
      {1, ControlKind::Button, "OK"},
      {2, ControlKind::Button, "Cancel"},
  });
}

void CComSetupDlg::onInit() {
  setCaption(1, QStringLiteral("Изпълнение"));
  setCaption(2, QStringLiteral("Отказ"));
  setText(kPort, g_commPort);
  setText(kBaudrate, QString::number(g_baudRate));
  setText(kDatabits, QString::number(g_dataBits));
  setIndex(kParity, g_parity);
  setIndex(kStopbits, g_stopBits);
  exchangeOut();
}

void CComSetupDlg::onOk() {
  if (!exchangeIn()) return;
  // Port names go upper case ("com3" is stored as "COM3"); a device path keeps its case,
  // which matters on this system.
  const QString port = text(kPort);
  g_commPort = port.startsWith(QLatin1Char('/')) ? port : port.toUpper();
  // A stored value that begins none of the entries leaves its list empty; confirming
  // without choosing keeps the value as it was rather than storing 0.
  if (!text(kBaudrate).isEmpty()) g_baudRate = text(kBaudrate).toInt();
  if (!text(kDatabits).isEmpty()) g_dataBits = static_cast<uint16_t>(text(kDatabits).toUInt());
  if (index(kParity) >= 0) g_parity = static_cast<uint16_t>(index(kParity));
  if (index(kStopbits) >= 0) g_stopBits = static_cast<uint16_t>(index(kStopbits));
  accept();
}
