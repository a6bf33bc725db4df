#pragma once
// Takes a text apart field by field. Each splitter keeps its own place in its own copy of
// the text, so several can run at once, on any thread. Empty fields between two
// delimiters are answered as empty texts; a delimiter at the very end gives no empty
// last field, and an empty text gives no field at all.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tovrin {

class FieldSplitter {
 public:
  FieldSplitter() = default;
  explicit FieldSplitter(std::string text) : text_(std::move(text)) {}

  // The text up to the first of the delimiters (which is dropped); the whole rest when
  // none follows; none when nothing is left.
  std::optional<std::string> next(std::string_view delimiters = ",");

 private:
  std::string text_;
  std::size_t at_ = 0;  // where the rest begins
};

}  // namespace tovrin
