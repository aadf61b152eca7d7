/*
 * Runs the buildings module against a garden scope built for the test, moves a player body between
 * trigger zones and checks the coins, the items, the saved records and the published events. A
 * test places its buildings first, then calls Services to build the scope and Start to set the
 * buildings up, because the set-up works on what the scene already holds. Time moves only when a
 * test advances the engine, so moving the player has no effect until frames follow. Bus events
 * land as text in one shared journal, which the tests clear once their preparation is done. Tests
 * that loop over cases release the buildings and drop the scope before the next case builds its
 * own.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/panels/panel_manager.h"
#include "foundation/stand_ins/character_skin_manager_stand_in.h"
#include "garden/buildings/garden_buildings_controller.h"
#include "garden/buildings/garden_buy_seed_building.h"
#include "garden/buildings/garden_sell_building.h"
#include "garden/data/testing/scoped_save_folder.h"
#include "garden/events/garden_events.h"
#include "garden/garden_types.h"
#include "garden/runtime/garden_promise.h"
#include "garden/runtime/testing/test_garden_host.h"
#include "platform/codec/json.h"
#include "platform/core/log.h"
#include "platform/di/container_builder.h"
#include "platform/di/lifetime_scope.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace Torvel::MiniGame::Garden {
namespace {

namespace di = platform::di;
using platform::Routine;
using Testing::Catching;

// One step of 10 ms. The timing checks allow 0.05 s, which is five such frames.
constexpr double kFrame = 0.01;

// The id is passed for both the name and the guid, so the guids seen in the journal read as plain
// ids such as "seed-carrot". The template is a model of one object, enough for the pickup effect
// to be handed something.
std::shared_ptr<GardenItemInfo> Item(const std::string& id, GardenItemType type, int buy, int sell,
                                     GardenRarity rarity = GardenRarity::Common) {
  auto info = std::make_shared<GardenItemInfo>();
  info->SetIdentity(id, "Configs/Items/" + id, id);
  info->Type = type;
  info->PriceBuy = buy;
  info->PriceSell = sell;
  info->Rarity = rarity;
  info->Template = platform::AssetRef<platform::Template>(std::make_shared<platform::Template>(
      "Models/" + id, "Models/" + id + ".json", "", platform::Json::parse(R"({"objects": [{"name": "Model"}]})")));
  return info;
}

// The garden's services as the buildings module meets them (a save folder of the test's own),
// building objects made in code, and a player body that walks in and out of the zones through
// the physics steps.
class GardenBuildingsTest : public ::testing::Test {
 public:
  // Both configured times are cut to 0.5 s, so the waits in the tests are counted from that and
  // not from the defaults of 1.5 s and 2 s. The player has no gravity, so it stays at the height
  // where a test puts it, and it starts outside every zone.
  GardenBuildingsTest() {
    RegisterGardenTypes();
    config->BuildingModuleSettings.BuySeedBuilding.BuySeconds = 0.5f;
    config->BuildingModuleSettings.SellBuilding.SellSeconds = 0.5f;
    host = &platform::GameObject::Create("Host").AddComponent<Testing::TestGardenHost>();
    player = &platform::GameObject::Create("PlayerBody");
    player->SetTag("Player");
    player->GetTransform().SetPosition(kAway);
    player->AddComponent<platform::physics::SphereCollider>().SetRadius(0.3f);
    player->AddComponent<platform::physics::Rigidbody>().SetUseGravity(false);
    for (const auto& info : {seed, rareSeed, water, carrot, beet, weed}) infos.push_back(info);
  }
  // Disposed in the body, before any member is destroyed: the scope uses the config, the panels,
  // the skins and the item controller held here, and the item controller would otherwise go first.
  // The pointer is null after the looping tests, which dispose their scopes themselves.
  ~GardenBuildingsTest() override {
    if (garden) garden->Dispose();
  }

  // The scope and the services, the coins started from `coins`.
  void Services(int coins) {
    // The scope is built anew on each call, so a looping test must have disposed the previous one.
    // Whatever a test wants registered, such as its own building kinds, has to be set before the
    // call.
    garden = di::LifetimeScope::CreateRoot("Garden", [&](di::ContainerBuilder& b) {
      b.RegisterInstance(config).AsSelf();
      b.RegisterComponent(*host).As<IGardenHost>();
      b.Register<GardenEventBus>(di::Lifetime::Singleton).AsSelf();
      b.Register<GardenPromiser>(di::Lifetime::Singleton).AsSelf();
      b.Register<GardenDataController>(di::Lifetime::Singleton).AsSelf().As<IGardenItemsDataController>();
      b.Register<GardenUserController>(di::Lifetime::Singleton).AsSelf();
      b.RegisterInstance(panels).As<Corvane::PanelManager::IPanelManager>();
      b.RegisterInstance(skins).As<Kordel::Script::Meta::ICharacterSkinManager>();
      b.Register<GardenPlayerController>(di::Lifetime::Singleton).AsSelf();
      b.Register<GardenParticlesController>(di::Lifetime::Singleton).AsSelf();
      b.Register<GardenInventoryController>(di::Lifetime::Singleton).AsSelf();
      b.Register<GardenBuildingsController>(di::Lifetime::Singleton).AsSelf().As<IGardenBuildingsController>();
      // Transient, so each resolve gives a new timer and a new lock. With shared ones, leaving one
      // building would stop the purchase or sale of another.
      b.Register<GardenTimer>(di::Lifetime::Transient).AsSelf();
      b.Register<GardenOperationLock>(di::Lifetime::Transient).AsSelf();
      // Left out when null, and the module then works with the kinds it has by itself.
      if (kinds) b.RegisterInstance(kinds).AsSelf();
    });
    module = garden->CreateChild("Buildings", [](di::ContainerBuilder&) {});
    // The data comes before the item controller, which is built on it. The inventory then gets a
    // plain pointer to that controller, so the controller has to outlive the inventory's use of
    // it.
    data().Initialize(GardenDataController::Settings{coins});
    items = std::make_unique<GardenItemsController>(GardenItemsController::Settings{}, data());
    items->Load(infos);
    inventory()._items = items.get();
    // Only started here. Any frames it still needs come from Start.
    host->StartRoutine(user().InitializeAsync());
    // Subscribed before any building is set up, so that events of the set-up itself would show in
    // the journal too.
    bus().Subscribe<GardenBuildingInteractEvent>([this](const GardenBuildingInteractEvent& e) {
      journal.push_back("interact " + e.BuildingId + " " + std::string(GardenEnumName(e.InteractType)));
    });
    bus().Subscribe<GardenBuildingUnlockedEvent>(
        [this](const GardenBuildingUnlockedEvent& e) { journal.push_back("unlocked " + e.BuildingId); });
    bus().Subscribe<GardenBuildingPurchasedEvent>(
        [this](const GardenBuildingPurchasedEvent& e) { journal.push_back("purchased " + e.BuildingId); });
    // One handler serves the three analytics events through their common interface and writes the
    // name followed by the parameters as JSON. The expected strings therefore depend on the order
    // of the parameters.
    auto analytics = [this](const IGardenAnalyticsEvent& e) { journal.push_back(e.Name() + " " + e.Parameters().ToJson()); };
    bus().Subscribe<GardenBuildingActionAnalyticsEvent>(analytics);
    bus().Subscribe<GardenBuildingBuySeedAnalyticsEvent>(analytics);
    bus().Subscribe<GardenBuildingSellAnalyticsEvent>(analytics);
  }

  // Set-up of every building of the scene; what it threw, if anything.
  std::optional<std::string> Start() {
    // The child scope is handed over by hand and must be in place before Initialize runs. The 20
    // frames afterwards give the routine 0.2 s to finish, and an exception in it comes back as
    // text.
    buildings()._moduleScope = module.get();
    std::optional<std::string> error;
    host->StartRoutine(Catching(buildings().Initialize(), &error));
    engine.AdvanceFrames(20, kFrame);
    return error;
  }
  // Ends the buildings but keeps the scope and its services, so Start can be called again on the
  // same controller.
  void Release() {
    host->StartRoutine(buildings().ReleaseAsync());
    engine.AdvanceFrames(20, kFrame);
  }

  // A shop with its zone around its own place, each shop somewhere else.
  GardenBuySeedBuilding& Shop(const std::string& id, const std::shared_ptr<GardenItemInfo>& item, float buyTime = -1) {
    // Places are 10 apart, the first at x = 10 and the next at x = 20. A zone reaches 1 from its
    // centre and the player's radius is 0.3, so the player can touch one zone at a time. The
    // counter is not reset between cases, so no place is used twice.
    auto& object = platform::GameObject::Create(id);
    object.GetTransform().SetPosition({10.0f * static_cast<float>(++placed), 0, 0});
    auto& shop = object.AddComponent<GardenBuySeedBuilding>();
    shop._id = id;
    shop._type = item->Type == GardenItemType::BucketOfWater ? GardenBuildingType::BuyWater : GardenBuildingType::BuySeed;
    shop.Item = platform::AssetRef<GardenItemInfo>(item);
    // The default of -1 means no time of its own, which makes the shop use the configured one.
    shop.BuyTime = buyTime;
    shop.Trigger = &Zone(object);
    return shop;
  }
  // Takes no item or time: a market sells what the player carries, at the configured pace.
  GardenSellBuilding& Market(const std::string& id) {
    auto& object = platform::GameObject::Create(id);
    object.GetTransform().SetPosition({10.0f * static_cast<float>(++placed), 0, 0});
    auto& market = object.AddComponent<GardenSellBuilding>();
    market._id = id;
    market._type = GardenBuildingType::SellPlants;
    market.TiggerSell = &Zone(object);
    return market;
  }
  // The zone is a child of the building, so hiding the building takes its zone out of play as
  // well.
  GardenTriggerBoxCollider& Zone(platform::GameObject& building) {
    auto& zone = platform::GameObject::Create("Zone", &building.GetTransform());
    zone.GetTransform().SetLocalPosition({0, 0, 0});
    zone.AddComponent<platform::physics::BoxCollider>().SetSize({2, 2, 2});
    return zone.AddComponent<GardenTriggerBoxCollider>();
  }

  // Puts the player at the centre of the building in one jump. The zone notices at a later physics
  // step, so a wait has to follow.
  void Enter(const GardenBuildingBase& building) { player->GetTransform().SetPosition(building.GetTransform().Position()); }
  void Leave() { player->GetTransform().SetPosition(kAway); }
  // The half added before the cast rounds to the nearest frame: 0.4 s gives 40 frames even if the
  // division comes out slightly below 40.
  void Wait(double seconds) { engine.AdvanceFrames(static_cast<int>(seconds / kFrame + 0.5), kFrame); }
  // Game seconds until `done` holds (a frame at a time); the limit when it never does.
  double WaitFor(const std::function<bool()>& done, double limit) {
    // The condition is tested before the first frame, so one that already holds returns 0. A
    // result at the limit is how a timeout shows, and the callers' tolerance then fails.
    double waited = 0;
    while (!done() && waited < limit) {
      engine.Tick(kFrame);
      waited += kFrame;
    }
    return waited;
  }

  int Count(const std::shared_ptr<GardenItemInfo>& item) const {
    // An item without a stack counts as 0, so tests can ask before anything was bought.
    auto stack = inventory().GetItem(item->Guid());
    return stack ? stack->CountValue() : 0;
  }
  // Resolved on each call and not cached, so a test that replaces the scope reaches the services
  // of the current one. They can be used only between Services and the disposal of the scope.
  GardenDataController& data() const { return garden->Resolve<GardenDataController>(); }
  GardenUserController& user() const { return garden->Resolve<GardenUserController>(); }
  GardenInventoryController& inventory() const { return garden->Resolve<GardenInventoryController>(); }
  GardenBuildingsController& buildings() const { return garden->Resolve<GardenBuildingsController>(); }
  GardenEventBus& bus() const { return garden->Resolve<GardenEventBus>(); }
  GardenParticlesController& particles() const { return garden->Resolve<GardenParticlesController>(); }
  template <typename T>
  T& Controller(const std::string& id) const {
    // A missing id and a controller of another type both end in the exception, since the cast
    // gives null for either. A test thus stops with the id in the message instead of using a null
    // pointer.
    auto* controller = dynamic_cast<T*>(buildings().GetController(id));
    if (!controller) throw std::logic_error("no controller " + id);
    return *controller;
  }

  // Far from the row of buildings, which begins at x = 10 and grows to the right.
  static constexpr platform::Vector3 kAway{-100, 0, 0};

  platform::LogCapture capture{true};
  Testing::ScopedSaveFolder saves;
  platform::Engine engine;
  std::shared_ptr<GardenConfig> config = std::make_shared<GardenConfig>();
  Corvane::PanelManager::PanelManager panels;
  Kordel::Script::Meta::CharacterSkinManagerStandIn skins;
  std::shared_ptr<GardenBuildingKinds> kinds;
  // Plain pointers to components and objects created in the engine; the fixture does not delete
  // them.
  Testing::TestGardenHost* host = nullptr;
  platform::GameObject* player = nullptr;
  std::shared_ptr<di::LifetimeScope> garden;
  std::shared_ptr<di::LifetimeScope> module;
  std::unique_ptr<GardenItemsController> items;
  std::vector<std::string> journal;
  int placed = 0;

  // The prices are chosen for the sums in the tests: 10 coins buy three carrot seeds and leave 1,
  // which is too little for a fourth. The rare seed and the weed have a price of 0 to cover free
  // purchases and sales that bring nothing.
  std::shared_ptr<GardenItemInfo> seed = Item("seed-carrot", GardenItemType::Seed, 3, 0);
  std::shared_ptr<GardenItemInfo> rareSeed = Item("seed-gold", GardenItemType::Seed, 0, 0, GardenRarity::Rare);
  std::shared_ptr<GardenItemInfo> water = Item("water", GardenItemType::BucketOfWater, 1, 0);
  std::shared_ptr<GardenItemInfo> carrot = Item("plant-carrot", GardenItemType::Plant, 0, 5);
  std::shared_ptr<GardenItemInfo> beet = Item("plant-beet", GardenItemType::Plant, 0, 10);
  std::shared_ptr<GardenItemInfo> weed = Item("plant-weed", GardenItemType::Plant, 0, 0);
  std::vector<std::shared_ptr<const GardenItemInfo>> infos;
};

// Covers the locked start, the single unlock and the answers by id for a shop, a market and an
// unknown id.
TEST_F(GardenBuildingsTest, ANewShopIsSavedLockedAndHiddenUntilTheProgressionUnlocksIt) {
  auto& shop = Shop("shop-carrot", seed);
  Market("market");
  Services(10);
  ASSERT_EQ(Start(), std::nullopt);
  ASSERT_EQ(buildings().Count(), 2u);

  auto* record = data().GetBuildingData<GardenBuySeedBuildingData>("shop-carrot");
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->State, TypeToken::Of<GardenBuySeedBuildingController::LockedState>());
  EXPECT_FALSE(shop.GetGameObject().ActiveSelf());
  EXPECT_EQ(data().GetBuildingData<GardenBuildingDataBase>("market"), nullptr) << "the market saves nothing";

  // Standing where the hidden shop is buys nothing.
  Enter(shop);
  // Twice the purchase time of 0.5 s, so a zone that still worked would have sold a seed by now.
  Wait(1.0);
  EXPECT_EQ(Count(seed), 0);

  // The player still stands in the zone, but no frame runs from here on. That is why nothing is
  // bought and the journal holds just the two entries of the unlock.
  EXPECT_TRUE(buildings().TryUnlockBuildingById("shop-carrot"));
  EXPECT_TRUE(shop.GetGameObject().ActiveSelf());
  EXPECT_EQ(record->State, TypeToken::Of<GardenBuySeedBuildingController::UnlockedState>());
  EXPECT_FALSE(buildings().TryUnlockBuildingById("shop-carrot")) << "unlocked once";
  EXPECT_EQ(journal, (std::vector<std::string>{
                         "unlocked shop-carrot",
                         R"(garden_building_action {"building_id":"shop-carrot","type":1,"rarity":0,"action":2})"}));

  // The queries by id.
  struct Query {
    const char* id;
    bool unlock, purchase, purchased;
  };
  // The shop is already unlocked and the market cannot be locked, so neither unlocks. Neither has
  // a purchase of its own, which counts as purchased, while an unknown id gives false for all
  // three.
  for (const Query& q : {Query{"shop-carrot", false, false, true}, Query{"market", false, false, true},
                         Query{"nowhere", false, false, false}}) {
    SCOPED_TRACE(q.id);
    EXPECT_EQ(buildings().TryUnlockBuildingById(q.id), q.unlock);
    EXPECT_EQ(buildings().TryPurchaseBuildingById(q.id), q.purchase);
    EXPECT_EQ(buildings().IsPurchasedBuildingById(q.id), q.purchased);
  }
}

// Follows one stay over three purchases until the coins run out, and checks that the count starts
// over after leaving.
TEST_F(GardenBuildingsTest, AShopSellsOnePerRunOfItsTimerAndCountsThePurchasesOfTheStay) {
  auto& shop = Shop("shop-carrot", seed);
  Services(10);
  ASSERT_EQ(Start(), std::nullopt);
  buildings().TryUnlockBuildingById("shop-carrot");
  auto& controller = Controller<GardenBuySeedBuildingController>("shop-carrot");
  journal.clear();

  Enter(shop);
  std::vector<int> iterations;
  for (int purchase = 1; purchase <= 3; ++purchase) {
    // Read before the purchase completes, hence 0, 1, 2 for the purchases 1, 2, 3. The player
    // never moves: the zone keeps reporting the stay, and that starts the next run of the timer.
    iterations.push_back(controller.Iteration());
    EXPECT_NEAR(WaitFor([&] { return Count(seed) == purchase; }, 2.0), 0.5, 0.05);
    EXPECT_EQ(user().CoinsCount(), 10 - 3 * purchase);
  }
  EXPECT_EQ(iterations, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(particles().PickupFlowCount(), 3u) << "one item flies to the player per purchase";
  // 1 coin left: the coins ran out.
  Wait(1.0);
  EXPECT_EQ(Count(seed), 3);
  EXPECT_EQ(user().CoinsCount(), 1);
  // Two entries for each of the three purchases, the analytics event before the interaction. The
  // extra second added none, because 1 coin does not cover the price of 3.
  EXPECT_EQ(journal.size(), 6u);
  EXPECT_EQ(journal[0], R"(garden_building_buy_seed {"building_id":"shop-carrot","coins":3,"item_id":"seed-carrot"})");
  EXPECT_EQ(journal[1], "interact shop-carrot Buy");

  Leave();
  Wait(0.1);
  EXPECT_EQ(controller.Iteration(), 0) << "a new stay counts from 0";
}

TEST_F(GardenBuildingsTest, LeavingBeforeTheTimerEndsChargesAndGrantsNothing) {
  auto& shop = Shop("shop-carrot", seed);
  auto& market = Market("market");
  Services(10);
  ASSERT_EQ(Start(), std::nullopt);
  buildings().TryUnlockBuildingById("shop-carrot");
  // Gives the market something to sell. Without it the unchanged coins would prove nothing about
  // leaving early.
  ASSERT_TRUE(inventory().TryAddItem(carrot->Guid()));
  journal.clear();

  for (GardenBuildingBase* building : std::vector<GardenBuildingBase*>{&shop, &market}) {
    SCOPED_TRACE(building->Id());
    Enter(*building);
    // Ends 0.1 s short of the timer. The second stay is just as long: had the first 0.4 s been
    // kept, the two would add up to 0.8 s and a purchase or sale would go through.
    Wait(0.4);
    Leave();
    Wait(0.2);
    EXPECT_EQ(Count(seed), 0);
    EXPECT_EQ(Count(carrot), 1);
    EXPECT_EQ(user().CoinsCount(), 10);
    // The next stay runs a full timer again.
    Enter(*building);
    Wait(0.4);
    EXPECT_EQ(user().CoinsCount(), 10);
    Leave();
    Wait(0.1);
  }
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(particles().PickupFlowCount(), 0u);
}

// Changes the coins or the inventory while the timer runs, so that the checks made on entering no
// longer hold when the purchase is carried out.
TEST_F(GardenBuildingsTest, APurchaseTakesTheCoinsAndTheItemTogetherOrNeither) {
  struct Case {
    const char* what;
    // Done while the purchase timer runs.
    void (*meanwhile)(GardenBuildingsTest&);
    // What must be left at the end of the case. Out of 10 coins, 9 spent elsewhere leave 1, a full
    // inventory leaves all 10, and an undisturbed purchase at 3 leaves 7.
    int coins, seeds;
  };
  const Case cases[] = {
      {"the coins are spent elsewhere", [](GardenBuildingsTest& t) { t.user().RemoveCoins(9); }, 1, 0},
      {"the inventory fills up",
       [](GardenBuildingsTest& t) {
         // Six different seeds, because units of the same seed would share one stack and leave
         // room. A failed assertion in here leaves just the lambda, and the case goes on to its
         // own checks.
         for (int i = 0; i < 6; ++i) {
           auto other = Item("seed-other" + std::to_string(i), GardenItemType::Seed, 0, 0);
           t.items->Load({other});
           ASSERT_TRUE(t.inventory().TryAddItem(other->Guid()));
         }
       },
       10, 0},
      {"nothing happens meanwhile", [](GardenBuildingsTest&) {}, 7, 1},
  };
  std::optional<Testing::ScopedSaveFolder> fresh;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Replaces the save folder before the services are built. Otherwise the coins and the unlocked
    // shop of the previous case could be loaded.
    fresh.emplace();
    auto& shop = Shop(std::string("shop-") + c.what, seed);
    Services(10);
    ASSERT_EQ(Start(), std::nullopt);
    buildings().TryUnlockBuildingById(shop.Id());
    journal.clear();
    Enter(shop);
    Wait(0.2);
    c.meanwhile(*this);
    // Together with the 0.2 s before, the stay lasts 0.7 s: long enough for one purchase at 0.5 s,
    // too short for a second at 1.0 s.
    Wait(0.5);
    EXPECT_EQ(user().CoinsCount(), c.coins);
    EXPECT_EQ(Count(seed), c.seeds);
    EXPECT_EQ(journal.size(), c.seeds == 0 ? 0u : 2u) << "success is reported only when it happened";
    EXPECT_EQ(particles().PickupFlowCount(), static_cast<std::size_t>(c.seeds));
    Leave();
    // The buildings are released while their services still exist, and the scope goes after them.
    Release();
    garden->Dispose();
    garden = nullptr;
  }
}

TEST_F(GardenBuildingsTest, FreeItemsCostNothingAndTheShopsOwnTimeWinsOverTheConfiguredOne) {
  struct Case {
    const char* what;
    // A pointer to a member, so the table can name an item of the fixture without copying it.
    std::shared_ptr<GardenItemInfo> GardenBuildingsTest::*item;
    float buyTime;
    double seconds;
  };
  const Case cases[] = {
      {"no time of its own", &GardenBuildingsTest::seed, -1, 0.5},
      {"a time of 0", &GardenBuildingsTest::seed, 0, 0.5},
      {"its own 1.2 s", &GardenBuildingsTest::seed, 1.2f, 1.2},
      {"a free seed", &GardenBuildingsTest::rareSeed, -1, 0.5},
  };
  std::optional<Testing::ScopedSaveFolder> fresh;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh.emplace();
    const auto& item = this->*c.item;
    auto& shop = Shop(std::string("shop-") + c.what, item, c.buyTime);
    Services(10);
    ASSERT_EQ(Start(), std::nullopt);
    buildings().TryUnlockBuildingById(shop.Id());
    // Lives for one pass of the loop. The scope with the subscription is disposed in the same
    // pass, so the handler cannot outlast the counter it refers to.
    int coinEvents = 0;
    bus().Subscribe<GardenCoinsChangedAnalyticsEvent>([&](const GardenCoinsChangedAnalyticsEvent&) { ++coinEvents; });
    Enter(shop);
    // Stops at the first item, before a second purchase can finish, so the coins below reflect
    // exactly one price.
    EXPECT_NEAR(WaitFor([&] { return Count(item) == 1; }, 3.0), c.seconds, 0.05);
    EXPECT_EQ(user().CoinsCount(), 10 - item->PriceBuy);
    // A price of 0 skips the removal of coins altogether, so no coin event may appear for the free
    // seed.
    EXPECT_EQ(coinEvents, item->PriceBuy > 0 ? 1 : 0);
    Leave();
    Release();
    garden->Dispose();
    garden = nullptr;
  }
}

// Sells three kinds of plants in one go, including one that is worth nothing.
TEST_F(GardenBuildingsTest, ASaleSellsEveryPlantStackForItsPriceTimesItsCount) {
  auto& market = Market("market");
  Services(0);
  ASSERT_EQ(Start(), std::nullopt);
  for (const auto& [plant, units] : {std::pair{carrot, 2}, std::pair{beet, 1}, std::pair{weed, 4}})
    for (int i = 0; i < units; ++i) ASSERT_TRUE(inventory().TryAddItem(plant->Guid()));
  ASSERT_TRUE(inventory().TryAddItem(seed->Guid()));
  journal.clear();

  Enter(market);
  EXPECT_NEAR(WaitFor([&] { return user().CoinsCount() > 0; }, 2.0), 0.5, 0.05);
  // Two carrots at 5, one beet at 10 and four weeds at 0 make 20. The weeds bring no coins but
  // still leave the inventory and are named in the event.
  EXPECT_EQ(user().CoinsCount(), 20);
  EXPECT_EQ(inventory().Items().Sells.Count(), 0);
  EXPECT_EQ(Count(seed), 1) << "seeds are not sold";
  EXPECT_EQ(particles().PickupFlowCount(), 7u) << "a flow per unit sold";
  EXPECT_EQ(journal, (std::vector<std::string>{
                         R"(garden_building_sell_plant {"building_id":"market","coins":20,)"
                         R"("items_ids":"plant-carrot,plant-beet,plant-weed"})",
                         "interact market Sell"}));
  // Staying on with nothing left sells nothing more.
  Wait(1.0);
  EXPECT_EQ(journal.size(), 2u);
  EXPECT_EQ(user().CoinsCount(), 20);
}

// The second market fails the set-up, and the shop made after it must stay untouched.
TEST_F(GardenBuildingsTest, ADuplicateIdStopsTheSetUpAndARestartStartsFromAnEmptyTable) {
  Market("market");
  Market("market");
  Shop("shop-after", seed);
  Services(0);
  EXPECT_EQ(Start(), "Buildings with the same id: market already exist");
  EXPECT_EQ(buildings().Count(), 1u) << "no further building is set up";
  EXPECT_EQ(data().GetBuildingData<GardenBuySeedBuildingData>("shop-after"), nullptr);

  // Released, then started again over a scene with the same ids (one each): no stale controller
  // and no "same id" left from the last run.
  Release();
  EXPECT_EQ(buildings().Count(), 0u);
  engine.AdvanceFrames(2, kFrame);
  // Three objects were made and one was in the table. The release removed that one and left the
  // second market and the shop, which never got a controller.
  EXPECT_EQ(engine.FindObjectsOfType<GardenBuildingBase>().size(), 2u) << "the released market is gone";
  // The leftovers are cleared by hand, since the second market would otherwise clash with the new
  // one. Destroying takes effect with a later frame, which the next line supplies.
  for (GardenBuildingBase* left : engine.FindObjectsOfType<GardenBuildingBase>()) platform::Object::Destroy(left->GetGameObject());
  engine.AdvanceFrames(1, kFrame);
  Market("market");
  // Runs on the same services as the failed start, so an id still in the table would bring the
  // same error back.
  EXPECT_EQ(Start(), std::nullopt);
  EXPECT_EQ(buildings().Count(), 1u);
}

// Uses the bare base component, for which no kind is registered. Only the start of the message is
// checked, as the rest depends on the component.
TEST_F(GardenBuildingsTest, AComponentOfNoKnownKindStopsTheSetUp) {
  auto& odd = platform::GameObject::Create("odd").AddComponent<GardenBuildingBase>();
  odd._id = "odd";
  Services(0);
  const auto error = Start();
  ASSERT_TRUE(error.has_value());
  EXPECT_NE(error->find("No building controller for"), std::string::npos) << *error;
  EXPECT_EQ(buildings().Count(), 0u);
}

// A board and a bed with the capabilities their controllers have.
class Board final : public GardenBuildingBase {};
// Adds nothing to the base: the separate type is what links the component to its own controller.
class Bed final : public GardenBuildingBase {};

// Can be locked and can hold quests, but cannot be bought. It keeps its state in memory and
// publishes nothing on the bus itself, so bus events about it must come from the buildings
// controller.
class BoardController final : public GardenBuildingControllerBase,
                              public IGardenLockableBuilding,
                              public IGardenQuestableBuilding {
 public:
  // Every board starts locked except the one with the id "board-open", so a test picks the state
  // through the id.
  explicit BoardController(Board& board) : GardenBuildingControllerBase(board), _locked(board.Id() != "board-open") {}
  const std::string& Id() const override { return BuildingId(); }
  GardenBuildingType Type() const override { return GardenBuildingType::Quest; }
  GardenRarity Rarity() const override { return GardenRarity::Epic; }
  bool IsLocked() const override { return _locked; }
  platform::reactive::Observable<IGardenLockableBuilding*> OnUnlocked() const override {
    return _unlocked.AsObservable();
  }
  bool TryUnlock() override {
    if (!_locked) return false;
    // Cleared before subscribers are told, so a subscriber that asks sees the board unlocked.
    _locked = false;
    _unlocked.OnNext(this);
    return true;
  }
  std::shared_ptr<IGardenQuest> Quest() const override { return nullptr; }
  const std::vector<platform::AssetRef<GardenQuestInfo>>& QuestsAvailable() const override { return _quests; }
  void OnQuestStart(const std::shared_ptr<IGardenQuest>&) override {}
  void OnQuestCompleted(const std::shared_ptr<IGardenQuest>&) override {}
  void OnQuestEnd(const std::shared_ptr<IGardenQuest>&) override {}

 private:
  bool _locked;
  platform::reactive::Subject<IGardenLockableBuilding*> _unlocked;
  std::vector<platform::AssetRef<GardenQuestInfo>> _quests;
};

// The counterpart of the board: it can be bought but has no lock, so an attempt to unlock it by id
// must fail.
class BedController final : public GardenBuildingControllerBase, public IGardenPurchasableBuilding {
 public:
  explicit BedController(Bed& bed) : GardenBuildingControllerBase(bed) {}
  const std::string& Id() const override { return BuildingId(); }
  GardenBuildingType Type() const override { return GardenBuildingType::Grow; }
  GardenRarity Rarity() const override { return GardenRarity::Rare; }
  int Price() const override { return 4; }
  bool IsPurchased() const override { return _purchased; }
  platform::reactive::Observable<IGardenPurchasableBuilding*> OnPurchased() const override {
    return _bought.AsObservable();
  }
  // Succeeds once. A repeated call returns false and notifies nobody, which keeps a second
  // purchase event out of the journal.
  bool TryPurchase() override {
    if (_purchased) return false;
    _purchased = true;
    _bought.OnNext(this);
    return true;
  }

 private:
  bool _purchased = false;
  platform::reactive::Subject<IGardenPurchasableBuilding*> _bought;
};

TEST_F(GardenBuildingsTest, TheTableAnswersForBoardsAndBedsAndRepublishesPurchases) {
  // Has to be set before Services, which registers the kinds while it builds the scope.
  kinds = std::make_shared<GardenBuildingKinds>(
      std::vector<GardenBuildingKind>{BuildingKind<Board, BoardController>(), BuildingKind<Bed, BedController>()});
  for (const char* id : {"board-locked", "board-open"}) {
    auto& board = platform::GameObject::Create(id).AddComponent<Board>();
    board._id = id;
  }
  auto& bed = platform::GameObject::Create("bed").AddComponent<Bed>();
  bed._id = "bed";
  Services(0);
  ASSERT_EQ(Start(), std::nullopt);

  // Asks the controller again on each call, so the same helper shows the list before and after the
  // unlock.
  auto ids = [&] {
    std::vector<std::string> found;
    for (IGardenQuestableBuilding* board : buildings().GetQuestableBuildings()) found.push_back(board->Id());
    return found;
  };
  EXPECT_EQ(ids(), std::vector<std::string>{"board-open"}) << "locked boards are left out";
  // The lock filters the list but not the lookup by id. The bed gives null there because it holds
  // no quests.
  EXPECT_NE(buildings().GetQuestableBuilding("board-locked"), nullptr);
  EXPECT_EQ(buildings().GetQuestableBuilding("bed"), nullptr);
  EXPECT_TRUE(buildings().TryUnlockBuildingById("board-locked"));
  // The unlocked board takes its own place ahead of "board-open" instead of joining at the end.
  EXPECT_EQ(ids(), (std::vector<std::string>{"board-locked", "board-open"})) << "in table order";

  EXPECT_FALSE(buildings().IsPurchasedBuildingById("bed"));
  EXPECT_TRUE(buildings().IsPurchasedBuildingById("board-open")) << "nothing to buy counts as bought";
  EXPECT_TRUE(buildings().TryPurchaseBuildingById("bed"));
  EXPECT_FALSE(buildings().TryPurchaseBuildingById("bed"));
  EXPECT_TRUE(buildings().IsPurchasedBuildingById("bed"));
  EXPECT_FALSE(buildings().TryUnlockBuildingById("bed")) << "a bed here is not lockable";
  // One pair for each successful call: the refused second purchase and the refused unlock of the
  // bed leave no entry.
  EXPECT_EQ(journal,
            (std::vector<std::string>{
                "unlocked board-locked",
                R"(garden_building_action {"building_id":"board-locked","type":4,"rarity":2,"action":2})",
                "purchased bed", R"(garden_building_action {"building_id":"bed","type":5,"rarity":1,"action":1})"}));
}

}  // namespace
}  // namespace Torvel::MiniGame::Garden
