// The dialogs that send files or take the logo area: bitmaps into logo rows, character
// tables as four raw frames, display initialisation files, constants and the journal export.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "console/dialogs/families/display_table_dialogs.h"
#include "console/dialogs/families/journal_export_dialog.h"
#include "console/dialogs/families/logo_dialogs.h"
#include "dialog_bench.h"
#include "console/settings/globals.h"
#include "common/hex_digits.h"
#include "tests/support/footprint.h"

namespace {

using namespace expect;
using Logo = CLoadLogoDlg;

constexpr int kTestPrinter = 58, kLoadLogo = 59, kGetConstants = 71, kWriteToFlash = 76,
              kLcdInit = 77, kReadEj = 94;

// A 12-dot wide, 2-row 1-bit bitmap: stored row 0 is F0 10, stored row 1 is 0F 20.
struct BitmapShape {
  int32_t width = 12;
  int32_t height = 2;  // below zero: top row first
  bool blackFirst = false;
  uint16_t bitsPerPixel = 1;
  uint32_t compression = 0;
  uint32_t infoSize = 40;
  uint32_t pixelOffset = 62;
  size_t cutTo = 0;  // 0: whole file
  char signature = 'M';
  // The stored rows. A view, not a string: a table of these as a string member trips the
  // optimiser's may-be-uninitialised warning.
  std::string_view pixels = std::string_view("\xF0\x10\0\0\x0F\x20\0\0", 8);
};

std::string Bitmap(const BitmapShape& s) {
  std::string b(62, '\0');
  auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = char(v >> (8 * i));
  };
  b[0] = 'B';
  b[1] = s.signature;
  put32(10, s.pixelOffset);
  put32(14, s.infoSize);
  put32(18, static_cast<uint32_t>(s.width));
  put32(22, static_cast<uint32_t>(s.height));
  b[26] = 1;
  b[28] = char(s.bitsPerPixel);
  put32(30, s.compression);
  const char colour = s.blackFirst ? '\0' : '\xFF';
  b[54] = b[55] = b[56] = colour;
  b[58] = b[59] = b[60] = char(~colour);
  b += s.pixels;
  if (s.cutTo) b.resize(s.cutTo);
  return b;
}

// The arguments of LoadLogo sending row i.
std::string Row(int i, const std::string& text) {
  return Describe({I2(static_cast<int16_t>(i)), Text(text.c_str())});
}

class FileDialogs : public DialogBench {
 protected:
  QString Write(const char* name, const std::string& bytes) {
    const QString path = folder.filePath(QString::fromUtf8(name));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    return path;
  }
  // Loads the file in file mode with the printer's constants; the rows LoadLogo got.
  std::vector<std::string> LoadFile(const QString& path, const char* constants, int alignment = 0,
                                    bool inverse = false) {
    object->replies[kGetConstants] = FakePrinterObject::Reply(0, {}, constants);
    auto dialog = Open("CLoadLogoDlg");
    dialog->click(Logo::kFileMode);
    dialog->click(Logo::kLeft + alignment);
    if (inverse) dialog->click(Logo::kInverse);
    Execute(*dialog, {{Logo::kFileName, path}});
    answer = dialog->answerText().toStdString();
    std::vector<std::string> rows;
    for (const auto& call : object->calls)
      if (call.dispId == kLoadLogo) rows.push_back(Describe(call.args));
    return rows;
  }
  QTemporaryDir temporary;
  QDir folder{temporary.path()};
  std::string answer;
};

TEST_F(FileDialogs, BitmapsBecomeLogoRowsTopFirst) {
  struct Case {
    const char* name;
    BitmapShape shape;
    const char* constants;
    int alignment;
    bool inverse;
    std::vector<std::string> rows;
  };
  // clang-format off
  const Case cases[] = {
      {"bottom-up", {}, "32,5", 0, false, {"0F20", "F010"}},
      {"top-down", {.height = -2}, "32,5", 0, false, {"F010", "0F20"}},
      {"centre fills row bytes minus sent", {}, "32,5", 1, false, {"000F20", "00F010"}},
      {"right fills twice that", {}, "32,5", 2, false, {"00000F20", "0000F010"}},
      {"black first colour goes inverted", {.blackFirst = true}, "32,5", 0, false, {"F0DF", "0FEF"}},
      {"inverse undoes the black flip", {.blackFirst = true}, "32,5", 0, true, {"0F20", "F010"}},
      {"inverse on white", {}, "32,5", 0, true, {"F0DF", "0FEF"}},
      {"cut to the area", {}, "8,1", 0, false, {"0F"}},
      {"no rows with height 0", {}, "32,0", 0, false, {}},
      {"longer info header", {.infoSize = 44, .pixelOffset = 66}, "32,5", 0, false, {"0F20", "F010"}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    object->calls.clear();
    std::string file = Bitmap(c.shape);
    if (c.shape.infoSize == 44) file.insert(54, 4, '\0');  // the palette follows the longer header
    std::vector<std::string> expected;
    for (size_t i = 0; i < c.rows.size(); ++i) expected.push_back(Row(int(i), c.rows[i]));
    EXPECT_EQ(LoadFile(Write("logo.bmp", file), c.constants, c.alignment, c.inverse), expected);
    EXPECT_EQ(answer, "OK");
  }
  EXPECT_EQ(g_logoRowBytes, 4);
  EXPECT_EQ(g_logoHeight, 5);
}

TEST_F(FileDialogs, MalformedOrUnreadableFilesSendNothing) {
  const QString cannotOpen = QString(g_msgCannotOpenFile);
  struct Case {
    const char* name;
    QString path;
    QString message;
  };
  QDir().mkpath(folder.filePath("folder.bmp"));
  const Case cases[] = {
      {"truncated", Write("a.bmp", Bitmap({.cutTo = 66})), g_msgBadLogoFormat},
      {"4-bit", Write("b.bmp", Bitmap({.bitsPerPixel = 4})), g_msgBadLogoFormat},
      {"compressed", Write("c.bmp", Bitmap({.compression = 1})), g_msgBadLogoFormat},
      {"header size 12", Write("d.bmp", Bitmap({.infoSize = 12})), g_msgBadLogoFormat},
      {"rows past the end", Write("e.bmp", Bitmap({.pixelOffset = 66})), g_msgBadLogoFormat},
      {"no BM", Write("f.bmp", Bitmap({.signature = 'X'})), g_msgBadLogoFormat},
      {"headers cut", Write("g.bmp", Bitmap({.cutTo = 40})), g_msgBadLogoFormat},
      // 2^30 + 1 rows of 4 bytes end 4 bytes past 4 GiB: only 64-bit sizes see them missing.
      {"rows past 4 GiB", Write("h.bmp", Bitmap({.width = 32, .height = (1 << 30) + 1})),
       g_msgBadLogoFormat},
      {"missing", folder.filePath("none.bmp"), cannotOpen},
      {"folder", folder.filePath("folder.bmp"), cannotOpen},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    object->calls.clear();
    ui.boxes.clear();
    LoadFile(c.path, "32,5");
    EXPECT_TRUE(object->calls.empty());
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, QString(c.message).replace("%s", c.path));
  }
}

// The byte in column c of the picture's row r, counted from the top: a row or column read
// from the wrong place shows as a different value.
char PictureByte(int r, int c) { return static_cast<char>(r * 7 + c); }

// The row texts of the logo area's 72 x 96 bytes cut from the top left of such a picture.
std::vector<std::string> CutRows() {
  std::vector<std::string> rows;
  for (int r = 0; r < 96; ++r) {
    std::string bytes;
    for (int c = 0; c < 72; ++c) bytes += PictureByte(r, c);
    rows.push_back(Row(r, tovrin::UpperHex(bytes)));
  }
  return rows;
}

// A picture larger than the logo area in dots is cut to it: its top rows and, of each, the
// bytes on the left. No fill goes before a row as wide as the area.
TEST_F(FileDialogs, PicturesLargerThanTheLogoAreaAreCut) {
  const struct {
    const char* name;
    int32_t height;
    int alignment;
  } cases[] = {{"bottom-up", 120, 0}, {"top-down", -120, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    object->calls.clear();
    // 600 dots are 75 bytes, stored in rows of 76.
    std::string pixels;
    for (int stored = 0; stored < 120; ++stored) {
      const int r = c.height < 0 ? stored : 119 - stored;
      for (int col = 0; col < 75; ++col) pixels += PictureByte(r, col);
      pixels += '\xEE';
    }
    const std::string file = Bitmap({.width = 600, .height = c.height, .pixels = pixels});
    EXPECT_EQ(LoadFile(Write("wide.bmp", file), "576,96", c.alignment), CutRows());
    EXPECT_EQ(answer, "OK");
  }
}

// A picture of any size is read only where its sent rows lie, so a huge one (here over
// 4 GiB, mostly a hole, its top rows at the end) is cut and sent at once in little memory.
// Rows its header promises beyond the file's end still refuse it before anything is sent.
TEST_F(FileDialogs, AHugePictureIsCutWithoutReadingTheRest) {
  constexpr uint64_t kStride = 8192, kRows = 600'000, kPixelsAt = 62;
  const QString path = Write(
      "huge.bmp", Bitmap({.width = 65536, .height = static_cast<int32_t>(kRows), .pixels = {}}));
  std::filesystem::resize_file(path.toStdString(), kPixelsAt + kRows * kStride);
  {
    std::fstream file(path.toStdString(), std::ios::in | std::ios::out | std::ios::binary);
    for (int r = 0; r < 96; ++r) {
      std::string bytes;
      for (int col = 0; col < 72; ++col) bytes += PictureByte(r, col);
      file.seekp(static_cast<std::streamoff>(kPixelsAt + (kRows - 1 - r) * kStride));
      file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
  }
  std::vector<std::string> rows;
  const auto footprint = tovrin::test::Measure([&] { rows = LoadFile(path, "576,96"); });
  footprint.Print("4.6 GiB sparse logo bitmap");
  EXPECT_EQ(rows, CutRows());
  EXPECT_TRUE(ui.boxTexts().isEmpty());
  EXPECT_LT(footprint.peakGrowthKiB, 16 * 1024);

  object->calls.clear();
  ui.boxes.clear();
  std::filesystem::resize_file(path.toStdString(), kPixelsAt + kRows * kStride - 1);
  EXPECT_TRUE(LoadFile(path, "576,96").empty());
  EXPECT_EQ(ui.boxTexts(), QStringList{g_msgBadLogoFormat});
}

// A file cut after its check gives no made-up row, only a failed read.
TEST_F(FileDialogs, ARowTheFileNoLongerHoldsIsNotRead) {
  const QString path = Write("logo.bmp", Bitmap({}));
  auto opened = LogoBitmap::Open(path.toLocal8Bit().constData());
  ASSERT_TRUE(std::holds_alternative<LogoBitmap>(opened));
  const LogoRows rows(std::get<LogoBitmap>(opened), 4, 5, LogoAlignment::Left, false);
  ASSERT_EQ(rows.count(), 2u);
  std::filesystem::resize_file(path.toStdString(), 64);
  EXPECT_EQ(rows.Read(0), std::nullopt);  // the top row is the second stored one
  EXPECT_EQ(rows.Read(1), QString("F010"));
}

// A row text longer than one request can carry stops the load before it, with 10006.
TEST_F(FileDialogs, RowsTooLongForARequestStopWithBadParameters) {
  EXPECT_TRUE(LoadFile(Write("logo.bmp", Bitmap({})), "1760,5", 2).empty());
  EXPECT_EQ(answer, FakePrinterObject::ErrorText(10006));
}

TEST_F(FileDialogs, TypedRowGoesAsTyped) {
  auto dialog = Open("CLoadLogoDlg");
  EXPECT_FALSE(dialog->controlEnabled(Logo::kFileName));
  Execute(*dialog, {{Logo::kRow, "7"}, {Logo::kRowData, "00FF"}});
  ASSERT_EQ(object->calls.size(), 1u);
  EXPECT_EQ(Describe(object->calls[0].args), Row(7, "00FF"));
  dialog->click(Logo::kFileMode);
  EXPECT_TRUE(dialog->controlEnabled(Logo::kFileName));
  EXPECT_FALSE(dialog->controlEnabled(Logo::kRowData));
  ExpectTextsFit(*dialog, "load_logo");
}

TEST_F(FileDialogs, ConstantsSetTheLogoArea) {
  g_logoRowBytes = 1;
  g_logoHeight = 2;
  const struct {
    const char* answer;
    uint16_t rowBytes, height;
  } cases[] = {{"576,96,32,1", 72, 96}, {"380", 47, 96}, {"", 47, 96}};
  for (const auto& c : cases) {
    object->replies[kGetConstants] = FakePrinterObject::Reply(0, {}, c.answer);
    auto dialog = Open("CGetConstantsDlg");
    Execute(*dialog);
    EXPECT_EQ(dialog->text(CGetConstantsDlg::kConstants), c.answer);
    EXPECT_EQ(g_logoRowBytes, c.rowBytes);
    EXPECT_EQ(g_logoHeight, c.height);
    ExpectTextsFit(*dialog, "constants");
  }
}

TEST_F(FileDialogs, CharacterTableGoesAsFourPaddedFrames) {
  std::string bytes;
  for (int i = 0; i < 100; ++i) bytes += char(i);
  const QString path = Write("table.bin", bytes);
  auto dialog = Open("CCodeTableDlg", 1);
  EXPECT_EQ(dialog->windowTitle(), "Прекодираща таблица");
  Execute(*dialog, {{CCodeTableDlg::kFileName, path}});
  ASSERT_EQ(object->calls.size(), 4u);
  const char* starts[] = {"80,000102", "A0,202122", "C0,404142", "E0,60616263"};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(object->calls[k].dispId, kTestPrinter);
    ASSERT_EQ(object->calls[k].args.size(), 3u);
    EXPECT_EQ(Describe(object->calls[k].args[0]), Describe(I2(167)));
    const std::string frame = object->calls[k].args[1].Utf8();
    EXPECT_EQ(frame.size(), 67u);
    EXPECT_EQ(frame.rfind(starts[k], 0), 0u) << frame;
  }
  EXPECT_EQ(object->calls[3].args[1].Utf8(), "E0,60616263" + std::string(56, '0'));
  EXPECT_EQ(dialog->answerText(), "OK");
  ExpectTextsFit(*dialog, "code_table");

  // A printer error on a part stops before the next one.
  object->calls.clear();
  object->status = "200000000000";
  Execute(*dialog, {{CCodeTableDlg::kFileName, path}});
  EXPECT_EQ(object->calls.size(), 1u);
  EXPECT_EQ(dialog->answerText(), "ERROR");

  object->calls.clear();
  ui.boxes.clear();
  Execute(*dialog, {{CCodeTableDlg::kFileName, folder.path()}});
  EXPECT_TRUE(object->calls.empty());
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].text, "Can't open file!");
}

TEST_F(FileDialogs, DisplayInitSendsTheChosenCommands) {
  using Init = CDisplayInitDlg;
  const struct {
    const char* name;
    int kind;  // choice id, 0 for none
    bool flash;
    int32_t loadResult;
    std::vector<int> sent;
  } cases[] = {
      {"command data then flash", Init::kCommandData, true, 0, {kLcdInit, kWriteToFlash}},
      {"refused load, no flash", Init::kCommandData, true, 10006, {kLcdInit}},
      {"table alone", Init::kConversionTable, false, 0, {kLcdInit}},
      {"flash alone", 0, true, 0, {kWriteToFlash}},
      {"neither", 0, false, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    object->calls.clear();
    object->replies[kLcdInit] = FakePrinterObject::Reply(c.loadResult);
    auto dialog = Open("CDisplayInitDlg");
    if (c.kind) dialog->click(c.kind);
    if (c.flash) dialog->click(Init::kFlash);
    Execute(*dialog, {{Init::kFileName, "/tmp/display.bin"}});
    std::vector<int> sent;
    for (const auto& call : object->calls) sent.push_back(call.dispId);
    EXPECT_EQ(sent, c.sent);
    if (c.kind) ExpectTextsFit(*dialog, "display_init");
  }
}

TEST_F(FileDialogs, JournalExportShowsItsResult) {
  auto dialog = Open("CReadEJDlg");
  EXPECT_EQ(dialog->caption(CommandDialog::kExecuteId), "OK");
  Execute(*dialog, {{CReadEJDlg::kPath, "/tmp/ej"}});
  ASSERT_EQ(object->calls.size(), 1u);
  EXPECT_EQ(object->calls[0].dispId, kReadEj);
  EXPECT_EQ(dialog->answerText(), "OK");
  EXPECT_EQ(dialog->statusText(), "000000000000");
  ExpectTextsFit(*dialog, "read_ej");

  object->replies[kReadEj] = FakePrinterObject::Reply(10002);
  Execute(*dialog);
  EXPECT_EQ(dialog->answerText().toStdString(), FakePrinterObject::ErrorText(10002));
  EXPECT_EQ(dialog->statusText(), "");
}

}  // namespace
