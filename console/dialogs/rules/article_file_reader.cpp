#include "console/dialogs/rules/article_file_reader.h"

#include <algorithm>
#include <string_view>

#include "common/regular_file.h"

namespace tovrin {

ArticleFileReader::ArticleFileReader(int descriptor, std::size_t blockSize)
    : descriptor_(descriptor), blockSize_(std::max<std::size_t>(blockSize, 1)) {}

void ArticleFileReader::fill() {
  // One byte past the limit tells a line that is too long from a last line cut short.
  const std::size_t wanted = kArticleLineLimit + 1;
  if (atEnd_ || buffer_.size() - start_ >= wanted) return;
  buffer_.erase(0, start_);
  start_ = 0;
  while (!atEnd_ && buffer_.size() < wanted) {
    const std::size_t held = buffer_.size();
    buffer_.resize(held + blockSize_);
    const ssize_t got = ReadSome(descriptor_, buffer_.data() + held, blockSize_);
    buffer_.resize(held + static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
    atEnd_ = got <= 0;
  }
}

ArticleLine ArticleFileReader::next() {
  fill();
  const ArticleLine line = NextArticleLine(std::string_view(buffer_).substr(start_));
  start_ += line.length;
  offset_ += line.length;
  return line;
}

}  // namespace tovrin
