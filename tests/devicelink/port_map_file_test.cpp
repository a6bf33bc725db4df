// The port map file when it is no regular file, and the map's line rules that decide
// which entry names a port.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/serial/port_map.h"

namespace {

namespace fs = std::filesystem;
using tovrin::platform::ResolvePortName;

class PortMapFile : public ::testing::Test {
 protected:
  PortMapFile() { fs::create_directories(dir_); }
  ~PortMapFile() override {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }
  fs::path dir_ = fs::temp_directory_path() / ("tovrin-port-map-" + std::to_string(::getpid()));
};

TEST_F(PortMapFile, AMapThatIsNoRegularFileCountsAsAbsentAndIsLogged) {
  const fs::path fifo = dir_ / "fifo.conf";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // A FIFO without a writer would hold Connect; /dev/zero would feed one endless line.
  for (const fs::path& map : {fifo, fs::path("/dev/zero"), dir_}) {
    SCOPED_TRACE(map.string());
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(ResolvePortName("COM3", map.string()).path, "/dev/ttyS2");
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("is not a regular file"),
              std::string::npos);
  }
}

TEST_F(PortMapFile, EmptyEntriesAreSkippedAndOnlyWholeLinesAreComments) {
  const fs::path map = dir_ / "ports.conf";
  std::ofstream(map) << "COM2=\n"
                        "COM2 = /dev/pts/7\n"
                        "COM2=/dev/pts/8\n"
                        "  # COM4=/dev/pts/9\n"
                        "COM5=/dev/pts/5 # spare\n";
  const std::pair<const char*, std::string> cases[] = {
      {"COM2", "/dev/pts/7"},           // the first entry with a path
      {"COM4", "/dev/ttyS3"},           // a line starting with # after blanks is a comment
      {"COM5", "/dev/pts/5 # spare"},  // elsewhere # is part of the path
  };
  for (const auto& [name, path] : cases) EXPECT_EQ(ResolvePortName(name, map.string()).path, path) << name;
}

}  // namespace
