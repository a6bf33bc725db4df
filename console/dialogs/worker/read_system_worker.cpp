/*
 * Copies printer memory or articles into an open file, or sends the lines of an article file to
 * the printer. Both directions work in steps on the job's thread: check the stop flag, make the
 * client call, report the position and wait for the dialog, then ask for the status, which decides
 * whether the step counts. The first failure ends the run with its own result, and nothing already
 * written or sent is undone here.
 */
#include "console/dialogs/worker/read_system_worker.h"

#include <unistd.h>

#include <cerrno>
#include <string>

#include "common/automation_string.h"
#include "common/cp1251.h"
#include "common/field_splitter.h"
#include "common/regular_file.h"
#include "console/dialogs/rules/article_file_reader.h"
#include "console/jobs/background_job.h"

namespace tovrin {

namespace {

std::string Status(JobContext& job) {
  AutoString status;
  job.client().GetStatus(status.out());
  return status.utf8();
}

// The request is an area letter and the position in upper-case hex without padding: position 4096
// of the RAM gives "X1000". A mode not named here falls to "M".
QString BlockRequest(ReadSystemMode mode, uint64_t position) {
  const char* area = mode == ReadSystemMode::ReadCode           ? "P"
                     : mode == ReadSystemMode::ReadFiscalMemory ? "F"
                     : mode == ReadSystemMode::ReadRam          ? "X"
                                                                : "M";
  return QString::asprintf("%s%llX", area, static_cast<unsigned long long>(position));
}

// Space a file system only finds missing when the data goes to disk shows up here, so a
// dump reported finished is on disk whole.
int32_t Flushed(int descriptor, int32_t result) {
  // Only a finished run is flushed; another result passes through unchanged. EINVAL is no failure,
  // because fsync gives it for a descriptor that cannot be synced, such as a pipe.
  if (result == kRunFinished && ::fsync(descriptor) != 0 && errno != EINVAL) return kRunWriteFailed;
  return result;
}

int32_t ReadRange(JobContext& job, const ReadSystemRun& run) {
  const bool articles = run.mode == ReadSystemMode::ReadAllArticles;
  const bool textRecords =
      run.mode == ReadSystemMode::ReadFiscalMemory && ReadsFiscalMemoryAsText(run.model);
  const int fd = run.file->get();
  ArticleRecord article;
  // 64 bits, so a step past 0xFFFFFFFF ends the range instead of wrapping to 0.
  for (uint64_t position = run.from; position <= run.to;) {
    if (job.stopRequested()) return kRunUserBreak;
    AutoString answer;
    int32_t result;
    // The member takes the article number as 16 bits: past 32767 it goes negative, and the
    // library refuses it with a result of its own.
    if (articles)
      result = job.client().GetPluInfo(2, static_cast<int16_t>(position), answer.out());
    else if (textRecords)
      result = job.client().TestPrinter(161, QString::number(position), answer.out());
    else
      result = job.client().TestPrinter(160, BlockRequest(run.mode, position), answer.out());
    if (result != 0) return result;
    const std::string text = answer.utf8();
    // The position is at most run.to here, so the cast to 32 bits loses nothing.
    job.reportProgress({static_cast<uint32_t>(position)}, JobDelivery::Wait);
    // The status is asked after the read and judged before the answer is used, so the answer that
    // came with an ending status is never written. Past position 0 this is the normal end of the
    // range, not an error.
    if (StatusEndsReadRange(StatusBytesFromText(Status(job)))) {
      if (position != 0) return kRunFinished;
      // Binary blocks then continue at 1, 33, 65 and so on; if run.to is 0, the loop simply ends.
      position = 1;  // some areas refuse address 0 but start at 1
      continue;
    }
    if (articles) {
      ++position;
      // An article answer that does not parse adds no line to the file, but the run goes on with
      // the next number.
      if (ReadArticleAnswer(text, run.restaurantMode, article)) {
        // Article files are Windows-1251, as the printer's users keep them.
        const std::string line = Utf8ToCp1251(ArticleDumpLine(article));
        if (!WriteAll(fd, line.data(), line.size())) return kRunWriteFailed;
      }
      continue;
    }
    FieldSplitter split(text);
    // The first comma-separated field must be present but its value is not looked at; the second
    // carries the data as hex pairs.
    if (!split.next(",")) return kRunNoField;
    const auto data = split.next(",");
    if (!data || data->empty()) return kRunNoData;
    const auto bytes = HexPairsToBytes(*data);
    if (textRecords) {
      const std::string line = FiscalMemoryTextLine(static_cast<uint32_t>(position), bytes);
      if (!WriteAll(fd, line.data(), line.size())) return kRunWriteFailed;
      position += 1;
    } else {
      if (!WriteAll(fd, bytes.data(), bytes.size())) return kRunWriteFailed;
      position += 32;
    }
  }
  return kRunFinished;
}

int32_t LoadArticles(JobContext& job, const ReadSystemRun& run) {
  ArticleFileReader file(run.file->get());
  ArticleRecord article;
  int lineNumber = 0;
  // Shared by both refusals below. The reported number is that of the line read last.
  auto refuse = [&] {
    job.reportLineError({lineNumber}, JobDelivery::Wait);
    return kRunLineRefused;
  };
  for (;;) {
    const ArticleLine line = file.next();
    // The end is tested before the stop flag, so a file already read through counts as finished
    // even if a stop was just requested.
    if (line.status == ArticleLineStatus::End) break;
    if (job.stopRequested()) return kRunUserBreak;
    // Counted before a short line is skipped, so reported numbers match the lines of the file.
    ++lineNumber;
    if (line.status != ArticleLineStatus::Line) return refuse();
    if (line.length < kArticleLineMinimum) continue;
    // The file is Windows-1251; the texts travel to the server as Unicode.
    const bool extended = ReadArticleLoadLine(Cp1251ToUtf8(line.text), article);
    AutoString answer;
    // A tax group that starts with a space skips the call, while an empty one is still sent; the
    // empty test also keeps front() off an empty string.
    if (article.taxGroup.empty() || article.taxGroup.front() != ' ') {
      const QString tax = QString::fromStdString(article.taxGroup);
      const QString name = QString::fromStdString(article.name);
      const QString barcode = QString::fromStdString(article.barcode);
      const int32_t result = extended
                                 ? job.client().SetPluDataEx(
                                       article.number, tax, article.price, name, barcode,
                                       static_cast<int16_t>(article.department), article.quantity,
                                       static_cast<int16_t>(article.goodsGroup),
                                       static_cast<int16_t>(article.singleSale),
                                       static_cast<int16_t>(article.fractional),
                                       static_cast<int16_t>(article.freePrice), answer.out())
                                 : job.client().SetPluData(article.number, tax, article.price, name,
                                                           barcode, answer.out());
      if (result != 0) return result;
    }
    // The dialog takes only files whose offsets fit the range's 32 bits.
    job.reportProgress({static_cast<uint32_t>(file.offset())}, JobDelivery::Wait);
    const std::string status = Status(job);
    // rfind with position 0 matches only at the start, so an answer must begin with "P" for the
    // line to be accepted.
    if (IsStatusTextError(status) || answer.utf8().rfind("P", 0) != 0) return refuse();
  }
  return kRunFinished;
}

}  // namespace

int32_t RunReadSystem(JobContext& job, const ReadSystemRun& run) {
  // Waiting here lets the dialog handle the start before any call or progress report.
  job.reportStart(JobDelivery::Wait);
  if (run.mode == ReadSystemMode::WriteAllArticles) return LoadArticles(job, run);
  // Only the reading modes write to the file, so loading needs no flush.
  return Flushed(run.file->get(), ReadRange(job, run));
}

}  // namespace tovrin
