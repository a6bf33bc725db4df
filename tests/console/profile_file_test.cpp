// The console's profile when its file is no regular file: the console still starts, with
// the defaults, and storing the port settings neither waits nor replaces what is there.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <filesystem>
#include <functional>

#include "console/dialogs/frame/operator_passwords.h"
#include "console_fixture.h"
#include "console/settings/profile_settings.h"

namespace {

namespace fs = std::filesystem;

TEST(ConsoleProfileFile, AFifoOrDeviceCountsAsNoProfile) {
  struct Case {
    const char* what;
    const char* file;  // under the profile folder
    std::function<void(const fs::path&)> plant;
  };
  const Case cases[] = {
      {"FIFO as the profile", "Verkon Technology/Tovrinbench.conf",
       [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }},
      {"device as the profile", "Verkon Technology/Tovrinbench.conf",
       [](const fs::path& at) { fs::create_symlink("/dev/null", at); }},
      {"FIFO as the organisation's shared file", "Verkon Technology.conf",
       [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets its own temporary profile folder. The file has to be planted after this
    // constructor has chosen the folder and before Start reads the settings from it.
    ConsoleUnderTest console;
    const fs::path folder = QFile::encodeName(console.profileDir.path()).toStdString();
    fs::create_directories(folder / "Verkon Technology");
    const fs::path planted = folder / c.file;
    c.plant(planted);
    // symlink_status looks at the entry itself, so the /dev/null case is recorded as a symlink.
    // Following the link would report the device and not the link that must survive.
    const fs::file_type plantedType = fs::symlink_status(planted).type();

    ::testing::internal::CaptureStderr();
    ASSERT_TRUE(console.Start());
    EXPECT_EQ(g_commPort, QStringLiteral("COM2"));
    EXPECT_EQ(g_baudRate, 9600);
    EXPECT_EQ(DefaultOperatorPassword(4), QStringLiteral("8362"));
    // The changed port gives the save something new to store. The captured output spans both Start
    // and the save, so a message from either satisfies the check below, which also ends the
    // capture.
    g_commPort = QStringLiteral("COM7");
    SaveSerialSettings();
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("is not a regular file"),
              std::string::npos);
    EXPECT_EQ(fs::symlink_status(planted).type(), plantedType) << "left as it was";
  }
}

}  // namespace
