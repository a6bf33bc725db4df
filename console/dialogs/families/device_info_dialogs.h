/*
 * Declares one query dialog for each fact, every one a final subclass of QueryDialog with its own
 * runCommand. Control ids start again at 1001 in each class, so an id has meaning only together
 * with its dialog. The date-time and VAT account dialogs also override fillOutputs and so take
 * charge of filling their boxes, while the other five leave that to the inherited version.
 */
#pragma once
// Facts about the printer and its operators: clock, diagnostic information, last document
// number, status, tax numbers, VAT account and an operator's totals.
#include "console/dialogs/frame/query_dialog.h"

class CGetDateTimeDlg final : public QueryDialog {
 public:
  enum : int { kDate = 1001, kTime, kData };
  explicit CGetDateTimeDlg(const DialogContext& context);

 protected:
  int32_t runCommand(CommandCall& call) override;
  void fillOutputs(const CommandCall& call) override;
};

class CGetDiagInfoDlg final : public QueryDialog {
 public:
  // The values run on from 1001 to kData at 1010, so a name inserted in the middle renumbers the
  // controls after it.
  enum : int {
    kChecksumWanted = 1001,
    kVersion,
    kDate,
    kTime,
    kChecksum,
    kSwitches,
    kCountry,
    kSerial,
    kFiscalMemory,
    kData
  };
  explicit CGetDiagInfoDlg(const DialogContext& context);

 protected:
  int32_t runCommand(CommandCall& call) override;
};

class CGetDocNumberDlg final : public QueryDialog {
 public:
  enum : int { kNumber = 1001, kData };
  explicit CGetDocNumberDlg(const DialogContext& context);

 protected:
  int32_t runCommand(CommandCall& call) override;
};

class CGetPrnStatusDlg final : public QueryDialog {
 public:
  enum : int { kPrintBuffers = 1001, kPrinterStatus };
  explicit CGetPrnStatusDlg(const DialogContext& context);

 protected:
  int32_t runCommand(CommandCall& call) override;
};

class CGetTaxNumberDlg final : public QueryDialog {
 public:
  enum : int { kTaxNumber = 1001, kBulstat, kData };
  explicit CGetTaxNumberDlg(const DialogContext& context);

 protected:
  // Replaces the inherited opening step, which runs for this dialog only if the override calls it.
  void onOpen() override;
  int32_t runCommand(CommandCall& call) override;
};

class CGetVatAccountDlg final : public QueryDialog {
 public:
  enum : int { kSum = 1001, kLimit, kAccount, kBank };
  explicit CGetVatAccountDlg(const DialogContext& context);

 protected:
  int32_t runCommand(CommandCall& call) override;
  void fillOutputs(const CommandCall& call) override;
};

class CGetClerkInfoDlg final : public QueryDialog {
 public:
  enum : int {
    kOperator = 1001,
    kFiscalBons,
    kSales,
    kDiscounts,
    kSurcharges,
    kCorrections,
    kName,
    kData
  };
  explicit CGetClerkInfoDlg(const DialogContext& context);

 protected:
  int32_t runCommand(CommandCall& call) override;
};
