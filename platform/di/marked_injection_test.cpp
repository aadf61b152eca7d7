#include "platform/di/marked_injection.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/di/container_builder.h"
#include "platform/di/lifetime_scope.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"

namespace platform::di {
namespace {

struct ModuleMark {};

struct Items {
  std::string name = "items";
};
struct Clock {};
struct Quest {
  std::string id;
};

class Panel {
 public:
  void Construct(Clock& clock) { _clock = &clock; }
  Clock* _clock = nullptr;
  Items* _items = nullptr;
  static inline const Members<&Panel::Construct> InjectMembers{};
  static inline const Marked<ModuleMark, &Panel::_items> MarkedMembers{};
};

class DerivedPanel : public Panel {};  // uses its base's tables

class WiderPanel : public Panel {
 public:
  void Take(Clock& clock, Items& items) {
    _secondClock = &clock;
    _secondItems = &items;
  }
  static inline const Marked<ModuleMark, base<Panel>, &WiderPanel::Take> MarkedMembers{};
  Clock* _secondClock = nullptr;
  Items* _secondItems = nullptr;
};

class Building : public Component {
 public:
  Items* _items = nullptr;
  static inline const Marked<ModuleMark, &Building::_items> MarkedMembers{};
};
class SeedShop final : public Building {
 public:
  Clock* _clock = nullptr;
  static inline const Marked<ModuleMark, base<Building>, &SeedShop::_clock> MarkedMembers{};
};

TEST(MarkedInjectionTest, NamedMarksAreFilledOnlyWhenAskedFor) {
  auto scope = LifetimeScope::CreateRoot("Module", [](ContainerBuilder& b) {
    b.Register<Items>(Lifetime::Singleton);
    b.Register<Clock>(Lifetime::Singleton);
  });
  Panel panel;
  scope->Inject(panel);  // the ordinary mark
  EXPECT_NE(panel._clock, nullptr);
  EXPECT_EQ(panel._items, nullptr);
  InjectMarked<ModuleMark>(*scope, panel);
  EXPECT_EQ(panel._items, &scope->Resolve<Items>());

  DerivedPanel derived;
  InjectMarked<ModuleMark>(*scope, derived);
  EXPECT_NE(derived._items, nullptr);

  WiderPanel wider;
  InjectMarked<ModuleMark>(*scope, wider);
  EXPECT_NE(wider._items, nullptr);  // the base's entry first
  EXPECT_NE(wider._secondClock, nullptr);
  EXPECT_NE(wider._secondItems, nullptr);
  EXPECT_EQ(wider._clock, nullptr);  // ordinary members stay alone
}

TEST(MarkedInjectionTest, ComponentsAreFilledByTheirRunTimeClass) {
  Engine engine;
  auto scope = LifetimeScope::CreateRoot("Module", [](ContainerBuilder& b) {
    b.Register<Items>(Lifetime::Singleton);
    b.Register<Clock>(Lifetime::Singleton);
  });
  auto& shop = GameObject::Create("Shop").AddComponent<SeedShop>();
  Component& asBase = shop;
  InjectMarkedComponent<ModuleMark>(*scope, asBase);
  EXPECT_NE(shop._items, nullptr);
  EXPECT_NE(shop._clock, nullptr);
}

class QuestRun {
 public:
  using InjectConstructors = Constructors<Constructor<const Quest&>, Constructor<Clock&, const Quest&, Items&>,
                                          Constructor<Clock&, const Quest&>>;
  explicit QuestRun(const Quest& quest) : quest(quest.id), used("quest") {}
  QuestRun(Clock&, const Quest& quest, Items&) : quest(quest.id), used("clock, quest, items") {}
  QuestRun(Clock&, const Quest& quest) : quest(quest.id), used("clock, quest") {}
  void Fill(std::vector<Items*> items) { filled = items.size(); }
  static inline const Members<&QuestRun::Fill> InjectMembers{};

  std::string quest;
  std::string used;
  std::size_t filled = 99;
};

class NeedsClock {
 public:
  using InjectConstructors = Constructors<Constructor<Clock&>>;
  explicit NeedsClock(Clock&) {}
};

TEST(MarkedInjectionTest, ConstructionTakesTheWidestConstructorItCanFill) {
  Quest quest{"carrots"};
  struct Case {
    bool items;
    bool clock;
    const char* used;
  };
  for (const Case& c : {Case{true, true, "clock, quest, items"}, Case{false, true, "clock, quest"},
                        Case{false, false, "quest"}}) {
    auto scope = LifetimeScope::CreateRoot("Quests", [&](ContainerBuilder& b) {
      if (c.items) b.Register<Items>(Lifetime::Singleton);
      if (c.clock) b.Register<Clock>(Lifetime::Singleton);
    });
    auto made = ConstructChoosing<QuestRun>(*scope, quest);
    EXPECT_EQ(made->used, c.used);
    EXPECT_EQ(made->quest, "carrots");
    EXPECT_EQ(made->filled, c.items ? 1u : 0u);  // the ordinary mark, after construction
  }

  auto bare = LifetimeScope::CreateRoot("Bare");
  try {
    ConstructChoosing<NeedsClock, ModuleMark>(*bare);
    FAIL() << "nothing can fill the constructor";
  } catch (const ContainerError& e) {
    EXPECT_EQ(std::string(e.what()), "No suitable constructor found for type " + FullTypeName<NeedsClock>() + ".");
  }
}

}  // namespace
}  // namespace platform::di
