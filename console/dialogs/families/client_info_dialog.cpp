#include "console/dialogs/families/client_info_dialog.h"

#include "console/dialogs/rules/ui_texts.h"
#include "console/client/tovrin_iface_driver.h"

using namespace tovrin::ui;
using enum tovrin::ui::ControlKind;

namespace {
constexpr int16_t kClientRecordCommand = 166;
}

CClientInfoDlg::CClientInfoDlg(const DialogContext& context)
    : RawCommandDialog(context,
                       DialogModes({{kProgram, UiText(ui_text::ClientInfo)},
                                    {kRead, UiText(ui_text::ClientInfo)},
                                    {kPrint, UiText(ui_text::ClientInfo)}},
                                   kProgram),
                       DialogTexts::SetOnOpening, OutputsOnlyAfterOk) {
  using enum ControlRole;
  // Roles in the order of the modes: program, read, print. A read empties the texts
  // first, so a failed one leaves the record empty.
  std::vector<ModeControl> controls = {
      {ControlSpec(kNumber, Unsigned, UiText(ui_text::Number), 0u, 8).withLabelId(kNumberLabel),
       {Input, Input, Hidden}},
  };
  // One column in record order: two printer lines side by side outgrow the smallest screen.
  AnswerLayout readAnswer = {{kSkippedField}};  // the record number
  for (std::size_t i = 0; i < kTexts.size(); ++i) {
    controls.push_back(
        {ControlSpec(kTexts[i], Text, UiText(ui_text::IdentNo + i), QString(), kPrinterLineChars),
         {Input, Disabled, Input}});
    readAnswer.push_back({kTexts[i], FieldShow::AsSent, false, "\t"});
  }
  declareModes(std::move(controls));
  // A program answer is not shown.
  declareCommands({
      {kProgram,
       kClientRecordCommand,
       "P%u,%s\t%s\t%s\t%s\t%s\t%s",
       {kNumber, kTexts[0], kTexts[1], kTexts[2], kTexts[3], kTexts[4], kTexts[5]},
       {}},
      {kRead, kClientRecordCommand, "R%u", {kNumber}, std::move(readAnswer)},
  });
}

// Printing is a library call of its own, not a raw command.
int32_t CClientInfoDlg::runCommand(CommandCall& call) {
  if (mode() != kPrint) return RawCommandDialog::runCommand(call);
  return driver().PrintClientInfo(text(kTexts[0]), text(kTexts[1]), text(kTexts[2]),
                                  text(kTexts[3]), text(kTexts[4]), text(kTexts[5]));
}
