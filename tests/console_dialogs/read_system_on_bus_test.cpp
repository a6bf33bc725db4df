// The memory-dump and article-loading dialog opened from its menu command in the whole
// console, its worker on a bus connection of its own to the real server, the library and
// the printer emulator: dumps in each read mode, articles dumped and loaded back
// unchanged, article files in Windows-1251, article numbers past 32767, Stop, a refused
// line, and the server killed under a run.
#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include "common/automation_string.h"
#include "common/cp1251.h"
#include "connected_console.h"
#include "console/dialogs/families/read_system_dialog.h"
#include "console/dialogs/rules/read_system_formats.h"
#include "console/settings/globals.h"
#include "tests/support/bus_owner.h"
#include "tests/support/event_pump.h"

namespace {

using Dlg = CReadSystemDlg;
using tovrin::test::PumpEventsUntil;

constexpr int kReadSystemCommand = 32872;
constexpr int kOk = 1;

struct ReadSystemStack : ConnectedConsole {
  QTemporaryDir folder;

  QString Path(const char* name) const { return folder.filePath(name); }
  // Opens the dialog from its menu command and plays `script` in it.
  void Run(std::function<void(Dlg&)> script) {
    console.ui.dialogScripts.push_back([script](QDialog& d) { script(dynamic_cast<Dlg&>(d)); });
    const auto opened = console.ui.dialogTitles.size();
    console.Send(kReadSystemCommand);
    EXPECT_EQ(console.ui.dialogTitles.size(), opened + 1);
  }
  // A raw command through the view's own client, as the printer answers it.
  std::string Raw(int command, const QString& data) {
    tovrin::AutoString answer;
    EXPECT_EQ(
        console.View().m_driver.TestPrinter(static_cast<int16_t>(command), data, answer.out()), 0)
        << command;
    return answer.utf8();
  }
};

QString Shown(Dlg& dialog, int id) { return qobject_cast<QLineEdit*>(dialog.control(id))->text(); }

void Start(Dlg& dialog, int operation, const char* from, const char* to, const QString& file) {
  dialog.selectEntry(Dlg::kOperationId, operation);
  if (from) dialog.typeText(Dlg::kFromId, from);
  if (to) dialog.typeText(Dlg::kToId, to);
  dialog.typeText(Dlg::kFileNameId, file);
  dialog.click(kOk);
}

bool RunToEnd(Dlg& dialog) {
  return PumpEventsUntil([&] { return !dialog.running(); });
}

QByteArray Content(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Article files hold their texts in Windows-1251.
QByteArray Cp1251(const QString& text) {
  const std::string bytes = tovrin::Utf8ToCp1251(text.toStdString());
  return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

void WriteFile(const QString& path, const QByteArray& content) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_EQ(file.write(content), content.size());
}

QByteArray Bytes(const std::string& readAnswer) {
  const auto bytes = tovrin::HexPairsToBytes(readAnswer.substr(readAnswer.find(',') + 1));
  return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                    static_cast<qsizetype>(bytes.size()));
}

// Each read mode writes what the printer answers its reads, block by block or record by
// record; the last row runs past the end of the RAM, which ends the dump well.
TEST(ReadSystemOnBus, EachReadModeDumpsWhatThePrinterHolds) {
  struct Row {
    int operation;
    const char* from;
    const char* to;
    const char* firstRead;  // raw 160 request for the file's first 32 bytes
    int size;
    const char* answer;
  };
  const Row rows[] = {
      {0, "0", "63", "P0", 64, "OK"},
      {1, "0", "63", "F0", 64, "OK"},
      {3, "32704", "32767", "X7FC0", 64, "OK"},
      {4, "64", "127", "M40", 64, "OK"},
      {3, "32736", "40000", "X7FE0", 32, "End of scope"},
  };
  {
    ReadSystemStack stack;
    ASSERT_TRUE(stack.Start(8));
    int fileNumber = 0;
    for (const Row& row : rows) {
      SCOPED_TRACE(row.firstRead);
      const QString path = stack.Path("dump") + QString::number(++fileNumber);
      const QByteArray first = Bytes(stack.Raw(160, row.firstRead));
      stack.Run([&](Dlg& dialog) {
        Start(dialog, row.operation, row.from, row.to, path);
        ASSERT_TRUE(RunToEnd(dialog));
        EXPECT_EQ(dialog.text(Dlg::kAnswerId), row.answer);
        EXPECT_EQ(dialog.text(Dlg::kStatusId).size(), 12);
      });
      const QByteArray content = Content(path);
      ASSERT_EQ(content.size(), row.size);
      EXPECT_EQ(content.left(32), first);
    }
  }

  // Models 4 and 5 read the fiscal memory record by record as text.
  ReadSystemStack stack;
  ASSERT_TRUE(stack.Start(4));
  stack.Raw(69, "0");  // a day closure makes record 1
  const QByteArray record = Bytes(stack.Raw(161, "1"));
  const QString path = stack.Path("fm.txt");
  stack.Run([&](Dlg& dialog) {
    dialog.selectEntry(Dlg::kOperationId, 1);
    EXPECT_EQ(Shown(dialog, Dlg::kToId), "3000");
    Start(dialog, 1, nullptr, nullptr, path);
    ASSERT_TRUE(RunToEnd(dialog));
    EXPECT_EQ(dialog.text(Dlg::kAnswerId), "End of scope") << "record 2 is past the end";
  });
  QByteArray expected = "0001 - ";
  for (char byte : record)
    expected += QString::asprintf("0x%02X ", static_cast<uint8_t>(byte)).toLatin1();
  EXPECT_EQ(Content(path), expected + "\r\n");
}

// An article with every field off its default is dumped, all articles are deleted, the
// dump is loaded and dumped again: the same file, so nothing was swapped or lost. Model 4
// converts texts, so the printer's own names read as they print. In the restaurant mode the
// printer answers an article with paired prices and sums, and the dump is the same.
TEST(ReadSystemOnBus, ArticlesDumpedAndLoadedBackAreUnchanged) {
  for (const bool restaurant : {false, true}) {
    SCOPED_TRACE(restaurant ? "restaurant mode" : "plain mode");
    ReadSystemStack stack;
    ASSERT_TRUE(stack.Start(4, restaurant));
    tovrin::AutoString answer;
    ASSERT_EQ(stack.console.View().m_driver.SetPluDataEx(4, QStringLiteral("Б"), 3.75,
                                                         QStringLiteral("Сирене"), "3800000000048",
                                                         2, 12, 7, 1, 0, 1, answer.out()),
              0);
    const QString dump = stack.Path("articles.txt");
    const QString again = stack.Path("again.txt");
    stack.Run([&](Dlg& dialog) {
      Start(dialog, 2, "1", "10", dump);
      ASSERT_TRUE(RunToEnd(dialog));
      EXPECT_EQ(dialog.text(Dlg::kAnswerId), "OK");
      stack.Raw(107, "DA");
      Start(dialog, 5, nullptr, nullptr, dump);
      ASSERT_TRUE(RunToEnd(dialog));
      EXPECT_EQ(dialog.text(Dlg::kAnswerId), "OK");
      EXPECT_EQ(dialog.progress(Dlg::kProgressId), 100);
      Start(dialog, 2, "1", "10", again);
      ASSERT_TRUE(RunToEnd(dialog));
    });
    EXPECT_TRUE(stack.console.ui.boxes.empty())
        << stack.console.ui.boxTexts().join("|").toStdString();
    const QByteArray dumped = Content(dump);
    EXPECT_EQ(dumped.count("\r\n"), 4) << dumped.toStdString();
    EXPECT_TRUE(dumped.startsWith(Cp1251(QStringLiteral("00001\tХЛЯБ\t01.50\tБ\t3800000000017\t"))))
        << dumped.toStdString();
    // Department, fractional flag, quantity, goods group: the load file's order.
    EXPECT_TRUE(dumped.contains(Cp1251(
        QStringLiteral("00004\tСирене\t03.75\tБ\t3800000000048\t02\t00\t12.000\t7\t1\t1\t"))));
    EXPECT_EQ(Content(again), dumped);
  }
}

// A list kept in Windows-1251 programs its names and tax group as written, under a model
// that takes the code page as it is and under one that converts it; dumped, the printer's
// names come back in the same bytes.
TEST(ReadSystemOnBus, WindowsCodePageArticleListsLoadAndDumpAsWritten) {
  const QByteArray list =
      Cp1251(QStringLiteral("00011\tХляб ръжен\t1.20\tБ\t\r\n"
                            "00012\tМляко\t2.40\tВ\t\r\n"));
  for (int model : {8, 4}) {
    SCOPED_TRACE(model);
    ReadSystemStack stack;
    ASSERT_TRUE(stack.Start(model));
    stack.Raw(107, "DA");
    const QString load = stack.Path("list.txt");
    const QString dump = stack.Path("dump.txt");
    WriteFile(load, list);
    stack.Run([&](Dlg& dialog) {
      Start(dialog, 5, nullptr, nullptr, load);
      ASSERT_TRUE(RunToEnd(dialog));
      EXPECT_EQ(dialog.text(Dlg::kAnswerId), "OK");
      Start(dialog, 2, "11", "12", dump);
      ASSERT_TRUE(RunToEnd(dialog));
      EXPECT_EQ(dialog.text(Dlg::kAnswerId), "OK");
    });
    EXPECT_TRUE(stack.console.ui.boxes.empty())
        << stack.console.ui.boxTexts().join("|").toStdString();
    const std::string eleven = stack.Raw(107, "R11");
    EXPECT_EQ(eleven.rfind("P,11,", 0), 0u) << eleven;
    EXPECT_NE(eleven.find(",Б,1.20,"), std::string::npos) << eleven;
    EXPECT_NE(eleven.find(",Хляб ръжен\n"), std::string::npos) << eleven;
    EXPECT_NE(stack.Raw(107, "R12").find("Мляко"), std::string::npos);
    const QByteArray dumped = Content(dump);
    EXPECT_TRUE(dumped.startsWith(Cp1251(QStringLiteral("00011\tХляб ръжен\t01.20\tБ\t"))))
        << dumped.toHex(' ').toStdString();
    EXPECT_TRUE(dumped.contains(QByteArray::fromHex("D5EBFFE1"))) << "Хляб in Windows-1251";
    EXPECT_TRUE(dumped.contains(Cp1251(QStringLiteral("00012\tМляко\t02.40\tВ\t"))));
  }
}

// The article number reaches the member as 16 bits: up to 32767 the dump goes on, past it
// the library refuses the number and the run ends with its own result and text.
TEST(ReadSystemOnBus, ArticleDumpPast32767EndsWithTheLibrarysResult) {
  ReadSystemStack stack;
  ASSERT_TRUE(stack.Start(8));
  stack.Raw(107, "DA");
  tovrin::AutoString answer;
  ASSERT_EQ(stack.console.View().m_driver.SetPluData(32767, QStringLiteral("Б"), 1.10,
                                                     QStringLiteral("Кифла"), "", answer.out()),
            0);
  const QString dump = stack.Path("high.txt");
  stack.Run([&](Dlg& dialog) {
    Start(dialog, 2, "32766", "32770", dump);
    ASSERT_TRUE(RunToEnd(dialog));
    EXPECT_EQ(dialog.text(Dlg::kAnswerId), "Грешни параметри");
    EXPECT_EQ(Shown(dialog, Dlg::kFromId), "32767") << "the last article the member took";
  });
  EXPECT_TRUE(Content(dump).startsWith(Cp1251(QStringLiteral("32767\tКифла\t01.10\tБ\t"))))
      << Content(dump).toStdString();
}

TEST(ReadSystemOnBus, RefusedLineIsReportedWithItsNumberAndEarlierLinesStay) {
  ReadSystemStack stack;
  ASSERT_TRUE(stack.Start(8));
  stack.Raw(107, "DA");
  const QString path = stack.Path("load.txt");
  WriteFile(path, Cp1251(QStringLiteral("00011\tКафе\t1.20\tБ\t\r\n"
                                        "00012\tИме по-дълго от тридесет и два знака\t2.00\tБ\t\r\n"
                                        "00013\tЧай\t0.90\tБ\t\r\n")));
  stack.Run([&](Dlg& dialog) {
    Start(dialog, 5, nullptr, nullptr, path);
    ASSERT_TRUE(RunToEnd(dialog));
    EXPECT_EQ(dialog.text(Dlg::kAnswerId), "Wrong Data");
  });
  EXPECT_EQ(stack.console.ui.boxTexts(), QStringList{"Error on line 2 in file: load.txt"});
  EXPECT_EQ(stack.Raw(107, "R11").substr(0, 5), "P,11,");
  EXPECT_EQ(stack.Raw(107, "R13"), "F") << "the load stopped at the refused line";
}

// Stop leaves whole blocks only; mid-run, with its bar, the dialog shows its texts whole.
TEST(ReadSystemOnBus, StopDuringADumpKeepsTheCompleteSteps) {
  ReadSystemStack stack;
  ASSERT_TRUE(stack.Start(8));
  const QString path = stack.Path("stopped.bin");
  stack.Run([&](Dlg& dialog) {
    Start(dialog, 4, "0", "4095", path);
    ASSERT_TRUE(PumpEventsUntil([&] { return Shown(dialog, Dlg::kFromId).toUInt() >= 1024; }));
    EXPECT_EQ(dialog.caption(kOk), "Stop");
    EXPECT_GE(dialog.progress(Dlg::kProgressId), 25);
    ExpectTextsFit(dialog, "read_system_dialog_during_dump");
    dialog.click(kOk);
    ASSERT_TRUE(RunToEnd(dialog));
    EXPECT_EQ(dialog.text(Dlg::kAnswerId), "User break");
    EXPECT_EQ(dialog.caption(kOk), "OK");
  });
  const QByteArray content = Content(path);
  EXPECT_GE(content.size(), 1024 + 32);
  EXPECT_LT(content.size(), 4096);
  EXPECT_EQ(content.size() % 32, 0);
  EXPECT_EQ(content.left(32), Bytes(stack.Raw(160, "M0")));
}

TEST(ReadSystemOnBus, ServerKilledUnderARunEndsItWithAnErrorAndTheConsoleGoesOn) {
  ReadSystemStack stack;
  ASSERT_TRUE(stack.Start(8));
  QString answer;
  stack.Run([&](Dlg& dialog) {
    Start(dialog, 0, "0", "0", stack.Path("code.bin"));
    ASSERT_TRUE(PumpEventsUntil([&] { return Shown(dialog, Dlg::kFromId).toUInt() >= 64; }));
    ASSERT_TRUE(tovrin::test::KillBusNameOwner(kTovrinProgId));
    ASSERT_TRUE(RunToEnd(dialog));
    answer = dialog.text(Dlg::kAnswerId);
    EXPECT_EQ(dialog.caption(kOk), "OK");
    EXPECT_TRUE(dialog.controlEnabled(Dlg::kOperationId));
  });
  EXPECT_FALSE(answer.isEmpty());
  EXPECT_NE(answer, "OK");
  EXPECT_NE(answer, "User break");
  // The console still takes its commands: the dialog opens again.
  stack.Run([](Dlg& dialog) { EXPECT_FALSE(dialog.running()); });
}

}  // namespace
