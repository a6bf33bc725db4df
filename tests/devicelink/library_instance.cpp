/*
 * Loads a separate copy of the library for each object and reaches its exports through function
 * pointers. The constructor copies the built file to a new temporary path, opens it and looks the
 * exports up by name; the destructor unloads it and deletes the file. The copy is needed because
 * dlopen on a file already loaded returns the same image, globals included.
 */
#include "library_instance.h"

#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <stdexcept>

#include "common/automation_string.h"

namespace {
// The process id keeps parallel test processes apart, the counter keeps instances within one
// process apart.
std::string NextCopyPath() {
  static std::atomic<int> counter{0};
  return (std::filesystem::temp_directory_path() /
          ("libTovrinlink-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) +
           ".so"))
      .string();
}
}  // namespace

LibraryInstance::LibraryInstance() : copyPath_(NextCopyPath()) {
  // Process ids get reused, so a leftover file of the same name is overwritten instead of making
  // the copy throw.
  std::filesystem::copy_file(TOVRINLINK_PATH, copyPath_,
                             std::filesystem::copy_options::overwrite_existing);
  handle_ = ::dlopen(copyPath_.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle_ == nullptr) throw std::runtime_error(::dlerror());
  Connect = reinterpret_cast<decltype(Connect)>(Symbol("Connect"));
  Disconnect = reinterpret_cast<decltype(Disconnect)>(Symbol("Disconnect"));
  SetHwnd4Message = reinterpret_cast<decltype(SetHwnd4Message)>(Symbol("SetHwnd4Message"));
  GetStatus = reinterpret_cast<decltype(GetStatus)>(Symbol("GetStatus"));
  GetErrorString = reinterpret_cast<decltype(GetErrorString)>(Symbol("GetErrorString"));
  TestPrinter = reinterpret_cast<decltype(TestPrinter)>(Symbol("TestPrinter"));
  ConvertText = reinterpret_cast<decltype(ConvertText)>(Symbol("ConvertText"));
  SetReportFileName = reinterpret_cast<decltype(SetReportFileName)>(Symbol("SetReportFileName"));
  DisplayClear = reinterpret_cast<decltype(DisplayClear)>(Symbol("DisplayClear"));
}

LibraryInstance::~LibraryInstance() {
  ::dlclose(handle_);  // unloading closes an open link
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove(copyPath_, ignored);
}

void* LibraryInstance::Symbol(const char* name) {
  void* symbol = ::dlsym(handle_, name);
  if (symbol == nullptr) throw std::runtime_error(std::string("missing export ") + name);
  return symbol;
}

std::string LibraryInstance::Status() {
  tovrin::AutoString text;
  GetStatus(text.out());
  return tovrin::AutoStringToAnsi(text.get());
}

std::string LibraryInstance::ErrorString(int32_t code) {
  tovrin::AutoString text;
  GetErrorString(code, text.out());
  return text.utf8();
}
