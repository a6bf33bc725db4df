#pragma once
// A locale whose decimal separator is a comma, built in a temporary folder and made the
// process's LC_NUMERIC for the object's lifetime; active() is false where it cannot be
// built. Shows that a number reader ignores the user's locale.
#include <locale.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tools/private-bus/scoped_env.h"

namespace tovrin::test {

class DecimalCommaLocale {
 public:
  DecimalCommaLocale()
      : dir_(std::filesystem::temp_directory_path() /
             ("comma-locale-" + std::to_string(::getpid()))),
        previous_(::setlocale(LC_NUMERIC, nullptr)) {
    std::filesystem::create_directories(dir_);
    std::ofstream(dir_ / "source") << "LC_NUMERIC\ndecimal_point \",\"\nthousands_sep \"\"\n"
                                      "grouping -1\nEND LC_NUMERIC\n";
    const std::string build = "localedef -c -i '" + (dir_ / "source").string() + "' '" +
                              (dir_ / "comma").string() + "' >/dev/null 2>&1";
    (void)std::system(build.c_str());  // warns (and answers non-zero) for the other categories
    locPath_.Set(dir_.string());
    active_ = ::setlocale(LC_NUMERIC, "comma") != nullptr;
  }
  ~DecimalCommaLocale() {
    ::setlocale(LC_NUMERIC, previous_.c_str());
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  DecimalCommaLocale(const DecimalCommaLocale&) = delete;
  DecimalCommaLocale& operator=(const DecimalCommaLocale&) = delete;

  bool active() const { return active_; }

 private:
  std::filesystem::path dir_;
  std::string previous_;
  ScopedEnv locPath_{"LOCPATH"};
  bool active_ = false;
};

}  // namespace tovrin::test
