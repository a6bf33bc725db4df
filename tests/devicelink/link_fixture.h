#pragma once
// A fresh library copy connected to a printer emulator on a pseudo-terminal, and helpers
// to build the printer's frames independently of the library's own code.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <string>

#include "library_instance.h"
#include "tools/printer-emulator/printer_emulator.h"

using tovrin::emu::PrinterEmulator;
using namespace std::chrono_literals;

inline constexpr auto kWaitLimit = 10s;  // only a safety net; no test relies on timing

// 01 LEN SEQ CMD body 05 cksum 03, the checksum computed here from scratch.
inline std::string PrinterFrame(uint8_t seq, uint8_t cmd, const std::string& body) {
  std::string frame = {'\x01', static_cast<char>(0x20 + 4 + body.size()), static_cast<char>(seq),
                       static_cast<char>(cmd)};
  frame += body;
  frame += '\x05';
  unsigned sum = 0;
  for (size_t i = 1; i < frame.size(); ++i) sum += static_cast<unsigned char>(frame[i]);
  for (int shift = 12; shift >= 0; shift -= 4)
    frame += static_cast<char>(0x30 + ((sum >> shift) & 0xF));
  frame += '\x03';
  return frame;
}

inline const std::string kIdleStatusBody = "\x04\x80\x80\x80\x80\x80\x80";

class ConnectedLink : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(Connect(), 0); }
  int32_t Connect() { return lib.Connect(emu->slavePath().c_str(), 9600, 8, 0, 0); }

  // Runs `call` while the emulator keeps quiet, and answers its request with the frame
  // that `answer` builds from the request's SEQ and CMD.
  template <class Call>
  auto AnswerWith(std::function<std::string(uint8_t seq, uint8_t cmd)> answer, Call call) {
    const size_t before = emu->requests().size();
    emu->setSilent(true);
    auto result = std::async(std::launch::async, call);
    EXPECT_TRUE(emu->WaitForRequests(before + 1, kWaitLimit));
    const auto request = emu->requests().back();
    emu->SendRaw(answer(request.seq, request.command));
    auto value = result.get();
    emu->setSilent(false);
    return value;
  }

  LibraryInstance lib;
  std::unique_ptr<PrinterEmulator> emu = PrinterEmulator::OnPty();
};
