// The memory-dump and article-loading dialog over a scripted automation object for its
// worker: defaults by operation and model, Start/Stop, Escape during a run, the progress
// bar, the end texts and the replace question.

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <chrono>
#include <csignal>
#include <cstdio>

#include "console/dialogs/families/read_system_dialog.h"
#include "dialog_bench.h"
#include "console/settings/globals.h"
#include "tests/support/event_pump.h"
#include "tests/support/footprint.h"

namespace {

using Dlg = CReadSystemDlg;
using tovrin::test::PumpEventsUntil;
using tovrin::ui::UiServices;

constexpr int kOk = 1;
constexpr int kTestPrinter = 58;
constexpr int kSetPluData = 86;

// The worker's object: each run creates one, all of them answer from the same script and
// record into it.
class SharedObject final : public DispatchTarget {
 public:
  explicit SharedObject(std::shared_ptr<FakePrinterObject> target) : target_(std::move(target)) {}
  tovrin::automation::Variant Invoke(int dispId,
                                     std::vector<tovrin::automation::Variant>& args) override {
    return target_->Invoke(dispId, args);
  }
  void PutProperty(int dispId, tovrin::automation::Variant value) override {
    target_->PutProperty(dispId, std::move(value));
  }

 private:
  std::shared_ptr<FakePrinterObject> target_;
};

// 32 bytes 00, 01, ... as a memory read answers them.
std::string Block(int first) {
  std::string answer = "P,";
  for (int i = 0; i < 32; ++i)
    answer += QString::asprintf("%02X", (first + i) & 0xFF).toStdString();
  return answer;
}

class ReadSystemDialog : public DialogBench {
 protected:
  std::unique_ptr<Dlg> OpenDialog() {
    auto dialog = std::make_unique<Dlg>(Context(), [this](const std::string&) {
      if (noServer)
        throw tovrin::automation::AutomationError(tovrin::automation::AutomationErrc::CreateFailed,
                                                  "no server for the worker");
      return std::make_unique<SharedObject>(worker);
    });
    dialog->show();
    QApplication::processEvents();
    return dialog;
  }
  static QString Shown(Dlg& dialog, int id) {
    return qobject_cast<QLineEdit*>(dialog.control(id))->text();
  }
  static void Start(Dlg& dialog, int operation, const QString& from, const QString& to,
                    const QString& file) {
    dialog.selectEntry(Dlg::kOperationId, operation);
    if (!from.isNull()) dialog.typeText(Dlg::kFromId, from);
    if (!to.isNull()) dialog.typeText(Dlg::kToId, to);
    dialog.typeText(Dlg::kFileNameId, file);
    dialog.click(kOk);
  }
  static bool WaitForEnd(Dlg& dialog) {
    return PumpEventsUntil([&] { return !dialog.running(); });
  }
  // A load file in the folder, the calls and boxes of the run before forgotten; stretched
  // (sparse) to `size` when that is larger than the content.
  QString LoadFile(const char* name, const QByteArray& content, uint64_t size = 0) {
    worker->calls.clear();
    ui.boxes.clear();
    const QString path = folder.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    EXPECT_EQ(file.write(content), content.size());
    if (size > static_cast<uint64_t>(content.size())) {
      EXPECT_TRUE(file.resize(static_cast<qint64>(size)));
    }
    return path;
  }
  QByteArray Content(const QString& name) {
    QFile file(folder.filePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  std::shared_ptr<FakePrinterObject> worker = std::make_shared<FakePrinterObject>();
  bool noServer = false;  // the worker's object cannot be created
  QTemporaryDir folder;
};

TEST_F(ReadSystemDialog, OperationsShowTheirRangeByModelAndLoadingHasNone) {
  struct Row {
    int model;
    int operation;
    const char* from;  // nullptr: From and To disabled
    const char* to;
  };
  const Row rows[] = {
      {8, 0, "0", "131071"}, {4, 1, "1", "3000"},   {5, 1, "1", "3000"},   {7, 1, "0", "131071"},
      {8, 2, "1", "25000"},  {8, 3, "0", "131071"}, {8, 4, "0", "131071"}, {8, 5, nullptr, nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.model) + " operation " + std::to_string(row.operation));
    g_deviceModel = row.model;
    auto dialog = OpenDialog();
    EXPECT_FALSE(dialog->controlEnabled(kOk)) << "no operation, no file";
    dialog->selectEntry(Dlg::kOperationId, row.operation);
    EXPECT_FALSE(dialog->controlEnabled(kOk)) << "no file yet";
    dialog->typeText(Dlg::kFileNameId, "dump");
    EXPECT_TRUE(dialog->controlEnabled(kOk));
    EXPECT_EQ(dialog->controlEnabled(Dlg::kFromId), row.from != nullptr);
    EXPECT_EQ(dialog->controlEnabled(Dlg::kToId), row.from != nullptr);
    if (row.from) {
      EXPECT_EQ(Shown(*dialog, Dlg::kFromId), row.from);
      EXPECT_EQ(Shown(*dialog, Dlg::kToId), row.to);
    }
  }
}

// Three blocks, a percentage per step, the bar full and "OK" at the end; To 0 would have
// read the whole area, so the typed To must be the one used.
TEST_F(ReadSystemDialog, DumpShowsItsProgressAndEndsWithTheStatus) {
  worker->replyQueues[kTestPrinter] = {{0, {}, Block(0)}, {0, {}, Block(32)}, {0, {}, Block(64)}};
  auto dialog = OpenDialog();
  std::vector<QString> percents;
  QObject::connect(&dialog->backgroundJob(), &BackgroundJob::progressed, dialog.get(), [&] {
    percents.push_back(dialog->caption(Dlg::kPercentId));
    EXPECT_EQ(dialog->caption(kOk), "Stop");
    EXPECT_FALSE(dialog->controlEnabled(Dlg::kOperationId));
    EXPECT_FALSE(dialog->controlEnabled(Dlg::kFileNameId));
  });
  Start(*dialog, 0, "0", "95", folder.filePath("code.bin"));
  ASSERT_TRUE(WaitForEnd(*dialog));
  EXPECT_EQ(percents, (std::vector<QString>{"0 %", "33 %", "66 %"}));
  EXPECT_EQ(dialog->progress(Dlg::kProgressId), 100);
  EXPECT_EQ(dialog->caption(Dlg::kPercentId), "100 %");
  EXPECT_EQ(dialog->text(Dlg::kAnswerId), "OK");
  EXPECT_EQ(dialog->text(Dlg::kStatusId), "000000000000");
  EXPECT_EQ(dialog->caption(kOk), "OK");
  EXPECT_TRUE(dialog->controlEnabled(Dlg::kOperationId));
  EXPECT_EQ(Shown(*dialog, Dlg::kFromId), "64") << "the last position reported";
  EXPECT_EQ(Shown(*dialog, Dlg::kToId), "95");
  ASSERT_EQ(worker->calls.size(), 3u);
  EXPECT_EQ(worker->calls[2].args[1].Utf8(), "P40");
  const QByteArray content = Content("code.bin");
  ASSERT_EQ(content.size(), 96);
  for (int i = 0; i < 96; ++i) ASSERT_EQ(static_cast<uint8_t>(content[i]), i);
}

TEST_F(ReadSystemDialog, EndTextsForBrokenAnswersAndTheFinalStatus) {
  struct Row {
    const char* answer;
    const char* status;
    const char* shown;
  };
  const Row rows[] = {
      {"", "000000000000", "Wrong Data"},    // no field at all
      {"P,", "000000000000", "Wrong Data"},  // no data
      // A syntax error ends the range (at 0 it starts again at 1); the status says why.
      {"F", "2B0000000000", "End of scope"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.answer);
    worker->replies[kTestPrinter] = {0, {}, row.answer};
    worker->status = row.status;
    object->status = row.status;  // the dialog's own client reads the final status
    auto dialog = OpenDialog();
    ui.replies.push_back(UiServices::Reply::Yes);  // the file of the row before
    Start(*dialog, 3, "0", "0", folder.filePath("ram.bin"));
    ASSERT_TRUE(WaitForEnd(*dialog));
    EXPECT_EQ(dialog->text(Dlg::kAnswerId), row.shown);
  }
}

// A load file is read as its lines are sent, so a large one costs no memory: a file of
// zeros is refused at its first line however large; a file longer than the 32-bit range
// can hold is refused before anything runs. Sparse files, so the disk holds nothing.
TEST_F(ReadSystemDialog, LargeLoadFilesAreReadAsSentOrRefusedBySize) {
  constexpr uint64_t kGiB = uint64_t{1} << 30;
  const QString tooLarge = "Файлът %1 е твърде голям: може да се зареди файл до 4294967295 байта.";
  struct Row {
    const char* name;
    uint64_t size;
    bool refused;
  };
  const Row rows[] = {
      {"2GiB", 2 * kGiB, false},
      {"4GiB-1", 4 * kGiB - 1, false},  // the largest the range holds
      {"4GiB", 4 * kGiB, true},
      {"5GiB", 5 * kGiB, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const QString path = LoadFile(row.name, {}, row.size);
    std::unique_ptr<Dlg> dialog;
    bool ended = false;
    const tovrin::test::Footprint cost = tovrin::test::Measure([&] {
      dialog = OpenDialog();
      Start(*dialog, 5, QString(), QString(), path);
      ended = WaitForEnd(*dialog);
    });
    ASSERT_TRUE(ended);
    cost.Print(row.name);
    const long grown = cost.peakGrowthKiB;
    if (row.refused) {
      EXPECT_EQ(ui.boxTexts(), QStringList{tooLarge.arg(row.name)});
      EXPECT_TRUE(dialog->text(Dlg::kAnswerId).isEmpty()) << "no run started";
    } else {
      EXPECT_EQ(ui.boxTexts(), QStringList{QString("Error on line 1 in file: %1").arg(row.name)});
      EXPECT_EQ(dialog->text(Dlg::kAnswerId), "Wrong Data");
    }
    EXPECT_TRUE(worker->calls.empty());
    EXPECT_LT(grown, 64 * 1024) << "the file was held in memory";
  }
}

// A worker without its object, and a range that holds no step, still end the run.
TEST_F(ReadSystemDialog, RunsWithoutAStepEndAndTheDialogIsIdleAgain) {
  noServer = true;
  auto dialog = OpenDialog();
  Start(*dialog, 0, "0", "95", folder.filePath("none.bin"));
  ASSERT_TRUE(WaitForEnd(*dialog));
  EXPECT_EQ(dialog->text(Dlg::kAnswerId), "no server for the worker");
  EXPECT_EQ(dialog->caption(kOk), "OK");
  EXPECT_TRUE(dialog->controlEnabled(Dlg::kOperationId));

  noServer = false;
  ui.replies.push_back(UiServices::Reply::Yes);                   // the file the failed run made
  Start(*dialog, 0, "200000", "0", folder.filePath("none.bin"));  // To falls back below From
  ASSERT_TRUE(WaitForEnd(*dialog));
  EXPECT_EQ(Shown(*dialog, Dlg::kToId), "131071");
  EXPECT_EQ(dialog->text(Dlg::kAnswerId), "OK");
  EXPECT_TRUE(worker->calls.empty());
  EXPECT_EQ(Content("none.bin").size(), 0);
}

TEST_F(ReadSystemDialog, FailedCallShowsTheServersErrorText) {
  worker->replies[kTestPrinter] = {-10003, {}, ""};
  auto dialog = OpenDialog();
  Start(*dialog, 4, "0", "0", folder.filePath("flash.bin"));
  ASSERT_TRUE(WaitForEnd(*dialog));
  EXPECT_EQ(dialog->text(Dlg::kAnswerId).toStdString(), FakePrinterObject::ErrorText(-10003));
}

// A file that cannot grow (as on a full disk) ends the run, and the user reads why.
TEST_F(ReadSystemDialog, DumpThatCannotBeWrittenSaysSo) {
  worker->replies[kTestPrinter] = {0, {}, Block(0)};
  auto dialog = OpenDialog();
  rlimit before{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);  // the write fails with EFBIG
  rlimit small = before;
  small.rlim_cur = 80;  // two blocks and half a third
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  Start(*dialog, 0, "0", "0", folder.filePath("code.bin"));
  const bool ended = WaitForEnd(*dialog);
  setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, oldHandler);
  ASSERT_TRUE(ended);
  EXPECT_EQ(dialog->text(Dlg::kAnswerId), "Can't write the file!");
  EXPECT_EQ(worker->calls.size(), 3u) << "no read after the failed write";
  EXPECT_EQ(Content("code.bin").size(), 80);
}

TEST_F(ReadSystemDialog, StopBreaksTheRunAndKeepsTheWholeBlocks) {
  worker->replies[kTestPrinter] = {0, {}, Block(0)};
  auto dialog = OpenDialog();
  Start(*dialog, 0, "0", "0", folder.filePath("code.bin"));
  ASSERT_TRUE(dialog->running());
  ASSERT_TRUE(PumpEventsUntil([&] { return Shown(*dialog, Dlg::kFromId).toUInt() >= 320; }));
  dialog->click(kOk);  // Stop
  ASSERT_TRUE(WaitForEnd(*dialog));
  EXPECT_EQ(dialog->text(Dlg::kAnswerId), "User break");
  EXPECT_EQ(dialog->caption(kOk), "OK");
  EXPECT_TRUE(dialog->isVisible());
  const auto size = Content("code.bin").size();
  EXPECT_GE(size, 320);
  EXPECT_LT(size, 131072);
  EXPECT_EQ(size % 32, 0);
}

// Cancel is greyed during a run, so Escape (or the close box) is how a user cancels: the
// run is asked to stop and the dialog closes only once its end report arrived.
TEST_F(ReadSystemDialog, EscapeDuringARunClosesOnlyAfterTheEnd) {
  worker->replies[kTestPrinter] = {0, {}, Block(0)};
  auto dialog = OpenDialog();
  bool visibleAtEnd = false;
  QObject::connect(&dialog->backgroundJob(), &BackgroundJob::ended, dialog.get(),
                   [&] { visibleAtEnd = dialog->isVisible(); });
  Start(*dialog, 0, "0", "0", folder.filePath("code.bin"));
  ASSERT_TRUE(PumpEventsUntil([&] { return Shown(*dialog, Dlg::kFromId).toUInt() >= 64; }));
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(dialog.get(), &escape);
  EXPECT_TRUE(dialog->isVisible()) << "closed while the worker runs";
  ASSERT_TRUE(WaitForEnd(*dialog));
  ASSERT_TRUE(PumpEventsUntil([&] { return !dialog->isVisible(); }));
  EXPECT_TRUE(visibleAtEnd);
  EXPECT_EQ(dialog->result(), QDialog::Rejected);
  EXPECT_EQ(dialog->text(Dlg::kAnswerId), "User break");
}

TEST_F(ReadSystemDialog, AnExistingFileIsReplacedOnlyAfterYes) {
  const QString path = folder.filePath("code.bin");
  {
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("keep me");
  }
  worker->replies[kTestPrinter] = {0, {}, Block(0)};
  auto dialog = OpenDialog();
  ui.replies.push_back(UiServices::Reply::No);
  Start(*dialog, 0, "0", "31", path);
  EXPECT_FALSE(dialog->running());
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].text,
            QString("The file \"%1\" already exists.\nDo you want to replace it?").arg(path));
  EXPECT_EQ(ui.boxes[0].buttons, UiServices::Buttons::YesNo);
  EXPECT_EQ(Content("code.bin"), "keep me");
  EXPECT_TRUE(worker->calls.empty());

  ui.replies.push_back(UiServices::Reply::Yes);
  dialog->click(kOk);
  ASSERT_TRUE(WaitForEnd(*dialog));
  EXPECT_EQ(dialog->text(Dlg::kAnswerId), "OK");
  EXPECT_EQ(Content("code.bin").size(), 32);
}

TEST_F(ReadSystemDialog, RefusedLineIsNamedWithItsNumberAndTheFileName) {
  const QString path = folder.filePath("articles.txt");
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("00001\tBREAD\t1.50\tB\t\r\n00002\tMILK\t2.40\tB\t\r\n");
  }
  worker->replyQueues[kSetPluData] = {{0, {}, "P"}, {0, {}, "F"}};
  auto dialog = OpenDialog();
  Start(*dialog, 5, QString(), QString(), path);
  ASSERT_TRUE(WaitForEnd(*dialog));
  EXPECT_EQ(ui.boxTexts(), QStringList{"Error on line 2 in file: articles.txt"});
  EXPECT_EQ(dialog->text(Dlg::kAnswerId), "Wrong Data");
  EXPECT_EQ(worker->calls.size(), 2u);
  EXPECT_FALSE(dialog->controlEnabled(Dlg::kFromId)) << "loading keeps its range greyed";
}

// Article files that end early or badly: nothing read past the file or the line limit,
// the line named, and a missing first price loads 0.
TEST_F(ReadSystemDialog, ArticleFilesThatEndBadlyStopAtTheirLine) {
  struct Row {
    const char* name;
    QByteArray content;
    QStringList boxes;
    const char* answer;
    size_t calls;
  };
  // clang-format off
  const Row rows[] = {
      {"empty", "", {}, "OK", 0},
      {"long", "00001\t" + QByteArray(300, 'A') + "\t1.00\tB\t\r\n",
       {"Error on line 1 in file: long"}, "Wrong Data", 0},
      {"unterminated", "00001\tBREAD\t1.50\tB\t\r\n00002\tMILK\t2.40\tB\t",
       {"Error on line 2 in file: unterminated"}, "Wrong Data", 1},
      {"no price", "00007\tSALT\r\n", {}, "OK", 1},
  };
  // clang-format on
  worker->replies[kSetPluData] = {0, {}, "P"};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const QString path = LoadFile(row.name, row.content);
    auto dialog = OpenDialog();
    Start(*dialog, 5, QString(), QString(), path);
    ASSERT_TRUE(WaitForEnd(*dialog));
    EXPECT_EQ(ui.boxTexts(), row.boxes);
    EXPECT_EQ(dialog->text(Dlg::kAnswerId), row.answer);
    ASSERT_EQ(worker->calls.size(), row.calls);
  }
  EXPECT_EQ(worker->calls[0].args[0].i4, 7);
  EXPECT_EQ(worker->calls[0].args[2].r8, 0.0) << "the first line's missing price";
}

}  // namespace
