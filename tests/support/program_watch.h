#pragma once
// Whether a process runs a given program file, for tests that start programs through the
// bus and must see them end. Waiting for the process itself (not just a mark it holds)
// lets a sanitizer build finish its report before a log is read.
#include <chrono>
#include <string>

namespace tovrin::test {

// A process whose executable is `path` (its /proc/<pid>/exe) runs.
bool ProgramRunning(const std::string& path);
// Waits until none runs; false when one still runs after `patience`.
bool WaitForProgramEnd(const std::string& path,
                       std::chrono::milliseconds patience = std::chrono::seconds(20));

}  // namespace tovrin::test
