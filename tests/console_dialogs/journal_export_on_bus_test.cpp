// The journal export dialog from its menu command through the real server, library and
// printer emulator: the journal lands in the chosen folder with its digest, which the
// printer keeps; without a connection the answer names the reason.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>

#include "common/automation_string.h"
#include "common/cp1251.h"
#include "connected_console.h"
#include "console/dialogs/families/journal_export_dialog.h"

namespace {

// Drives the export dialog of a console stack and checks what lands on disk. `Export` queues a
// script, then sends the menu command; the script fills in the path, presses OK and hands the
// dialog to the test's own checks. `OnlyFile` then reads back the one file that matches a pattern.
// The first test puts a known text into the journal, exports it and follows one SHA-1 digest
// through three places: the journal file, the digest file and the printer's answer. The second
// starts the console without a connection and expects a reason and an empty folder.
constexpr int kReadEJCommand = 32897;

// Opens the dialog from the menu, types the path and presses OK; `check` looks after.
void Export(ConsoleUnderTest& console, const QString& path,
            std::function<void(CReadEJDlg&)> check) {
  // Queued before the command goes out, because the dialog is driven from this script; `check`
  // runs inside it, while the dialog object still exists.
  console.ui.dialogScripts.push_back([path, check](QDialog& d) {
    auto& dialog = dynamic_cast<CReadEJDlg&>(d);
    dialog.typeText(CReadEJDlg::kPath, path);
    dialog.click(CommandDialog::kExecuteId);
    check(dialog);
  });
  console.Send(kReadEJCommand);
}

// Gives empty content when the count is not one or the file does not open, so the caller's search
// for a text or digest in it fails too.
QByteArray OnlyFile(const QString& folder, const char* pattern) {
  const QStringList names = QDir(folder).entryList({pattern});
  EXPECT_EQ(names.size(), 1) << pattern;
  if (names.size() != 1) return {};
  QFile file(folder + "/" + names.front());
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(JournalExportOnBus, ExportsTheJournalWithItsDigestKeptByThePrinter) {
  ConnectedConsole stack;
  ASSERT_TRUE(stack.Start(8));
  tovrin::AutoString answer;
  auto& driver = stack.console.View().m_driver;
  // The order matters: the text goes with the middle command, 42, and each command must answer 0
  // before the next one is sent.
  for (const auto& [command, data] : {std::pair{38, ""}, {42, "ЖУРНАЛ ПРОБА"}, {39, ""}}) {
    ASSERT_EQ(
        driver.TestPrinter(static_cast<int16_t>(command), QString::fromUtf8(data), answer.out()),
        0);
  }
  QTemporaryDir folder;
  Export(stack.console, folder.path() + "/", [&](CReadEJDlg& dialog) {
    EXPECT_EQ(dialog.answerText(), "OK");
    EXPECT_EQ(dialog.statusText().size(), 12);
    // Pushed before the click below, which opens a second dialog on top of this one and needs its
    // script waiting.
    stack.console.ui.dialogScripts.push_back(
        [](QDialog& bits) { EXPECT_EQ(bits.windowTitle(), "Статус битове"); });
    dialog.click(CommandDialog::kInfoId);
    ExpectTextsFit(dialog, "read_ej_dialog_on_bus");
  });
  EXPECT_EQ(stack.console.ui.dialogTitles.size(), 3) << "model prompt, export, status bits";
  const QByteArray journal = OnlyFile(folder.path(), "*_a.txt");
  EXPECT_NE(tovrin::Cp1251ToUtf8(journal.toStdString()).find("ЖУРНАЛ ПРОБА"), std::string::npos);
  // Hashed over the raw file bytes, not the UTF-8 conversion used for the text search above; upper
  // case on both sides makes the comparison ignore the case of the hex digits.
  const QByteArray digest =
      QCryptographicHash::hash(journal, QCryptographicHash::Sha1).toHex().toUpper();
  EXPECT_TRUE(OnlyFile(folder.path(), "*_b.txt").toUpper().contains(digest));
  ASSERT_EQ(driver.TestPrinter(178, QString(), answer.out()), 0);
  EXPECT_NE(QString::fromUtf8(answer.utf8()).toUpper().toUtf8().indexOf(digest), -1)
      << answer.utf8();
}

TEST(JournalExportOnBus, WithoutAConnectionTheAnswerSaysSoAndTheStatusStaysEmpty) {
  ConnectedConsole stack;
  ASSERT_TRUE(stack.console.Start(8));  // not connected
  QTemporaryDir folder;
  Export(stack.console, folder.path() + "/", [](CReadEJDlg& dialog) {
    EXPECT_EQ(dialog.answerText(), "Не е свързан");
    EXPECT_EQ(dialog.statusText(), "");
  });
  // A refused export must not leave even an empty file behind.
  EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

}  // namespace
