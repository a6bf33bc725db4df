#pragma once
// The article load file read block by block as its lines are sent, so a run holds one
// block and one line whatever the file's size; each line is what NextArticleLine finds at
// that offset of the whole file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "console/dialogs/rules/read_system_formats.h"

namespace tovrin {

class ArticleFileReader {
 public:
  // Reads from the descriptor's current offset; the caller keeps it open.
  explicit ArticleFileReader(int descriptor, std::size_t blockSize = 64 * 1024);

  // The next line; its text stays valid until the next call. A read error ends the file
  // there, as its end would.
  ArticleLine next();
  // Bytes of the file the lines handed out so far took.
  uint64_t offset() const { return offset_; }

 private:
  // Tops the buffer up past one line's limit, or to the end of the file.
  void fill();

  int descriptor_;
  std::size_t blockSize_;
  std::string buffer_;
  std::size_t start_ = 0;  // first byte of the buffer not yet handed out
  bool atEnd_ = false;
  uint64_t offset_ = 0;
};

}  // namespace tovrin
