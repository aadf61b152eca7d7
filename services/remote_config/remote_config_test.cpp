/*
 * Tests how remote values become a record, from parsing alone up to whole launches. The parse
 * tests feed text straight to RemoteConfigUtils. The launch tests run Initialize on a simulated
 * engine against a scripted platform, whose values come from a file in a test folder, and check
 * the record, the error flag and the saved failure count. The last tests drive the two alternative
 * configurations with the same fixture.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/routine.h"
#include "platform/sdk/app_analytics.h"
#include "services/analytics/testing/analytics_test_support.h"
#include "platform/sdk/game_analytics.h"
#include "services/remote_config/alternative_remote_configs.h"
#include "services/remote_config/platform_remote_config.h"
#include "services/remote_config/remote_config_utils.h"

namespace Kordel::Script::RemoteConfig::ConfigData {
// GoogleTest finds this by argument-dependent lookup, so it stays outside the anonymous namespace.
// A failed comparison then prints both records as JSON.
void PrintTo(const RemoteConfigRoot& root, std::ostream* out) {
  *out << RemoteConfig::RemoteConfigUtils::ToJson(root);
}
}  // namespace Kordel::Script::RemoteConfig::ConfigData

namespace Kordel::Script::RemoteConfig {
namespace {

using ConfigData::RemoteConfigDefault;
using platform::sdk::AppAnalyticsStandIn;
using platform::sdk::DependencyStatus;
using platform::sdk::StandInAnswer;
using Outcome = RemoteConfigUtils::ParseOutcome;

// Must match the values the fixture puts into its defaults asset, since launches are compared with
// this record. No field is zero, false or empty, so a kept default can be told from a missing
// member.
RemoteConfigRoot Defaults() { return RemoteConfigRoot(60, 120, true, 4, true, "default"); }

// ---- Parse ------------------------------------------------------------------------------------

struct ParseCase {
  const char* name;
  const char* json;
  RemoteConfigRoot expected;
  Outcome outcome;
  const char* logged;  // a fragment of the line it logs, "" for none asked
};

// Separates three results: a missing member reads as zero, a malformed one keeps its own default,
// and text that is no JSON object gives the whole default record. In the wrong-kinds case the
// interval "abc" stays 60, while the absent ads timing becomes 0.
TEST(RemoteConfigParse, ReadsTheRecordAndKeepsDefaultsWhereAValueIsMalformed) {
  const RemoteConfigRoot d = Defaults();
  const std::vector<ParseCase> cases = {
      {"every field", R"({"InterstitialInterval":45,"AdsTimingInFirstSession":30.5,"UseAdsInFirstSession":false,
                          "SelectedMapId":2,"UseJumpMomentum":false,"Variant":"B","Unknown":1})",
       RemoteConfigRoot(45, 30.5f, false, 2, false, "B"), Outcome::Parsed, "Remote Config Data: "},
      // A missing member keeps the record's zero, not the default.
      {"missing interval", R"({"SelectedMapId":2})", RemoteConfigRoot(0, 0, false, 2, false, std::nullopt),
       Outcome::Parsed, ""},
      {"variant null", R"({"Variant":null,"UseJumpMomentum":true})",
       RemoteConfigRoot(0, 0, false, 0, true, std::nullopt), Outcome::Parsed, ""},
      {"wrong kinds keep their defaults, the rest applies",
       R"({"InterstitialInterval":"abc","UseAdsInFirstSession":1,"SelectedMapId":2.5,"Variant":7,"UseJumpMomentum":false})",
       RemoteConfigRoot(d.InterstitialInterval, 0, d.UseAdsInFirstSession, d.SelectedMapId, false, d.Variant),
       Outcome::Parsed, "Remote Config field InterstitialInterval is malformed (\"abc\"); its default is kept."},
      {"out of range keeps the default", R"({"InterstitialInterval":-5,"AdsTimingInFirstSession":1e300,"SelectedMapId":3000000000})",
       RemoteConfigRoot(d.InterstitialInterval, d.AdsTimingInFirstSession, false, d.SelectedMapId, false, std::nullopt),
       Outcome::Parsed, "Remote Config field SelectedMapId is malformed (3000000000)"},
      {"empty", "", d, Outcome::Empty, "Remote Config was empty or not found. Using default config."},
      {"null", "null", d, Outcome::Failed, "[RemoteConfigDataController] Failed to parse remote config: "},
      {"array", "[]", d, Outcome::Failed, "\nJSON: []. Using default config."},
      {"no JSON", "{\"InterstitialInterval\":", d, Outcome::Failed, "Failed to parse remote config: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new capture for each case keeps a line logged by an earlier case from satisfying this one.
    platform::LogCapture log{true};
    Outcome outcome{};
    EXPECT_EQ(RemoteConfigUtils::Parse(c.json, d, &outcome), c.expected);
    EXPECT_EQ(outcome, c.outcome);
    if (*c.logged) {
      EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
    }
  }
}

TEST(RemoteConfigParse, WritesTheCompactRecordInFieldOrderThatReadsBack) {
  RemoteConfigRoot root = Defaults();
  root.Variant.reset();
  const std::string json = RemoteConfigUtils::ToJson(root);
  EXPECT_EQ(json,
            R"({"InterstitialInterval":60.0,"AdsTimingInFirstSession":120.0,"UseAdsInFirstSession":true,)"
            R"("SelectedMapId":4,"UseJumpMomentum":true,"Variant":null})");
  // The fallback passed here has the variant "default", so getting none back shows that the
  // written null was read and not replaced.
  EXPECT_EQ(RemoteConfigUtils::Parse(json, Defaults()), root);
}

// ---- PlatformRemoteConfig -------------------------------------------------------------------

// The hub of a launch (which keeps the failure count), a stand-in platform and a remote value
// file in the data folder.
class PlatformRemoteConfigTest : public Analytics::testing::HubTest {
 protected:
  PlatformRemoteConfigTest() {
    defaults.remoteConfigRoot = {60, 120, true, 4, true, "default"};
    Start();
  }

  void WriteRemoteValues(const std::string& json) {
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // launch reads it. Opening it truncates what an earlier case wrote.
    std::ofstream(std::filesystem::path(folder_.Path()) / AppAnalyticsStandIn::RemoteValuesFile) << json;
  }

  // One launch's Initialize, run until it ends (or `frames` frames); the config stays for reads.
  PlatformRemoteConfig& Launch(int frames = 600) {
    // Assigning the new configuration destroys the one before it, so an answer still pending from
    // an earlier launch finds its object gone and does nothing.
    config = std::make_unique<PlatformRemoteConfig>(defaults, defaults.MaxLoadAttempts(), &platformStandIn);
    config->SetFetchTimeout(timeout);
    routine = platform::StartRoutine(nullptr, config->Initialize());
    // 600 frames of 1/60 s are 10 s, well past the 1 s time-out, so an unanswered fetch still ends
    // by itself. The bound stops the test from hanging if it does not.
    for (int i = 0; i < frames && routine.IsRunning(); ++i) engine->Tick(1.0 / 60.0);
    return *config;
  }
  int Failures() const { return hub->NoLoadRemoteConfigCount(); }
  void SetFailures(int count) { hub->SetNoLoadRemoteConfigCount(count); }

  RemoteConfigDefault defaults;
  AppAnalyticsStandIn platformStandIn;
  std::unique_ptr<PlatformRemoteConfig> config;
  platform::RoutineHandle routine;
  // One second is about 60 frames, which keeps the time-out cases shorter than the class's 5 s
  // would.
  double timeout = 1;
};

// The first fields set up a launch and the last three are what it must leave behind. No file means
// the service has no values of its own, and downloaded is the opposite of IsErrorInitialized.
struct LaunchCase {
  const char* name;
  std::optional<std::string> file;
  DependencyStatus dependencies;
  StandInAnswer fetch;
  int failuresBefore;
  RemoteConfigRoot expected;
  bool downloaded;
  int failuresAfter;
};

// All rows share one hub and one scripted platform, so the loop sets the file, both answers, the
// count and the log anew for each. The count tells the failures apart: a faulted fetch takes it
// from 1 to 2, while unavailable dependencies leave it at 1.
TEST_F(PlatformRemoteConfigTest, EachOutcomeOfALaunchSetsTheRecordAndTheFailureCount) {
  const RemoteConfigRoot d = Defaults();
  RemoteConfigRoot inApp = d;
  // A successful fetch without remote values reads back what the launch handed the service, which
  // has no variant. The failure rows expect d, with its variant, because they end in FallBack.
  inApp.Variant.reset();
  const std::vector<LaunchCase> cases = {
      {"the service's values; a success clears earlier failures",
       R"({"ProductionConfig":{"InterstitialInterval":45,"AdsTimingInFirstSession":30,"UseAdsInFirstSession":false,
           "SelectedMapId":2,"UseJumpMomentum":false,"Variant":"B"}})",
       DependencyStatus::Available, StandInAnswer::Answer, 2, RemoteConfigRoot(45, 30, false, 2, false, "B"), true, 0},
      {"no values of its own: the in-app defaults, without a variant", std::nullopt, DependencyStatus::Available,
       StandInAnswer::Answer, 0, inApp, true, 0},
      {"a malformed value keeps its default", R"({"ProductionConfig":{"InterstitialInterval":"soon","SelectedMapId":2}})",
       DependencyStatus::Available, StandInAnswer::Answer, 1, RemoteConfigRoot(60, 0, false, 2, false, std::nullopt),
       true, 0},
      {"an unreadable value is no download", R"({"ProductionConfig":"[]"})", DependencyStatus::Available,
       StandInAnswer::Answer, 0, d, false, 0},
      {"fetch faulted", std::nullopt, DependencyStatus::Available, StandInAnswer::Fail, 1, d, false, 2},
      {"fetch cancelled", std::nullopt, DependencyStatus::Available, StandInAnswer::Cancel, 0, d, false, 1},
      {"fetch never answers", std::nullopt, DependencyStatus::Available, StandInAnswer::NeverAnswer, 0, d, false, 1},
      {"dependencies unavailable: not counted", std::nullopt, DependencyStatus::UnavailableMissing,
       StandInAnswer::Answer, 1, d, false, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Removing a file that does not exist is no error, so the first row needs no special case.
    std::filesystem::remove(std::filesystem::path(folder_.Path()) / AppAnalyticsStandIn::RemoteValuesFile);
    if (c.file) WriteRemoteValues(*c.file);
    platformStandIn.Scripted().Dependencies = c.dependencies;
    platformStandIn.Scripted().FetchAnswer = c.fetch;
    // Has to come before Launch, because Initialize reads the count in its first step.
    SetFailures(c.failuresBefore);
    log.Clear();

    PlatformRemoteConfig& launched = Launch();
    EXPECT_FALSE(routine.IsRunning());
    EXPECT_TRUE(launched.IsInitialized());
    EXPECT_EQ(launched.GetConfig(), c.expected);
    EXPECT_EQ(launched.IsErrorInitialized(), !c.downloaded);
    EXPECT_TRUE(log.Contains(std::string("Remote Config Downloaded: ") + (c.downloaded ? "True" : "False")));
    EXPECT_EQ(Failures(), c.failuresAfter);
  }
  // Every fetch asked the service with its in-app defaults and a 10 s interval.
  ASSERT_EQ(platformStandIn.Defaults().size(), 1u);
  // The last row stops at its dependency check, so what the platform holds here was set by the
  // rows before it.
  EXPECT_EQ(platformStandIn.Defaults().at("ProductionConfig"), RemoteConfigUtils::ToJson(inApp));
  EXPECT_EQ(platformStandIn.Settings().MinimumFetchIntervalInMilliseconds, 10000u);
  EXPECT_EQ(platformStandIn.Settings().FetchTimeoutInMilliseconds, 0u);
}

TEST_F(PlatformRemoteConfigTest, BeforeItEndsTheRecordIsTheDefaultsAndNotInitialised) {
  platformStandIn.Scripted().FetchAnswer = StandInAnswer::NeverAnswer;
  // Five frames are about 0.08 s, far short of the time-out, so the routine is still waiting and
  // GetConfig has no cached record to return.
  PlatformRemoteConfig& launched = Launch(5);
  EXPECT_TRUE(routine.IsRunning());
  EXPECT_FALSE(launched.IsInitialized());
  EXPECT_EQ(launched.GetConfig(), Defaults());
}

// Three launches without a network reach the limit; the next launch asks nothing. A success in
// between starts the count again.
TEST_F(PlatformRemoteConfigTest, TheFailureCountCarriesAcrossRestartsUntilASuccess) {
  platformStandIn.Scripted().FetchAnswer = StandInAnswer::Fail;
  Launch();
  Restart();
  Launch();
  // Two failures stay below the limit of 3, so the next launch still asks the service and can
  // clear the count.
  EXPECT_EQ(Failures(), 2);
  platformStandIn.Scripted().FetchAnswer = StandInAnswer::Answer;
  Restart();
  Launch();
  EXPECT_EQ(Failures(), 0);

  platformStandIn.Scripted().FetchAnswer = StandInAnswer::Fail;
  // Counting from 0 again, three failed launches bring the count exactly to the limit.
  for (int launch = 0; launch < 3; ++launch) {
    Restart();
    Launch();
  }
  EXPECT_EQ(Failures(), 3);
  // The platform's counters keep running over the whole test, so the launch at the limit is judged
  // by their staying unchanged.
  const int checks = platformStandIn.DependencyChecks();
  const int fetches = platformStandIn.FetchCount();
  Restart();
  log.Clear();
  bool raised = false;
  // Built here and not through Launch, because the listener must be attached before Initialize
  // starts: at the limit the event is raised before the first wait.
  config = std::make_unique<PlatformRemoteConfig>(defaults, 3, &platformStandIn);
  config->OnInitialized().Add([&] { raised = true; });
  routine = platform::StartRoutine(nullptr, config->Initialize());
  EXPECT_TRUE(raised);  // inside the first step
  engine->Tick(1.0 / 60.0);
  EXPECT_FALSE(routine.IsRunning());  // after one wait
  EXPECT_EQ(platformStandIn.DependencyChecks(), checks);
  EXPECT_EQ(platformStandIn.FetchCount(), fetches);
  EXPECT_TRUE(log.Contains("Max load attempts reached: 3. Using default configuration."));
  EXPECT_TRUE(log.Contains("Remote Config Downloaded: False"));
  EXPECT_EQ(config->GetConfig(), Defaults());
}

// Start-up goes on at the bound with the defaults; the answer that comes later is read from then on.
TEST_F(PlatformRemoteConfigTest, ALateAnswerReplacesTheDefaultsWithoutHoldingStartUp) {
  WriteRemoteValues(R"({"ProductionConfig":{"InterstitialInterval":30,"Variant":"late"}})");
  // The answer takes three times as long as the 1 s time-out, so the launch ends while the fetch
  // is still pending.
  platformStandIn.Scripted().FetchFramesToAnswer = 180;  // 3 s
  PlatformRemoteConfig& launched = Launch();
  EXPECT_FALSE(routine.IsRunning());
  EXPECT_NEAR(platform::Time::RealtimeSinceStartup(), 1.0, 0.1);
  EXPECT_EQ(launched.GetConfig(), Defaults());
  // The fetch had started before the time-out, so the launch counts as failed for now.
  EXPECT_EQ(Failures(), 1);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Remote Config did not answer within 1 s"));

  // The launch used about 60 frames, so 180 more reach about 240, past the frame on which the
  // answer is due.
  engine->AdvanceFrames(180);
  // The late record replaces the defaults as a whole: members absent from the file become zero,
  // such as the ads timing, which was 120.
  EXPECT_EQ(launched.GetConfig(), RemoteConfigRoot(30, 0, false, 0, false, "late"));
  EXPECT_FALSE(launched.IsErrorInitialized());
  // The late success takes back the failure counted at the time-out.
  EXPECT_EQ(Failures(), 0);
}

// ---- The alternatives nothing binds ------------------------------------------------------------

TEST_F(PlatformRemoteConfigTest, TheGameAnalyticsAlternativeReadsTheSdksConfigsOrTheDefaults) {
  RemoteConfigRoot noVariant = Defaults();
  // This alternative strips the variant in its constructor, so its defaults differ from Defaults()
  // in that one field.
  noVariant.Variant.reset();
  for (bool withValues : {true, false}) {
    SCOPED_TRACE(withValues);
    std::filesystem::remove(std::filesystem::path(folder_.Path()) / AppAnalyticsStandIn::RemoteValuesFile);
    if (withValues) WriteRemoteValues(R"({"ProductionConfig":{"InterstitialInterval":20,"Variant":"G"}})");
    log.Clear();
    platform::sdk::GameAnalyticsStandIn sdk;
    GameEventsRemoteConfig alternative(defaults, &sdk);
    alternative.SetFetchTimeout(1);
    auto running = platform::StartRoutine(nullptr, alternative.Initialize());
    // Starting the routine has already subscribed to the SDK's update event, so the handler is in
    // place when the SDK starts.
    sdk.Initialize();
    // 120 frames are 2 s, twice the time-out, which leaves room for the run without values to end
    // by timing out.
    for (int i = 0; i < 120 && running.IsRunning(); ++i) engine->Tick(1.0 / 60.0);
    EXPECT_FALSE(running.IsRunning());
    EXPECT_TRUE(alternative.IsInitialized());
    EXPECT_EQ(alternative.GetConfig(), withValues ? RemoteConfigRoot(20, 0, false, 0, false, "G") : noVariant);
    // The warning comes from the update handler when the SDK reports an update but has no configs
    // ready, which happens here just in the run without values.
    EXPECT_EQ(log.Contains("Remote configs are not yet set or available."), !withValues);
  }
}

TEST_F(PlatformRemoteConfigTest, TheSavedAlternativeKeepsItsRecordInTheSaveLibrary) {
  RemoteConfigRoot noVariant = Defaults();
  noVariant.Variant.reset();
  {
    DummyRemoteConfig first(defaults);
    auto running = platform::StartRoutine(nullptr, first.Initialize());
    // Already true before a frame has passed, since Load runs in the routine's first step; the
    // tick below ends the wait.
    EXPECT_TRUE(first.IsInitialized());
    engine->Tick(1.0 / 60.0);
    EXPECT_FALSE(running.IsRunning());
    EXPECT_EQ(first.GetConfig(), noVariant);
    // The defaults have no variant here, so finding this text later proves that the record came
    // from the save.
    first.Data.Variant = "saved";
    first.Save();
  }
  DummyRemoteConfig second(defaults);
  // Loading directly, without the routine, is enough to read back what the first object saved
  // before it was destroyed.
  second.Load();
  EXPECT_EQ(second.GetConfig().Variant, "saved");
  EXPECT_TRUE(log.Contains("DummyRemoteConfig initialized"));
}

}  // namespace
}  // namespace Kordel::Script::RemoteConfig
