#pragma once
// SHA-1 of a whole file as 40 upper-case hexadecimal digits.
#include <optional>
#include <string>

namespace tovrin::host {

// Reads the file in binary mode; logs "Error SHA1 fopen" and answers nothing when the
// file cannot be opened for reading, is no regular file or is a link.
std::optional<std::string> Sha1FileDigest(const std::string& path);

}  // namespace tovrin::host
