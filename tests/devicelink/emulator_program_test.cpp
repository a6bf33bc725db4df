// The emulator program as a user starts it: it prints its pseudo-terminal, answers the
// library through the --link path, and ends on SIGTERM, removing the link.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "library_instance.h"

namespace {

TEST(EmulatorProgram, ServesTheLibraryThroughItsLinkUntilTerminated) {
  const std::string link = (std::filesystem::temp_directory_path() /
                            ("tovrin-printer-" + std::to_string(::getpid()))).string();
  int out[2];
  ASSERT_EQ(::pipe(out), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  const char* argv[] = {EMULATOR_PROGRAM, "--link", link.c_str(), nullptr};
  pid_t pid = 0;
  ASSERT_EQ(::posix_spawn(&pid, EMULATOR_PROGRAM, &actions, nullptr, const_cast<char**>(argv), environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);

  FILE* output = ::fdopen(out[0], "r");
  char line[256] = {};
  ASSERT_NE(std::fgets(line, sizeof line, output), nullptr);  // printed once the link exists
  const std::string pty = std::string(line).substr(0, std::string(line).find('\n'));
  EXPECT_EQ(pty.rfind("/dev/pts/", 0), 0u) << pty;
  EXPECT_EQ(std::filesystem::read_symlink(link).string(), pty);

  {
    LibraryInstance lib;
    ASSERT_EQ(lib.Connect(link.c_str(), 9600, 8, 0, 0), 0);
    EXPECT_EQ(lib.DisplayClear(), 0);
    EXPECT_EQ(lib.Status().size(), 12u);
  }

  ::kill(pid, SIGTERM);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_FALSE(std::filesystem::is_symlink(link));
  std::fclose(output);
}

}  // namespace
