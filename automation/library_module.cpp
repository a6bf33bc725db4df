/*
 * Loads the protocol library, looks up its exports and works out folders from paths. The module
 * object owns the dlopen handle: moving hands it on, and the destructor closes it once.
 */
#include "library_module.h"

#include <dlfcn.h>
#include <unistd.h>

#include <utility>
#include <vector>

#include "common/result_codes.h"

namespace tovrin::host {

std::optional<LibraryModule> LibraryModule::LoadFrom(const std::string& folder,
                                                     std::string& failure) {
  if (folder.empty() || folder[0] != '/') {
    failure = "library folder is not absolute: " + folder;
    return std::nullopt;
  }
  const std::string path = folder + "/" + kLibraryFileName;
  // RTLD_NOW binds the library's functions here, so an unresolved one fails the load, not a later
  // call.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* reason = dlerror();
    failure = reason != nullptr ? reason : path;
    return std::nullopt;
  }
  return LibraryModule(handle);
}

LibraryModule::LibraryModule(LibraryModule&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)) {}

LibraryModule& LibraryModule::operator=(LibraryModule&& other) noexcept {
  // The handle held before is not closed here; it goes to `other` and closes when that is
  // destroyed.
  std::swap(handle_, other.handle_);
  return *this;
}

LibraryModule::~LibraryModule() {
  if (handle_ != nullptr) dlclose(handle_);
}

void* LibraryModule::Resolve(const char* exportName, int32_t& lastError) const {
  void* symbol = handle_ != nullptr ? dlsym(handle_, exportName) : nullptr;
  // Written only on failure; after a successful lookup the caller's value stands.
  if (symbol == nullptr) lastError = WIN_ERROR_PROC_NOT_FOUND;
  return symbol;
}

std::optional<std::string> OwnProgramPath() {
  std::vector<char> buffer(4096);
  const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
  // readlink cuts a long path silently, so a result that fills all 4096 bytes is refused.
  if (length <= 0 || static_cast<size_t>(length) >= buffer.size()) return std::nullopt;
  return std::string(buffer.data(), static_cast<size_t>(length));
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace tovrin::host
