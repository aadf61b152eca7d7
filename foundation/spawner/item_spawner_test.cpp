#include "foundation/spawner/item_spawner.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "foundation/utility/testing/utility_test_types.h"
#include "platform/engine/engine.h"

namespace {

using Kordel::Script::Testing::Coin;
using Kordel::Script::Testing::CoinSpawner;
using platform::GameObject;
using platform::Ref;
using platform::Transform;
using platform::Vector3;

class ItemSpawnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Kordel::Script::Testing::RegisterUtilityTestTypes();
    platform::Random::InitState(11);
    itemTemplate.value = 5;
    itemTemplate.GetTransform().SetPosition({0, 0.5f, 0});  // a template's offset above its point
    itemTemplate.GetTransform().SetLocalRotation(platform::Quaternion::Euler(0, 90, 0));
    std::vector<Ref<Transform>> points;
    const std::vector<Vector3> places = {{1, 0, 0}, {0, 2, 0}, {0, 0, 3}};
    for (std::size_t i = 0; i < places.size(); ++i) {
      GameObject& point = GameObject::Create("P" + std::to_string(i + 1));
      point.GetTransform().SetPosition(places[i]);
      points.emplace_back(&point.GetTransform());
    }
    spawner.SetItemTemplate(&itemTemplate);
    spawner.SetPoints(points);
  }

  platform::Engine engine;
  Coin& itemTemplate = GameObject::Create("Coin").AddComponent<Coin>();
  CoinSpawner& spawner = GameObject::Create("Spawner").AddComponent<CoinSpawner>();
};

TEST_F(ItemSpawnerTest, SpawnsOneCopyAsAChildOfEachPointInOrder) {
  EXPECT_TRUE(spawner.IsEmpty());
  EXPECT_FALSE(spawner.GetRandomItem());
  spawner.SpawnOnAllPoints();
  ASSERT_EQ(spawner.Items().size(), 3u);
  EXPECT_FALSE(spawner.IsEmpty());
  const std::vector<Vector3> places = {{1, 0, 0}, {0, 2, 0}, {0, 0, 3}};
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const Ref<Coin>& item = spawner.Items()[i];
    Transform* point = item->GetTransform().Parent();
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->GetGameObject().Name(), "P" + std::to_string(i + 1));
    EXPECT_EQ(spawner.PointOf(*item).Get(), point);
    // The template's pose, taken relative to the point.
    EXPECT_EQ(item->GetTransform().LocalPosition(), (Vector3{0, 0.5f, 0}));
    EXPECT_EQ(item->GetTransform().Position(), (places[i] + Vector3{0, 0.5f, 0}));
    EXPECT_EQ(item->value, 5);
    EXPECT_NE(item.Get(), &itemTemplate);
  }
  EXPECT_EQ(spawner.journal, (std::vector<std::string>{"spawned P1", "spawned P2", "spawned P3"}));
}

TEST_F(ItemSpawnerTest, ClearItemsRunsTheHookBeforeEachDestructionInSpawnOrder) {
  spawner.SpawnOnAllPoints();
  const std::vector<Ref<Coin>> items = spawner.Items();
  spawner.journal.clear();
  spawner.ClearItems();
  EXPECT_EQ(spawner.journal, (std::vector<std::string>{"destroy P1", "destroy P2", "destroy P3"}));
  EXPECT_TRUE(spawner.IsEmpty());
  EXPECT_FALSE(spawner.PointOf(*items[0]));
  engine.Tick(0.02);
  for (const auto& item : items) EXPECT_FALSE(item);
}

TEST_F(ItemSpawnerTest, RemoveItemForgetsWithoutDestroying) {
  spawner.SpawnOnAllPoints();
  Ref<Coin> second = spawner.Items()[1];
  spawner.journal.clear();
  spawner.RemoveItem(*second);
  EXPECT_EQ(spawner.journal, std::vector<std::string>{"destroy P2"});
  engine.Tick(0.02);
  ASSERT_TRUE(second);
  EXPECT_EQ(spawner.Items().size(), 2u);
  EXPECT_FALSE(spawner.PointOf(*second));

  spawner.journal.clear();
  spawner.ClearItems();  // the removed item is no longer the spawner's to clear
  EXPECT_EQ(spawner.journal, (std::vector<std::string>{"destroy P1", "destroy P3"}));
  engine.Tick(0.02);
  EXPECT_TRUE(second);
}

TEST_F(ItemSpawnerTest, RandomItemIsOneOfTheSpawned) {
  spawner.SpawnOnAllPoints();
  std::set<Coin*> seen;
  for (int i = 0; i < 50; ++i) seen.insert(spawner.GetRandomItem().Get());
  std::set<Coin*> all;
  for (const auto& item : spawner.Items()) all.insert(item.Get());
  EXPECT_EQ(seen, all);
}

}  // namespace
