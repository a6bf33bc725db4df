/*
 * Programs, reads or prints a client record of six texts in one dialog. mode() decides which
 * controls are usable and which driver call runCommand makes; fillOutputs then splits the answer
 * of a read into the fields. The order of kTexts is shared by layout, command data and answer, so
 * it must not change in one place alone.
 */
#include "console/dialogs/client_info_dialog.h"

#include <QStringList>

#include "console/dialogs/ui_texts.h"
#include "tovrin_iface_driver.h"

using namespace tovrin::ui;
using enum tovrin::ui::ControlKind;

namespace {
constexpr int16_t kClientRecordCommand = 166;
}

CClientInfoDlg::CClientInfoDlg(const DialogContext& context)
    : CommandDialog(context, UiText(ui_text::ClientInfo), DialogTexts::SetOnOpening,
                    OutputsOnlyAfterOk) {
  ControlList controls = {
      ControlSpec(kNumber, Unsigned, UiText(ui_text::Number), 0u, 8).withLabelId(kNumberLabel),
  };
  // Three rows of two, in record order.
  for (std::size_t i = 0; i < kTexts.size(); ++i) {
    const int column = static_cast<int>(i % 2);
    // The label ids must follow IdentNo consecutively, in kTexts order.
    ControlSpec text = ControlSpec(kTexts[i], Text, UiText(ui_text::IdentNo + i), QString(), 24)
                           .inColumn(column);
    controls.push_back(column == 0 ? text.withFlags(NewBand) : text);
  }
  declare(controls);
}

int CClientInfoDlg::mode() const {
  // Any unknown value counts as programming.
  return m_mode == kRead || m_mode == kPrint ? m_mode : kProgram;
}

void CClientInfoDlg::onOpen() {
  if (mode() == kRead)
    for (int id : kTexts) enableControl(id, false);
  // Printing sends only the texts, so no number is asked for.
  if (mode() == kPrint) showControl(kNumber, false);
}

int32_t CClientInfoDlg::runCommand(CommandCall& call) {
  QStringList texts;
  for (int id : kTexts) texts << text(id);
  switch (mode()) {
    case kPrint:
      return driver().PrintClientInfo(texts[0], texts[1], texts[2], texts[3], texts[4],
                                      texts[5]);
    case kRead:
      for (int id : kTexts) setText(id, {});  // a failed read leaves the record empty
      return driver().TestPrinter(kClientRecordCommand,
                                  QStringLiteral("R%1").arg(unsignedInt(kNumber)),
                                  call.outText());
    default:
      // Record 7 gives "P7," and then the six texts separated by tabs. The number is filled in
      // before the texts are added, so a "%1" typed by the user stays as typed.
      return driver().TestPrinter(
          kClientRecordCommand,
          QStringLiteral("P%1,").arg(unsignedInt(kNumber)) + texts.join(QLatin1Char('\t')),
          call.outText());
  }
}

void CClientInfoDlg::fillOutputs(const CommandCall& call) {
  if (mode() != kRead) return;  // a program answer is not shown
  AnswerFields answer(call.answer());
  answer.next(",");  // the record number
  for (int id : kTexts) {
    const auto value = answer.next("\t");
    // A short answer leaves the remaining fields empty, as runCommand cleared them.
    if (!value) return;
    setText(id, *value);
  }
}
