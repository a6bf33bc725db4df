#include <gtest/gtest.h>
#include "printer_model.h"
TEST(PrinterModel, Builds) {
  auto handler = tovrin::emu::MakePrinterModelHandler([] { return std::time_t{0}; });
  tovrin::emu::StatusBytes status{};
  EXPECT_EQ(handler(0x3E, "", status).data, "01-01-70 00:00:00");
}
