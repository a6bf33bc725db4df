/*
 * Lays out the status bytes in three columns and fills them from a status text when the dialog
 * opens. The constructor declares the controls and keeps the text; onInit decodes it and finds the
 * boxes again through BoxId, so both must number bytes and bits alike.
 */
#include "console/dialogs/frame/status_bits_dialog.h"

#include "console/dialogs/rules/status_bits.h"

using tovrin::ui::ControlKind;
using tovrin::ui::ControlList;
using tovrin::ui::ControlSpec;

namespace {

// A framed group per status byte, so a reader sees where a byte ends.
void AddByteGroup(ControlList& controls, int byte, int column) {
  controls.push_back(ControlSpec(CStatusBitsDlg::GroupId(byte), ControlKind::Label,
                                 QStringLiteral("Байт %1").arg(byte))
                         .withFlags(tovrin::ui::GroupBox)
                         .inColumn(column));
}

// Bits 6 (top) to 0 of one byte, in the given layout column.
void AddByteBoxes(ControlList& controls, int byte, int column) {
  // The group goes first, so that the boxes declared after it stand inside. For byte 2 the group
  // is 1172 and the box of bit 5 is 1225.
  AddByteGroup(controls, byte, column);
  for (int bit = kStatusBitsPerByte - 1; bit >= 0; --bit)
    controls.push_back(ControlSpec(CStatusBitsDlg::BoxId(byte, bit), ControlKind::Check,
                                   QString::fromUtf8(StatusBitLabel(byte, bit)))
                           .inColumn(column));
}

}  // namespace

CStatusBitsDlg::CStatusBitsDlg(tovrin::ui::UiServices& ui, const QString& statusText)
    : DialogForm(ui, QStringLiteral("Статус битове")), m_statusText(statusText) {
  ControlList controls;
  AddByteBoxes(controls, 0, 0);
  AddByteBoxes(controls, 1, 0);
  AddByteBoxes(controls, 2, 1);
  // Byte 3 gets only the frame, because its value is shown as one number instead of separate bits.
  AddByteGroup(controls, 3, 1);
  controls.push_back(ControlSpec(kErrorCodeId, ControlKind::Integer,
                                 QStringLiteral("Код на грешка или препълване"), 0, 6)
                         .inColumn(1)
                         .withFlags(tovrin::ui::ReadOnly | tovrin::ui::RightAligned));
  AddByteBoxes(controls, 4, 2);
  AddByteBoxes(controls, 5, 2);
  controls.push_back({kCloseId, ControlKind::Button, QStringLiteral("Отказ"), {}, 12});
  addControls(controls);
}

void CStatusBitsDlg::onInit() {
  const DecodedStatus status = DecodeStatusText(m_statusText.toLatin1().toStdString());
  // The bytes in kStatusBitBytes must be those the constructor gave boxes; byte 3 has none and is
  // read through errorCode below.
  for (int byte : kStatusBitBytes)
    for (int bit = 0; bit < kStatusBitsPerByte; ++bit)
      setChecked(BoxId(byte, bit), status.bit(byte, bit));
  m_errorCode = status.errorCode();
  setInteger(kErrorCodeId, m_errorCode);
  exchangeOut();
}
