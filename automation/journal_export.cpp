#include "journal_export.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "common/cp1251.h"
#include "common/date_time_arg.h"
#include "common/number_reading.h"
#include "common/regular_file.h"
#include "common/status_text.h"
#include "server_log.h"
#include "sha1_file_digest.h"

namespace tovrin::host {

namespace {

constexpr int16_t kJournalLineCommand = 177;
constexpr int16_t kJournalDigestCommand = 178;

// strtok-like: skips leading delimiters, so runs of delimiters count as one and no
// token is empty; the delimiter set may change from token to token.
class Tokenizer {
 public:
  explicit Tokenizer(std::string_view text) : rest_(text) {}
  std::optional<std::string_view> Next(std::string_view delimiters) {
    const size_t start = rest_.find_first_not_of(delimiters);
    if (start == std::string_view::npos) {
      rest_ = {};
      return std::nullopt;
    }
    rest_.remove_prefix(start);
    const size_t end = rest_.find_first_of(delimiters);
    const std::string_view token = rest_.substr(0, end);
    rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end + 1);
    return token;
  }

 private:
  std::string_view rest_;
};

std::string DateDigits(double date) {
  CalendarTime calendar;
  AutomationDateToCalendar(date, calendar);  // an invalid date keeps 30.12.1899
  char text[16];
  std::snprintf(text, sizeof text, "%02d%02d%04d", calendar.day, calendar.month, calendar.year);
  return text;
}

// Bytes of the control character that starts text[at], 0 when none starts there: C0, DEL,
// and the C1 range in UTF-8 (the printer's unassigned byte 0x98 arrives as U+0098).
size_t ControlCharLength(std::string_view text, size_t at) {
  const auto byte = static_cast<unsigned char>(text[at]);
  if (byte < 0x20 || byte == 0x7F) return 1;
  if (byte == 0xC2 && at + 1 < text.size()) {
    const auto next = static_cast<unsigned char>(text[at + 1]);
    if (next >= 0x80 && next <= 0x9F) return 2;
  }
  return 0;
}

std::string Printable(std::string_view text) {
  std::string shown;
  for (size_t i = 0; i < text.size();) {
    const size_t control = ControlCharLength(text, i);
    if (control == 0) {
      shown.push_back(text[i++]);
      continue;
    }
    for (const size_t end = i + control; i < end; ++i) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned char>(text[i]));
      shown += escaped;
    }
  }
  return shown;
}

// A file open for writing by this process only (other readers welcome), closed on scope exit.
// Only a regular file at the name itself: the export names are predictable, so a link
// planted there would redirect the writes, and a FIFO or device would hold the server.
class ExclusiveWriter {
 public:
  static std::optional<ExclusiveWriter> Open(const std::string& path, bool append) {
    const int flags = O_WRONLY | O_CREAT | O_NOFOLLOW | (append ? O_APPEND : 0);
    const int fd = OpenRegularFile(path.c_str(), flags, 0644);
    if (fd < 0) return std::nullopt;
    // Another writer holds it: like a share-deny-write open, refuse rather than interleave.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0 || (!append && ftruncate(fd, 0) != 0)) {
      close(fd);
      return std::nullopt;
    }
    return ExclusiveWriter(fd, path);
  }
  ExclusiveWriter(ExclusiveWriter&& other) noexcept
      : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)) {}
  ExclusiveWriter& operator=(ExclusiveWriter&&) = delete;
  ~ExclusiveWriter() {
    if (fd_ >= 0) close(fd_);
  }

  void Write(std::string_view bytes) {
    while (!bytes.empty()) {
      const ssize_t written = write(fd_, bytes.data(), bytes.size());
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) throw std::runtime_error("write failed: " + path_);
      bytes.remove_prefix(static_cast<size_t>(written));
    }
  }

 private:
  ExclusiveWriter(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
  int fd_ = -1;
  std::string path_;
};

}  // namespace

std::string DiagnosticNameToken(const std::string& diagnosticAnswer) {
  Tokenizer tokens(diagnosticAnswer);
  std::optional<std::string_view> token;
  for (int index = 1; index <= 7; ++index) {
    token = tokens.Next(index <= 2 ? " " : ",");
    if (!token) return {};
  }
  return std::string(*token);
}

bool IsSafeNameToken(const std::string& token) {
  if (token.find("..") != std::string::npos) return false;
  for (size_t i = 0; i < token.size(); ++i) {
    if (token[i] == '/' || token[i] == '\\' || ControlCharLength(token, i) != 0) return false;
  }
  return true;
}

std::string NextClosureSuffix(const std::string& lastClosureAnswer) {
  Tokenizer tokens(lastClosureAnswer);
  const std::string_view first = tokens.Next(",").value_or(std::string_view{});
  // Modulo 65536, added in 16 bits so a saturated number cannot overflow.
  const auto next = static_cast<uint16_t>(static_cast<uint16_t>(LeadingInteger(first)) + 1);
  char text[16];
  std::snprintf(text, sizeof text, "_%04d", static_cast<int>(next));
  return text;
}

ResultCode ReadEJ(JournalPrinter& printer, const std::string& ejPath) {
  std::string diagnostic;
  if (const ResultCode rc = printer.GetDiagnosticInfo(0, diagnostic); rc != kSuccess) return rc;
  if (IsStatusTextError(printer.GetStatus())) return kJournalExportFailed;

  const std::string token = DiagnosticNameToken(diagnostic);
  if (!IsSafeNameToken(token)) {
    LogMessage("journal export refused: the printer's name token \"" + Printable(token) +
               "\" is not a safe file name part");
    return kJournalExportFailed;
  }
  std::string stem = ejPath + token;

  double date = 0.0;
  if (const ResultCode rc = printer.GetDateTime(date); rc != kSuccess) return rc;
  stem += DateDigits(date);

  std::string lastClosure;
  if (const ResultCode rc = printer.GetLastClosure(lastClosure); rc != kSuccess) return rc;
  stem += NextClosureSuffix(lastClosure);

  const std::string journalPath = stem + "_a.txt";
  ResultCode rc = kSuccess;
  {
    std::optional<ExclusiveWriter> journal = ExclusiveWriter::Open(journalPath, true);
    if (!journal) {
      LogMessage("Can't Open \"_a.txt\" File for Writing");
      return kJournalExportFailed;
    }
    std::string line;
    rc = printer.TestPrinter(kJournalLineCommand, "F", line);
    while (rc == kSuccess && !line.starts_with('E')) {
      journal->Write(Utf8ToCp1251(line) + "\r\n");
      rc = printer.TestPrinter(kJournalLineCommand, "N", line);
    }
  }
  if (rc != kSuccess) return rc;

  const std::optional<std::string> digest = Sha1FileDigest(journalPath);
  if (!digest) return kJournalExportFailed;
  {
    std::optional<ExclusiveWriter> digestFile = ExclusiveWriter::Open(stem + "_b.txt", false);
    if (!digestFile) {
      LogMessage("Can't Open \"_b.txt\" File for Writing");
      return kJournalExportFailed;
    }
    digestFile->Write(*digest);
  }
  std::string accepted;
  return printer.TestPrinter(kJournalDigestCommand, *digest, accepted);
}

}  // namespace tovrin::host
