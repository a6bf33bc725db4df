#pragma once
// The library connected over a pseudo-terminal to the printer emulator, which answers every
// request with chosen answer data and records what was sent; plus the table runner that
// checks exports against the exact requests they must send.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "common/automation_string.h"
#include "common/result_codes.h"
#include "devicelink/tovrinlink.h"
#include "tools/printer-emulator/printer_emulator.h"

namespace tovrin::test {

// An export call whose result the table checks.
using ExportCall = std::function<int32_t()>;

inline constexpr int kRefused = -1;  // 10006 and nothing on the line

struct RequestCase {
  const char* name;
  ExportCall call;
  int command;       // the command byte, or kRefused
  std::string data;  // the exact data text (printer code page)
  bool convert = false;
};

// Owns an out-text the way a caller does.
class OutText {
 public:
  BSTR* out() { return text_.out(); }
  BSTR get() const { return text_.get(); }
  std::string ansi() const { return AutoStringToAnsi(text_.get()); }

 private:
  AutoString text_;
};

class PrinterLinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    emulator_ = emu::PrinterEmulator::OnPty();
    ASSERT_NE(emulator_, nullptr);
    emulator_->setHandler([this](uint8_t, const std::string&, emu::StatusBytes&) {
      std::lock_guard lock(mutex_);
      return emu::Reply{answer_, {}, false};
    });
    ASSERT_EQ(Connect(emulator_->slavePath().c_str(), 9600, 8, 0, 0), 0);
  }

  void TearDown() override {
    ConvertText(0);  // process-wide: leave it off for the next test
    Disconnect();
  }

  // The answer data (printer code page) the printer gives from now on.
  void AnswerWith(std::string data) {
    std::lock_guard lock(mutex_);
    answer_ = std::move(data);
  }

  void SetConversion(bool on) { ASSERT_EQ(ConvertText(on ? 1 : 0), 0); }

  std::vector<emu::RecordedRequest> Requests() const { return emulator_->requests(); }

  // Nothing reached the line: the next command is the first request the printer sees.
  void ExpectNothingSent() {
    ASSERT_EQ(DisplayClear(), 0);
    const auto sent = Requests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].command, 0x21);
  }

  void ExpectRequest(const RequestCase& c) {
    SCOPED_TRACE(c.name);
    SetConversion(c.convert);
    emulator_->ClearRequests();
    const int32_t rc = c.call();
    if (c.command == kRefused) {
      EXPECT_EQ(rc, ERR_BAD_PARAMS);
      ExpectNothingSent();
      return;
    }
    EXPECT_EQ(rc, 0);
    const auto sent = Requests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].command, c.command);
    EXPECT_EQ(sent[0].data, c.data);
  }

  void ExpectRequests(const std::vector<RequestCase>& cases) {
    for (const RequestCase& c : cases) ExpectRequest(c);
  }

  // The emulator's thread runs the handler, which uses the answer and its lock: declared
  // last, the emulator stops first.
 private:
  std::mutex mutex_;
  std::string answer_;

 protected:
  std::unique_ptr<emu::PrinterEmulator> emulator_;
};

}  // namespace tovrin::test
