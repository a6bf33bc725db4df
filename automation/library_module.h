#pragma once
// The one loaded copy of the device protocol library (its dlopen handle). It is loaded by
// absolute path from the server's own folder, never through the loader's search path, so
// nothing on LD_LIBRARY_PATH or in the working folder can stand in for it.
#include <cstdint>
#include <optional>
#include <string>

namespace tovrin::host {

inline constexpr const char* kLibraryFileName = "libTovrinlink.so";

class LibraryModule {
 public:
  // dlopen of <folder>/libTovrinlink.so; `failure` holds the loader's reason when it fails.
  static std::optional<LibraryModule> LoadFrom(const std::string& folder, std::string& failure);

  LibraryModule(LibraryModule&& other) noexcept;
  LibraryModule& operator=(LibraryModule&& other) noexcept;
  LibraryModule(const LibraryModule&) = delete;
  ~LibraryModule();  // dlclose: the library closes an open printer link as it unloads

  // Looks the export up by name on every call (the library may be replaced between
  // calls in principle, and the cost is negligible next to a serial exchange). Null when
  // missing, with `lastError` set to 127 (procedure not found).
  void* Resolve(const char* exportName, int32_t& lastError) const;

  template <class Function>
  Function* ResolveAs(const char* exportName, int32_t& lastError) const {
    return reinterpret_cast<Function*>(Resolve(exportName, lastError));
  }

 private:
  explicit LibraryModule(void* handle) : handle_(handle) {}
  void* handle_ = nullptr;
};

// Absolute folder of the running program (from /proc/self/exe).
std::optional<std::string> OwnProgramPath();
std::string FolderOf(const std::string& path);

}  // namespace tovrin::host
