#pragma once
// README's build commands as README states them, so that the scripts' tests hold the
// scripts to what README promises.
#include <string>

namespace tovrin::test {

// The options of README's configure command "cmake -S . -B build OPTIONS", empty when
// README has no such command.
std::string ReadmeConfigureOptions();

}  // namespace tovrin::test
