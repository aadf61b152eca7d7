#include "app/common/launch_options.h"

#include <gtest/gtest.h>

#include <vector>

namespace ascendo::app {
namespace {

std::optional<LaunchOptions> Parse(std::vector<const char*> args, const ExtraFlagHandler& extra = {}) {
  args.insert(args.begin(), "game");
  return ParseLaunchOptions(static_cast<int>(args.size()), args.data(), extra);
}

TEST(LaunchOptionsTest, ReadsSharedFlags) {
  auto options = Parse({"--headless", "--frames", "30", "--data-dir", "/tmp/d", "--seed", "4294967295", "--content",
                        "c", "--validate-content", "--cheats"});
  ASSERT_TRUE(options);
  EXPECT_TRUE(options->headless);
  EXPECT_EQ(options->frames, 30);
  EXPECT_TRUE(options->framesGiven);
  EXPECT_EQ(options->dataDir, "/tmp/d");
  EXPECT_EQ(options->seed, 4294967295u);
  EXPECT_EQ(options->contentDir, "c");
  EXPECT_TRUE(options->validateContent);
  EXPECT_TRUE(options->cheats);

  auto defaults = Parse({});
  ASSERT_TRUE(defaults);
  EXPECT_EQ(defaults->frames, 600);
  EXPECT_FALSE(defaults->framesGiven);
  EXPECT_FALSE(defaults->seed);
  EXPECT_FALSE(defaults->cheats) << "a default run has no cheats";
}

TEST(LaunchOptionsTest, ReadsTheStartOfTheClock) {
  auto utc = Parse({"--clock", "2025-03-30T00:59:30Z"});
  ASSERT_TRUE(utc && utc->clock);
  EXPECT_EQ(utc->clock->ToIsoString(), "2025-03-30T00:59:30.0000000Z");
  auto zoned = Parse({"--clock", "2025-03-30T02:59:30+02:00"});
  ASSERT_TRUE(zoned && zoned->clock);
  EXPECT_EQ(zoned->clock->ToUniversalTime().ToIsoString(), "2025-03-30T00:59:30.0000000Z");
  EXPECT_EQ(zoned->clock->ZoneOffset(), platform::TimeSpan::FromHours(2));
  EXPECT_FALSE(Parse({})->clock);
  for (const char* bad : {"yesterday", "2025-13-01T00:00:00Z", ""}) EXPECT_FALSE(Parse({"--clock", bad})) << bad;
  EXPECT_FALSE(Parse({"--clock"}));
}

TEST(LaunchOptionsTest, RejectsBadValuesAndUnknownFlags) {
  const std::vector<std::vector<const char*>> cases = {
      {"--frames"},          {"--frames", "-1"},         {"--frames", "12x"},     {"--frames", ""},
      {"--seed", "4294967296"}, {"--seed", "+3"},        {"--data-dir", ""},      {"--content"},
      {"--windowed"},        {"--frames", "99999999999999999999"},
  };
  for (const auto& args : cases) EXPECT_FALSE(Parse(args)) << args[0] << " " << (args.size() > 1 ? args[1] : "");
}

TEST(LaunchOptionsTest, FrontEndFlagsTakeTheirValues) {
  std::string shot;
  ExtraFlagHandler extra = [&](std::string_view flag, const NextArgument& next) -> std::optional<bool> {
    if (flag != "--screenshot") return std::nullopt;
    auto v = next();
    if (!v) return false;
    shot = std::string(*v);
    return true;
  };
  auto options = Parse({"--screenshot", "a.png", "--frames", "3"}, extra);
  ASSERT_TRUE(options);
  EXPECT_EQ(shot, "a.png");
  EXPECT_EQ(options->frames, 3);
  EXPECT_FALSE(Parse({"--screenshot"}, extra));
  EXPECT_FALSE(Parse({"--other"}, extra));
}

}  // namespace
}  // namespace ascendo::app
