#pragma once
// One printer command of a scripted run whose failure the user decides on: after the
// command the status is read; a non-zero result or a status error asks Abort, Retry or
// Ignore, and Retry sends the command again. The last result stays for the run's answer.
#include <QString>
#include <cstdint>
#include <functional>

#include "common/automation_string.h"

class CTovrinIfaceDriver;
namespace tovrin::ui {
class UiServices;
}

// An out-text whose answer the run drops, made empty for the call as the frame's are.
class DroppedOutText {
 public:
  DroppedOutText() = default;
  DroppedOutText(const DroppedOutText&) = delete;
  DroppedOutText& operator=(const DroppedOutText&) = delete;
  ~DroppedOutText() { tovrin::FreeAutoString(text_); }
  tovrin::BSTR* out() { return &text_; }

 private:
  tovrin::BSTR text_ = tovrin::AllocAutoString("");
};

enum class StepOutcome { Done, Ignored, Aborted };

class AskedSteps {
 public:
  AskedSteps(CTovrinIfaceDriver& driver, tovrin::ui::UiServices& ui) : driver_(driver), ui_(ui) {}

  StepOutcome run(const std::function<int32_t()>& command, const QString& failureText);
  // Sends without asking; true when it succeeded (result 0, no status error).
  bool runQuietly(const std::function<int32_t()>& command);
  // The result code of the last command sent; 0 before any.
  int32_t lastResult() const { return lastResult_; }

 private:
  bool send(const std::function<int32_t()>& command);

  CTovrinIfaceDriver& driver_;
  tovrin::ui::UiServices& ui_;
  int32_t lastResult_ = 0;
};
