#pragma once
// Programming the printer's tax rates, identification code, VAT account, operators and
// country and serial numbers.
#include "console/dialogs/frame/command_dialog.h"
#include "console/dialogs/frame/tax_group_fields.h"

class CSetTaxRatesDlg final : public CommandDialog {
 public:
  enum : int { kFirstRateField = 1000, kCode = 1010, kData, kFirstRateLabel = 1100 };
  explicit CSetTaxRatesDlg(const DialogContext& context);

  // Rates 1 to 4 always, then each further rate the model shows, as "%05.2f" joined by
  // commas. rates[k] is group k's rate (rates[0] unused).
  static QString RatesText(const std::array<double, 10>& rates, const TaxGroupFields& groups);

 protected:
  void onOpen() override;
  int32_t runCommand(CommandCall& call) override;
  void fillOutputs(const CommandCall& call) override;

 private:
  TaxGroupFields groups_;
};

class CSetTaxNumberDlg final : public CommandDialog {
 public:
  enum : int { kBulstat = 1001, kResult, kData };
  explicit CSetTaxNumberDlg(const DialogContext& context);

 protected:
  int32_t runCommand(CommandCall& call) override;
  void fillOutputs(const CommandCall& call) override;
};

class CSetVatAccountDlg final : public CommandDialog {
 public:
  enum : int { kLimit = 1001, kAccount, kBank };
  explicit CSetVatAccountDlg(const DialogContext& context);

 protected:
  bool readyToSend() override;
  int32_t runCommand(CommandCall& call) override;
};

// An operator's name and password are rows of one call each; their control ids:
struct ClerkNameRow {
  enum : int { kClerk = 1001, kPassword, kName };
};
struct ClerkPasswordRow {
  enum : int { kClerk = 1001, kOldPassword, kNewPassword };
};
void RegisterClerkRows(DialogRegistry& registry);

class CSetCountrySerialDlg final : public CommandDialog {
 public:
  enum : int { kCountry = 1001, kSerial, kFiscalMemory, kCode, kCountryOut, kData };
  explicit CSetCountrySerialDlg(const DialogContext& context);

 protected:
  void onOpen() override;
  int32_t runCommand(CommandCall& call) override;
  void fillOutputs(const CommandCall& call) override;
};
