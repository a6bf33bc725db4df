#pragma once
// An environment variable changed for a scope: the value it had (or its absence) comes
// back when the scope ends, also when a failed assertion leaves the test early.
#include <cstdlib>
#include <optional>
#include <string>

namespace tovrin::test {

class ScopedEnv {
 public:
  // Remembers the variable; Set and Unset change it later.
  explicit ScopedEnv(std::string name) : name_(std::move(name)) {
    if (const char* value = std::getenv(name_.c_str())) saved_ = value;
  }
  ScopedEnv(std::string name, const std::string& value) : ScopedEnv(std::move(name)) { Set(value); }
  ~ScopedEnv() {
    if (saved_) {
      ::setenv(name_.c_str(), saved_->c_str(), 1);
    } else {
      ::unsetenv(name_.c_str());
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

  void Set(const std::string& value) const { ::setenv(name_.c_str(), value.c_str(), 1); }
  void Unset() const { ::unsetenv(name_.c_str()); }

 private:
  std::string name_;
  std::optional<std::string> saved_;
};

}  // namespace tovrin::test
