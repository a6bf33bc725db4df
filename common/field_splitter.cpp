/*
 * Cuts a text at delimiters, one field per call, by moving a position through it.
 */
#include "common/field_splitter.h"

namespace tovrin {

std::optional<std::string> FieldSplitter::next(std::string_view delimiters) {
  if (at_ >= text_.size()) return std::nullopt;
  const std::size_t end = text_.find_first_of(delimiters, at_);
  std::string field;
  if (end == std::string::npos) {
    field = text_.substr(at_);
    at_ = text_.size();
  } else {
    field = text_.substr(at_, end - at_);
    // For "a," this gives 2, the text's size, so the next call answers no field.
    at_ = end + 1;
  }
  return field;
}

}  // namespace tovrin
