#pragma once
// A stand-in for the automation object: records every call and property put in a log
// that outlives it (its release is logged too), and answers as a test tells it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "console/client/dispatch_target.h"

struct DispatchLog {
  struct Call {
    int dispId;
    std::vector<tovrin::automation::Variant> args;  // as sent
  };
  std::vector<Call> calls;
  std::vector<std::string> events;  // "invoke 69", "put 2 1", "release", "wait 200"
  // Answers a call; may write by-reference arguments. Default: result 0, nothing written.
  std::function<tovrin::automation::Variant(int dispId,
                                            std::vector<tovrin::automation::Variant>& args)>
      answer;
  // Runs at each property put (after it is logged); may throw as a lost server does.
  std::function<void(int dispId)> onPut;

  int count(int dispId) const {
    int n = 0;
    for (const Call& c : calls) n += c.dispId == dispId;
    return n;
  }
};

class FakeDispatchTarget final : public DispatchTarget {
 public:
  explicit FakeDispatchTarget(std::shared_ptr<DispatchLog> log) : log_(std::move(log)) {}
  ~FakeDispatchTarget() override { log_->events.push_back("release"); }

  tovrin::automation::Variant Invoke(int dispId,
                                     std::vector<tovrin::automation::Variant>& args) override {
    log_->calls.push_back({dispId, args});
    log_->events.push_back("invoke " + std::to_string(dispId));
    if (log_->answer) return log_->answer(dispId, args);
    return tovrin::automation::Variant::I4(0);
  }
  void PutProperty(int dispId, tovrin::automation::Variant value) override {
    log_->events.push_back("put " + std::to_string(dispId) + " " +
                           std::to_string(value.boolean ? 1 : 0));
    if (log_->onPut) log_->onPut(dispId);
  }

 private:
  std::shared_ptr<DispatchLog> log_;
};
