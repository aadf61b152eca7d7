/*
 * Drives the quest system with fake screens and recorded analytics, and checks what is granted,
 * saved, reported and shown. The tests that play steps set the account's starting points, build
 * the system, gain points with ReachCheckpoint, and act for the screens with RevealEnds and
 * GrantAndClose. Screen calls land in one shared log, which makes their order testable. Account
 * state must be in place before Build, since building already completes met steps and starts the
 * current one.
 */
#include "meta/quest_sequences/quest_sequence.h"

#include <gtest/gtest.h>

#include "meta/quests/quest_analytics.h"
#include "meta/rewards/rewards.h"
#include "meta/testing/fake_screens.h"
#include "meta/testing/meta_test_fixture.h"

namespace Kordel::Script::Core::QuestRequirements {
namespace {

using Meta::testing::MakeAsset;
using platform::reactive::Unit;
namespace Quests = ::Kordel::Script::QuestSystem;
using RewardRef = platform::AssetRef<Meta::League::Config::RewardConfigBase>;

// Joins name and state into one line, so that a test compares a single string such as B start.
class RecordingQuestAnalytics final : public Quests::IQuestAnalytics {
 public:
  std::vector<std::string> lines;
  void SendMapQuestStatus(std::string_view, int, std::string_view, int) override {}
  void SendQuestStateEvent(std::string_view name, std::string_view state) override {
    lines.push_back(std::string(name) + " " + std::string(state));
  }
};

class FakeOverlay final : public Meta::testing::FakeScreen, public ICheckpointProgressOverlay {
 public:
  void Initialize(int max, int current, const std::string& icon, bool emotion) override {
    // The log puts the current value before the maximum, the reverse of the arguments: a gain of 2
    // out of 3 reads 2/3.
    Write("overlay init " + std::to_string(current) + "/" + std::to_string(max) + " " + icon + (emotion ? " emote" : ""));
  }
  void SetValue(int current) override { Write("overlay value " + std::to_string(current)); }
  platform::reactive::Observable<Unit> Completed() override { return revealed.AsObservable(); }
  // Plays the end of the fade-out, the signal that lets a met step complete.
  void RevealEnds() { revealed.OnNext(Unit{}); }
  platform::reactive::Subject<Unit> revealed;
};

class FakeChest final : public Meta::testing::FakeScreen, public Meta::ChestWindowStandIn {
 public:
  std::vector<std::unique_ptr<Meta::RewardSystem::IReward>> rewards;
  Meta::IChestWindowController& SetFixedRewards(std::vector<std::unique_ptr<Meta::RewardSystem::IReward>> given,
                                                const std::string& where) override {
    // Keeps the rewards unapplied, because the sequence leaves their granting to the window; the
    // test picks the moment with GrantAndClose.
    rewards = std::move(given);
    Write("chest " + std::to_string(rewards.size()) + " rewards " + where);
    return *this;
  }
  Meta::IChestWindowController& SetRewardSourceType(Meta::RewardSystem::RewardSourceType source) override {
    Write("chest source " + Meta::RewardSystem::ToString(source));
    return *this;
  }
  Meta::IChestWindowController& SetIsActiveBanner(bool on) override {
    Write(std::string("chest banner ") + (on ? "on" : "off"));
    return *this;
  }
  Meta::IChestWindowController& SetNeedInterstitial(bool on) override {
    Write(std::string("chest interstitial ") + (on ? "on" : "off"));
    return *this;
  }
  // What the window does on its own: grants the shown rewards, then closes.
  void GrantAndClose() {
    for (auto& reward : rewards) reward->Apply("QuestSequence");
    Close();
    // Comes last, because the sequence reacts within this call and starts its next step, by which
    // time the rewards must be applied.
    closed.OnNext(Unit{});
  }
};

// Same bytes as the reported state: the first letter is Cyrillic, so a Latin spelling would not
// match.
const std::string kComplete = "\xd1\x81omplete";

class QuestSequenceTest : public Meta::testing::MetaTest {
 protected:
  QuestSequenceTest() {
    Quests::IQuestAnalytics::Set(&quests);
    overlay = screens.Add<ICheckpointProgressOverlay, FakeOverlay>("overlay");
    chest = screens.Add<Meta::IChestWindowController, FakeChest>("chest");
    coins = MakeAsset<Meta::League::Config::CurrencyConfig>("00000000-0000-4000-8000-000000000301", "Coins");
    coins->currencyAmount = 40;
    ticket = MakeAsset<Meta::League::Config::TicketRewardConfig>("00000000-0000-4000-8000-000000000302", "Ticket");
    ticket->ticketCount = 1;
    coinsRef = RewardRef(std::shared_ptr<Meta::League::Config::RewardConfigBase>(coins));
    ticketRef = RewardRef(std::shared_ptr<Meta::League::Config::RewardConfigBase>(ticket));
  }
  ~QuestSequenceTest() override {
    // The system is destroyed while the recorder is still installed. The global pointer is cleared
    // after that, because the recorder dies with the fixture.
    system.reset();
    Quests::IQuestAnalytics::Set(nullptr);
  }

  std::shared_ptr<CheckpointStepConfig> Step(const std::string& id, int required,
                                             std::vector<RewardRef> rewards = {}) {
    // The counter adds two digits, 10 for the first asset, to complete a unique id. Sequence uses
    // the same counter with a different prefix.
    auto step = MakeAsset<CheckpointStepConfig>("00000000-0000-4000-8000-0000000004" + std::to_string(10 + steps_++), id);
    step->StepId = id;
    step->RequiredCheckpoints = required;
    step->Icon = "Icons/" + id;
    step->Rewards = std::move(rewards);
    return step;
  }
  std::shared_ptr<QuestSequenceConfig> Sequence(std::vector<std::shared_ptr<CheckpointStepConfig>> list) {
    auto sequence = MakeAsset<QuestSequenceConfig>("00000000-0000-4000-8000-0000000005" + std::to_string(10 + steps_++), "Seq");
    for (auto& step : list) sequence->Steps.emplace_back(std::shared_ptr<QuestStepConfig>(step));
    return sequence;
  }
  void Build(std::vector<std::shared_ptr<QuestSequenceConfig>> sequences) {
    system = std::make_unique<QuestSystem>(std::move(sequences), *account, screens, provider);
    system->Initialize();
  }
  // One newly reached save point: one league point.
  void ReachCheckpoint() { account->UpdateAscendoLocationCurrentPointId("Forest", ++checkpoint_); }

  RecordingQuestAnalytics quests;
  Meta::testing::FakeScreens screens;
  std::shared_ptr<FakeOverlay> overlay;
  std::shared_ptr<FakeChest> chest;
  std::shared_ptr<Meta::League::Config::CurrencyConfig> coins;
  std::shared_ptr<Meta::League::Config::TicketRewardConfig> ticket;
  RewardRef coinsRef, ticketRef;
  std::unique_ptr<QuestSystem> system;

 private:
  int steps_ = 0;
  int checkpoint_ = 0;
};

TEST_F(QuestSequenceTest, BuildingCompletesOnlyStepsThatNeverBegan) {
  struct Case {
    const char* name;
    int leaguePoints;
    std::optional<int> firstStartValue;  // of the first step, saved by an earlier run
    int firstRequired;
    bool firstCompleted;
    int currentIndex;
    bool pending;
    std::vector<std::string> reports;
  };
  // In the first row 7 points meet the 5 that A needs, so B starts with 0 out of 10. In the second
  // A began at 10, so 12 points are a gain of 2 out of 3, although the total is well over 3. In
  // the third the gain of 4 covers the 3 required, but the reward still waits for the reveal.
  const Case cases[] = {
      {"a step the total already meets is done without a chest", 7, std::nullopt, 5, true, 1, false, {"B start"}},
      {"a step under way counts its own gain, not the total", 12, 10, 3, false, 0, false, {}},
      {"a step met before the last run ended waits for its chest", 14, 10, 3, false, 0, true, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NewAccount();
    screens.log.clear();
    quests.lines.clear();
    account->Data.LeaguePoint = c.leaguePoints;
    if (c.firstStartValue) account->SetStepStartValue("A", *c.firstStartValue);
    Build({Sequence({Step("A", c.firstRequired, {coinsRef}), Step("B", 10)})});
    const auto& sequence = *system->Sequences()[0];
    EXPECT_EQ(account->IsStepCompleted("A"), c.firstCompleted);
    EXPECT_EQ(sequence.CurrentStepIndex(), c.currentIndex);
    EXPECT_EQ(system->HasPendingQuestReward(), c.pending);
    EXPECT_EQ(quests.lines, c.reports);
    EXPECT_EQ(account->Currency(), 0);
    EXPECT_FALSE(chest->isOpen);
    // The start value is read only in rows where A is still current. The first row has none; there
    // B begins at the present total, hence 0.
    const int delta = c.firstCompleted ? 0 : c.leaguePoints - *c.firstStartValue;
    const int max = c.firstCompleted ? 10 : c.firstRequired;
    EXPECT_EQ(screens.log, (std::vector<std::string>{"overlay open", "overlay init " + std::to_string(delta) + "/" +
                                                                        std::to_string(max) + " Icons/" +
                                                                        (c.firstCompleted ? "B" : "A")}));
    // The system refers to the account, so it must go before NewAccount runs again.
    system.reset();
  }
}

TEST_F(QuestSequenceTest, AStepCompletesAfterTheRevealAndStaysPendingUntilItsChestCloses) {
  account->Data.LeaguePoint = 10;
  account->SetStepStartValue("Climb", 10);  // begun in an earlier run
  Build({Sequence({Step("Climb", 3, {coinsRef, ticketRef}), Step("Next", 2)})});
  // Zeroed after building, so that the count of 1 checked later comes from the step's ticket
  // alone.
  account->Data.Tickets = 0;
  EXPECT_TRUE(quests.lines.empty());
  system->EnterGameplay();
  ReachCheckpoint();
  ReachCheckpoint();
  overlay->RevealEnds();  // delta 2: not yet
  EXPECT_FALSE(system->HasPendingQuestReward());
  // With 13 points the gain is 3: the step is pending from here on, but completes only when a
  // reveal ends during gameplay.
  ReachCheckpoint();
  EXPECT_TRUE(system->HasPendingQuestReward());
  EXPECT_FALSE(chest->isOpen);

  // Leaving gameplay keeps the step pending; the next reveal in gameplay completes it.
  system->ExitGameplay();
  overlay->RevealEnds();
  EXPECT_FALSE(chest->isOpen);
  EXPECT_TRUE(system->HasPendingQuestReward());
  system->EnterGameplay();
  screens.log.clear();
  overlay->RevealEnds();

  // The overlay closes before the chest opens, and the chest receives one of the two rewards,
  // since the ticket is kept out of it.
  EXPECT_EQ(screens.log, (std::vector<std::string>{"overlay close", "chest 1 rewards QuestSequence",
                                                   "chest source QuestSequence", "chest banner on",
                                                   "chest interstitial off", "chest open"}));
  EXPECT_TRUE(account->IsStepCompleted("Climb"));
  // The ticket the window cannot show is granted apart, not dropped.
  EXPECT_EQ(account->Tickets(), 1);
  EXPECT_EQ(quests.lines.back(), "Climb " + kComplete);
  // The index has already moved to the next step; the open reward screen is what keeps this true.
  EXPECT_TRUE(system->HasPendingQuestReward());
  bool ran = false;
  auto wait = QuestSystemExtensions::RunAfterAllQuestRewardsClosed(*system, [&] { ran = true; });
  EXPECT_FALSE(ran);

  chest->GrantAndClose();
  EXPECT_TRUE(ran);
  EXPECT_FALSE(system->HasPendingQuestReward());
  EXPECT_EQ(account->Currency(), 40);
  EXPECT_EQ(quests.lines.back(), "Next start");
  // The next step counts from the total at its own start, 10 + 3 = 13, not from the start of the
  // first step.
  EXPECT_EQ(StepStartValue(*account, "Next"), 13);
  EXPECT_EQ(screens.log.back(), "overlay value 0");  // still in gameplay

  // Nothing pending: the action runs at once.
  bool atOnce = false;
  QuestSystemExtensions::RunAfterAllQuestRewardsClosed(*system, [&] { atOnce = true; });
  EXPECT_TRUE(atOnce);
}

// Both sequences use the same fake overlay and chest, so a reveal reaches each of them. After the
// first point One has 1 of 1 and completes, while Two has 1 of 2 and ignores the reveal.
TEST_F(QuestSequenceTest, AllRewardsClosedWaitsForEverySequence) {
  account->Data.LeaguePoint = 0;
  Build({Sequence({Step("One", 1, {coinsRef})}), Sequence({Step("Two", 2, {coinsRef})})});
  system->EnterGameplay();
  int closed = 0;
  auto subscription = system->AllQuestRewardsClosed().Subscribe([&](Unit) { ++closed; });
  bool ran = false;
  ReachCheckpoint();
  overlay->RevealEnds();  // "One" done: its chest opens
  ReachCheckpoint();      // "Two" reached, waiting for its reveal
  auto wait = QuestSystemExtensions::RunAfterAllQuestRewardsClosed(*system, [&] { ran = true; });
  // Closes the chest of One. Two is met and pending by now, so the system holds its notice back.
  chest->GrantAndClose();
  EXPECT_EQ(closed, 0);
  EXPECT_FALSE(ran);
  EXPECT_TRUE(system->HasPendingQuestReward());
  // Completes Two, whose coins go into the same chest; closing it brings the single notice and a
  // total of 2 x 40 = 80.
  overlay->RevealEnds();
  chest->GrantAndClose();
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(ran);
  EXPECT_EQ(account->Currency(), 80);

  // A cancelled wait never runs.
  bool cancelled = false;
  system.reset();
  NewAccount();
  Build({Sequence({Step("Three", 1, {coinsRef})})});
  system->EnterGameplay();
  ReachCheckpoint();
  overlay->RevealEnds();
  auto dropped = QuestSystemExtensions::RunAfterAllQuestRewardsClosed(*system, [&] { cancelled = true; });
  // The wait is given up while the chest is still open, so the close that follows has no action to
  // run.
  dropped.Dispose();
  chest->GrantAndClose();
  EXPECT_FALSE(cancelled);
}

// With no panel type set, neither screen can be loaded. The step then completes as soon as its one
// point is reached, without a reveal, and its coins are applied directly.
TEST_F(QuestSequenceTest, WithoutTheScreensTheStepPaysAndTheNextOneStarts) {
  Corvane::PanelManager::ScreenSlot<ICheckpointProgressOverlay>::SetPanelType(std::nullopt);
  Corvane::PanelManager::ScreenSlot<Meta::IChestWindowController>::SetPanelType(std::nullopt);
  account->Data.LeaguePoint = 0;
  Build({Sequence({Step("Solo", 1, {coinsRef}), Step("After", 1)})});
  system->EnterGameplay();
  ReachCheckpoint();
  EXPECT_TRUE(account->IsStepCompleted("Solo"));
  EXPECT_EQ(account->Currency(), 40);
  // RewardClosed ran within the completion itself, so no open screen is left to wait for.
  EXPECT_FALSE(system->HasPendingQuestReward());
  EXPECT_EQ(system->Sequences()[0]->CurrentStepIndex(), 1);
}

// The first pass has an id and one ticket, which gives one error; the second has only coins and no
// id, which gives the other.
TEST_F(QuestSequenceTest, TheValidatorNamesRewardsTheChestCannotShow) {
  auto step = Step("Mixed", 1, {coinsRef, ticketRef});
  std::vector<std::string> errors;
  step->Validate(errors);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Test/Ticket"), std::string::npos);
  step->StepId.clear();
  step->Rewards = {coinsRef};
  errors.clear();
  step->Validate(errors);
  EXPECT_EQ(errors, std::vector<std::string>{"StepId is empty: the step's state cannot be saved"});
}

}  // namespace
}  // namespace Kordel::Script::Core::QuestRequirements
