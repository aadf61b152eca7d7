#include "foundation/utility/generic_object_pool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/utility/object_pool_extensions.h"
#include "foundation/utility/testing/utility_test_types.h"
#include "platform/engine/engine.h"

namespace {

using Kordel::Script::Core::Extensions::ObjectPoolExtensions;
using Kordel::Script::Testing::Coin;
using platform::GameObject;
using platform::Ref;

class GenericObjectPoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Kordel::Script::Testing::RegisterUtilityTestTypes();
    platform::Random::InitState(321);
  }

  Coin& MakeTemplate(const std::string& name, int value) {
    Coin& coin = GameObject::Create(name).AddComponent<Coin>();
    coin.value = value;
    return coin;
  }
  std::vector<Ref<Coin>> ThreeTemplates() {
    return {Ref<Coin>(&MakeTemplate("T1", 1)), Ref<Coin>(&MakeTemplate("T2", 2)), Ref<Coin>(&MakeTemplate("T3", 3))};
  }
  static std::string NameOf(const Ref<Coin>& coin) { return coin ? coin->GetGameObject().Name() : "<none>"; }

  platform::LogCapture log{true};
  platform::Engine engine;
  GameObject& container = GameObject::Create("Container");
};

TEST_F(GenericObjectPoolTest, TemplateListPoolHandsOutQueuedCopiesThenCopiesTemplatesInTurn) {
  GenericObjectPool<Coin> pool(ThreeTemplates(), &container.GetTransform());
  ASSERT_EQ(container.GetTransform().ChildCount(), 3);
  for (const auto& ready : pool.ReadyObjects()) EXPECT_FALSE(ready->GetGameObject().ActiveSelf());

  std::vector<std::string> names;
  std::vector<int> values;
  for (int i = 0; i < 8; ++i) {
    Ref<Coin> coin = pool.GetObject();
    ASSERT_TRUE(coin);
    EXPECT_TRUE(coin->GetGameObject().ActiveSelf());
    EXPECT_EQ(coin->GetTransform().Parent(), &container.GetTransform());
    names.push_back(NameOf(coin));
    values.push_back(coin->value);
  }
  // Three queued copies first, then 1, 2, 3, 1, 2 copied on demand.
  EXPECT_EQ(values, (std::vector<int>{1, 2, 3, 1, 2, 3, 1, 2}));
  EXPECT_EQ(names.front(), "T1(Clone)");
  EXPECT_EQ(container.GetTransform().ChildCount(), 8);
}

TEST_F(GenericObjectPoolTest, SingleTemplatePoolReusesReturnedObjectsFirstInFirstOut) {
  GenericObjectPool<Coin> pool(MakeTemplate("Single", 7), 2, &container.GetTransform());
  Ref<Coin> a = pool.GetObject(), b = pool.GetObject(), c = pool.GetObject();  // c is made on demand
  EXPECT_EQ(c->value, 7);
  EXPECT_EQ(container.GetTransform().ChildCount(), 3);

  pool.ReturnObject(b);
  pool.ReturnObject(a);
  EXPECT_FALSE(b->GetGameObject().ActiveSelf());
  pool.ReturnObject(a);  // a second return does not queue it twice
  EXPECT_EQ(pool.ReadyObjects().size(), 2u);
  EXPECT_EQ(pool.GetObject().Get(), b.Get());
  EXPECT_TRUE(b->GetGameObject().ActiveSelf());
  EXPECT_EQ(pool.GetObject().Get(), a.Get());
  EXPECT_EQ(container.GetTransform().ChildCount(), 3);

  EXPECT_FALSE(pool.GetRandomObject());
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, generic_object_pool_texts::NoRandomObject));
}

TEST_F(GenericObjectPoolTest, RandomObjectLeavesTheOthersQueuedInOrder) {
  std::vector<Ref<Coin>> templates = ThreeTemplates();
  templates.push_back(Ref<Coin>(&MakeTemplate("T4", 4)));
  GenericObjectPool<Coin> pool(templates, &container.GetTransform());
  std::vector<Coin*> before;
  for (const auto& ready : pool.ReadyObjects()) before.push_back(ready.Get());

  Ref<Coin> chosen = pool.GetRandomObject();
  ASSERT_TRUE(chosen);
  EXPECT_TRUE(chosen->GetGameObject().ActiveSelf());
  std::vector<Coin*> expected;
  for (Coin* coin : before)
    if (coin != chosen.Get()) expected.push_back(coin);
  std::vector<Coin*> after;
  for (const auto& ready : pool.ReadyObjects()) after.push_back(ready.Get());
  EXPECT_EQ(expected.size(), 3u);
  EXPECT_EQ(after, expected);

  // Drained, it copies a random template; over many draws every template shows up.
  while (!pool.ReadyObjects().empty()) pool.GetRandomObject();
  std::vector<int> seen(5, 0);
  for (int i = 0; i < 60; ++i) seen[static_cast<std::size_t>(pool.GetRandomObject()->value)]++;
  for (int value = 1; value <= 4; ++value) EXPECT_GT(seen[static_cast<std::size_t>(value)], 0) << value;
}

TEST_F(GenericObjectPoolTest, ClearPoolDestroysOnlyQueuedCopies) {
  GenericObjectPool<Coin> pool(MakeTemplate("Single", 1), 3, &container.GetTransform());
  Ref<Coin> out = pool.GetObject();
  pool.ClearPool();
  engine.Tick(0.02);
  EXPECT_TRUE(out);
  EXPECT_EQ(container.GetTransform().ChildCount(), 1);
  EXPECT_TRUE(pool.ReadyObjects().empty());
  EXPECT_NE(pool.GetObject().Get(), out.Get());  // empty again: a new copy
}

TEST_F(GenericObjectPoolTest, CopiesDestroyedWhileQueuedAreSkipped) {
  GenericObjectPool<Coin> pool(MakeTemplate("Single", 1), 2, &container.GetTransform());
  Ref<Coin> first = pool.ReadyObjects().front();
  Ref<Coin> second = pool.ReadyObjects().back();
  platform::Object::Destroy(first->GetGameObject());
  EXPECT_EQ(pool.GetObject().Get(), second.Get());
}

TEST_F(GenericObjectPoolTest, EmptyOrBrokenTemplateListLeavesThePoolUnusable) {
  const std::vector<std::vector<Ref<Coin>>> lists = {{}, {Ref<Coin>(&MakeTemplate("T1", 1)), Ref<Coin>()}};
  for (const auto& list : lists) {
    log.Clear();
    GenericObjectPool<Coin> pool(list, &container.GetTransform());
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, generic_object_pool_texts::EmptyTemplateList));
    EXPECT_FALSE(pool.GetObject());
    EXPECT_FALSE(pool.GetRandomObject());
  }
  EXPECT_EQ(container.GetTransform().ChildCount(), 0);
}

TEST_F(GenericObjectPoolTest, WarmUpFillsTheEnginePool) {
  int made = 0;
  std::vector<std::string> journal;
  auto note = [&](const char* what) {
    return [&journal, what](int& e) { journal.push_back(what + std::string(" ") + std::to_string(e)); };
  };
  platform::ObjectPool<int> pool([&] { return ++made; }, note("take"), note("return"), note("destroy"),
                                 /*collectionCheck=*/false, 4, /*maxSize=*/2);
  ObjectPoolExtensions::WarmUp(pool, 3);
  EXPECT_EQ(journal, (std::vector<std::string>{"take 1", "take 2", "take 3", "return 1", "return 2", "return 3",
                                               "destroy 3"}));
  EXPECT_EQ(pool.CountInactive(), 2);

  journal.clear();
  ObjectPoolExtensions::WarmUp(pool, 0);
  ObjectPoolExtensions::WarmUp(pool, -2);
  EXPECT_TRUE(journal.empty());

  ObjectPoolExtensions::WarmUp(static_cast<platform::ObjectPool<int>*>(nullptr), 3);
  EXPECT_EQ(log.Lines(platform::LogLevel::Error), std::vector<std::string>{"Object pool is null!"});
}

}  // namespace
