#pragma once
// The printer's reports: the day report (with or without articles), the periodic report,
// the journal print-out, the article and operator reports, the fiscal-memory reports by
// block numbers and by dates, and the diagnostic print-out.
#include <QTime>

#include "console/dialogs/frame/command_dialog.h"
#include "console/dialogs/frame/query_dialog.h"

class CDayReportDlg final : public QueryDialog {
 public:
  static constexpr int kFirstGroupField = 1021;  // groups 0 to 9: 1021 to 1030
  static constexpr int kFirstGroupLabel = 1041;
  enum : int {
    kOption = 1001,
    kFirstOption,  // "Опция 1" to "Опция 4": 1002 to 1005
    kWithArticles = kFirstOption + 4,
    kKeepClerks,
    kData,
    kRecord,
    kRecordLabel,
    kReportGroup,  // the frame of the report's choices
  };
  explicit CDayReportDlg(const DialogContext& context);

 protected:
  int32_t runCommand(CommandCall& call) override;
};

class CPerReportDlg final : public CommandDialog {
 public:
  enum : int { kKind = 1001, kXReport, kZReport };
  explicit CPerReportDlg(const DialogContext& context);

 protected:
  void onOpen() override;
  int32_t runCommand(CommandCall& call) override;
};

class CPrintEKLDlg final : public CommandDialog {
 public:
  enum : int { kData = 1001, kFreeLines };
  explicit CPrintEKLDlg(const DialogContext& context);

 protected:
  int32_t runCommand(CommandCall& call) override;
  void fillOutputs(const CommandCall& call) override;
};

class CPluReportDlg final : public CommandDialog {
 public:
  enum : int { kAllArticles = 1001, kData, kResult };
  explicit CPluReportDlg(const DialogContext& context);

 protected:
  int32_t runCommand(CommandCall& call) override;
  void fillOutputs(const CommandCall& call) override;
};

class CFMReportByDateDlg final : public CommandDialog {
 public:
  enum : int { kStart = 1001, kEnd, kShort };
  explicit CFMReportByDateDlg(const DialogContext& context);

 protected:
  int32_t runCommand(CommandCall& call) override;

 private:
  // The pickers show dates only; both ends are sent with the time of day at which the
  // dialog was built.
  QTime timeOfDay_;
};

// The operator report, the diagnostic print-out and the fiscal-memory report by block
// numbers are rows of one call each; the last one's control ids:
struct FMReportByNumRow {
  enum : int { kFirstBlock = 1001, kLastBlock, kShort };
};
void RegisterReportRows(DialogRegistry& registry);
