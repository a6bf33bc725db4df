// Printer set-up exports: header and numbered texts, print options, cutter, logo, fonts,
// paper and drawer, and the customer display's initialisation data.
#include <algorithm>
#include <array>
#include <cstdio>

#include "command_helpers.h"
#include "common/cp1251.h"
#include "common/hex_digits.h"
#include "common/regular_file.h"
#include "tovrinlink.h"

using namespace tovrin;

namespace {

constexpr size_t kDisplayFileBytes = 128;  // only the start of the file is used
constexpr int kDisplayTableFrames = 4;     // 32 bytes each

struct DisplayFile {
  std::array<unsigned char, kDisplayFileBytes> bytes{};  // zero past the file's end
  size_t length = 0;
};

// The first 128 bytes of the file, or nothing when it cannot be opened or is no regular
// file (a FIFO or device would hold the caller).
std::optional<DisplayFile> ReadDisplayFile(const char* path) {
  if (path == nullptr) return std::nullopt;
  const std::optional<std::string> bytes =
      ReadRegularFile(FileSystemPathFromAnsi(path).c_str(), kDisplayFileBytes);
  if (!bytes) return std::nullopt;
  DisplayFile content;
  content.length = bytes->size();
  std::copy(bytes->begin(), bytes->end(), content.bytes.begin());
  return content;
}

std::string_view BytesOf(const DisplayFile& file, size_t from, size_t count) {
  return {reinterpret_cast<const char*>(file.bytes.data()) + from, count};
}

// The conversion table: four frames, each "%02X," of its first code and 32 bytes in hex.
// Only the last answer's status counts; a failed exchange stops the run.
ResultCode SendDisplayTable(CLinkDlg& link, const DisplayFile& file) {
  RxFrame answer;
  for (int k = 0; k < kDisplayTableFrames; ++k) {
    const size_t from = static_cast<size_t>(k) * 32;
    const std::string data = FormatData("%02X,", 0x80 + 32 * k) + UpperHex(BytesOf(file, from, 32));
    const ResultCode rc = link.Exchange(0x84, data, answer);
    if (rc != kSuccess) return rc;
  }
  return link.ParseStatus(answer) == 0 ? kSuccess : ERR_BAD_ANSWER;
}

// Display command data: the first two bytes in decimal, then the rest in hex.
ResultCode SendDisplayCommand(CLinkDlg& link, const DisplayFile& file) {
  if (file.length < 2) return ERR_BAD_PARAMS;
  std::string data = FormatData("%d,%d", file.bytes[0], file.bytes[1]);
  if (file.length > 2) data.append(1, ',').append(UpperHex(BytesOf(file, 2, file.length - 2)));
  return link.RunCommand(0x85, data);
}

}  // namespace

int32_t SetHeaderFooter(int16_t line, const char* text) {
  return Send({0x2B, FormatData("%u%s", Unsigned16(line), DeviceText(text).c_str())});
}

int32_t GetHeader(int16_t line, BSTR* answer) {
  return SendForText({0x2B, FormatData("I%d", line)}, answer);
}

int32_t SetPrintOptions(int16_t option1, int16_t option2, int16_t option3, int16_t option4) {
  return Send({0x2B, FormatData("P%d%d%d%d", option1, option2, option3, option4)});
}

int32_t EnableAutoCutter(int16_t on) { return Send({0x2B, FormatData("C%d", on)}); }

int32_t EnableLogo(int16_t on) { return Send({0x2B, FormatData("L%d", on)}); }

int32_t AdvancePaper(int16_t lines, int16_t /*unused*/) {
  return Send(Unsigned16(lines) > 99 ? Refuse() : Request{0x2C, FormatData("%d", lines)});
}

int32_t CutPaper(int16_t* result) {
  return WithLink([&](CLinkDlg& link) -> ResultCode {
    RxFrame answer;
    const ResultCode rc = link.Exchange(0x2D, {}, answer);
    if (rc != kSuccess) return rc;
    if (link.ParseStatus(answer) != 0) return ERR_BAD_ANSWER;
    // The raw byte after the command byte, before any code-page conversion.
    const uint8_t first = answer.bytes[4];
    if (first != 0x04) Store(result, first);
    return kSuccess;
  });
}

int32_t OpenDrawer(int16_t value) {
  return Send({0x6A, value != 0 ? FormatData("%d", value) : std::string()});
}

int32_t LoadLogo(int16_t row, const char* hexRow) {
  if (!FitUnsigned({static_cast<double>(row)})) return Send(Refuse());
  return Send({0x73, FormatData("%u,%s", static_cast<unsigned>(row), Text(hexRow).c_str())});
}

int32_t SetFonts(int16_t receiptFont, int16_t journalFont) {
  return Send({0x91, FormatData("%u,%u", Unsigned16(receiptFont), Unsigned16(journalFont))});
}

int32_t SetText(int16_t number, const char* text) {
  return Send({0x95, FormatData("P%d,%s", number, DeviceText(text).c_str())});
}

int32_t GetText(int16_t number, BSTR* answer) {
  return SendForText({0x95, FormatData("R%d", number)}, answer);
}

int32_t SetGlobalOptions(int16_t value) {
  return Send({0x92, FormatData("%u", Unsigned16(value))});
}

int32_t WriteToFlash() { return Send({0x86, {}}); }

int32_t LCDInit(int16_t mode, const char* path) {
  return WithLink([&](CLinkDlg& link) -> ResultCode {
    const std::optional<DisplayFile> file = ReadDisplayFile(path);
    if (!file || (mode != 0 && mode != 1)) return ERR_BAD_PARAMS;
    return mode == 1 ? SendDisplayTable(link, *file) : SendDisplayCommand(link, *file);
  });
}
