/*
 * Turns a status text into six bytes and finds the Bulgarian label for one bit of them. The two
 * jobs are independent: decoding fills all six bytes, while labelling first maps a byte number to
 * a table column and gives an empty text for byte 3, which has no column.
 */
#include "console/dialogs/rules/status_bits.h"

#include "common/hex_digits.h"

namespace {

// Rows are bits 0 to 6; columns are bytes 0, 1, 2, 4 and 5.
constexpr const char* kLabels[kStatusBitsPerByte][5] = {
    {"Синтактична грешка", "Препълване/Грешка", "Няма хартия ", "Грешка при запис",
     "ФП само за четене"},
    {"Невалидна команда", "Недопустима команда", "Има малко хартия", "Не се използва",
     "Форматирана ФП"},
    {"Незададени дата и час", "Нулирана памет", "Няма хартия (контролна)", "Грешен запис в ФП",
     "Не се използва"},
    {"Няма външен дисплей", "Не се използва", "Отворен фискален бон", "Почти пълна ФП",
     "Фискален режим"},
    {"Повреда печат", "Не се използва", "Има малко хартия(контр.)", "Пълна фискална памет",
     "Зададени данъчни ставки"},
    {"Обща грешка", "Не се използва", "Отворен нефискален бон", "Обща грешка ФП",
     "Готова фискална памет"},
    {"Не се използва", "Грешна парола", "Готовност за печат", "Не се използва", "Не се използва"},
};

// The column is the byte's place in kStatusBitBytes, so that array and the columns of kLabels must
// keep the same order: byte 4 gives column 3, byte 3 gives -1.
int ColumnOfByte(int byte) {
  for (int i = 0; i < static_cast<int>(kStatusBitBytes.size()); ++i)
    if (kStatusBitBytes[i] == byte) return i;
  return -1;
}

}  // namespace

DecodedStatus DecodeStatusText(std::string_view statusText) {
  DecodedStatus decoded;
  auto digit = [&](std::size_t i) {
    return i < statusText.size() ? tovrin::HexDigitOf(statusText[i]).value_or(0) : 0;
  };
  for (std::size_t b = 0; b < decoded.bytes.size(); ++b) {
    // The first digit of a pair is the high half: "A5" gives 10 << 4 | 5 = 165. From "A51" byte 1
    // becomes 0x10 and bytes 2 to 5 stay 0.
    decoded.bytes[b] = static_cast<uint8_t>(digit(2 * b) << 4 | digit(2 * b + 1));
  }
  return decoded;
}

const char* StatusBitLabel(int byte, int bitIndex) {
  const int column = ColumnOfByte(byte);
  if (column < 0 || bitIndex < 0 || bitIndex >= kStatusBitsPerByte) return "";
  return kLabels[bitIndex][column];
}
