// Progress collectables: what is spawned, what a collection records, coins left behind, and
// what a reload and a finished map bring back.
#include <gtest/gtest.h>

#include "climb/climb_types.h"
#include "climb/progress_items/progress_collectable_item_manager.h"
#include "climb/testing/climb_fixture.h"
#include "foundation/bootstrap/foundation_types.h"
#include "platform/content/asset.h"
#include "platform/content/asset_database.h"
#include "platform/content/content.h"
#include "platform/content/type_registry.h"
#include "platform/core/log.h"

namespace climb::testing {
namespace {

namespace PI = Kordel::Script::Core::Ascendo::ProgressItems;
using Kordel::Script::Currencies::CurrencyType;
using Kordel::Script::Currencies::ICurrencyProvider;
using Kordel::Script::Data::ProgressCollectableItemType;
using Type = ProgressCollectableItemType;

// A pickup: reports first, then credits its value through the service it received.
class FakeCoin : public Kordel::Script::Utility::GenericServiceItem, public PI::IProgressCollectableItem {
 public:
  // Registered below under the same name, so the template's JSON can set it; 10 is the value of a
  // component added directly.
  int _value = 10;
  // Not owned, and null until Items() hooks up a spawned coin. Note() does nothing while it is
  // null, so a coin works without a journal.
  std::vector<std::string>* journal = nullptr;

  // The container reads this list to decide what to install; Collect() can only fetch a service
  // that is named here.
  std::vector<std::type_index> Services() const override { return {typeid(ICurrencyProvider)}; }
  void SetData(int id, const std::string& savedId, ProgressCollectableItemType type) override {
    id_ = id;
    savedId_ = savedId;
    type_ = type;
  }
  int Id() const override { return id_; }
  const std::string& SavedId() const override { return savedId_; }
  ProgressCollectableItemType Type() const override { return type_; }
  int Value() const override { return _value; }
  platform::reactive::ReactiveCommand<IProgressCollectableItem*>& OnProgressItemCollected() override { return collected_; }
  // Dispose and DisposeNoAnim both destroy the object and differ only in the note they leave,
  // which lets a test tell a normal pickup from a silent one.
  void Dispose() override {
    Note("Dispose " + savedId_);
    platform::Object::Destroy(GetGameObject());
  }
  void DisposeNoAnim() override {
    Note("DisposeNoAnim " + savedId_);
    platform::Object::Destroy(GetGameObject());
  }
  // Execute runs the manager's handler before it returns, so the record, the removal and Dispose
  // all happen before the credit. The coin still uses its own members afterwards, so this order
  // relies on Destroy leaving the component alive until after the call.
  void Collect() {
    collected_.Execute(this);
    GetService<ICurrencyProvider>()->GetCurrency(CurrencyType::Coin).ChangeCurrency(_value, "Coin", "Core", "Coin", true);
    Note("Credited");
  }

 private:
  void Note(const std::string& what) {
    if (journal) journal->push_back(what);
  }
  int id_ = 0;
  std::string savedId_;
  ProgressCollectableItemType type_ = ProgressCollectableItemType::Star;
  platform::reactive::ReactiveCommand<IProgressCollectableItem*> collected_;
};

class ProgressItemsTest : public ClimbFixture {
 protected:
  ProgressItemsTest() {
    // The constructor runs once per test, but the registry is looked up statically, so the type is
    // registered only when an earlier test has not done so.
    if (!platform::TypeRegistry::Find<FakeCoin>())
      platform::TypeRegistry::Component<FakeCoin>("Climb.Testing.FakeCoin")
          .Base<platform::Behaviour>()
          .Field("_value", &FakeCoin::_value);
    // The number is how many items to spawn and the flag marks a kind that respawns after a
    // finish. Five coins are asked for although Items() offers four points, and Star has no entry
    // on purpose.
    config->_progressCollectableItemAssetData = {
        {Type::Coin, "Coin", Pickup(), 5, false},
        {Type::Chest, "Chest", Pickup(), 2, true},
    };
  }

  // Every pickup is worth 10.
  static platform::AssetRef<platform::Template> Pickup() {
    // Built in memory, so no content file is needed. The component type string must match the name
    // registered in the constructor, or the pickup would have no FakeCoin.
    auto t = std::make_shared<platform::Template>(
        "Pickup", "Pickup.json", "",
        platform::Json::parse(R"({"objects": [{"id": 1, "name": "Pickup", "transform": {},
           "components": [{"type": "Climb.Testing.FakeCoin", "fields": {"_value": 10}}]}]})"));
    return platform::AssetRef<platform::Template>(t);
  }

  // Containers: coins on 4 children, chests on 2 listed points, stars with no config entry.
  PI::AscendoProgressCollectableItemManager& Items() {
    // Builds a fresh tree and initializes it against the fixture's account, so a second call after
    // Reload() sees what was recorded before. The containers must be filled and handed to the
    // manager before Initialize, which spawns from them.
    auto& root = GameObject::Create("Items");
    itemsRoot = &root;
    auto& manager = root.AddComponent<PI::AscendoProgressCollectableItemManager>();
    manager._config = platform::AssetRef<PI::ProgressCollectableItemConfig>(config);
    // With listed set, the points go into _spawnPoints; without it they are only children of the
    // container, and the manager has to find them itself.
    auto container = [&](const char* name, Type type, int points, bool listed) -> PI::ProgressCollectableItemContainer& {
      auto& go = GameObject::Create(name, &root.GetTransform());
      auto& c = go.AddComponent<PI::ProgressCollectableItemContainer>();
      c._type = type;
      for (int i = 0; i < points; ++i) {
        auto& point = GameObject::Create(std::string(name) + std::to_string(i + 1), &go.GetTransform());
        // Points lie 10 apart along z, so four coins stand at z 0, 10, 20 and 30. The save point
        // and shipped coin tests depend on these places.
        point.GetTransform().SetPosition({0, 0, 10.0f * static_cast<float>(i)});
        if (listed) c._spawnPoints.emplace_back(&point.GetTransform());
      }
      manager._pointsContainers.emplace_back(&c);
      return c;
    };
    coins = &container("Coins", Type::Coin, 4, false);
    chests = &container("Chests", Type::Chest, 2, true);
    stars = &container("Stars", Type::Star, 2, false);
    // The type is written as its number, so a collected coin appears as "OnCollectItem 1".
    manager.OnCollectItem.Subscribe([this](Type t) { journal.push_back("OnCollectItem " + std::to_string(int(t))); });
    manager.Initialize(kMap, nullptr, &account, &currencies);
    // The items exist only after Initialize, so the journal is attached here. The dynamic_cast
    // skips pickups that are not FakeCoin, such as the shipped one, and stars are left out because
    // none are spawned.
    for (auto* c : {coins, chests})
      for (const auto& s : c->SpawnedItems())
        if (auto* fake = dynamic_cast<FakeCoin*>(s.Get())) fake->journal = &journal;
    return manager;
  }

  // Keeps the order of the container's list, so the tests compare spawn order as well as content.
  std::vector<std::string> SavedIds(PI::ProgressCollectableItemContainer* c) {
    std::vector<std::string> out;
    for (const auto& s : c->SpawnedItems()) out.push_back(s.savedId);
    return out;
  }
  // Returns null once the coin has been collected or was never spawned. The static_cast holds only
  // while the config uses the Pickup() template, so the shipped coin test does not call this.
  FakeCoin* Coin(const std::string& savedId) {
    for (const auto& s : coins->SpawnedItems())
      if (s.savedId == savedId) return static_cast<FakeCoin*>(s.Get());
    return nullptr;
  }
  // Stands for leaving the map: the objects go at once, while account and config stay in the
  // fixture. The container pointers dangle until Items() sets them again.
  void Reload() {
    platform::Object::DestroyNow(itemsRoot);
  }

  // Shared with each manager that Items() builds, so a change made before the call takes effect
  // and a reload sees the same setup.
  std::shared_ptr<PI::ProgressCollectableItemConfig> config = std::make_shared<PI::ProgressCollectableItemConfig>();
  GameObject* itemsRoot = nullptr;
  PI::ProgressCollectableItemContainer* coins = nullptr;
  PI::ProgressCollectableItemContainer* chests = nullptr;
  PI::ProgressCollectableItemContainer* stars = nullptr;
};

// The shipped coin pickup is a progress item: spawned by the manager and walked into by the
// player, it is recorded, credited once and goes.
TEST_F(ProgressItemsTest, TheShippedCoinPickupIsRecordedAndCreditedOnce) {
  // The shipped template names real component types, so they have to be registered before it is
  // loaded.
  Kordel::Script::RegisterFoundationTypes();
  Kordel::Script::RegisterClimbTypes();
  platform::Content::ResetRoot();
  auto coin = platform::Resources::Load<platform::Template>("Collectables/CoinCollectableItem");
  ASSERT_TRUE(coin);
  // Replaces the fixture's config before Items() reads it. One coin is asked for, so only the
  // first point, at z 0, gets one.
  config->_progressCollectableItemAssetData = {{Type::Coin, "Coin", platform::AssetRef<platform::Template>(coin), 1, false}};
  Items();
  ASSERT_EQ(SavedIds(coins), (std::vector<std::string>{"Coin 0"}));
  // The list holds interface pointers, so a cross cast is needed to reach the component. The Ref
  // turns false when the object is destroyed, which the last check uses; a raw pointer would
  // dangle.
  platform::Ref<platform::Component> spawned(dynamic_cast<platform::Component*>(coins->SpawnedItems()[0].Get()));
  ASSERT_TRUE(spawned);
  const int before = account.Currency();

  // The player starts 5 short of the coin, walks in, steps back and walks in again. The second
  // pass would credit twice if the coin could still be collected during its effect.
  auto& player = Member("Player", true, {0, 0, -5});
  MoveTo(player, {0, 0, 0});
  MoveTo(player, {0, 0, -5});
  MoveTo(player, {0, 0, 0});
  // Leaves time for the collect effect to end, since the object outlives its entry in the list.
  Seconds(2);
  EXPECT_TRUE(account.CheckProgressItemCollected(kMap, Type::Coin, "Coin 0"));
  EXPECT_EQ(account.Currency(), before + 1);
  EXPECT_TRUE(coins->SpawnedItems().empty());
  EXPECT_FALSE(spawned) << "gone after its collect effect";
}

TEST_F(ProgressItemsTest, SpawnsUnrecordedItemsUnderTheirPointsWithIdsFromTheSpawnIndex) {
  // Recorded before Items(), because the record is consulted when spawning.
  account.AddProgressItem(kMap, Type::Coin, "Coin 2", false);
  auto& manager = Items();
  // Five configured, four points (its children), the one recorded stays empty.
  EXPECT_EQ(SavedIds(coins), (std::vector<std::string>{"Coin 0", "Coin 1", "Coin 3"}));
  // The numeric id is one above the index in the saved id: index 3 gives "Coin 3" and id 4. The
  // gap at index 2 does not shift later ids, so a saved id keeps its meaning between loads.
  EXPECT_EQ(Coin("Coin 3")->Id(), 4);
  // Point names count from 1 and saved ids from 0, so "Coin 0" hangs under "Coins1".
  EXPECT_EQ(Coin("Coin 0")->GetGameObject().GetTransform().Parent()->GetGameObject().Name(), "Coins1");
  // The container was given no listed points, so these four were taken from its children.
  EXPECT_EQ(coins->_spawnPoints.size(), 4u);
  EXPECT_EQ(SavedIds(chests), (std::vector<std::string>{"Chest 0", "Chest 1"}));
  // No config entry: nothing spawned, not registered.
  EXPECT_TRUE(stars->SpawnedItems().empty());
  EXPECT_EQ(manager.ContainerOf(Type::Star), nullptr);
  EXPECT_EQ(manager.RespawnItemTypes(), std::vector<Type>{Type::Chest});
}

TEST_F(ProgressItemsTest, ACollectionIsRecordedRemovedAndDisposedBeforeTheCoinCreditsItsValue) {
  Items();
  journal.clear();
  const int before = account.Currency();
  // The whole chain runs inside this call, so the checks need no simulation step.
  Coin("Coin 1")->Collect();
  EXPECT_EQ(journal, (std::vector<std::string>{"Dispose Coin 1", "OnCollectItem 1", "Credited"}));
  EXPECT_TRUE(account.CheckProgressItemCollected(kMap, Type::Coin, "Coin 1"));
  EXPECT_EQ(SavedIds(coins), (std::vector<std::string>{"Coin 0", "Coin 2", "Coin 3"}));
  // One pickup of 10; a credit by the manager as well would show up here as 20.
  EXPECT_EQ(account.Currency(), before + 10);
}

TEST_F(ProgressItemsTest, CoinsLeftBehindAreTakenSilentlyOnceAndLaterOnesStay) {
  auto& manager = Items();
  journal.clear();
  // The argument is an exclusive bound on the numeric id: ids 1, 2 and 3 lie below 4, giving 3 *
  // 10 = 30, while "Coin 3" has id 4 and stays.
  EXPECT_EQ(manager.GetNotCollectedCoins(4), 30);  // numeric ids 1..3
  // No "OnCollectItem" and no "Credited" entry: this path bypasses both the event and the coin's
  // own credit and only returns the sum.
  EXPECT_EQ(journal, (std::vector<std::string>{"DisposeNoAnim Coin 0", "DisposeNoAnim Coin 1", "DisposeNoAnim Coin 2"}));
  EXPECT_EQ(SavedIds(coins), std::vector<std::string>{"Coin 3"});
  for (const char* id : {"Coin 0", "Coin 1", "Coin 2"}) EXPECT_TRUE(account.CheckProgressItemCollected(kMap, Type::Coin, id));
  // The taken coins have left the list, so the same bound finds nothing to pay for again.
  EXPECT_EQ(manager.GetNotCollectedCoins(4), 0);
}

TEST_F(ProgressItemsTest, CollectedItemsStayGoneAfterAReloadUntilAFinishBringsBackTheRespawningKinds) {
  Items();
  Coin("Coin 1")->Collect();
  // The first entry is "Chest 0". One item of each kind is collected so that the two can be
  // compared after the finish.
  static_cast<FakeCoin*>(chests->SpawnedItems()[0].Get())->Collect();
  Steps(1);
  Reload();
  auto& again = Items();
  EXPECT_EQ(SavedIds(coins), (std::vector<std::string>{"Coin 0", "Coin 2", "Coin 3"}));
  EXPECT_EQ(SavedIds(chests), std::vector<std::string>{"Chest 1"});
  // The finish clears the kinds that respawn.
  account.RemoveProgressItemsByTypes(kMap, again.RespawnItemTypes());
  // Clearing the record does not spawn anything by itself; the chest returns only when the map is
  // built again. "Coin 1" stays recorded because coins are not among the respawning types.
  Reload();
  Items();
  EXPECT_EQ(SavedIds(coins), (std::vector<std::string>{"Coin 0", "Coin 2", "Coin 3"}));
  EXPECT_EQ(SavedIds(chests), (std::vector<std::string>{"Chest 0", "Chest 1"}));
}

TEST_F(ProgressItemsTest, ASavePointCreditsTheCoinsOfEarlierChallengesOnce) {
  auto& manager = Items();
  auto& location = Course(6);
  // Set before Initialize, so the course has its manager when a save point is reached.
  location._progressCollectableItemManager = platform::Ref<PI::AscendoProgressCollectableItemManager>(&manager);
  location.Initialize(&account, nullptr, nullptr, nullptr);
  // Starts well to the side of the course. The test pickups have no collider, so walking past them
  // credits nothing and any gain comes from the save points.
  auto& player = Member("Player", true, {-50, 0, 0});
  Steps(2);
  const int before = account.Currency();
  MoveTo(player, SavePointCentre(5));  // coins 1..3 left behind, coin 4 still ahead of it
  EXPECT_EQ(account.Currency(), before + 30);
  EXPECT_EQ(SavedIds(coins), std::vector<std::string>{"Coin 3"});
  // The first three coins are already gone, so this save point adds only the 10 of "Coin 3": 30 +
  // 10 = 40 in total.
  MoveTo(player, SavePointCentre(6) + Vector3{0, 0, 1});
  EXPECT_EQ(account.Currency(), before + 40);
}

TEST(GenericServiceTest, ItemsGetTheServicesTheyListAndAFaultIsLoud) {
  platform::Engine engine;
  // Captures the log so that the missing service can be checked by its name in the message.
  platform::LogCapture log{true};
  auto& go = GameObject::Create("Holder");
  auto& container = go.AddComponent<Kordel::Script::Utility::GenericServiceContainer>();
  auto& item = go.AddComponent<FakeCoin>();
  container.InstallItem(item);  // the container holds nothing yet
  EXPECT_TRUE(log.Contains("ICurrencyProvider"));
  // The failed install added nothing, so the lookup throws instead of returning null. It also
  // leaves the item free to be installed later.
  EXPECT_THROW(item.GetService<ICurrencyProvider>(), std::logic_error);
  Kordel::Script::Data::AccountDataController account;
  // Two providers on one account differ only in address, which is enough to see which binding was
  // handed out.
  Kordel::Script::Currencies::CurrencyProvider first{account}, second{account};
  container.BindService<ICurrencyProvider>(&first);
  container.BindService<ICurrencyProvider>(&second);  // replaces
  container.InstallItem(item);
  EXPECT_EQ(item.GetService<ICurrencyProvider>(), &second);
  EXPECT_THROW(container.InstallItem(item), std::logic_error);  // a second add of the type
}

}  // namespace
}  // namespace climb::testing
