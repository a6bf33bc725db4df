#pragma once
// The technician's dialogs: service cash in and out with the drawer's counters, and the
// service-sales series that issues whole runs of receipts as a load test of a printer.
#include "console/dialogs/frame/query_dialog.h"
#include "console/dialogs/parts/service_sales_series.h"

class CServiceInputOutputDlg final : public QueryDialog {
 public:
  enum : int { kSum = 1001, kCode, kCashInDrawer, kPutIn, kTakenOut, kData };
  explicit CServiceInputOutputDlg(const DialogContext& context);

 protected:
  int32_t runCommand(CommandCall& call) override;
};

// Service > Service sales: one Execute runs the whole series. The window keeps painting
// between the steps and during the pause, while the user's input waits for the end
// (except in the series' questions).
class CServiceSalesDlg final : public CommandDialog {
 public:
  enum : int {
    kSetDateTime = 1014,  // after the frame's status and answer boxes
    kClerk,
    kPassword,
    kSaleKind,
    kFreeSale,
    kArticleSale,
    kItemLabel,  // the article number's label
    kText,
    kArticle,
    kQuantity,
    kPrice,
    kPriceStep,
    kTaxGroup,
    kPercent,
    kReceipts,
    kSales,
    kPause,
    kReport,
    kReportOptions,
    kReportOption1,  // to kReportOption1 + 3
    kArticleReport = kReportOption1 + 4,
    kKeepClerkInfo,
  };
  explicit CServiceSalesDlg(const DialogContext& context);

 protected:
  void onOpen() override;
  int32_t runCommand(CommandCall& call) override;

 private:
  void showSaleKind();
  ServiceSalesPlan plan() const;
};
