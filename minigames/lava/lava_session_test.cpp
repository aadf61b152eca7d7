// The lava session on game time: its stages, the safe-point interrupt, victory and defeat, the
// end buttons and what a switch away clears.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "minigames/lava/testing/lava_fixture.h"
#include "ui/views/currency_view.h"
#include "ui/widgets/texts.h"

namespace minigames::lava_testing {
namespace {

class LavaSession : public LavaFixture {};

// Plays one uninterrupted session with default settings, where the stages last 3, 10 and 20
// seconds, so the changes fall at 3, 13 and 33 seconds.
TEST_F(LavaSession, StagesFollowTheirCountdowns) {
  StartSession();
  EXPECT_EQ(WindowView()._levelText->GetText(), "Level 1") << "a first play takes the smallest id";
  EXPECT_TRUE(WindowView()._infoPanel->ActiveSelf());
  EXPECT_EQ(InfoText(), "");
  EXPECT_EQ(TimeText(), "3");
  EXPECT_EQ(player->locks, std::vector<bool>{true});
  EXPECT_FALSE(WindowView()._joystick->ActiveSelf());
  EXPECT_EQ(quests.calls, std::vector<std::string>{"enter"});
  EXPECT_FALSE(particles.IsSpawnParticle());
  EXPECT_EQ(adsManager.interstitial.Placement().value_or(""), "StartMap") << "the window's opening asks";
  EXPECT_EQ(Names("lava_session_start").size(), 1u);
  // Two bots wait out of the lava's reach; the other two stay on the ground.
  ASSERT_EQ(bots.size(), 4u);
  // Ten units up keeps these two above the lava for the whole rise, so they end as survivors and
  // bots 2 and 3 as the dead.
  for (auto* bot : {bots[0], bots[1]}) bot->GetTransform().SetPosition(bot->GetTransform().Position() + Vector3{0, 10, 0});

  // One run to the end, noting each stage's entry: when, and what the window shows then.
  struct Entry {
    Stage stage;
    double at;
    std::string info, time;
    bool operator==(const Entry&) const = default;
  };
  std::vector<Entry> entries;
  const float bottom = LavaTop();
  float half = 0, peak = 0;
  Stage last = manager->CurrentStage();
  // The frame limit ends the loop even if victory never comes; the comparison of entries below
  // then reports which stage was missed.
  for (int frame = 1; frame <= 2000 && last != Stage::Victory; ++frame) {
    Steps(1);
    const double t = frame * kStep;
    if (manager->CurrentStage() != last) {
      last = manager->CurrentStage();
      // Rounding to a tenth of a second absorbs the frame on which a change is noticed: 13.04 is
      // stored as 13.0 and stays inside the 0.05 tolerance used below.
      entries.push_back({last, std::round(t * 10) / 10, InfoText(), TimeText()});
      if (last == Stage::AwaitLava) {
        // The list is a history: locked at the session's start, then released once when the wait
        // for the lava begins.
        EXPECT_EQ(player->locks, (std::vector<bool>{true, false}));
        EXPECT_TRUE(WindowView()._joystick->ActiveSelf());
        for (auto* bot : bots) EXPECT_TRUE(botsManager->HasPendingWalk(bot));
      }
    }
    // The rise starts at 13 s, so 22 s is nine seconds in, half of the 18 seconds the lava needs
    // to reach its peak.
    if (frame == static_cast<int>((13 + 9) / kStep)) half = LavaTop();
    // Sampled a tenth of a second after the 18 second rise is due to finish, so the lava must
    // already rest at its peak.
    if (frame == static_cast<int>((13 + 18.1) / kStep)) peak = LavaTop();
  }
  // The victory row still carries the rising text and a "1" because the info panel is hidden at
  // the end and its last texts stay in place.
  const std::vector<Entry> expected = {
      {Stage::AwaitLava, 3.0, "Find a high place!", "10"},
      {Stage::MoveLava, 13.0, "The lava is rising!", "20"},
      {Stage::Victory, 33.0, "The lava is rising!", "1"},
  };
  // This check does not stop the test, so the loop below runs to the shorter of the two lists and
  // a missing stage cannot cause a read past the end.
  EXPECT_EQ(entries.size(), expected.size());
  for (std::size_t i = 0; i < std::min(entries.size(), expected.size()); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(entries[i].stage, expected[i].stage);
    EXPECT_NEAR(entries[i].at, expected[i].at, 0.05);
    EXPECT_EQ(entries[i].info, expected[i].info);
    EXPECT_EQ(entries[i].time, expected[i].time);
  }
  EXPECT_NEAR(half, bottom + (LavaPeak() - bottom) / 2, 0.1f) << "linear, to the peak in 18 s";
  EXPECT_NEAR(peak, LavaPeak(), 1e-3f) << "2 s before the end";
  EXPECT_EQ(manager->CurrentStage(), Stage::Victory);
  EXPECT_FALSE(WindowView()._infoPanel->ActiveSelf());
  EXPECT_FALSE(WindowView()._joystick->ActiveSelf());
  EXPECT_EQ(player->dances, std::vector<float>{-1});
  for (std::size_t i = 0; i < bots.size(); ++i) {
    SCOPED_TRACE("bot " + std::to_string(i));
    const bool survived = i < 2;
    EXPECT_EQ(bots[i]->health->isDead(), !survived);
    EXPECT_EQ(bots[i]->dances, survived ? std::vector<float>{-1} : std::vector<float>{}) << "only the survivors dance";
    // The numbers are the sizes of the point lists handed to the bot: one target after its wander,
    // then an empty list from GameEnd, which visits living bots only. The dead therefore keep just
    // the first entry.
    EXPECT_EQ(bots[i]->targets, survived ? (std::vector<std::size_t>{1, 0}) : std::vector<std::size_t>{1})
        << "a walk to its zone, then a stop";
  }
  EXPECT_EQ(botsManager->LiveBots().size(), 2u);
  EXPECT_EQ(botsManager->SpawnedBots().size(), 4u) << "the dead stay spawned";
}

// The player first reaches a safe point some seconds into a stage; the session then ends that
// long after the report.
struct InterruptCase {
  const char* name;
  // The stage that has to be running when the player makes the first visit.
  Stage stage;
  double after;      // seconds into the stage
  // Measured from the first report, so it covers whatever is left of the current stage plus the
  // stages after it.
  double endsAfter;  // seconds from the report to victory
  // True when the report has to switch the session to InterruptedMoveLava with five seconds on the
  // clock; false when the stage and its countdown go on as before.
  bool interrupted;
};
// Lets a failed case print its name; without it GoogleTest would dump the struct's raw bytes.
void PrintTo(const InterruptCase& c, std::ostream* os) { *os << c.name; }

class LavaInterrupt : public LavaFixture, public ::testing::WithParamInterface<InterruptCase> {};

// A report cuts the remaining time down to five seconds but never lengthens it: with 30 or 10
// seconds left the session ends 5 seconds later, with 3 left it still ends after 3. A report
// during the start stage is used up, so the second visit half a second later has no effect either.
TEST_P(LavaInterrupt, OnlyTheFirstReportCountsAndOnlyWithEnoughTimeLeft) {
  const InterruptCase c = GetParam();
  // A longer wait than the default 10 seconds leaves 30 seconds on the clock after the 5 seconds
  // of the second case.
  settings->_awaitLavaTime = 35;
  StartSession(0);
  // Each limit is a second longer than the stage it waits out, 4 for 3 here and 36 for 35 below;
  // the assertion after them catches a stage that overran.
  if (c.stage != Stage::AwaitStart) RunWhile(Stage::AwaitStart, 4);
  if (c.stage == Stage::MoveLava) RunWhile(Stage::AwaitLava, 36);
  ASSERT_EQ(manager->CurrentStage(), c.stage);
  StepSeconds(c.after);
  VisitSafePoint();
  // A visit takes four frames: one until the report and three after it, which is why the second
  // visit below adds four.
  double sinceReport = 3 * kStep;  // the report comes on the visit's first frame
  if (c.interrupted) {
    EXPECT_EQ(manager->CurrentStage(), Stage::InterruptedMoveLava);
    EXPECT_EQ(TimeText(), "5");
    EXPECT_EQ(InfoText(), "The lava is rising!");
  } else {
    EXPECT_EQ(manager->CurrentStage(), c.stage);
  }
  // A later report changes nothing.
  StepSeconds(0.5);
  VisitSafePoint();
  sinceReport += 0.5 + 4 * kStep;
  if (c.interrupted) {
    // Steps up to exactly four seconds after the report, one second before the interrupted session
    // ends.
    StepSeconds(4 - sinceReport);
    sinceReport = 4;
    EXPECT_NEAR(LavaTop(), LavaPeak(), 0.05f) << "at its peak 1 s before the end";
  }
  // The cap of 80 seconds lies well above the longest case, 2 + 35 + 20 = 57, so a session that
  // never ends fails instead of hanging.
  while (manager->CurrentStage() != Stage::Victory && sinceReport < 80) {
    Steps(1);
    sinceReport += kStep;
  }
  EXPECT_EQ(manager->CurrentStage(), Stage::Victory);
  EXPECT_NEAR(sinceReport, c.endsAfter, 0.15);
}

// The start case is reported one second into a three second stage, which leaves 2 seconds of it,
// then the full 35 of waiting and 20 of rising. The other cases follow from 35 - 5 = 30, 20 - 10 =
// 10 and 20 - 17 = 3 seconds left.
INSTANTIATE_TEST_SUITE_P(
    Stages, LavaInterrupt,
    ::testing::Values(InterruptCase{"DuringStartIsConsumed", Stage::AwaitStart, 1, 2 + 35 + 20, false},
                      InterruptCase{"WhileWaitingWith30Left", Stage::AwaitLava, 5, 5, true},
                      InterruptCase{"RisingWith10Left", Stage::MoveLava, 10, 5, true},
                      InterruptCase{"RisingWith3LeftChangesNothing", Stage::MoveLava, 17, 3, false}),
    [](const ::testing::TestParamInfo<InterruptCase>& info) { return std::string(info.param.name); });

TEST_F(LavaSession, VictoryStoresTheNextLevelPaysAndSavesAndTheAdPaysAgain) {
  StartSession();
  RunWhile(Stage::AwaitStart, 4);
  VisitSafePoint();  // also picks up the zone's coin
  // The balance is taken after the visit so that the picked-up coin is part of the baseline and
  // the later sums show only the 100 for the win and the 100 for the ad.
  const int coins = account->Currency();
  const int league = account->LeaguePoint();
  RunWhile(Stage::InterruptedMoveLava, 6);
  ASSERT_EQ(manager->CurrentStage(), Stage::Victory);
  EXPECT_EQ(Names("lava_session_complete").size(), 1u);
  EXPECT_EQ(Record().CurrentAscendoChallengeId, 0) << "the fixture's own map is not touched";
  // Level 1 was played, so the stored id moves on to 2.
  EXPECT_EQ(account->GetAscendoLocationData("Lava").CurrentAscendoChallengeId, 2);
  EXPECT_EQ(account->LeaguePoint(), league + 1);
  EXPECT_EQ(account->Currency(), coins + 100);
  {
    // On disk already, not only with the next pause.
    Kordel::Script::Data::AccountDataController reread;
    // A new controller has nothing in memory, so what it reports after Load can only come from the
    // saved data.
    reread.Load();
    EXPECT_EQ(reread.Currency(), coins + 100);
    EXPECT_EQ(reread.GetAscendoLocationData("Lava").CurrentAscendoChallengeId, 2);
  }
  auto victory = Screen<L::LavaGameVictoryOverlayController>();
  ASSERT_NE(victory, nullptr);
  EXPECT_TRUE(victory->IsOpened());
  EXPECT_EQ(victory->Panel()._rewardText->GetText(), "+ 100");
  EXPECT_FALSE(victory->Panel()._adCollected->ActiveSelf());
  EXPECT_TRUE(victory->Panel()._videoAdIcon->ActiveSelf());
  EXPECT_EQ(quests.calls, (std::vector<std::string>{"enter", "exit"}));

  auto& watch = *victory->Panel()._watchAdButton;
  ASSERT_TRUE(watch._button->interactable) << "a rewarded ad is ready";
  watch._button->Click();
  EXPECT_EQ(adsManager.rewardedShows, std::vector<std::string>{"LavaX2Reward"});
  // The payment hangs on the ad's reward callback, not on the click: the click above only shows
  // the ad.
  adsManager.Reward();
  EXPECT_EQ(account->Currency(), coins + 200);
  EXPECT_FALSE(watch._button->interactable);
  EXPECT_TRUE(victory->Panel()._adCollected->ActiveSelf());
  EXPECT_FALSE(victory->Panel()._videoAdIcon->ActiveSelf());
  EXPECT_EQ(adsManager.intervalRestarts, 1);
  // Reads the saved data again, because the ad reward has to be saved on its own and not just the
  // win.
  Kordel::Script::Data::AccountDataController reread;
  reread.Load();
  EXPECT_EQ(reread.Currency(), coins + 200);

  // The lava is off: standing in it now does nothing.
  EXPECT_TRUE(lava->IsDeactivated());
  // One unit below the surface would mean damage while the lava is active, so unchanged health
  // after two seconds shows that it is really off.
  MoveTo(*player, {0, LavaTop() - 1, 0});
  StepSeconds(2);
  EXPECT_EQ(player->health->currentHealth(), 100);
}

// The stage turns to Victory at once, but both the overlay and the quest "exit" call are held back
// until the rewards are closed.
TEST_F(LavaSession, TheVictoryOverlayWaitsForPendingQuestRewards) {
  quests.pending = true;
  StartSession();
  RunWhile(Stage::AwaitStart, 4);
  VisitSafePoint();
  RunWhile(Stage::InterruptedMoveLava, 6);
  ASSERT_EQ(manager->CurrentStage(), Stage::Victory);
  auto victory = Screen<L::LavaGameVictoryOverlayController>();
  ASSERT_NE(victory, nullptr);
  EXPECT_FALSE(victory->IsOpened());
  EXPECT_EQ(quests.calls, std::vector<std::string>{"enter"});
  quests.CloseRewards();
  EXPECT_TRUE(victory->IsOpened());
  EXPECT_EQ(quests.calls, (std::vector<std::string>{"enter", "exit"}));
}

TEST_F(LavaSession, StandingInTheLavaIsDefeatAndStoresNothing) {
  StartSession();
  const int coins = account->Currency();
  RunWhile(Stage::AwaitStart, 4);
  MoveTo(*player, {0, 0.1f, 0});  // on the ground
  RunWhile(Stage::AwaitLava, 11);
  const double ran = RunWhile(Stage::MoveLava, 21);
  ASSERT_EQ(manager->CurrentStage(), Stage::Defeat);
  // The stage lasts 20 seconds, so ending before 19 shows that the lava caused the defeat and not
  // the countdown running out.
  EXPECT_LT(ran, 19);
  EXPECT_EQ(player->ragdolls, std::vector<float>{10});
  EXPECT_EQ(player->locks.back(), true);
  EXPECT_EQ(Names("lava_session_complete").size(), 1u);
  // Zero is what a location without any stored progress reports, so the defeat has written no next
  // level.
  EXPECT_EQ(account->GetAscendoLocationData("Lava").CurrentAscendoChallengeId, 0);
  EXPECT_EQ(account->Currency(), coins);
  auto defeat = Screen<L::LavaGameDefeatOverlayController>();
  ASSERT_NE(defeat, nullptr);
  EXPECT_TRUE(defeat->IsOpened());
  EXPECT_FALSE(WindowView()._infoPanel->ActiveSelf());
  // The lava stays where it is and the countdown is over.
  const float top = LavaTop();
  StepSeconds(5);
  EXPECT_FLOAT_EQ(LavaTop(), top);
  EXPECT_EQ(manager->CurrentStage(), Stage::Defeat);
}

// Each end button, with an interstitial format (the scene switch waits for the ad to close) and
// without one (the switch comes at once).
TEST_F(LavaSession, EndButtonsGoOnBehindAnInterstitialOrAtOnceWithoutOne) {
  struct Case {
    bool win;
    bool next;  // next/restart, else exit
    bool withInterstitial;
    const char* placement;
    const char* scene;
  };
  const Case cases[] = {
      {true, true, true, "LavaComplete_NextLevel", "Lava"},
      {true, false, true, "LavaComplete_ExitMainMenu", "1.MetaScene"},
      {false, true, true, "LavaDefeat_Restart", "Lava"},
      {false, false, true, "LavaDefeat_ExitMainMenu", "1.MetaScene"},
      {true, true, false, "", "Lava"},
      {true, false, false, "", "1.MetaScene"},
      {false, true, false, "", "Lava"},
      {false, false, false, "", "1.MetaScene"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + (c.win ? " after a win" : " after a defeat") +
                 (c.withInterstitial ? "" : ", no interstitial"));
    scenes.loads.clear();
    adsManager.interstitialShows.clear();
    // Every case starts with the format present, so the start runs alike for all of them; the
    // value under test is set just before the click.
    adsManager.withInterstitial = true;
    StartSession(0);
    RunWhile(Stage::AwaitStart, 4);
    if (c.win) {
      VisitSafePoint();
      RunWhile(Stage::InterruptedMoveLava, 6);
    } else {
      // Raising the death event directly gives a defeat without waiting for the lava, here already
      // while the session waits for it.
      player->OnDead().Invoke(player);
    }
    ASSERT_EQ(manager->CurrentStage(), c.win ? Stage::Victory : Stage::Defeat);
    adsManager.withInterstitial = c.withInterstitial;
    // Forgets any ad shown since the session began, so the list compared below holds only what the
    // end button caused.
    adsManager.interstitialShows.clear();
    if (c.win) {
      auto victory = Screen<L::LavaGameVictoryOverlayController>();
      Click(c.next ? victory->Panel()._nextButton : victory->Panel()._exitButton);
      // The overlay must close on the click itself, before the ad is closed.
      EXPECT_FALSE(victory->IsOpened());
    } else {
      auto defeat = Screen<L::LavaGameDefeatOverlayController>();
      Click(c.next ? defeat->Panel()._restartButton : defeat->Panel()._exitButton);
      EXPECT_FALSE(defeat->IsOpened());
    }
    if (c.withInterstitial) {
      EXPECT_EQ(adsManager.interstitialShows, std::vector<std::string>{c.placement});
      EXPECT_TRUE(scenes.loads.empty()) << "waits for the ad";
      adsManager.CloseInterstitial();
    }
    EXPECT_EQ(scenes.loads, std::vector<std::string>{c.scene});
    // Ends this case before the next: the load signal clears the session, the scene root and the
    // lava are destroyed, and a frame runs. Only then is the bot list emptied, since it still
    // points at objects that are gone.
    scenes.contentLoadBegan.OnNext(Unit{});
    platform::Object::Destroy(*sceneRoot);
    platform::Object::Destroy(lava->GetGameObject());
    Steps(1);
    bots.clear();
  }
}

// A switch away in the middle of the rise: the lava goes off before the characters go, so no
// damage routine outlives them, and the level's coins and the bots' walk targets go too.
TEST_F(LavaSession, ClearingTheSessionStopsTheLavaFirstAndLeavesNothingBehind) {
  platform::LogCapture capture{true};
  StartSession();
  RunWhile(Stage::AwaitStart, 4);
  MoveTo(*player, {0, 0.1f, 0});
  RunWhile(Stage::AwaitLava, 11);
  StepSeconds(5.5);  // the lava reaches the characters on the ground after some 5 s
  ASSERT_EQ(manager->CurrentStage(), Stage::MoveLava);
  // Without a character being damaged at this moment the test would prove nothing about stopping
  // the damage routines.
  ASSERT_GT(lava->DamagedCount(), 0u);
  EXPECT_EQ(botsManager->TargetCount(), 4u);
  EXPECT_EQ(Location().SpawnedCoins().size(), 3u);

  scenes.contentLoadBegan.OnNext(Unit{});
  // Checked without stepping a frame, so the lava has to go off within the load signal itself and
  // not some time later.
  EXPECT_TRUE(lava->IsDeactivated());
  EXPECT_EQ(lava->DamagedCount(), 0u);
  EXPECT_FALSE(window->IsOpened());
  // Gives any routine left running time to touch a destroyed character; that would show up in the
  // captured log counts at the end.
  StepSeconds(2);
  EXPECT_EQ(engine->Find("Player"), nullptr);
  EXPECT_EQ(engine->Find("SavePoint"), nullptr) << "the bots' walk targets";
  EXPECT_EQ(engine->Find("CoinCollectableItem"), nullptr);
  EXPECT_TRUE(engine->FindObjectsOfType<LavaMember>(true).empty());
  EXPECT_EQ(botsManager->TargetCount(), 0u);
  EXPECT_EQ(capture.Count(platform::LogLevel::Exception), 0u);
  EXPECT_EQ(capture.Count(platform::LogLevel::Error), 0u);
}

// Fifteen seconds is more than the whole ten second wait, so a countdown still running would have
// moved the session on to MoveLava.
TEST_F(LavaSession, LeavingFromThePauseStopsTheCountdown) {
  StartSession();
  RunWhile(Stage::AwaitStart, 4);
  auto pause = Screen<Kordel::Script::UI::Controller::PauseOverlayController>();
  ASSERT_NE(pause, nullptr);
  pause->OnSessionInterrupt().Execute();
  StepSeconds(15);
  EXPECT_EQ(manager->CurrentStage(), Stage::AwaitLava) << "no stage follows";
}

}  // namespace
}  // namespace minigames::lava_testing
