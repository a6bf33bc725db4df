#pragma once
// The receipt's header and footer lines, the printer's numbered texts, and its print
// options, fonts and global options.
#include <optional>

#include "console/dialogs/frame/command_dialog.h"

// Header dialogs number their lines 1 to 20: 1 to 10 are the printer's header and footer
// lines 0 to 9, 11 to 20 its texts 50 to 59.
struct HeaderLine {
  bool isText;     // a numbered text rather than a header line
  int16_t number;  // the printer's number of the line or text
};
std::optional<HeaderLine> MapHeaderLine(uint32_t line);

class CSetHeaderFooterDlg final : public CommandDialog {
 public:
  enum : int { kLine = 1001, kText };
  explicit CSetHeaderFooterDlg(const DialogContext& context);

 protected:
  bool readyToSend() override;
  int32_t runCommand(CommandCall& call) override;
};

// Reads a header line (lines 1 to 20) or, as the text dialog, a numbered text.
class CGetHeaderDlg final : public CommandDialog {
 public:
  enum class Reads { HeaderLine, NumberedText };
  enum : int { kLine = 1001, kText, kData, kLineLabel };
  CGetHeaderDlg(const DialogContext& context, Reads reads);

 protected:
  void onOpen() override;
  bool readyToSend() override;
  int32_t runCommand(CommandCall& call) override;
  void fillOutputs(const CommandCall& call) override;

 private:
  Reads reads_;
};

class CSetTextDlg final : public CommandDialog {
 public:
  enum : int { kNumber = 1001, kText };
  explicit CSetTextDlg(const DialogContext& context);

 protected:
  void onOpen() override;
  int32_t runCommand(CommandCall& call) override;
};

// The print options and the fonts are rows of one call each; their control ids:
struct PrintOptionsRow {
  enum : int { kBlankAfterHeader = 1001, kBlankAfterBulstat, kBlankAfterFooter, kLineBeforeTotal };
};
struct FontsRow {
  enum : int {
    kReceiptFont = 1001,
    kJournalFont,
    kReceiptSmall = 1011,
    kReceiptLarge,
    kJournalSmall,
    kJournalLarge,
  };
};
void RegisterPrintOptionRows(DialogRegistry& registry);

class CSetGlobalOptionsDlg final : public CommandDialog {
 public:
  enum : int { kFuels = 1001, kCurrencies };
  explicit CSetGlobalOptionsDlg(const DialogContext& context);

 protected:
  void onOpen() override;
  int32_t runCommand(CommandCall& call) override;
};
