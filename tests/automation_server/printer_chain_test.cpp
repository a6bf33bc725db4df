// The whole chain: client -> bus -> server -> the real library -> serial line -> the
// printer emulator, which answers the queries the journal export makes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/automation/client.h"
#include "common/cp1251.h"
#include "tools/printer-emulator/printer_emulator.h"
#include "tools/printer-emulator/printer_model.h"
#include "tests/automation_server/server_folder.h"
#include "tests/support/files.h"

namespace tovrin::host::testing {
namespace {

namespace fs = std::filesystem;
using automation::DispatchClient;
using automation::Variant;
using test::ReadFileText;

constexpr uint8_t kDiagnosticInfo = 0x5A, kDateTime = 0x3E, kLastClosure = 0x40;
constexpr uint8_t kJournalLine = 177, kJournalDigest = 178;
constexpr int kNakTillFailure = 5;  // a request is sent at most five times

// The printer's side of an export, with one fault to inject where a row asks for it.
struct JournalPrinter {
  // Names the request that is to fail. Answer arms the fault while it replies to the request
  // before that one.
  enum class Fault { None, LastClosure, SecondJournalLine, Digest };

  // These defaults give the stem AB12345605032024_0042: the seventh token of the diagnostic text,
  // the date as day, month and four-digit year, and the last closure plus one.
  std::string diagnostic = "TVR-01 1.00 17Mar24 1030,F2A1,00,01,AB123456,BG";
  std::string dateTime = "05-03-24 10:20:30";
  std::string lastClosure = "0041,0,0";
  std::vector<std::string> journal;  // printer code page; conversion is off
  bool generalError = false;
  Fault fault = Fault::None;
  std::vector<std::string> digests;  // data of every 178 received
  // Index of the journal line last answered; an "F" request sets it back to 0.
  size_t position = 0;
  // Set: once the journal is read out, a folder takes the place of this file, so it
  // cannot be read back whoever runs the test (root included).
  std::string journalToReplace;
};

// Uses the system's sha1sum so that the expected digest does not come from the code under test.
// Its first 40 characters are the digest, raised to upper case as the server writes it. A pipe
// that cannot be opened, or a file sha1sum cannot read, gives a shorter or empty text. The path
// goes between single quotes, so it must not contain one.
std::string Sha1sumOf(const std::string& path) {
  std::string command = "sha1sum '" + path + "'";
  std::FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return "";
  char digest[41] = {};
  const size_t got = std::fread(digest, 1, 40, pipe);
  pclose(pipe);
  std::string text(digest, got);
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// The last line gets its CR LF as well, and an empty journal gives an empty text.
std::string CrLfLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// Connects a real client and server to an emulator on a pseudo-terminal. The emulator calls Answer
// on its own thread, while the test sets up and reads the printer's side through Script and
// Printer; mutex_ guards what they share. The serial link is not opened here, because several
// tests need the state before Connect.
class PrinterChain : public ::testing::Test {
 protected:
  PrinterChain() {
    // The handler captures this, so it may run only while the fixture's members exist; the
    // destructor sees to that.
    emulator_->setHandler(
        [this](uint8_t command, const std::string& data, emu::StatusBytes& status) {
          return Answer(command, data, status);
        });
    const ProgramRun run = server_.RunServer({});
    EXPECT_EQ(run.exitCode, 0) << run.errorOutput;
    client_ = DispatchClient::Create(kProgId);
  }
  ~PrinterChain() override {
    // The client's object goes first, since the wait below expects the server process to end.
    client_.reset();
    EXPECT_TRUE(server_.WaitForServerEnd());
    emulator_.reset();  // its thread calls Answer, so it ends before mutex_ and printer_ go
  }

  // Opens the link to the emulator's end of the pseudo-terminal. It returns void because ASSERT_EQ
  // can be used only in such functions.
  void Connect() {
    std::vector<Variant> args{Variant::Bstr(emulator_->slavePath()), Variant::I4(9600),
                              Variant::I2(8), Variant::I2(0), Variant::I2(0)};
    ASSERT_EQ(client_->Invoke(kConnect, args), Variant::I4(0));
  }

  // Takes the arguments by value, so by-reference results are lost to the caller. Tests that need
  // them call Invoke with a vector of their own.
  int32_t Call(const char* member, std::vector<Variant> args) {
    return client_->Invoke(client_->GetIdOfName(member), args).i4;
  }

  // The export takes its target from the EJPath property, not from an argument, so the put must
  // come first. The text is a plain prefix of the file names: a folder needs its trailing slash.
  int32_t ReadEJ(const std::string& ejPath) {
    client_->PutProperty(kEJPath, Variant::Bstr(ejPath));
    std::vector<Variant> none;
    return client_->Invoke(kReadEJ, none).i4;
  }

  // The change runs under the lock, which is not recursive, so it must not call Script or Printer
  // itself.
  void Script(const std::function<void(JournalPrinter&)>& change) {
    std::lock_guard lock(mutex_);
    change(printer_);
  }
  // Returns a copy, so the test can examine it without holding up the emulator's thread.
  JournalPrinter Printer() {
    std::lock_guard lock(mutex_);
    return printer_;
  }

  // The trailing slash lets the result serve directly as the export's prefix.
  std::string NewFolder(const std::string& name) {
    const std::string folder = server_.Folder() + "/" + name + "/";
    fs::create_directories(folder);
    return folder;
  }

  ServerFolder server_{TOVRINLINK_LIBRARY};
  std::unique_ptr<emu::PrinterEmulator> emulator_ = emu::PrinterEmulator::OnPty();
  std::unique_ptr<DispatchClient> client_;

 private:
  // Runs on the emulator's thread. A fault is set up one request ahead: the emulator
  // refuses the next request outright, the way a line with noise on it would.
  static emu::Reply Data(const std::string& data) {
    emu::Reply reply;
    reply.data = data;
    return reply;
  }

  emu::Reply Answer(uint8_t command, const std::string& data, emu::StatusBytes& status) {
    std::lock_guard lock(mutex_);
    using Fault = JournalPrinter::Fault;
    JournalPrinter& p = printer_;
    switch (command) {
      case kDiagnosticInfo:
        // Sets the bit in the first status byte that the export must treat as a general error,
        // although the answer's data is good.
        if (p.generalError) status[0] |= 0x20;
        return Data(p.diagnostic);
      case kDateTime:
        // This date answer still gets through. The next request, the last closure query, is then
        // refused as often as the library sends it, so it fails for good.
        if (p.fault == Fault::LastClosure) emulator_->NakNext(kNakTillFailure);
        return Data(p.dateTime);
      case kLastClosure: return Data(p.lastClosure);
      case kJournalLine:
        // With the lines L1 and L2, "F" answers position 0, the next request position 1, and the
        // one after that reaches position 2, past the end, and gets "E,0000".
        p.position = data == "F" ? 0 : p.position + 1;
        // Armed on the first line, so the refusal meets the second request, when L1 has already
        // been received.
        if (data == "F" && p.fault == Fault::SecondJournalLine) emulator_->NakNext(kNakTillFailure);
        if (p.position < p.journal.size()) return Data(p.journal[p.position]);
        if (p.fault == Fault::Digest) emulator_->NakNext(kNakTillFailure);
        // Done before the end mark is sent, so the export is still waiting for its answer and
        // finds the folder when it opens the name again to compute the digest.
        if (!p.journalToReplace.empty()) {
          fs::rename(p.journalToReplace, p.journalToReplace + ".moved");
          fs::create_directory(p.journalToReplace);
        }
        return Data("E,0000");
      // A refused request does not get this far, so digests holds the accepted ones. The
      // emulator's own request list includes the refused ones too.
      case kJournalDigest: p.digests.push_back(data); return {};
      default: return {};
    }
  }

  // Declared after emulator_, so by member order the mutex and the printer state would be
  // destroyed first, while the emulator's thread could still call Answer. That is why the
  // destructor ends the emulator by hand.
  std::mutex mutex_;
  JournalPrinter printer_;
};

TEST_F(PrinterChain, JournalExportWritesTheJournalAndItsDigestThenAppendsOnTheNextRun) {
  const std::vector<std::string> lines{"\xD4\xC8\xD1\xCA\xC0\xCB\xC5\xCD \xC1\xCE\xCD 0001",
                                       "\xCE\xC1\xD9\xCE 12.50", "#0001 AB123456,T"};
  // The lines are raw Windows-1251 bytes and must reach the file unchanged, with only line ends
  // added.
  Script([&](JournalPrinter& p) { p.journal = lines; });
  Connect();
  const std::string folder = NewFolder("ej");
  const std::string journal = folder + "AB12345605032024_0042_a.txt";
  const std::string digestFile = folder + "AB12345605032024_0042_b.txt";

  ASSERT_EQ(ReadEJ(folder), 0) << server_.BusLog();
  EXPECT_EQ(ReadFileText(journal), CrLfLines(lines));  // Windows-1251 bytes, CR LF
  const std::string firstDigest = Sha1sumOf(journal);
  EXPECT_EQ(ReadFileText(digestFile), firstDigest);  // exactly 40 digits, no line end
  EXPECT_EQ(Printer().digests, std::vector<std::string>{firstDigest});

  // The scripted closure number has not moved, so the second run builds the same names. The
  // journal is appended to, while the digest file is replaced by the digest of the whole journal.
  ASSERT_EQ(ReadEJ(folder), 0);
  EXPECT_EQ(ReadFileText(journal), CrLfLines(lines) + CrLfLines(lines));
  const std::string secondDigest = Sha1sumOf(journal);
  EXPECT_NE(secondDigest, firstDigest);
  EXPECT_EQ(ReadFileText(digestFile), secondDigest);  // describes both runs together
  EXPECT_EQ(Printer().digests, (std::vector<std::string>{firstDigest, secondDigest}));
  // The second run added no third file.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2);
}

// The prefix "b/EJ" has no trailing slash, so EJ becomes part of the file name. In the third row
// the diagnostic text has four tokens and the closure answer is empty, which leaves the date and
// "_0001". The last row gives a four-digit year, and its closure wraps from 65535 to 0000.
TEST_F(PrinterChain, JournalExportFileNamesJoinPrefixTokenDateAndNextClosure) {
  struct Case {
    std::string prefix, diagnostic, dateTime, lastClosure, stem;
  };
  const std::string standard = "TVR-01 1.00 17Mar24 1030,F2A1,00,01,AB123456,BG";
  const Case cases[] = {
      {"a/", standard, "05-03-24 10:20:30", "0041,0,0", "a/AB12345605032024_0042"},
      {"b/EJ", standard, "05-03-24 10:20:30", "0041", "b/EJAB12345605032024_0042"},
      {"c/", "TVR-01 1.00 x,y", "29-02-24 00:00:00", "", "c/29022024_0001"},
      {"d/", standard, "31-12-2025 23:59:59", "65535,9", "d/AB12345631122025_0000"},
  };
  Connect();
  const std::string root = server_.Folder() + "/";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stem);
    // The first two characters are the folder, such as "b/" from "b/EJ"; the rest of the prefix
    // must not be created as a folder.
    fs::create_directories(root + c.prefix.substr(0, 2));
    Script([&](JournalPrinter& p) {
      p.diagnostic = c.diagnostic;
      p.dateTime = c.dateTime;
      p.lastClosure = c.lastClosure;
    });
    ASSERT_EQ(ReadEJ(root + c.prefix), 0);
    // An empty journal still gets its file and the digest of empty input.
    EXPECT_TRUE(fs::exists(root + c.stem + "_a.txt"));
    EXPECT_EQ(fs::file_size(root + c.stem + "_a.txt"), 0u);
    EXPECT_EQ(ReadFileText(root + c.stem + "_b.txt"), "DA39A3EE5E6B4B0D3255BFEF95601890AFD80709");
  }
}

// Goes through the export's steps in order and breaks one in each row, then checks the result,
// what is left on disk, what the printer accepted and what was logged. A failure does not undo
// earlier steps: a second line that fails leaves "L1" in the journal file.
TEST_F(PrinterChain, JournalExportEachFailureAnswersItsResultAndKeepsWhatWasWritten) {
  using Fault = JournalPrinter::Fault;
  struct Case {
    const char* what;
    // May be empty, in which case the row runs with the default printer and the two journal lines.
    std::function<void(JournalPrinter&)> printer;
    std::function<void(const std::string& folder)> prepare;
    // In these rows 10002 stands for no link, 10005 for a query the printer refuses and 10004 for
    // an impossible date. The export's own refusals, such as a bad name token or a file that
    // cannot be opened, answer -1.
    int32_t result;
    std::string journal;  // expected contents; "-" when the file must not exist
    bool digestFile;
    size_t digestsAccepted;
    std::string logged;
    // Last and with a default, so that just the row without a connection has to state it.
    bool needsLink = true;
  };
  const std::string stem = "AB12345605032024_0042";
  const std::string twoLines = "L1\r\nL2\r\n";
  auto none = [](const std::string&) {};
  // clang-format off
  const Case cases[] = {
      {"no connection", {}, none, 10002, "-", false, 0, "", false},
      {"diagnostic query fails", {}, [this](const std::string&) { emulator_->NakNext(kNakTillFailure); },
       10005, "-", false, 0, ""},
      {"general error after the diagnostic query", [](JournalPrinter& p) { p.generalError = true; },
       none, -1, "-", false, 0, ""},
      {"name token leaves the folder",
       [](JournalPrinter& p) { p.diagnostic = "TVR-01 1.00 a,b,c,d,../../escape"; }, none, -1, "-",
       false, 0, "journal export refused"},
      {"name token with a control character",
       [](JournalPrinter& p) { p.diagnostic = "TVR-01 1.00 a,b,c,d,AB\x01" "12"; }, none, -1, "-",
       false, 0, "journal export refused"},
      {"printer date is no date", [](JournalPrinter& p) { p.dateTime = "31-02-24 10:00:00"; },
       none, 10004, "-", false, 0, ""},
      {"last closure query fails", [](JournalPrinter& p) { p.fault = Fault::LastClosure; }, none,
       10005, "-", false, 0, ""},
      {"journal file cannot be opened", {},
       [](const std::string& folder) { fs::remove_all(folder); }, -1, "-", false, 0,
       "Can't Open \"_a.txt\" File for Writing"},
      {"a journal line fails", [](JournalPrinter& p) { p.fault = Fault::SecondJournalLine; },
       none, 10005, "L1\r\n", false, 0, ""},
      {"digest file cannot be opened", {},
       [&](const std::string& folder) { fs::create_directory(folder + stem + "_b.txt"); }, -1,
       twoLines, false, 0, "Can't Open \"_b.txt\" File for Writing"},
      {"printer refuses the digest", [](JournalPrinter& p) { p.fault = Fault::Digest; }, none,
       10005, twoLines, true, 0, ""},
  };
  // clang-format on

  bool connected = false;  // the row without a link comes first
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The link is opened once, at the first row that needs it, and kept for the rest. A row that
    // has to run without a link must therefore stay ahead of the others.
    if (c.needsLink && !connected) {
      Connect();
      connected = true;
    }
    // Starts from a fresh printer so that no fault, changed answer or recorded digest carries over
    // from the row before.
    Script([&](JournalPrinter& p) {
      p = JournalPrinter{};
      p.journal = {"L1", "L2"};
      if (c.printer) c.printer(p);
    });
    // The rows share one file stem, so each needs a folder of its own; otherwise a journal left by
    // an earlier row would be appended to.
    const std::string folder = NewFolder(std::string("row-") + std::to_string(&c - cases));
    // Comes right before the export because one row arms the refusal here, and it must meet the
    // diagnostic query, the export's first request. Any request sent in between would use it up.
    c.prepare(folder);
    // Two rows can log the same text, so the search below starts at the length the log had before
    // this run.
    const size_t logBefore = server_.BusLog().size();
    emulator_->ClearRequests();

    EXPECT_EQ(ReadEJ(folder), c.result);
    if (c.journal == "-") {
      EXPECT_FALSE(fs::exists(folder + stem + "_a.txt"));
    } else {
      EXPECT_EQ(ReadFileText(folder + stem + "_a.txt"), c.journal);
    }
    // Asks for a regular file, not mere existence: in one row a folder holds the digest's name,
    // and that must count as no digest file.
    EXPECT_EQ(fs::is_regular_file(folder + stem + "_b.txt"), c.digestFile);
    EXPECT_EQ(Printer().digests.size(), c.digestsAccepted);
    if (!c.logged.empty()) {
      EXPECT_NE(server_.BusLog().find(c.logged, logBefore), std::string::npos);
    }
    // Looks in the emulator's request list because it also holds a digest the printer refused,
    // which is the case in the last row.
    if (c.digestFile) {  // the digest on file is the one offered to the printer
      const std::string digest = ReadFileText(folder + stem + "_b.txt");
      const std::vector<emu::RecordedRequest> sent = emulator_->requests();
      EXPECT_TRUE(std::any_of(sent.begin(), sent.end(), [&](const emu::RecordedRequest& r) {
        return r.command == kJournalDigest && r.data == digest;
      }));
    }
  }
}

TEST_F(PrinterChain, JournalExportUnreadableJournalIsRefusedBeforeAnyDigest) {
  Connect();
  const std::string folder = NewFolder("replaced");
  const std::string journal = folder + "AB12345605032024_0042_a.txt";
  // With one journal line, the first request gets "line" and the second gets the end mark, at
  // which point the journal's name is taken over by a folder.
  Script([&](JournalPrinter& p) {
    p.journal = {"line"};
    p.journalToReplace = journal;
  });
  const size_t logBefore = server_.BusLog().size();
  EXPECT_EQ(ReadEJ(folder), -1);
  EXPECT_NE(server_.BusLog().find("Error SHA1 fopen", logBefore), std::string::npos);
  // The journal is hashed before the digest file is opened, so a failed hash leaves no digest file
  // behind.
  EXPECT_FALSE(fs::exists(folder + "AB12345605032024_0042_b.txt"));
  EXPECT_TRUE(Printer().digests.empty());
}

TEST_F(PrinterChain, JournalExportOfTheEmulatedPrintersJournal) {
  // Replaces the scripted answers with the emulator's printer model, which keeps a journal of what
  // is printed and judges the digest itself.
  emulator_->setHandler(emu::MakePrinterModelHandler());
  Connect();
  std::vector<Variant> counters{Variant::Ref(Variant::I2(0)), Variant::Ref(Variant::I2(0))};
  ASSERT_EQ(Call("BeginNonFiscalBon", counters), 0);
  ASSERT_EQ(Call("PrintNonFiscalText", {Variant::Bstr("Проба на журнала")}), 0);
  ASSERT_EQ(Call("EndNonFiscalBon", {Variant::Ref(Variant::I2(0))}), 0);

  // The journal as the printer gives it, line by line, up to the line that begins with "E".
  std::string expected;
  // Reads the journal as the export does, "F" for the first line and "N" for the following ones,
  // but through the TestPrinter member. The export starts again with "F", so this reading does not
  // use up its lines.
  for (const char* which = "F";; which = "N") {
    std::vector<Variant> args{Variant::I2(kJournalLine), Variant::Bstr(which),
                              Variant::Ref(Variant::NullBstr())};
    ASSERT_EQ(client_->Invoke(client_->GetIdOfName("TestPrinter"), args), Variant::I4(0));
    if (args[2].Utf8().starts_with('E')) break;
    // Text comes back over the bus as UTF-8, while the file holds Windows-1251 bytes, so the
    // expected text is converted before it is compared.
    expected += Utf8ToCp1251(args[2].Utf8()) + "\r\n";
  }
  // Makes sure the printed text is in the journal; without this, two equally empty journals would
  // pass.
  ASSERT_NE(expected.find(Utf8ToCp1251("Проба на журнала")), std::string::npos);

  const std::string folder = NewFolder("model");
  ASSERT_EQ(ReadEJ(folder), 0);  // the printer accepted the digest
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder)) files.push_back(entry.path());
  // A directory is listed in no fixed order; sorting puts "_a.txt" before "_b.txt".
  std::sort(files.begin(), files.end());
  ASSERT_EQ(files.size(), 2u);
  // The model's date and closure are not set by the test, so the stem is taken from the first file
  // by cutting the six characters of "_a.txt".
  const std::string stem = files[0].string().substr(0, files[0].string().size() - 6);
  EXPECT_EQ(files[0].string(), stem + "_a.txt");
  EXPECT_EQ(files[1].string(), stem + "_b.txt");
  EXPECT_EQ(ReadFileText(files[0]), expected);
  EXPECT_EQ(ReadFileText(files[1]), Sha1sumOf(files[0]));
}

// A text with "ѝ" typed by a client reaches the paper with "и", whether the printer takes
// Windows-1251 or its DOS code page.
TEST_F(PrinterChain, AccentedIIsPrintedAsPlainIOnEitherCodePage) {
  struct Paper {
    std::mutex mutex;
    std::vector<std::string> lines;
  };
  const struct {
    int model;
    bool convert;  // as the console sets it for the model
  } models[] = {{5, true}, {8, false}};
  Connect();
  for (const auto& m : models) {
    SCOPED_TRACE(::testing::Message() << "model " << m.model);
    // Shared with the emulator's thread, which feeds the paper.
    auto paper = std::make_shared<Paper>();
    // The handler holds its own share of paper, because it stays installed after this round of the
    // loop ends, until the next setHandler or the end of the emulator.
    emulator_->setHandler(
        emu::MakePrinterModelHandler({.model = m.model, .paper = [paper](const std::string& line) {
                                        std::lock_guard lock(paper->mutex);
                                        paper->lines.push_back(line);
                                      }}));
    // Put while connected, since without a link the library would refuse the setting and go on
    // sending unconverted text.
    client_->PutProperty(kConvertText, Variant::Bool(m.convert));

    std::vector<Variant> counters{Variant::Ref(Variant::I2(0)), Variant::Ref(Variant::I2(0))};
    ASSERT_EQ(Call("BeginNonFiscalBon", counters), 0);
    // The line has both the capital and the small letter, and each must become its plain form in
    // the same case.
    EXPECT_EQ(Call("PrintNonFiscalText", {Variant::Bstr("Ѝ, каза ѝ той")}), 0);
    ASSERT_EQ(Call("EndNonFiscalBon", {Variant::Ref(Variant::I2(0))}), 0);
    // The emulator's thread is still running, so the lines are read under the same lock that
    // guards the writes.
    std::lock_guard lock(paper->mutex);
    EXPECT_EQ(paper->lines, (std::vector<std::string>{"НЕФИСКАЛЕН БОН", "И, каза и той",
                                                      "КРАЙ НА НЕФИСКАЛЕН БОН"}));
  }
}

TEST_F(PrinterChain, DisconnectThroughAutomationKeepsTheSharedLinkOpen) {
  Connect();
  EXPECT_EQ(Call("DisplayClear", {}), 0);
  EXPECT_EQ(Call("Disconnect", {}), 0);    // the caller's own object is live
  EXPECT_EQ(Call("DisplayClear", {}), 0);  // not 10002: still connected
  std::vector<Variant> status{Variant::Ref(Variant::NullBstr())};
  // Invoked directly rather than through Call, because the status text comes back in the
  // by-reference argument.
  client_->Invoke(client_->GetIdOfName("GetStatus"), status);
  EXPECT_EQ(status[0].Utf8(), "000000000000");
}

TEST_F(PrinterChain, WithoutALinkGetDateTimeAnswers10002AndGivesTheStartingDate) {
  // The library writes nothing without a link; the record's starting date still travels back.
  std::vector<Variant> date{Variant::Ref(Variant::Date(45356.75))};
  // The caller's date differs from 0.0 so that the overwrite can be seen. Here the export exists
  // and runs, so the record is copied back even though the call fails; with no export at all, the
  // caller's date stays as it was.
  EXPECT_EQ(client_->Invoke(client_->GetIdOfName("GetDateTime"), date), Variant::I4(10002));
  EXPECT_EQ(date[0], Variant::Ref(Variant::Date(0.0)));
}

TEST_F(PrinterChain, ConvertTextReachesTheLibraryOnlyWhileConnected) {
  // Sends the text as the data of a raw command and returns what arrived on the line, which shows
  // the code page the library used. Clearing the requests first keeps an earlier one from being
  // taken for this one.
  auto sentData = [this](const std::string& text) {
    emulator_->ClearRequests();
    Call("TestPrinter",
         {Variant::I2(0x2A), Variant::Bstr(text), Variant::Ref(Variant::NullBstr())});
    const std::vector<emu::RecordedRequest> sent = emulator_->requests();
    return sent.empty() ? std::string("(nothing)") : sent.back().data;
  };
  // The object remembers true although the library did not take it, so the property and the
  // library disagree until the next put.
  client_->PutProperty(kConvertText, Variant::Bool(true));  // no link: the library refuses
  EXPECT_EQ(client_->GetProperty(kConvertText), Variant::Bool(true));
  Connect();
  EXPECT_EQ(sentData("Б"), "\xC1");  // Windows-1251, unconverted

  // Connecting does not pass the remembered value on; it takes a new put, even of the same value,
  // to switch the library.
  client_->PutProperty(kConvertText, Variant::Bool(true));
  EXPECT_EQ(sentData("Б"), "\x81");  // the printer's code page
}

}  // namespace
}  // namespace tovrin::host::testing
