#pragma once
// A private copy of libTovrinlink.so, loaded on its own: each instance starts with the
// library's process-wide state as at load (no byte ever received, conversion off, ...).
#include <string>

#include "devicelink/tovrinlink.h"

class LibraryInstance {
 public:
  LibraryInstance();
  ~LibraryInstance();
  LibraryInstance(const LibraryInstance&) = delete;
  LibraryInstance& operator=(const LibraryInstance&) = delete;

  decltype(&::Connect) Connect;
  decltype(&::Disconnect) Disconnect;
  decltype(&::SetHwnd4Message) SetHwnd4Message;
  decltype(&::GetStatus) GetStatus;
  decltype(&::GetErrorString) GetErrorString;
  decltype(&::TestPrinter) TestPrinter;
  decltype(&::ConvertText) ConvertText;
  decltype(&::SetReportFileName) SetReportFileName;
  decltype(&::DisplayClear) DisplayClear;

  // Convenience: out-texts as Windows-1251 (the library's own text encoding).
  std::string Status();
  std::string ErrorString(int32_t code);

 private:
  void* Symbol(const char* name);

  std::string copyPath_;
  void* handle_ = nullptr;
};
