/*
 * Makes temporary folders and reads whole files, in binary mode so that bytes arrive unchanged.
 */
#include "tests/support/files.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace tovrin::test {

std::string MakeTempDir(const char* pattern) {
  std::string path = (std::filesystem::temp_directory_path() / pattern).string();
  // mkdtemp writes the chosen name over the X characters in place, so it needs the string's own
  // buffer.
  if (mkdtemp(path.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  return path;
}

std::string ReadFileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace tovrin::test
