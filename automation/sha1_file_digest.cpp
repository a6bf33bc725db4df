/*
 * Streams a file through OpenSSL's SHA-1 in blocks, so memory use does not grow with the file. The
 * stream and the digest context free themselves on every return. Only a failed open is logged;
 * later failures just answer nothing.
 */
#include "sha1_file_digest.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <memory>

#include "common/hex_digits.h"
#include "common/regular_file.h"
#include "server_log.h"

namespace tovrin::host {

namespace {
struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
struct DigestContextFree {
  void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};
}  // namespace

std::optional<std::string> Sha1FileDigest(const std::string& path) {
  // The journal just written, read back without following a link or waiting on a FIFO
  // that may have replaced it.
  const int fd = OpenRegularFile(path.c_str(), O_RDONLY | O_NOFOLLOW);
  std::unique_ptr<std::FILE, FileCloser> file(fd < 0 ? nullptr : ::fdopen(fd, "rb"));
  // fdopen takes over the descriptor only when it succeeds; otherwise it must be closed here.
  if (fd >= 0 && !file) ::close(fd);
  if (!file) {
    LogMessage("Error SHA1 fopen");
    return std::nullopt;
  }
  std::unique_ptr<EVP_MD_CTX, DigestContextFree> context(EVP_MD_CTX_new());
  if (!context || EVP_DigestInit_ex(context.get(), EVP_sha1(), nullptr) != 1) return std::nullopt;

  std::array<unsigned char, 1000> block{};
  size_t got = 0;
  while ((got = std::fread(block.data(), 1, block.size(), file.get())) > 0) {
    if (EVP_DigestUpdate(context.get(), block.data(), got) != 1) return std::nullopt;
  }
  // fread returns 0 at the end and on an error alike; without this test a partial read would yield
  // a digest.
  if (std::ferror(file.get())) return std::nullopt;

  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned length = 0;
  if (EVP_DigestFinal_ex(context.get(), digest.data(), &length) != 1) return std::nullopt;
  // Only `length` bytes are valid: SHA-1 fills 20, giving 40 digits.
  return UpperHex(std::span(digest.data(), length));
}

}  // namespace tovrin::host
