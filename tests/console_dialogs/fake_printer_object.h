#pragma once
// An automation object for dialog tests: records every command call as it arrives and
// answers from a script (result code, out-numbers, out-text), with the status text and
// error texts the frame asks for afterwards.
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "console/client/dispatch_target.h"

class FakePrinterObject final : public DispatchTarget {
 public:
  static constexpr int kGetErrorString = 10;
  static constexpr int kGetStatus = 15;

  struct Reply {
    Reply(int32_t result = 0, std::vector<int16_t> outNumbers = {},
          std::optional<std::string> outText = {}, std::vector<int32_t> outLongs = {},
          std::vector<double> outReals = {})
        : result(result),
          outNumbers(std::move(outNumbers)),
          outText(std::move(outText)),
          outLongs(std::move(outLongs)),
          outReals(std::move(outReals)) {}
    int32_t result = 0;
    std::vector<int16_t> outNumbers;     // for the by-reference I2 arguments, in order
    std::optional<std::string> outText;  // for the by-reference text argument
    std::vector<int32_t> outLongs;       // for the by-reference I4 arguments, in order
    std::vector<double> outReals;        // for the by-reference R8 and date arguments
  };
  struct Call {
    int dispId;
    std::vector<tovrin::automation::Variant> args;  // as the dialog sent them
  };

  std::map<int, Reply> replies;  // by dispatch id; absent: result 0, nothing written
  // Result codes by dispatch id, each used by one call in turn before `replies` apply.
  std::map<int, std::deque<int32_t>> nextResults;
  std::map<int, std::deque<Reply>> replyQueues;  // taken first, one per call, before replies
  std::string status = "000000000000";
  bool failNextCall = false;  // the next command call throws an automation error
  std::vector<Call> calls;    // command calls only (not GetStatus / GetErrorString)

  static std::string ErrorText(int32_t code) { return "error " + std::to_string(code); }

  tovrin::automation::Variant Invoke(int dispId,
                                     std::vector<tovrin::automation::Variant>& args) override;
  void PutProperty(int, tovrin::automation::Variant) override {}
};

// A readable form of a variant for failure messages, e.g. "I2&(5)" or "BSTR(\"abc\")".
std::string Describe(const tovrin::automation::Variant& v);
std::string Describe(const std::vector<tovrin::automation::Variant>& args);
