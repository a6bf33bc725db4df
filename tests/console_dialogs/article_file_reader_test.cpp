// The load file read block by block gives the same lines, ends and offsets as the whole
// file read at once, wherever the blocks happen to cut it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "console/dialogs/rules/article_file_reader.h"

namespace {

using tovrin::ArticleFileReader;
using tovrin::ArticleLine;
using tovrin::ArticleLineStatus;
using tovrin::NextArticleLine;

struct FileCloser {
  void operator()(FILE* file) const { std::fclose(file); }
};

TEST(ArticleFileReader, BlocksGiveTheLinesOfTheWholeFile) {
  const std::string line = "00001\tBREAD\t1.50\tB\t\r\n";
  const std::string longest = std::string(254, 'x') + "\r\n";
  const std::string contents[] = {
      "",
      line + "\r\n" + longest + line,                   // ends well, a short line between
      line + longest + std::string(300, 'y'),           // a line over the limit
      line + longest + std::string(255, 'z') + "\r\n",  // one byte over it
      line + "cut short\r",                             // a last line without its CR LF
  };
  for (const std::string& content : contents) {
    for (std::size_t block : {1u, 7u, 256u, 257u, 4096u}) {
      SCOPED_TRACE(std::to_string(content.size()) + " bytes, blocks of " + std::to_string(block));
      std::unique_ptr<FILE, FileCloser> file(std::tmpfile());
      ASSERT_TRUE(file);
      ASSERT_EQ(::write(fileno(file.get()), content.data(), content.size()),
                static_cast<ssize_t>(content.size()));
      ASSERT_EQ(::lseek(fileno(file.get()), 0, SEEK_SET), 0);
      ArticleFileReader reader(fileno(file.get()), block);
      std::string_view rest = content;
      for (;;) {
        const ArticleLine expected = NextArticleLine(rest);
        const ArticleLine got = reader.next();
        ASSERT_EQ(got.status, expected.status);
        ASSERT_EQ(got.length, expected.length);
        ASSERT_EQ(got.text, expected.text);
        rest.remove_prefix(expected.length);
        ASSERT_EQ(reader.offset(), content.size() - rest.size());
        if (expected.status != ArticleLineStatus::Line) break;
      }
    }
  }
}

}  // namespace
