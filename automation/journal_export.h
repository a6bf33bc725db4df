#pragma once
// ReadEJ: copies the printer's electronic journal into <stem>_a.txt (appending), writes
// the file's SHA-1 into <stem>_b.txt and sends the digest to the printer.
#include <cstdint>
#include <string>

#include "common/result_codes.h"

namespace tovrin::host {

// The members ReadEJ drives, as the automation object offers them. Texts are UTF-8.
class JournalPrinter {
 public:
  virtual ~JournalPrinter() = default;
  virtual ResultCode GetDiagnosticInfo(int16_t flag, std::string& answer) = 0;
  virtual std::string GetStatus() = 0;
  virtual ResultCode GetDateTime(double& date) = 0;
  virtual ResultCode GetLastClosure(std::string& answer) = 0;
  virtual ResultCode TestPrinter(int16_t command, const std::string& data, std::string& answer) = 0;
};

inline constexpr ResultCode kJournalExportFailed = -1;

// `ejPath` is the caller's prefix, used as given (a folder ends with "/").
// A failed write to either file throws std::runtime_error.
ResultCode ReadEJ(JournalPrinter& printer, const std::string& ejPath);

// Pieces of the file name stem, exposed for tests.
// The seventh token of the diagnostic answer ("" when there are fewer).
std::string DiagnosticNameToken(const std::string& diagnosticAnswer);
// A token that could leave the chosen folder or hide characters is refused.
bool IsSafeNameToken(const std::string& token);
// "_%04d" of the next closure number, from the last closure answer.
std::string NextClosureSuffix(const std::string& lastClosureAnswer);

}  // namespace tovrin::host
