// Set-up, paper and logo exports: arguments -> the exact request(s), answers -> out-values.
#include <atomic>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/cp1251.h"
#include "printer_link_test.h"

namespace tovrin::test {
namespace {

// Adds throw-away files to the printer fixture. DisplayFile records each path it creates, and
// TearDown deletes them, so tests need no clean-up of their own.
class SetupCommands : public PrinterLinkTest {
 protected:
  // A display initialisation file with the given bytes (its UTF-8 name may end in `tail`).
  std::string DisplayFile(const std::string& bytes, const std::string& tail = "") {
    // The process id keeps test programs running at the same time apart, and the counter separates
    // files within one test.
    const auto path =
        std::filesystem::temp_directory_path() / ("tovrin-lcd-" + std::to_string(::getpid()) + "-" +
                                                  std::to_string(files_++) + tail + ".bin");
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the path is returned. Binary mode stops a byte such as 0x0A from being translated on some
    // platforms.
    std::ofstream(path, std::ios::binary) << bytes;
    paths_.push_back(path);
    return path.string();
  }

  void TearDown() override {
    // Removing a path that no longer exists is not an error, so a test may delete or replace its
    // file beforehand.
    for (const auto& p : paths_) std::filesystem::remove(p);
    PrinterLinkTest::TearDown();
  }

 private:
  int files_ = 0;
  std::vector<std::filesystem::path> paths_;
};

// Takes int so that values above 0x7F can be listed without casts, and appends byte by byte so
// that a zero would not end the string.
std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s += static_cast<char>(v);
  return s;
}

TEST_F(SetupCommands, SendTheirRequests) {
  ExpectRequests({
      {"header line", [] { return SetHeaderFooter(0, "Shop"); }, 0x2B, "0Shop"},
      {"line and digits run together", [] { return SetHeaderFooter(12, "3rd"); }, 0x2B, "123rd"},
      {"header line read unsigned", [] { return SetHeaderFooter(-1, "x"); }, 0x2B, "65535x"},
      {"header converted", [] { return SetHeaderFooter(1, "\xC0\xFF"); }, 0x2B, "1\x80\xBF", true},
      {"header over the frame", [] { return SetHeaderFooter(1, std::string(219, 'h').c_str()); },
       kRefused, ""},
      {"read header", [] { return GetHeader(3, OutText().out()); }, 0x2B, "I3"},
      {"print options", [] { return SetPrintOptions(1, 0, 1, 0); }, 0x2B, "P1010"},
      {"cutter", [] { return EnableAutoCutter(1); }, 0x2B, "C1"},
      {"logo", [] { return EnableLogo(0); }, 0x2B, "L0"},
      {"advance 99", [] { return AdvancePaper(99, 5); }, 0x2C, "99"},
      {"advance 0", [] { return AdvancePaper(0, 0); }, 0x2C, "0"},
      {"advance 100", [] { return AdvancePaper(100, 0); }, kRefused, ""},
      {"advance -1", [] { return AdvancePaper(-1, 0); }, kRefused, ""},
      {"cut", [] { return CutPaper(nullptr); }, 0x2D, ""},
      {"drawer 0", [] { return OpenDrawer(0); }, 0x6A, ""},
      {"drawer 50", [] { return OpenDrawer(50); }, 0x6A, "50"},
      {"logo row", [] { return LoadLogo(0, "00FF"); }, 0x73, "0,00FF"},
      {"logo row never converted", [] { return LoadLogo(7, "\xC0"); }, 0x73, "7,\xC0", true},
      {"negative logo row", [] { return LoadLogo(-1, "00"); }, kRefused, ""},
      {"fonts", [] { return SetFonts(1, 2); }, 0x91, "1,2"},
      {"fonts read unsigned", [] { return SetFonts(-1, -2); }, 0x91, "65535,65534"},
      {"numbered text", [] { return SetText(40, "Hi"); }, 0x95, "P40,Hi"},
      {"numbered text converted", [] { return SetText(41, "\xC1"); }, 0x95, "P41,\x81", true},
      {"read numbered text", [] { return GetText(50, OutText().out()); }, 0x95, "R50"},
      {"global options", [] { return SetGlobalOptions(-1); }, 0x92, "65535"},
      {"flash", [] { return WriteToFlash(); }, 0x86, ""},
  });
}

// In mode 0 the first two bytes of the file are sent as decimal numbers and the rest as hex pairs,
// so 02 10 1B 40 becomes 2,16,1B40. Fewer than two bytes is refused, and so is anything but a
// readable regular file.
TEST_F(SetupCommands, DisplayCommandDataFromFile) {
  const std::string four = DisplayFile(Bytes({0x02, 0x10, 0x1B, 0x40}));
  const std::string two = DisplayFile(Bytes({0x02, 0x10}));
  const std::string one = DisplayFile(Bytes({0x02}));
  // 255,255, and two digits per further byte: 107 bytes fill the frame, 108 overflow it.
  const std::string fits = DisplayFile(std::string(107, '\xFF'));
  // "255,255," takes 8 characters. 107 bytes add 105 * 2 for a total of 218, while 108 bytes add
  // 106 * 2 and reach 220.
  const std::string overflows = DisplayFile(std::string(108, '\xFF'));
  const std::string missing = (std::filesystem::temp_directory_path() / "tovrin-none").string();
  const std::string folder = std::filesystem::temp_directory_path().string();
  // A FIFO nobody writes would hold the call for ever; a device is no file either.
  const std::string fifo = DisplayFile("");
  // DisplayFile is used here for its unique, registered path. The regular file has to go first,
  // because mkfifo fails when the name exists.
  std::filesystem::remove(fifo);
  // Fatal, since without the FIFO the row below would be refused as a missing file and prove
  // nothing.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Paths arrive in the code page; the file on disk is named in UTF-8.
  const std::string cyrillicAnsi =
      Utf8ToCp1251(DisplayFile(Bytes({0x02, 0x10, 0x1B, 0x40}), "-дисплей"));
  // The Cyrillic row expects the same data as the plain four-byte file, which can match only if
  // the converted path led to the right file. Mode 2 is refused even with a good file.
  ExpectRequests({
      {"cyrillic path", [&] { return LCDInit(0, cyrillicAnsi.c_str()); }, 0x85, "2,16,1B40"},
      {"four bytes", [&] { return LCDInit(0, four.c_str()); }, 0x85, "2,16,1B40"},
      {"two bytes", [&] { return LCDInit(0, two.c_str()); }, 0x85, "2,16"},
      {"one byte", [&] { return LCDInit(0, one.c_str()); }, kRefused, ""},
      {"largest file", [&] { return LCDInit(0, fits.c_str()); }, 0x85,
       "255,255," + std::string(210, 'F')},
      {"file over the frame", [&] { return LCDInit(0, overflows.c_str()); }, kRefused, ""},
      {"mode 2", [&] { return LCDInit(2, four.c_str()); }, kRefused, ""},
      {"missing file", [&] { return LCDInit(0, missing.c_str()); }, kRefused, ""},
      {"folder", [&] { return LCDInit(1, folder.c_str()); }, kRefused, ""},
      {"FIFO", [&] { return LCDInit(1, fifo.c_str()); }, kRefused, ""},
      {"device", [] { return LCDInit(1, "/dev/null"); }, kRefused, ""},
      {"no path", [] { return LCDInit(1, nullptr); }, kRefused, ""},
  });
}

// Mode 1 sends the file as four frames of 32 bytes, each headed by its start address in hex: 80,
// A0, C0, E0, in steps of 0x20. Bytes beyond the end of the file are sent as zeros.
TEST_F(SetupCommands, DisplayTableSendsFourFrames) {
  std::string bytes;
  // 40 bytes fill the first frame and reach 8 bytes into the second, so that frame shows 16 hex
  // digits of data followed by 48 zeros.
  for (int i = 0; i < 40; ++i) bytes += static_cast<char>(i);
  const std::string path = DisplayFile(bytes);
  ASSERT_EQ(LCDInit(1, path.c_str()), 0);
  const auto sent = Requests();
  // Fatal, because the loop below indexes four requests.
  ASSERT_EQ(sent.size(), 4u);
  const std::string zeros(64, '0');
  const std::string expected[] = {
      "80,000102030405060708090A0B0C0D0E0F101112131415161718191A1B1C1D1E1F",
      "A0,2021222324252627" + std::string(48, '0'),
      "C0," + zeros,
      "E0," + zeros,
  };
  for (size_t k = 0; k < 4; ++k) {
    EXPECT_EQ(sent[k].command, 0x84);
    EXPECT_EQ(sent[k].data, expected[k]);
  }
}

// Once a frame goes unanswered the rest must not be sent, and the call has to report the failure.
TEST_F(SetupCommands, DisplayTableStopsAtAFailedFrame) {
  // One byte is enough in mode 1, unlike mode 0, because the table is filled up with zeros.
  const std::string path = DisplayFile("x");
  // Shared with the handler, which keeps its own reference to the counter, and atomic in case the
  // handler runs on another thread.
  auto answered = std::make_shared<std::atomic<int>>(0);
  emulator_->setHandler([answered](uint8_t, const std::string&, emu::StatusBytes&) {
    return emu::Reply{"", {}, (*answered)++ > 0};  // only the first frame gets an answer
  });
  EXPECT_EQ(LCDInit(1, path.c_str()), ERR_NO_ANSWER);
  const auto sent = Requests();
  // A minimum and not an exact count, which leaves room for the unanswered frame to be sent more
  // than once.
  ASSERT_GE(sent.size(), 2u);
  // From the second request on, each one is the A0 frame, so neither C0 nor E0 went out.
  for (size_t i = 1; i < sent.size(); ++i) EXPECT_EQ(sent[i].data.substr(0, 3), "A0,");
}

// The result of the whole table rests on the fourth frame: unreadable status bytes in the first
// three are passed over.
TEST_F(SetupCommands, DisplayTableReadsOnlyTheLastStatus) {
  const std::string path = DisplayFile("x");
  // A zero byte in the answer data hides the status bytes from the status step.
  const std::string hidden(1, '\0');
  for (const bool lastHidden : {false, true}) {
    SCOPED_TRACE(lastHidden ? "last status hidden" : "first three hidden");
    // A new counter for each pass, since the handler finds the last frame by counting to four.
    auto frames = std::make_shared<std::atomic<int>>(0);
    emulator_->setHandler([=](uint8_t, const std::string&, emu::StatusBytes&) {
      const bool last = ++*frames == 4;
      // Hides the status when the two flags agree: with lastHidden false that is frames 1 to 3,
      // with lastHidden true it is frame 4 alone.
      return emu::Reply{last == lastHidden ? hidden : "", {}, false};
    });
    EXPECT_EQ(LCDInit(1, path.c_str()), lastHidden ? ERR_BAD_ANSWER : 0);
    // Exactly four shows that a hidden status neither stops the table early nor causes a frame to
    // be repeated.
    EXPECT_EQ(*frames, 4);
  }
}

// Unlike the tax commands, CutPaper takes its byte before conversion, so 0x80 stays 0x80 whether
// or not conversion is on.
TEST_F(SetupCommands, CutPaperStoresTheRawFirstByte) {
  struct Case {
    // A std::string and not a C string, because the last case is a single zero byte, which a C
    // string would turn into an empty answer.
    std::string answer;
    bool convert;
    int16_t expected;
    int32_t rc = 0;
  };
  // An empty answer is a success that stores nothing, whereas a lone zero byte is an error that
  // stores nothing; the return code tells them apart. 0xFF is expected as 255, not -1.
  const Case cases[] = {
      {"", false, -3},  // no data: untouched
      {"1", false, '1'},
      {"\x80", false, 0x80},
      {"\x80", true, 0x80},  // as sent, before any conversion
      {"\xFFz", true, 0xFF},
      {std::string(1, '\0'), false, -3, ERR_BAD_ANSWER},  // the zero byte hides the status
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    SetConversion(c.convert);
    AnswerWith(c.answer);
    // Chosen to differ from every byte value, so an untouched result is unmistakable.
    int16_t result = -3;
    EXPECT_EQ(CutPaper(&result), c.rc);
    EXPECT_EQ(result, c.expected);
  }
}

// Both reads convert the answer back: the leading 0x80 becomes 0xC0, while the blank and the Latin
// letters after it keep their codes.
TEST_F(SetupCommands, ReadsHandBackTheAnswer) {
  AnswerWith("\x80 Shop");
  SetConversion(true);
  OutText header, text;
  EXPECT_EQ(GetHeader(1, header.out()), 0);
  EXPECT_EQ(header.ansi(), "\xC0 Shop");
  EXPECT_EQ(GetText(40, text.out()), 0);
  EXPECT_EQ(text.ansi(), "\xC0 Shop");
}

}  // namespace
}  // namespace tovrin::test
