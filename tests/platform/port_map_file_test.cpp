// The port map file when it is no regular file or far larger than any real map, and the
// map's line rules that decide which entry names a port.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/serial/port_map.h"
#include "tests/support/footprint.h"

namespace {

namespace fs = std::filesystem;
using tovrin::platform::kLargestPortMapBytes;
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

// A log grown without end or a disk image put there by mistake must not hold Connect, nor
// every client of the server behind it, while it is read.
TEST_F(PortMapFile, AHugeMapIsIgnoredUnreadAndLogged) {
  const fs::path map = dir_ / "ports.conf";
  std::ofstream(map) << "COM3=/dev/pts/9\n";
  fs::resize_file(map, uintmax_t{2} << 30);  // 2 GiB: the entry, then a hole
  std::string path;
  ::testing::internal::CaptureStderr();
  const auto footprint =
      tovrin::test::Measure([&] { path = ResolvePortName("COM3", map.string()).path; });
  const std::string log = ::testing::internal::GetCapturedStderr();
  footprint.Print("2 GiB port map");
  EXPECT_EQ(path, "/dev/ttyS2");  // not even the entry at its start counts
  EXPECT_NE(log.find("port map " + map.string() + " is larger than"), std::string::npos) << log;
  EXPECT_LT(footprint.peakGrowthKiB, 16 * 1024);
}

TEST_F(PortMapFile, AMapUpToTheBoundIsReadAndOneByteMoreIsIgnored) {
  const fs::path map = dir_ / "ports.conf";
  const std::pair<uint64_t, std::string> cases[] = {{kLargestPortMapBytes, "/dev/pts/9"},
                                                    {kLargestPortMapBytes + 1, "/dev/ttyS2"}};
  for (const auto& [size, path] : cases) {
    std::ofstream(map) << "COM3=/dev/pts/9\n";
    fs::resize_file(map, size);  // the last line holds only NULs, no entry
    EXPECT_EQ(ResolvePortName("COM3", map.string()).path, path) << size;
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
      {"COM2", "/dev/pts/7"},          // the first entry with a path
      {"COM4", "/dev/ttyS3"},          // a line starting with # after blanks is a comment
      {"COM5", "/dev/pts/5 # spare"},  // elsewhere # is part of the path
  };
  for (const auto& [name, path] : cases)
    EXPECT_EQ(ResolvePortName(name, map.string()).path, path) << name;
}

}  // namespace
