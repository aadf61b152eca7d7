/*
 * Plays quest boards as a player meets them: boards and zones are built in code, real services are
 * wired over them, and a body is moved into a zone while engine frames pass. A test makes its
 * boards, calls Services, usually saves the boards as unlocked, and then calls Start. Close
 * followed by new boards and services stands for a restart, since the save folder outlives it.
 * Events are gathered as text lines in one journal; other outcomes are read from the quest, the
 * save data, the labels and the player's widget.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/account/account_data_controller.h"
#include "foundation/panels/panel_manager.h"
#include "garden/buildings/garden_buildings_controller.h"
#include "garden/data/testing/scoped_save_folder.h"
#include "garden/events/garden_events.h"
#include "garden/garden_types.h"
#include "garden/player/garden_player_factory.h"
#include "garden/player/garden_player_interaction_ui.h"
#include "garden/player/testing/garden_player_fixture.h"
#include "garden/quests/garden_quest_building.h"
#include "garden/quests/garden_quests_controller.h"
#include "garden/quests/testing/garden_quest_fixture.h"
#include "garden/runtime/garden_promise.h"
#include "garden/runtime/testing/test_garden_host.h"
#include "platform/core/clock.h"
#include "platform/content/content.h"
#include "platform/core/log.h"
#include "platform/di/container_builder.h"
#include "platform/di/lifetime_scope.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/graphic.h"

namespace Torvel::MiniGame::Garden {
namespace {

namespace di = platform::di;
using Testing::Catching;
using Testing::MakeItem;
using Testing::MakeQuest;
using Board = GardenQuestBuildingController;

constexpr double kFrame = 0.01;
constexpr const char* kTomato = "7b000000-0000-4000-8000-000000000001";
constexpr const char* kCarrot = "7b000000-0000-4000-8000-000000000002";

// The garden's services, the buildings and the quests controllers over boards made in code, a
// save folder of the test's own, a fake wall clock and a player body that walks into the zones.
class GardenQuestBoardTest : public ::testing::Test {
 public:
  GardenQuestBoardTest() {
    Testing::RegisterPlayerTypes();
    platform::Content::ResetRoot();
    host = &platform::GameObject::Create("Host").AddComponent<Testing::TestGardenHost>();
    player = &platform::GameObject::Create("PlayerBody");
    player->SetTag("Player");
    // Boards stand at positive x, so a body at x = -100 touches no zone until a test moves it.
    player->GetTransform().SetPosition(kAway);
    player->AddComponent<platform::physics::SphereCollider>().SetRadius(0.3f);
    player->AddComponent<platform::physics::Rigidbody>().SetUseGravity(false);
    tomato->Rarity = GardenRarity::Rare;
    tomato->Template = Model("Tomato");
    carrot->Template = Model("Carrot");
    // A spawn point at z = -100 keeps the spawned character clear of the zones, which lie between
    // z = -1 and z = 7.
    auto& spawn = platform::GameObject::Create("Spawn");
    spawn.GetTransform().SetPosition({0, 0, -100});
    spawn.AddComponent<GardenTeleportPoint>().Type = GardenTeleportPointType::StartSpawn;
    config->PlayerModuleSettings.InteractionUITemplate =
        platform::Resources::Load<platform::Template>("Garden/GardenPlayerInteractionUI");
  }
  ~GardenQuestBoardTest() override { Close(); }

  // Fills the scope in order: save data first, then the items controller built on it, then the
  // inventory's link to the items, then the user. The coins are the balance of a fresh save; after
  // a restart the saved balance counts instead.
  void Services(int coins) {
    garden = di::LifetimeScope::CreateRoot("Garden", [&](di::ContainerBuilder& b) {
      b.RegisterInstance(config).AsSelf();
      b.RegisterComponent(*host).As<IGardenHost>();
      players.Register(b);
      b.Register<GardenEventBus>(di::Lifetime::Singleton).AsSelf();
      b.Register<GardenPromiser>(di::Lifetime::Singleton).AsSelf();
      b.Register<GardenDataController>(di::Lifetime::Singleton).AsSelf().As<IGardenItemsDataController>();
      b.Register<GardenUserController>(di::Lifetime::Singleton).AsSelf();
      b.RegisterInstance(panels).As<Corvane::PanelManager::IPanelManager>();
      b.Register<GardenPlayerController>(di::Lifetime::Singleton).AsSelf();
      b.Register<GardenParticlesController>(di::Lifetime::Singleton).AsSelf();
      b.Register<GardenInventoryController>(di::Lifetime::Singleton).AsSelf();
      b.Register<GardenBuildingsController>(di::Lifetime::Singleton).AsSelf().As<IGardenBuildingsController>();
      b.Register<GardenQuestsController>(di::Lifetime::Singleton).AsSelf();
      // Transient, so that quests and boards get timers of their own; with one shared timer a
      // zone's wait would disturb a quest's countdown.
      b.Register<GardenTimer>(di::Lifetime::Transient).AsSelf();
      b.Register<GardenOperationLock>(di::Lifetime::Transient).AsSelf();
    });
    module = garden->CreateChild("Buildings", [](di::ContainerBuilder& b) {
      b.Register<GardenPlayerFactory>(di::Lifetime::Singleton).AsSelf();
    });
    data().Initialize(GardenDataController::Settings{coins});
    items = std::make_unique<GardenItemsController>(GardenItemsController::Settings{}, data());
    items->Load({tomato, carrot});
    inventory()._items = items.get();
    host->StartRoutine(user().InitializeAsync());
    auto analytics = [this](const IGardenAnalyticsEvent& e) { journal.push_back(e.Name() + " " + e.Parameters().ToJson()); };
    bus().Subscribe<GardenBuildingQuestStartedAnalyticsEvent>(analytics);
    bus().Subscribe<GardenBuildingQuestCompletedAnalyticsEvent>(analytics);
    bus().Subscribe<GardenBuildingQuestEndedAnalyticsEvent>(analytics);
    bus().Subscribe<GardenBuildingQuestPutAnalyticsEvent>(analytics);
    bus().Subscribe<GardenBuildingQuestUpdateAnalyticsEvent>(analytics);
    bus().Subscribe<GardenBuildingInteractEvent>([this](const GardenBuildingInteractEvent& e) {
      journal.push_back("interact " + e.BuildingId + " " + std::string(GardenEnumName(e.InteractType)));
    });
  }

  // The buildings, then the quests, as their modules start them; the player's character with
  // its widget stands apart (the test's own body walks into the zones).
  void Start(std::optional<std::vector<std::shared_ptr<const GardenQuestInfo>>> infos = std::nullopt) {
    platform::di::InjectMarked<GardenModuleInjectAttribute>(*module, PlayerController());
    PlayerController().SpawnPlayer();
    buildings()._moduleScope = module.get();
    std::optional<std::string> error;
    // Catching stores the routine's failure, so the assertion after the frames can show its text.
    // A failed assertion returns from Start, while the calling test runs on.
    host->StartRoutine(Catching(buildings().Initialize(), &error));
    engine.AdvanceFrames(10, kFrame);
    ASSERT_FALSE(error) << *error;
    // Infos passed in go straight to Initialize, which lets a test hand over two with the same id.
    if (infos) {
      quests().Initialize(*infos);
    } else {
      host->StartRoutine(Catching(quests().InitializeAsync(), &error));
    }
    engine.AdvanceFrames(2, kFrame);
    ASSERT_FALSE(error) << *error;
  }
  // The garden closed as its modules release it: the boards' objects go with it.
  void Close() {
    if (!garden) return;
    host->StartRoutine(quests().ReleaseAsync());
    engine.AdvanceFrames(2, kFrame);
    host->StartRoutine(buildings().ReleaseAsync());
    engine.AdvanceFrames(5, kFrame);
    // The items controller was built on data(), which belongs to the scope, so it goes before the
    // scope is disposed.
    items.reset();
    garden->Dispose();
    garden = nullptr;
  }

  // A board with its put zone in front and its refresh zone to the side, saved unlocked.
  GardenQuestBuilding& MakeBoard(const std::string& id, std::vector<std::shared_ptr<GardenQuestInfo>> offered) {
    auto& object = platform::GameObject::Create(id);
    // Boards stand 20 apart along x: the first at 20, the second at 40. Close does not reset the
    // counter, so a board made after a restart gets a fresh place.
    object.GetTransform().SetPosition({20.0f * static_cast<float>(++placed), 0, 0});
    auto& board = object.AddComponent<GardenQuestBuilding>();
    board._id = id;
    board._type = GardenBuildingType::Quest;
    for (auto& quest : offered) board._quests.emplace_back(quest);
    board.TriggerPut = &Zone(object, {0, 0, 0});
    // The zones are 2 units wide and their centres 6 apart, which leaves a gap of 4; the body, 0.6
    // across, cannot stand in both.
    board.TriggerUpdate = &Zone(object, {0, 0, 6});
    board.GoalsText = &Label(object, "Goals");
    board.RewardsText = &Label(object, "Rewards");
    board.PriceText = &Label(object, "Price");
    board.TimeUpdateText = &Label(object, "Time");
    board.RewardsText->color = platform::Color{1, 1, 1, 1};
    board.ChestContainer = &platform::GameObject::Create("Chest", &object.GetTransform()).GetTransform();
    board.ItemContainer = &platform::GameObject::Create("Item", &object.GetTransform()).GetTransform();
    auto& view = platform::GameObject::Create("UpdateView", &object.GetTransform()).AddComponent<GardenInteractBoxView>();
    auto& plate = platform::GameObject::Create("Plate", &view.GetTransform());
    // The price text hangs under a plate because it is the text's parent that disappears for a
    // free refresh.
    auto& label = platform::GameObject::Create("Price", &plate.GetTransform());
    auto& price = label.AddComponent<Kordel::Script::UI::View::Component::Texts::TextWrapper>();
    price._text = &label.AddComponent<platform::ui::Text>();
    view._priceText = &price;
    board.UpdateInteractBoxView = &view;
    return board;
  }
  // Saved unlocked before the first start, as the progression leaves a board it opened.
  void Unlocked(const std::string& id) {
    // The default record is locked, so its state is replaced before it is stored. Call this after
    // Services, which creates the save data, and before Start, which reads it.
    auto record = Board::DefaultData(id);
    record->State = TypeToken::Of<Board::UnlockedState>();
    data().AddBuildingData(record);
  }
  GardenTriggerBoxCollider& Zone(platform::GameObject& building, platform::Vector3 at) {
    auto& zone = platform::GameObject::Create("Zone", &building.GetTransform());
    zone.GetTransform().SetLocalPosition(at);
    zone.AddComponent<platform::physics::BoxCollider>().SetSize({2, 2, 2});
    return zone.AddComponent<GardenTriggerBoxCollider>();
  }
  platform::ui::Text& Label(platform::GameObject& building, const std::string& name) {
    return platform::GameObject::Create(name, &building.GetTransform()).AddComponent<platform::ui::Text>();
  }

  void EnterPut(const GardenQuestBuilding& board) { player->GetTransform().SetPosition(board.TriggerPut->GetTransform().Position()); }
  void EnterUpdate(const GardenQuestBuilding& board) {
    player->GetTransform().SetPosition(board.TriggerUpdate->GetTransform().Position());
  }
  void Leave() { player->GetTransform().SetPosition(kAway); }
  // Adding 0.5 before the cast rounds to the nearest frame, so 1.2 seconds are 120 frames; a plain
  // cast would lose one whenever the division lands just under a whole number.
  void Wait(double seconds) { engine.AdvanceFrames(static_cast<int>(seconds / kFrame + 0.5), kFrame); }

  void Give(const std::shared_ptr<GardenItemInfo>& item, int count) {
    for (int i = 0; i < count; ++i) ASSERT_TRUE(inventory().TryAddItem(item->Guid()));
  }
  int Count(const std::shared_ptr<GardenItemInfo>& item) const {
    auto stack = inventory().GetItem(item->Guid());
    return stack ? stack->CountValue() : 0;
  }
  std::size_t Logged(const std::string& prefix) const {
    return static_cast<std::size_t>(
        std::count_if(journal.begin(), journal.end(), [&](const std::string& line) { return line.rfind(prefix, 0) == 0; }));
  }
  std::shared_ptr<GardenQuest> QuestOf(const std::string& id) const { return quests().QuestOf(id); }
  // Matches quest and board together, because two boards may hold records for the same quest; null
  // when there is none.
  std::shared_ptr<GardenQuestData> Saved(const std::string& questId, const std::string& boardId) const {
    for (const auto& record : data().GetQuestsData().Quests)
      if (record->Id == questId && record->BuildingId == boardId) return record;
    return nullptr;
  }
  Board& Controller(const std::string& id) const {
    auto* controller = dynamic_cast<Board*>(buildings().GetController(id));
    if (!controller) throw std::logic_error("no board " + id);
    return *controller;
  }

  // These accessors resolve from the current scope when called. They cannot be used after Close,
  // which leaves garden null, and after a restart they give the new services.
  GardenDataController& data() const { return garden->Resolve<GardenDataController>(); }
  GardenUserController& user() const { return garden->Resolve<GardenUserController>(); }
  GardenInventoryController& inventory() const { return garden->Resolve<GardenInventoryController>(); }
  GardenBuildingsController& buildings() const { return garden->Resolve<GardenBuildingsController>(); }
  GardenQuestsController& quests() const { return garden->Resolve<GardenQuestsController>(); }
  GardenEventBus& bus() const { return garden->Resolve<GardenEventBus>(); }
  GardenPlayerController& PlayerController() const { return garden->Resolve<GardenPlayerController>(); }
  GardenParticlesController& particles() const { return garden->Resolve<GardenParticlesController>(); }
  // What the widget over the player's head says; empty unless it shows a text.
  std::string Info() const {
    GardenPlayerInteractionUI* ui = PlayerController().InteractionUI();
    if (!ui || ui->StateObservable()->Current() != GardenPlayerInteractionUI::State::Info) return {};
    return ui->InfoText->GetText();
  }
  static std::shared_ptr<platform::Template> Model(const std::string& name) {
    return std::make_shared<platform::Template>("Models/" + name, "Models/" + name + ".json", "",
                                                platform::Json::parse(R"({"objects": [{"name": ")" + name + R"("}]})"));
  }

  static constexpr platform::Vector3 kAway{-100, 0, 0};

  platform::LogCapture capture{true};
  Testing::ScopedSaveFolder saves;
  platform::ScopedFakeClock clock{platform::DateTime(2026, 12, 28, 12, 0, 0, platform::DateTimeKind::Utc)};
  // Members are destroyed in reverse order, so the engine outlives the scopes and the items
  // declared below it.
  platform::Engine engine;
  std::shared_ptr<GardenConfig> config = std::make_shared<GardenConfig>();
  Corvane::PanelManager::PanelManager panels;
  Testing::GardenPlayerServices players;
  std::shared_ptr<Kordel::Script::Data::AccountDataController> account = players.account;
  Testing::TestGardenHost* host = nullptr;
  platform::GameObject* player = nullptr;
  std::shared_ptr<di::LifetimeScope> garden;
  std::shared_ptr<di::LifetimeScope> module;
  std::unique_ptr<GardenItemsController> items;
  std::vector<std::string> journal;
  int placed = 0;
  std::shared_ptr<GardenItemInfo> tomato = MakeItem(kTomato, "Tomato");
  std::shared_ptr<GardenItemInfo> carrot = MakeItem(kCarrot, "Carrot");
};

// Nine offers, the first and eight refreshes, are cut into three passes of three. Three different
// ids in a pass mean that nothing was repeated before all had been offered.
TEST_F(GardenQuestBoardTest, ABoardOffersEachOfItsQuestsOnceBeforeAnyRepeats) {
  auto a = MakeQuest("quest-a", {{tomato, 5}}, 100, 0);
  auto b = MakeQuest("quest-b", {{tomato, 4}}, 100, 0);
  auto c = MakeQuest("quest-c", {{carrot, 3}}, 100, 0);
  MakeBoard("board-1", {a, b, c});
  Services(0);
  Unlocked("board-1");
  Start();
  std::vector<std::string> offered{QuestOf("board-1")->Info().Guid()};
  for (int refresh = 0; refresh < 8; ++refresh) {
    // The price is 0, so the refresh succeeds with no coins. The next quest is already on the
    // board when the call returns, which is why no frames run in between.
    ASSERT_TRUE(QuestOf("board-1")->TryUpdate());
    offered.push_back(QuestOf("board-1")->Info().Guid());
  }
  for (std::size_t pass = 0; pass < 3; ++pass) {
    SCOPED_TRACE(pass);
    // For pass 1 this takes offers 3, 4 and 5; a repeat inside a pass would leave the set with
    // fewer than three ids.
    const std::set<std::string> once(offered.begin() + 3 * pass, offered.begin() + 3 * pass + 3);
    EXPECT_EQ(once, (std::set<std::string>{"quest-a", "quest-b", "quest-c"}));
  }
  // After nine offers the history holds three ids, so it covers one round instead of growing with
  // the offers.
  EXPECT_EQ(data().GetQuestsData().QuestsBuildingsHistory.at("board-1").size(), 3u);
  EXPECT_EQ(data().GetQuestsData().Quests.size(), 1u) << "one record per board";
  EXPECT_EQ(Logged("garden_building_quest_started"), 9u);
  EXPECT_EQ(Logged("garden_building_quest_ended"), 8u);
}

// Away for 40.7 seconds, the quest loses 40 whole seconds and resumes at 60 of 100. After 100
// seconds nothing is left, so a new record starts at 100 with nothing collected. A clock set back
// an hour gives a negative absence, which takes nothing off.
TEST_F(GardenQuestBoardTest, ASavedQuestResumesWithItsTimeLessTheWholeSecondsAwayUnlessItRanOut) {
  struct Case {
    const char* name;
    double secondsAway;  // negative: the clock was set back
    bool resumed;
    float timeLeft;
  };
  const Case cases[] = {
      {"back after 40.7 s", 40.7, true, 60},
      {"back after 100 s", 100, false, 100},
      {"the clock set back an hour", -3600, true, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto quest = MakeQuest("quest-a", {{tomato, 5}, {carrot, 3}}, 100, 0);
    MakeBoard("board-1", {quest});
    Services(0);
    // The save folder is shared by the cases, so what the last one saved is cleared before the
    // next record goes in.
    data().Data = GardenData{};
    Unlocked("board-1");
    auto record = GardenQuestData::Default(*quest, "board-1");
    record->TimeUpdateAt = clock->UtcNow() - platform::TimeSpan::FromSeconds(c.secondsAway);
    record->CollectedItems[kTomato] = 2;
    data().GetQuestsData().Quests.push_back(record);
    std::optional<float> startedWith;
    // Read at the moment the quest joins the active ones, before its countdown takes the first
    // second; by the end of Start the value would already be lower.
    quests().ActiveQuests.ObserveAdd().Subscribe([&](const auto& added) {
      if (!startedWith) startedWith = added.Value->Time().Value();
    });
    Start();
    ASSERT_NE(QuestOf("board-1"), nullptr);
    EXPECT_EQ(startedWith, c.timeLeft);
    EXPECT_EQ(QuestOf("board-1")->DataPtr() == record, c.resumed);
    EXPECT_EQ(QuestOf("board-1")->Goals()[0]->Count().Value(), c.resumed ? 2 : 0);
    EXPECT_EQ(data().GetQuestsData().Quests.size(), 1u);
    Close();
  }
}

// Lifetime is ruled out as the cause: 50 seconds are left and the time stamp is the present
// moment, so the unknown id is what gets the record dropped.
TEST_F(GardenQuestBoardTest, ASavedQuestThatNamesNoQuestInfoIsDroppedForANewOne) {
  auto quest = MakeQuest("quest-a", {{tomato, 5}}, 100, 0);
  MakeBoard("board-1", {quest});
  Services(0);
  Unlocked("board-1");
  auto gone = std::make_shared<GardenQuestData>();
  gone->Id = "quest-taken-out";
  gone->BuildingId = "board-1";
  gone->Time = 50;
  gone->TimeUpdateAt = clock->UtcNow();
  data().GetQuestsData().Quests.push_back(gone);
  Start();
  ASSERT_NE(QuestOf("board-1"), nullptr);
  EXPECT_EQ(QuestOf("board-1")->Info().Guid(), "quest-a");
  EXPECT_EQ(Saved("quest-taken-out", "board-1"), nullptr);
  EXPECT_NE(Saved("quest-a", "board-1"), nullptr);
  EXPECT_TRUE(capture.Contains(platform::LogLevel::Warning, "quest-taken-out"));
}

// Both boards hold a record under the same quest id, and the refresh on the first replaces its
// own. The second's two tomatoes must survive, which would fail if records were looked up by quest
// id alone.
TEST_F(GardenQuestBoardTest, TwoBoardsOfferingOneQuestKeepTheirOwnProgress) {
  auto quest = MakeQuest("quest-a", {{tomato, 5}}, 100, 10);
  MakeBoard("board-1", {quest});
  MakeBoard("board-2", {quest});
  Services(100);
  Unlocked("board-1");
  Unlocked("board-2");
  Start();
  Give(tomato, 2);
  EXPECT_EQ(QuestOf("board-2")->TryPut(*inventory().GetItem(kTomato), 2), 2);
  ASSERT_TRUE(QuestOf("board-1")->TryUpdate());
  ASSERT_NE(Saved("quest-a", "board-2"), nullptr);
  EXPECT_EQ(Saved("quest-a", "board-2")->CollectedItems.at(kTomato), 2);

  // After a restart the second board still has its two tomatoes.
  Close();
  // Close took the boards' objects with it, so they are made anew. Unlocked is not called again:
  // the state comes back from the save.
  MakeBoard("board-1", {quest});
  MakeBoard("board-2", {quest});
  Services(100);
  Start();
  ASSERT_NE(QuestOf("board-2"), nullptr);
  EXPECT_EQ(QuestOf("board-2")->Goals()[0]->Count().Value(), 2);
  EXPECT_EQ(QuestOf("board-1")->Goals()[0]->Count().Value(), 0);
}

// Coins go 20 + 30 = 50 on completion, stay 50 over the restart and fall to 40 when the refresh
// costs 10. The account's currency rises by 5 once and then stays.
TEST_F(GardenQuestBoardTest, TheLastGoalPaysOnceTurnsTheBoardGreenAndARefreshPaysNothingMore) {
  auto quest = MakeQuest("quest-a", {{tomato, 2}}, 300, 10,
                         {{GardenCoinsType::GardenCoin, 30}, {GardenCoinsType::ProjectCoin, 5}});
  GardenQuestBuilding& board = MakeBoard("board-1", {quest});
  Services(20);
  Unlocked("board-1");
  Start();
  const int currency = account->Currency();
  Give(tomato, 2);
  EnterPut(board);
  Wait(1.2);
  Leave();
  Wait(0.1);
  EXPECT_EQ(user().CoinsCount(), 50);
  EXPECT_EQ(account->Currency(), currency + 5);
  EXPECT_EQ(Controller("board-1").States().Current(), typeid(Board::CompleteState));
  EXPECT_EQ(board.RewardsText->color, (platform::Color{0, 1, 0, 1}));
  EXPECT_EQ(board.RewardsText->GetText(), "REWARD: 30\nREWARD: 5");
  EXPECT_FALSE(board.TriggerPut->Collider()->Enabled()) << "the put zone is off";
  EXPECT_EQ(Logged("garden_building_quest_completed"), 1u);

  // Across a restart the completed quest is shown completed and paid for once.
  Close();
  GardenQuestBuilding& again = MakeBoard("board-1", {quest});
  // The saved balance of 50 wins over the 20 passed here. Paying the reward again would give 80
  // coins and raise the currency a second time.
  Services(20);
  Start();
  EXPECT_EQ(user().CoinsCount(), 50);
  EXPECT_EQ(account->Currency(), currency + 5);
  EXPECT_EQ(Logged("garden_building_quest_completed"), 1u);
  EXPECT_TRUE(QuestOf("board-1")->IsCompleted().Value());
  EXPECT_EQ(Controller("board-1").States().Current(), typeid(Board::CompleteState));

  // The refresh charges its price and starts the next quest; the rewards are not paid again.
  EnterUpdate(again);
  Wait(2.1);
  Leave();
  Wait(0.1);
  EXPECT_EQ(user().CoinsCount(), 40);
  EXPECT_EQ(account->Currency(), currency + 5);
  EXPECT_FALSE(QuestOf("board-1")->IsCompleted().Value());
  EXPECT_EQ(Controller("board-1").States().Current(), typeid(Board::UnlockedState));
  EXPECT_EQ(again.RewardsText->color, (platform::Color{1, 1, 1, 1}));
  EXPECT_TRUE(again.TriggerPut->Collider()->Enabled());
  EXPECT_EQ(Logged("garden_building_quest_ended"), 1u);
}

// With seven tomatoes for a goal of five, five are taken and two stay with the player; the
// analytics count, the flows and the label all have to say five, not seven.
TEST_F(GardenQuestBoardTest, APutMovesWhatThePlayerHoldsAndReportsWhatTheQuestTook) {
  struct Case {
    const char* name;
    int tomatoes;
    int taken;
    const char* goals;
  };
  const Case cases[] = {
      {"two of five", 2, 2, "Grow 2/5 Tomato\nGrow 0/3 Carrot"},
      {"seven for five", 7, 5, "Grow 5/5 Tomato\nGrow 0/3 Carrot"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    journal.clear();
    auto quest = MakeQuest("quest-a", {{tomato, 5}, {carrot, 3}}, 300, 0);
    GardenQuestBuilding& board = MakeBoard("board-1", {quest});
    Services(0);
    data().Data = GardenData{};
    Unlocked("board-1");
    Start();
    EXPECT_EQ(board.GoalsText->GetText(), "Grow 0/5 Tomato\nGrow 0/3 Carrot");
    Give(tomato, c.tomatoes);
    EnterPut(board);
    Wait(1.2);
    EXPECT_EQ(Count(tomato), c.tomatoes - c.taken);
    EXPECT_EQ(board.GoalsText->GetText(), c.goals);
    EXPECT_EQ(particles().PickupFlowCount(), static_cast<std::size_t>(c.taken));
    // Compares the whole journal, so the order matters too: the quest starts, the put is reported,
    // and the interaction event comes last.
    EXPECT_EQ(journal, (std::vector<std::string>{
                           R"(garden_building_quest_started {"building_id":"board-1","quest_id":"quest-a"})",
                           std::string(R"(garden_building_quest_put_goals {"building_id":"board-1","quest_id":"quest-a",)") +
                               R"("item_id":")" + kTomato + R"(","count":)" + std::to_string(c.taken) + "}",
                           "interact board-1 QuestPut"}));
    // Nothing left to hand in (the goal full, or no units): no further put runs while the
    // player stays.
    Wait(3);
    EXPECT_EQ(Logged("interact board-1 QuestPut"), 1u);
    // In the first case both goals are open but no units are held. In the second the tomato goal
    // is full, so the two spare tomatoes are not offered and the carrot count is 0.
    EXPECT_EQ(Info(), "NO ITEMS TARGET");
    Leave();
    Close();
  }
}

// The refresh costs 10: 25 coins pay for two, leaving 15 and then 5, and a third is refused with a
// text. Three quests have started by then and two have ended.
TEST_F(GardenQuestBoardTest, StayingInTheRefreshZoneRefreshesWhileTheCoinsLast) {
  auto a = MakeQuest("quest-a", {{tomato, 5}}, 300, 10);
  auto b = MakeQuest("quest-b", {{carrot, 3}}, 300, 10);
  for (const auto& quest : {a, b}) {
    quest->ChestTemplate = Model("Chest");
    quest->ItemTemplate = Model("Crate");
  }
  GardenQuestBuilding& board = MakeBoard("board-1", {a, b});
  Services(25);
  Unlocked("board-1");
  Start();
  EXPECT_EQ(board.PriceText->GetText(), "new quest\n10");
  EnterUpdate(board);
  // 1.5 seconds fall short of the refresh wait, and the 0.6 that follow take the stay to 2.1, past
  // its end.
  Wait(1.5);
  EXPECT_EQ(user().CoinsCount(), 25) << "not before UpdateTime";
  Wait(0.6);
  EXPECT_EQ(user().CoinsCount(), 15);
  // The body has not left the zone; staying there starts the next wait once the last refresh is
  // done.
  Wait(2.1);
  EXPECT_EQ(user().CoinsCount(), 5);
  Wait(4);
  EXPECT_EQ(user().CoinsCount(), 5);
  EXPECT_EQ(Info(), "NO MONEY");
  // The old quest's models went with it.
  EXPECT_EQ(board.ChestContainer->ChildCount(), 1);
  EXPECT_EQ(board.ItemContainer->ChildCount(), 1);
  EXPECT_EQ(Logged("garden_building_quest_updated"), 2u);
  EXPECT_EQ(Logged("interact board-1 QuestUpdate"), 2u);
  EXPECT_EQ(Logged("garden_building_quest_ended"), 2u);
}

// A price of 0 is affordable with 0 coins, so the refresh runs, but not before the same wait as a
// paid one: nothing after 1.5 seconds, one refresh after 2.1.
TEST_F(GardenQuestBoardTest, AFreeRefreshHidesThePricePlateAndStillTakesItsTime) {
  auto quest = MakeQuest("quest-a", {{tomato, 5}}, 300, 0);
  GardenQuestBuilding& board = MakeBoard("board-1", {quest});
  Services(0);
  Unlocked("board-1");
  Start();
  EXPECT_FALSE(board.UpdateInteractBoxView->_priceText->GetTransform().Parent()->GetGameObject().ActiveSelf());
  EnterUpdate(board);
  Wait(1.5);
  EXPECT_EQ(Logged("garden_building_quest_updated"), 0u);
  Wait(0.6);
  EXPECT_EQ(Logged("garden_building_quest_updated"), 1u);
}

// Unlocked is not called here, so the board starts from its default record, which is locked.
TEST_F(GardenQuestBoardTest, ALockedBoardIsHiddenUntilUnlockedAndThenStartsItsFirstQuestAtOnce) {
  auto quest = MakeQuest("quest-a", {{tomato, 5}}, 300, 0);
  GardenQuestBuilding& board = MakeBoard("board-1", {quest});
  Services(0);
  Start();
  EXPECT_TRUE(Controller("board-1").IsLocked());
  EXPECT_FALSE(board.GetGameObject().ActiveSelf());
  EXPECT_EQ(QuestOf("board-1"), nullptr);
  EXPECT_EQ(Controller("board-1").Rarity(), GardenRarity::Rare);

  // No frames run after this call: showing the board, starting the quest and saving the new state
  // all have to happen inside it.
  ASSERT_TRUE(buildings().TryUnlockBuildingById("board-1"));
  EXPECT_TRUE(board.GetGameObject().ActiveSelf());
  ASSERT_NE(QuestOf("board-1"), nullptr);
  EXPECT_EQ(Controller("board-1").Quest(), QuestOf("board-1"));
  EXPECT_EQ(Logged("garden_building_quest_started"), 1u);
  EXPECT_EQ(data().GetBuildingData<Board::Data>("board-1")->State, TypeToken::Of<Board::UnlockedState>());
  // A lifetime of 300 already reads 299 because the countdown takes its first second as it starts.
  EXPECT_EQ(board.TimeUpdateText->GetText(), "new quest\nin 299 sec");
}

// Two infos share the id quest-a but have different goals, and the first pays in a coin type the
// game does not know.
TEST_F(GardenQuestBoardTest, ConfigurationFaultsAreReportedWithTheirTexts) {
  auto quest = MakeQuest("quest-a", {{tomato, 1}}, 300, 0, {{static_cast<GardenCoinsType>(7), 1}});
  auto twin = MakeQuest("quest-a", {{carrot, 1}});
  MakeBoard("board-1", {quest});
  Services(0);
  Unlocked("board-1");
  Start(std::vector<std::shared_ptr<const GardenQuestInfo>>{quest, twin});
  EXPECT_TRUE(capture.Contains(platform::LogLevel::Warning, "Duplicate GardenQuestInfo GUID: quest-a"));
  ASSERT_NE(QuestOf("board-1"), nullptr);
  EXPECT_EQ(&QuestOf("board-1")->Info(), quest.get()) << "the first asset is kept";

  // A reward of no known coin type stops the completion before anything is paid or shown.
  Give(tomato, 1);
  // The goal is one tomato, so this put would complete the quest, and the failure over its reward
  // comes out of TryPut itself.
  EXPECT_THROW(QuestOf("board-1")->TryPut(*inventory().GetItem(kTomato), 1), std::out_of_range);
  EXPECT_EQ(Logged("garden_building_quest_completed"), 0u);
  EXPECT_EQ(Controller("board-1").States().Current(), typeid(Board::UnlockedState));
}

// A lifetime of 1 is used up by the countdown's first second. The board offers nothing else, so
// the replacement ends the same way; after that one try the board is left without a quest and an
// error is logged, instead of replacing for ever.
TEST_F(GardenQuestBoardTest, AQuestThatEndsAsItStartsIsReplacedOnceAndATooShortOneStopsTheBoard) {
  auto quest = MakeQuest("quest-a", {{tomato, 5}}, 1, 0);
  MakeBoard("board-1", {quest});
  Services(0);
  Unlocked("board-1");
  Start();
  EXPECT_EQ(QuestOf("board-1"), nullptr);
  EXPECT_TRUE(capture.Contains(platform::LogLevel::Error, "Quest quest-a ends as it starts"));
  Close();

  // Resumed with its last second it ends at once, and the next one runs.
  auto longer = MakeQuest("quest-b", {{tomato, 5}}, 100, 0);
  MakeBoard("board-1", {longer});
  Services(0);
  data().Data = GardenData{};
  Unlocked("board-1");
  auto record = GardenQuestData::Default(*longer, "board-1");
  // Of 99.5 seconds away 99 whole ones count, which leaves 1 of 100; the first second of the
  // countdown then ends the quest.
  record->TimeUpdateAt = clock->UtcNow() - platform::TimeSpan::FromSeconds(99.5);
  data().GetQuestsData().Quests.push_back(record);
  Start();
  ASSERT_NE(QuestOf("board-1"), nullptr);
  EXPECT_NE(QuestOf("board-1")->DataPtr(), record);
  EXPECT_EQ(QuestOf("board-1")->Time().Value(), 99);
  // The old quest ends while it is still being started, so this checks that the board holds the
  // replacement and not the ended one.
  EXPECT_EQ(Controller("board-1").Quest(), QuestOf("board-1"));
}

}  // namespace
}  // namespace Torvel::MiniGame::Garden
