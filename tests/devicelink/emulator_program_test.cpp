// The emulator program as a user starts it: it prints its pseudo-terminal, answers the
// library through the --link path, and ends on SIGTERM, removing the link.
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "library_instance.h"
#include "tests/support/emulator_program.h"

namespace {

TEST(EmulatorProgram, ServesTheLibraryThroughItsLinkUntilTerminated) {
  const std::string link = (std::filesystem::temp_directory_path() /
                            ("tovrin-printer-" + std::to_string(::getpid()))).string();
  tovrin::test::EmulatorProgram program(EMULATOR_PROGRAM, {"--link", link});
  const std::string& pty = program.path();  // printed once the link exists
  EXPECT_EQ(pty.rfind("/dev/pts/", 0), 0u) << pty;
  EXPECT_EQ(std::filesystem::read_symlink(link).string(), pty);

  {
    LibraryInstance lib;
    ASSERT_EQ(lib.Connect(link.c_str(), 9600, 8, 0, 0), 0);
    EXPECT_EQ(lib.DisplayClear(), 0);
    EXPECT_EQ(lib.Status().size(), 12u);
  }

  EXPECT_EQ(program.Stop(), 0);
  EXPECT_FALSE(std::filesystem::is_symlink(link));
}

}  // namespace
