#pragma once
// The memory-dump and article-loading run, on a BackgroundJob's thread with the job's own
// automation client. Progress goes to the dialog with each step; a refused article line
// is reported (the run waits until the dialog has shown it) before the run ends.
#include <cstdint>
#include <memory>

#include "common/regular_file.h"
#include "console/dialogs/rules/read_system_formats.h"

class JobContext;

namespace tovrin {

struct ReadSystemRun {
  ReadSystemMode mode = ReadSystemMode::ReadCode;
  int model = 0;
  bool restaurantMode = false;
  uint32_t from = 0;
  uint32_t to = 0;  // unused when loading: the file's length decides
  // Closed when the last owner lets go (also when the run never starts because its
  // automation object cannot be created).
  std::shared_ptr<OwnedDescriptor> file;
};

// The run's result: kRunFinished and the other kRun* values, or a failed call's code.
int32_t RunReadSystem(JobContext& job, const ReadSystemRun& run);

}  // namespace tovrin
