#pragma once
// Spawn attributes that start a program with some signals at their default action, as a
// fresh process from a terminal has them, whatever the test process does with them.
#include <signal.h>
#include <spawn.h>

#include <initializer_list>

namespace tovrin::test {

class DefaultSignalsOnSpawn {
 public:
  explicit DefaultSignalsOnSpawn(std::initializer_list<int> signals) {
    posix_spawnattr_init(&attributes_);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (const int signal : signals) sigaddset(&defaults, signal);
    posix_spawnattr_setsigdefault(&attributes_, &defaults);
    posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGDEF);
  }
  ~DefaultSignalsOnSpawn() { posix_spawnattr_destroy(&attributes_); }
  DefaultSignalsOnSpawn(const DefaultSignalsOnSpawn&) = delete;
  DefaultSignalsOnSpawn& operator=(const DefaultSignalsOnSpawn&) = delete;

  const posix_spawnattr_t* get() const { return &attributes_; }

 private:
  posix_spawnattr_t attributes_;
};

}  // namespace tovrin::test
