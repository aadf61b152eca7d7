#include "platform/core/log.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(Log, CaptureKeepsMarkupAndUtf8Verbatim) {
  LogCapture capture(true);
  Log::Info("[BootstrapFlow] <color=#008000>Start</color>");
  Log::Warning("[EventBus] Состояние сброшено к начальному.");
  ASSERT_EQ(capture.Entries().size(), 2u);
  EXPECT_EQ(capture.Entries()[0].text, "[BootstrapFlow] <color=#008000>Start</color>");
  EXPECT_EQ(capture.Entries()[1].level, LogLevel::Warning);
  EXPECT_EQ(capture.Entries()[1].text, "[EventBus] Состояние сброшено к начальному.");
}

}  // namespace
}  // namespace platform
