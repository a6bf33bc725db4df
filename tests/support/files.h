#pragma once
// Files for tests: a fresh temporary folder, and a whole file's bytes.
#include <string>

namespace tovrin::test {

// A new folder under the temporary folder, named after `pattern` (ending in XXXXXX); throws
// when it cannot be made.
std::string MakeTempDir(const char* pattern);
// The file's bytes as they are, "" when it is missing.
std::string ReadFileText(const std::string& path);

}  // namespace tovrin::test
