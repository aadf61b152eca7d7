/*
 * Tests quests, givers, the board and the walk-in trigger together, over a real QuestManager with
 * faked screens, scene signal and analytics. The fixture configures three quests and builds givers
 * and boards the way a scene would: fields first, then activation and one engine tick. Tests drive
 * progress through a giver or straight on the quest, then compare recorded report lines, board
 * texts and coins. Restart stands for a new run over the saved account, and LeaveMap for a scene
 * change.
 */
#include "meta/quests/map_quests.h"

#include <gtest/gtest.h>

#include "meta/quests/quest_analytics.h"
#include "meta/testing/fake_screens.h"
#include "meta/testing/meta_test_fixture.h"
#include "platform/engine/game_object.h"
#include "platform/physics/collider.h"
#include "platform/ui/rect_transform.h"

namespace Kordel::Script::QuestSystem {
namespace {

using Meta::League::Config::CurrencyConfig;
using Meta::testing::MakeAsset;

// Turns each report into one line of text, so a test can compare content, order and number of
// reports in a single check.
class RecordingQuestAnalytics final : public IQuestAnalytics {
 public:
  std::vector<std::string> lines;
  void SendMapQuestStatus(std::string_view id, int value, std::string_view status, int deaths) override {
    lines.push_back("map_quest_status " + std::string(id) + " " + std::to_string(value) + " " + std::string(status) +
                    " " + std::to_string(deaths));
  }
  void SendQuestStateEvent(std::string_view name, std::string_view state) override {
    lines.push_back("quest_status " + std::string(name) + " " + std::string(state));
  }
};

// Keeps the address of the quest it was given, which lets a test check that the overlay received
// the manager's own object.
class FakeQuestOverlay final : public Meta::testing::FakeScreen, public IQuestOverlay {
 public:
  Quest* quest = nullptr;
  void SetQuestData(Quest& q) override { quest = &q; }
};

// Counts calls only. It is both a Behaviour and an IPumpEffect because the board stores the former
// and reaches the latter by dynamic_cast.
class FakePump final : public platform::Behaviour, public IPumpEffect {
 public:
  int inits = 0, pumps = 0;
  void Init() override { ++inits; }
  void DoOnePump() override { ++pumps; }
};

// Sets up the account, the configuration and the recorder for each test. MediumBallRun and
// MediumRopeJump are left out of the configuration on purpose of the lookups that must fail.
class MapQuestTest : public Meta::testing::MetaTest {
 protected:
  MapQuestTest() {
    IQuestAnalytics::Set(&quests);
    overlay = screens.Add<IQuestOverlay, FakeQuestOverlay>("quest overlay");
    config = MakeAsset<QuestAssetDataConfig>("00000000-0000-4000-8000-0000000000f0", "Quests");
    int n = 0;
    // The tuples are id, target and coins: 3 steps pay 50, 2 steps pay 20, 5 steps pay 100. The
    // expected numbers in the tests below rest on these.
    for (auto [id, target, coins] : {std::tuple{QuestId::EasyBallRun, 3, 50}, std::tuple{QuestId::EasyBallRunRepeatable, 2, 20},
                                     std::tuple{QuestId::HardRopeJump, 5, 100}}) {
      // Starting at 10 keeps the suffix at two digits, so the three ids end in 10, 11 and 12 and
      // stay distinct and equally long.
      auto reward = MakeAsset<CurrencyConfig>("00000000-0000-4000-8000-0000000001" + std::to_string(10 + n), "Coins");
      reward->currencyAmount = coins;
      auto quest = MakeAsset<QuestAssetData>("00000000-0000-4000-8000-0000000002" + std::to_string(10 + n), "Quest");
      quest->id = id;
      quest->targetValue = target;
      quest->rewards.emplace_back(reward);
      config->questAssets.emplace_back(quest);
      ++n;
    }
    // Restart hands *skins to the manager, so the skin manager has to be made before it.
    MakeSkinManager();
    Restart();
  }
  // The recorder is a member of this fixture; clearing the global pointer keeps it from outliving
  // the object it points to.
  ~MapQuestTest() override { IQuestAnalytics::Set(nullptr); }

  // A new run: the account read back from its file and the quests built anew over it.
  void Restart() {
    LoadAccount();
    // Replacing the manager destroys its quests, so a Quest pointer or reference taken before
    // Restart must not be used after it.
    manager = std::make_unique<QuestManager>(*account, screens, *skins, *currencies);
    manager->InitQuests(config->QuestAssets());
  }

  QuestWindowTrigger& MakeBoard() {
    auto& object = platform::GameObject::Create("Board");
    auto& board = object.AddComponent<QuestWindowTrigger>();
    board.sceneManager = &sceneLoad;
    board.panelManager = &screens;
    auto text = [&](const char* name) {
      return platform::Ref<platform::ui::Text>(
          &platform::GameObject::CreateWith<platform::ui::RectTransform>(name, &object.GetTransform())
               .AddComponent<platform::ui::Text>());
    };
    board.progressText = text("Progress");
    board.targetText = text("Target");
    // pump and fireworks refer to the board made last; a test that makes a second board loses
    // sight of the first one's.
    pump = &object.AddComponent<FakePump>();
    board.progressTextPump = platform::Ref<platform::Behaviour>(pump);
    fireworks = &platform::GameObject::Create("Fireworks").AddComponent<platform::render::ParticleSystem>();
    board.fireworks = platform::Ref<platform::render::ParticleSystem>(fireworks);
    return board;
  }

  // A giver of the list, with its board, started on the next frame.
  MultiplyMapQuest& MakeListGiver(std::vector<std::pair<QuestId, bool>> items) {
    auto& object = platform::GameObject::Create("Giver");
    // Kept inactive while the fields are filled in, so that Start, run by the tick after
    // activation, finds the manager, the items and the board in place.
    object.SetActive(false);
    auto& giver = object.AddComponent<MultiplyMapQuest>();
    giver.questManager = manager.get();
    giver.sceneManager = &sceneLoad;
    for (auto [id, repeat] : items) {
      auto& item = platform::GameObject::Create(ToString(id), &object.GetTransform()).AddComponent<MultiplyQuestMapItem>();
      item.questId = id;
      item.isRepeatQuest = repeat;
      // List order decides which quest is offered first, so the items are added in the order the
      // test gives them.
      giver.quests.emplace_back(&item);
    }
    giver.questWindowTrigger = platform::Ref<QuestWindowTrigger>(&MakeBoard());
    object.SetActive(true);
    engine->Tick(0.02);
    lastGiver = &object;
    return giver;
  }

  SingleMapQuest& MakeSingleGiver(QuestId id) {
    auto& object = platform::GameObject::Create("Giver");
    object.SetActive(false);
    auto& giver = object.AddComponent<SingleMapQuest>();
    giver.questManager = manager.get();
    giver.sceneManager = &sceneLoad;
    giver.questId = id;
    giver.questWindowTrigger = platform::Ref<QuestWindowTrigger>(&MakeBoard());
    object.SetActive(true);
    engine->Tick(0.02);
    lastGiver = &object;
    return giver;
  }

  void WalkInto(Core::Ascendo::Triggers::Base::PlayerTriggerBase& trigger) {
    // Calls the trigger's entry point directly with a new object tagged Player, without a physics
    // step. Each call makes another player object.
    auto& player = platform::GameObject::Create("Player");
    player.SetTag("Player");
    trigger.OnTriggerEnter(player.AddComponent<platform::physics::SphereCollider>());
  }

  void LeaveMap() {
    // The scene signal comes first, as handlers are dropped on it, and the giver is destroyed
    // after. The board is a separate object without a parent, so it stays behind, unbound by the
    // signal.
    sceneLoad.began.OnNext(platform::reactive::Unit{});
    platform::Object::DestroyNow(lastGiver);
    lastGiver = nullptr;
  }

  RecordingQuestAnalytics quests;
  Meta::testing::FakeScreens screens;
  Meta::testing::FakeSceneLoadNotifier sceneLoad;
  std::shared_ptr<FakeQuestOverlay> overlay;
  std::shared_ptr<QuestAssetDataConfig> config;
  std::unique_ptr<QuestManager> manager;
  FakePump* pump = nullptr;
  platform::GameObject* lastGiver = nullptr;
  platform::render::ParticleSystem* fireworks = nullptr;
};

TEST_F(MapQuestTest, ProgressIsCappedAndAClaimPaysOnceAndSurvivesARestart) {
  Quest& quest = *manager->GetQuest(QuestId::EasyBallRun);
  std::vector<std::string> events;
  quest.OnProgressChanged.Add([&](Quest& q) { events.push_back("progress " + std::to_string(q.CurrentValue())); });
  quest.OnQuestCompleted.Add([&](Quest&) { events.push_back("completed"); });
  quest.OnQuestCollected.Add([&](Quest&) {
    // The manager's handler came first: the coins are there already.
    events.push_back("collected with " + std::to_string(account->Currency()));
  });
  // Traced with target 3: this claim is refused at 0, then 2 gives 2, 2 + 5 is capped to 3 and
  // completes the quest, and the last step is ignored. That makes two progress events and one
  // completion.
  quest.Collect();  // not completed yet
  quest.AddProgress(2);
  quest.AddProgress(5);
  quest.AddProgress(1);  // completed: ignored
  EXPECT_EQ(quest.CurrentValue(), 3);
  EXPECT_TRUE(log.Contains("Quest EasyBallRun completed. Current Value: 3, Target Value: 3"));
  quest.Collect();
  // A second claim must add neither an event nor coins, which is why "collected with 50" stands
  // once in the list.
  quest.Collect();
  EXPECT_EQ(events, (std::vector<std::string>{"progress 2", "progress 3", "completed", "collected with 50"}));
  EXPECT_EQ(manager->GetQuest(QuestId::MediumBallRun), nullptr);
  EXPECT_NE(std::find(analytics.lines.begin(), analytics.lines.end(),
                      "currency Coins add 50 QuestComplete EasyBallRun Meta CurrencyReward"),
            analytics.lines.end());

  // The claim saved the account: a new run finds the quest claimed and the coins kept.
  manager->GetQuest(QuestId::HardRopeJump)->AddProgress(4);  // after the save: waits for the next one
  // The old quests end here, so the checks below look them up again. HardRopeJump reads 0 because
  // its 4 steps never reached the file.
  Restart();
  EXPECT_TRUE(manager->GetQuest(QuestId::EasyBallRun)->IsCollected());
  EXPECT_EQ(account->Currency(), 50);
  EXPECT_EQ(manager->GetQuest(QuestId::HardRopeJump)->CurrentValue(), 0);
}

TEST_F(MapQuestTest, ARepeatQuestComesBackAtZeroAndReportsEachStepOnce) {
  // Claiming the first quest before the giver exists pays 50 and makes the giver's walk pass entry
  // 0 and settle on the repeatable one.
  manager->GetQuest(QuestId::EasyBallRun)->AddProgress(3);
  manager->GetQuest(QuestId::EasyBallRun)->Collect();
  auto& giver = MakeListGiver({{QuestId::EasyBallRun, false}, {QuestId::EasyBallRunRepeatable, true}});
  ASSERT_NE(giver.CurrentItem(), nullptr);
  EXPECT_EQ(giver.CurrentItem()->questId, QuestId::EasyBallRunRepeatable);
  EXPECT_FALSE(giver.quests[0]->GetGameObject().ActiveSelf());
  int published = 0;
  giver.OnQuestProgressChanged.Add([&](Quest&) { ++published; });
  Quest& repeat = *manager->GetQuest(QuestId::EasyBallRunRepeatable);

  // Three rounds show that handlers do not pile up over reloads: a leftover one would add a line
  // or raise the published count in round 2 or 3.
  for (int round = 1; round <= 3; ++round) {
    SCOPED_TRACE(round);
    quests.lines.clear();
    published = 0;
    giver.AddProgress();
    giver.AddProgress();
    EXPECT_EQ(published, 2);
    repeat.Collect();
    // The last line still says 2 because the report is sent before the quest is reset; the value
    // is 0 only afterwards.
    EXPECT_EQ(quests.lines, (std::vector<std::string>{"map_quest_status EasyBallRunRepeatable 1 in_progress 0",
                                                      "map_quest_status EasyBallRunRepeatable 2 completed 0",
                                                      "map_quest_status EasyBallRunRepeatable 2 collected 0"}));
    EXPECT_EQ(repeat.CurrentValue(), 0);
    EXPECT_FALSE(repeat.IsCollected());
    // The claim itself made the giver reset and reload, so the same quest is active again and the
    // board already shows 0 of 2 without a new Start.
    EXPECT_EQ(giver.ActiveQuest(), &repeat);
    EXPECT_EQ(giver.questWindowTrigger->progressText->GetText(), "0");
    EXPECT_EQ(giver.questWindowTrigger->targetText->GetText(), "2");
  }
  // The first quest paid 50 and three repeat claims paid 20 each, 110 in all.
  EXPECT_EQ(account->Currency(), 50 + 3 * 20);
}

TEST_F(MapQuestTest, TheBoardPlaysItsEffectsOnLaterUpdatesAndOpensTheOverlay) {
  auto& giver = MakeSingleGiver(QuestId::HardRopeJump);
  auto& board = *giver.questWindowTrigger;
  EXPECT_EQ(pump->inits, 1);
  EXPECT_FALSE(fireworks->IsPlaying());
  EXPECT_EQ(board.progressText->GetText(), "0");
  EXPECT_EQ(board.targetText->GetText(), "5");
  // A full second is longer than the effect delay, so a count of 0 proves that the loading update
  // started no effects.
  engine->Tick(1.0);
  EXPECT_EQ(pump->pumps, 0);

  giver.AddProgress();
  // The effects wait half a second: at 0.3 nothing has played yet, and at 0.6 the pump has run
  // once.
  engine->Tick(0.3);
  EXPECT_EQ(pump->pumps, 0);
  engine->Tick(0.3);
  EXPECT_EQ(pump->pumps, 1);
  EXPECT_TRUE(fireworks->IsPlaying());
  EXPECT_EQ(board.progressText->GetText(), "1");

  // The overlay must get the bound quest, and the log shows that walking in opened it exactly
  // once.
  WalkInto(board);
  EXPECT_EQ(overlay->quest, manager->GetQuest(QuestId::HardRopeJump));
  EXPECT_EQ(screens.log, std::vector<std::string>{"quest overlay open"});
}

TEST_F(MapQuestTest, AfterLeavingAndComingBackOneStepSendsOneReport) {
  // The first giver exists only to leave a handler behind if unbinding failed; the step after
  // coming back would then give two lines.
  MakeListGiver({{QuestId::EasyBallRunRepeatable, true}});
  LeaveMap();
  auto& giver = MakeListGiver({{QuestId::EasyBallRunRepeatable, true}});
  quests.lines.clear();
  giver.AddProgress();
  EXPECT_EQ(quests.lines, std::vector<std::string>{"map_quest_status EasyBallRunRepeatable 1 in_progress 0"});
  // The quest outlives the giver: progress made elsewhere reaches no destroyed giver.
  LeaveMap();
  engine->Tick(0.02);
  quests.lines.clear();
  // The quest goes from 1 to 2 and completes with no giver bound, so even a completing step must
  // send no report.
  manager->GetQuest(QuestId::EasyBallRunRepeatable)->AddProgress(1);
  EXPECT_TRUE(quests.lines.empty());
}

TEST_F(MapQuestTest, GiversHideForAClaimedOrUnknownQuest) {
  struct Case {
    const char* name;
    QuestId id;
    bool claimed;
    bool logged;
  };
  const Case cases[] = {
      {"a claimed single quest stays hidden", QuestId::EasyBallRun, true, false},
      {"an id the configuration lacks", QuestId::MediumRopeJump, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    log.Clear();
    if (c.claimed) {
      // The 10 steps are capped at the target of 3, which completes the quest for the claim;
      // Restart then makes the giver meet the flag as read from the saved account.
      manager->GetQuest(c.id)->AddProgress(10);
      manager->GetQuest(c.id)->Collect();
      Restart();
    }
    auto& giver = MakeSingleGiver(c.id);
    EXPECT_FALSE(giver.GetGameObject().ActiveSelf());
    EXPECT_EQ(log.Contains("Quest with ID MediumRopeJump not found."), c.logged);
    // Unbinds and destroys this case's giver before the next case builds its own.
    LeaveMap();
  }
  // A list whose first id is unknown ends its walk there: nothing is shown.
  auto& list = MakeListGiver({{QuestId::MediumRopeJump, false}, {QuestId::HardRopeJump, false}});
  // HardRopeJump is configured and unclaimed, yet it is not offered, since the unknown id before
  // it stops the walk.
  EXPECT_FALSE(list.GetGameObject().ActiveSelf());
  EXPECT_EQ(list.CurrentItem(), nullptr);
}

TEST_F(MapQuestTest, TheWalkInTriggerNeedsAPlayerManager) {
  auto& giver = MakeSingleGiver(QuestId::HardRopeJump);
  auto& trigger = platform::GameObject::Create("LapEnd").AddComponent<DemoMapLocationCompleteTrigger>();
  trigger.mapQuest = platform::Ref<MapQuestBase>(&giver);
  // The manager is missing on this first visit, so the trigger logs an error and the quest stays
  // at 0.
  WalkInto(trigger);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "PlayerManager is not assigned."));
  EXPECT_EQ(giver.ActiveQuest()->CurrentValue(), 0);
  trigger.playerManager = platform::Ref<Core::Player::PlayerManager>(
      &platform::GameObject::Create("Players").AddComponent<Core::Player::PlayerManager>());
  // With the manager set, the same walk counts one step. No point is assigned, so the teleport is
  // skipped and only the progress is checked.
  WalkInto(trigger);
  EXPECT_EQ(giver.ActiveQuest()->CurrentValue(), 1);
}

}  // namespace
}  // namespace Kordel::Script::QuestSystem
