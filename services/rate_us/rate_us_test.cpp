// The store-review prompt: when it is due, what the store's answers do, and what the player's
// answer leaves in the account.

#include <gtest/gtest.h>

#include <memory>
#include <typeindex>
#include <vector>

#include "platform/engine/game_object.h"
#include "services/analytics/testing/analytics_test_support.h"
#include "services/rate_us/rate_us_answer.h"
#include "services/rate_us/rate_us_controller.h"
#include "services/rate_us/testing/recording_panel_manager.h"

namespace Kordel::Script::RateUs {
namespace {

using Outcome = platform::sdk::ReviewManagerStandIn::Outcome;
using State = RateUsController::RateUsState;

// Empty on purpose: only its type_index is used, as the overlay's identity.
struct OverlayStandIn {};

// Runs real controllers against a scripted store and a panel manager that records what it is asked
// to open. Time moves only when a test ticks the engine.
class RateUsTest : public Analytics::testing::HubTest {
 protected:
  RateUsTest() {
    // The overlay type and the store are in place before Start, so nothing that runs from there on
    // sees the real ones.
    RateUsController::SetOverlayControllerType(typeid(OverlayStandIn));
    platform::sdk::SetReviewManager(&store);
    Start();
  }
  ~RateUsTest() override {
    // Both settings outlive the fixture. The store is a member about to be destroyed, so the
    // pointer to it has to be withdrawn first.
    platform::sdk::SetReviewManager(nullptr);
    RateUsController::SetOverlayControllerType(std::nullopt);
  }

  // The prompt as start-up leaves it, with the store's first answer in.
  RateUsController& Prompt(bool wanted = true) {
    // Each call builds a separate controller with fresh flags. The store must be scripted before
    // calling, because Init sends the request and the four frames let its answer arrive.
    auto& controller = platform::GameObject::Create("RateUs").AddComponent<RateUsController>();
    controller.SetNeedRateUs(wanted);
    controller.Init();
    Frames(4);
    return controller;
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine->Tick(1.0 / 60.0);
  }
  int Opened() const { return static_cast<int>(panels.opened.size()); }

  platform::sdk::ReviewManagerStandIn store;
  testing::RecordingPanelManager panels;
};

TEST_F(RateUsTest, ThePromptIsDueOnceTheDelayRanOutWhileWantedAndNotYetShown) {
  struct Case {
    const char* what;
    bool wanted;
    bool startDelay;
    double seconds;
    bool shownBefore;
    bool canStartAfter;
    bool due;
  };
  // The default delay is 250 seconds, so 249 and 251 fall on either side of it. The last row waits
  // 300 seconds without becoming due, because an unwanted prompt never starts its delay.
  const std::vector<Case> cases = {
      {"wanted, before any climb", true, false, 300, false, true, false},
      {"wanted, delay running", true, true, 249, false, false, false},
      {"wanted, delay over", true, true, 251, false, false, true},
      {"wanted, delay over, already shown", true, true, 251, true, false, false},
      {"answered in an earlier run", false, true, 300, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto& prompt = Prompt(c.wanted);
    // On a fresh controller nothing has started or completed, so the wanted flag alone decides.
    EXPECT_EQ(prompt.CanStartDelay(), c.wanted);
    if (c.startDelay) prompt.StartDelay();
    Seconds(c.seconds);
    // No panel manager is set here, so nothing opens, but the prompt is still marked as shown,
    // which is all this row needs.
    if (c.shownBefore) prompt.ShowRateUsWindow();
    EXPECT_EQ(prompt.CanStartDelay(), c.canStartAfter);
    EXPECT_EQ(prompt.NeedShowRateUs(), c.due);
    platform::Object::DestroyNow(prompt.GetGameObject());
  }
  EXPECT_TRUE(log.Contains("[RateUs] Инициализация RateUsController..."));
}

TEST_F(RateUsTest, TheDelayStartsAtTheFirstClimbAndAutoShowDecidesWhereItOpens) {
  auto& prompt = Prompt();
  prompt.SetPanelManager(&panels);
  prompt.SetAutoShowRateUs(false);  // a climb: the next save point opens it
  prompt.StartDelay();
  Seconds(100);
  prompt.StartDelay();  // a second map does not restart it
  // 100 + 151 = 251 seconds since the first start, just past 250. Had the second call restarted
  // the delay, only 151 would have passed and the prompt would not be due.
  Seconds(151);
  EXPECT_TRUE(prompt.NeedShowRateUs());
  EXPECT_EQ(Opened(), 0);
  prompt.ShowRateUsWindow();
  ASSERT_EQ(Opened(), 1);
  EXPECT_EQ(panels.opened[0], std::type_index(typeid(OverlayStandIn)));
  EXPECT_FALSE(prompt.NeedShowRateUs());

  // Back in the menu when the delay runs out: it opens by itself.
  auto& menuPrompt = Prompt();
  menuPrompt.SetPanelManager(&panels);
  menuPrompt.StartDelay();
  // Set after the delay began, on purpose: the flag is read when the delay ends, not when it
  // starts.
  menuPrompt.SetAutoShowRateUs(true);
  Seconds(251);
  // The recorder is shared by the prompts in this test, so the count goes from 1 to 2 here and
  // must stay at 2 below.
  EXPECT_EQ(Opened(), 2);
  EXPECT_TRUE(menuPrompt.RateUsShowCompleted());

  // Answered from the settings while the delay ran: nothing opens.
  auto& answered = Prompt();
  answered.SetPanelManager(&panels);
  answered.SetAutoShowRateUs(true);
  answered.StartDelay();
  // The delay still completes, but the check at its end finds the prompt no longer wanted.
  answered.SetNeedRateUs(false);
  Seconds(251);
  EXPECT_EQ(Opened(), 2);
}

TEST_F(RateUsTest, TheLaunchReportsItsEndAndTheInformationServesOneLaunch) {
  struct Case {
    const char* what;
    Outcome request;
    Outcome launch;
    std::vector<State> heard;
    const char* logged;
  };
  // When the request gave no information the launch never starts, so Failed is heard without
  // Requested before it. A launch that never ends stops at Requested and has no log line to check.
  const std::vector<Case> cases = {
      {"store answers", Outcome::Succeed, Outcome::Succeed, {State::Requested, State::Completed},
       "[RateUs] Процесс оценки успешно завершен."},
      {"launch fails", Outcome::Succeed, Outcome::Fail, {State::Requested, State::Failed},
       "[RateUs] Не удалось запустить процесс оценки: ErrorUnknown"},
      {"launch never ends", Outcome::Succeed, Outcome::NeverAnswer, {State::Requested}, nullptr},
      {"request failed at start-up", Outcome::Fail, Outcome::Succeed, {State::Failed},
       "[RateUs] Не удалось запросить процесс оценки: ErrorUnknown"},
      {"request never answered", Outcome::NeverAnswer, Outcome::Succeed, {State::Failed},
       "[RateUs] Процесс оценки не готов; убедитесь, что запрос был выполнен."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    log.Clear();
    store.Scripted().Requests = {c.request};
    store.Scripted().Launches = {c.launch};
    // The request is over or left hanging by the time this returns, so the listeners added below
    // can hear only the launch.
    auto& prompt = Prompt();
    int requested = 0, completed = 0, failed = 0;
    prompt.OnReviewFlowRequested.AddListener([&] { ++requested; });
    prompt.OnReviewFlowCompleted.AddListener([&] { ++completed; });
    prompt.OnReviewFlowFailed.AddListener([&] { ++failed; });
    std::vector<State> heard;
    prompt.LaunchReviewFlow([&](State s) { heard.push_back(s); });
    Frames(4);
    EXPECT_EQ(heard, c.heard);
    if (c.logged) {
      EXPECT_TRUE(log.Contains(c.logged));
    }
    EXPECT_EQ(completed, c.launch == Outcome::Succeed && c.request == Outcome::Succeed ? 1 : 0);
    EXPECT_EQ(requested, 0);  // raised at start-up, before these listeners
    // A failed request raised this same event inside Prompt, before the listener existed, so only
    // a failed launch counts.
    EXPECT_EQ(failed, c.launch == Outcome::Fail && c.request == Outcome::Succeed ? 1 : 0);
    // Holds in every row: the information either never came or was taken by the launch.
    EXPECT_FALSE(prompt.HasReviewInfo());

    // A second tap in the run: nothing to launch with.
    if (c.request == Outcome::Succeed) {
      heard.clear();
      log.Clear();
      // Silent even where the first launch is still pending, since the information was marked as
      // used when that launch began. Rows without information are left out because they would hear
      // Failed again.
      prompt.LaunchReviewFlow([&](State s) { heard.push_back(s); });
      EXPECT_TRUE(heard.empty());
      EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "[RateUs] Процесс оценки не готов"));
    }
    platform::Object::DestroyNow(prompt.GetGameObject());
  }
}

TEST_F(RateUsTest, ThePlayersAnswerIsKeptUnlessTheStoreCouldNotShowTheReview) {
  struct Case {
    const char* what;
    bool rate;
    Outcome launch;
    bool showAfter;
    bool canceledAfter;
  };
  // In the failed row Rate first clears the show flag, then the Failed callback sets it again,
  // while canceled stays false throughout. The declined row never reaches the store, so its launch
  // outcome plays no part.
  const std::vector<Case> cases = {
      {"rated, review shown", true, Outcome::Succeed, false, false},
      {"rated, store failed", true, Outcome::Fail, true, false},
      {"declined", false, Outcome::Succeed, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each row sends one rate_us event and expects exactly one on record, so events must not carry
    // over from the row before.
    Fresh();
    // Only the launch is scripted. The first row relies on the request succeeding by default;
    // otherwise Rate would hear Failed at once and the prompt would come back.
    store.Scripted().Launches = {c.launch};
    auto& prompt = Prompt();
    if (c.rate) {
      RateUsAnswer::Rate(RateUsAnswer::OverlayCallLocation, prompt, *account);
    } else {
      RateUsAnswer::Cancel(RateUsAnswer::OverlayCallLocation, prompt, *account);
    }
    Frames(4);
    EXPECT_EQ(account->ShowRateUsPopup(), c.showAfter);
    EXPECT_EQ(account->RateUsCanceled(), c.canceledAfter);
    // The controller's own copy has to agree with the account after the callback too, not only
    // after the first answer.
    EXPECT_EQ(prompt._needShowRateUs, c.showAfter);
    // An assertion that stops the test, because the next check indexes the first event.
    ASSERT_EQ(flat->Named("rate_us").size(), 1u);
    EXPECT_NE(flat->Named("rate_us")[0].json.find(std::string("\"is_rate\":") + (c.rate ? "true" : "false")),
              std::string::npos);
  }
}

}  // namespace
}  // namespace Kordel::Script::RateUs
