/*
 * Turns a result code into display text, from a fixed table for the library's own codes and by
 * formatting the number for the rest.
 */
#include "result_codes.h"

#include <array>
#include <string_view>

namespace tovrin {

namespace {
constexpr std::array<std::string_view, 7> kLibraryTexts = {
    "Вече е свързан",      // 10001
    "Не е свързан",        // 10002
    "Не отговаря",         // 10003
    "Грешен отговор",      // 10004
    "Грешна комуникация",  // 10005
    "Грешни параметри",    // 10006
    "Грешно изпъление",    // 10007 (spelt as the printer software always had it)
};
}  // namespace

std::string ResultCodeText(ResultCode code) {
  // The table index is the distance from 10001, so 10003 reads entry 2.
  if (code >= ERR_ALREADY_CONNECTED && code <= ERR_EXEC)
    return std::string(kLibraryTexts[static_cast<size_t>(code - ERR_ALREADY_CONNECTED)]);
  if (code == kSuccess) return "SUCCESS";
  return "Return Error No : " + std::to_string(code) + " ";
}

}  // namespace tovrin
