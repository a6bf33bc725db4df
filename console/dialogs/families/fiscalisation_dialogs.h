#pragma once
// Bringing a printer into fiscal service: the fiscalisation command with its code, and
// the service page of tax rates, header and footer lines, tax identifier and fiscalisation.
#include "console/dialogs/frame/query_dialog.h"

class CFiscaliseDlg final : public QueryDialog {
 public:
  enum : int { kSerial = 1101, kDataGroup, kCode };
  explicit CFiscaliseDlg(const DialogContext& context);

 protected:
  int32_t runCommand(CommandCall& call) override;
  void fillOutputs(const CommandCall& call) override;
};

// Each button runs its own command sequence; there is no Execute.
class CFiscalizationDlg final : public CommandDialog {
 public:
  static constexpr int kLines = 8;  // header lines 1 to 6, then footer lines 1 and 2
  enum : int {
    kFirstTax = 1101,                   // "Tax 1" to "Tax 8"
    kFirstLine = kFirstTax + 8,         // the texts
    kFirstStyle = kFirstLine + kLines,  // their style checks
    kHeaderLines = kFirstStyle + kLines,
    kFooterLines,
    kTaxId,
    kSerial,
    kReadTaxRates,
    kSetTaxRates,
    kReadHeaderFooter,
    kSetHeaderFooter,
    kSetTaxId,
    kFiscalize,
    kTextHeading,
    kStyleHeading,
  };
  explicit CFiscalizationDlg(const DialogContext& context);

 protected:
  int32_t runCommand(CommandCall&) override { return 0; }

 private:
  int32_t readTaxRates(CommandCall& call);
  int32_t setTaxRates(CommandCall& call);
  int32_t readHeaderFooter(CommandCall& call);
  int32_t setHeaderFooter(CommandCall& call);
  void setTaxId();
  // Field 2 of a device parameter's answer; none when the answer lacks it.
  std::optional<QString> readParameter(CommandCall& call, const char* request);

  int32_t lastParameterResult_ = 0;
};

// The style checks as the printer's parameters hold them: one decimal digit per line, the
// first line the most significant.
uint32_t StyleDigits(const bool* styles, int count);
void StylesFromDigits(uint32_t value, bool* styles, int count);
