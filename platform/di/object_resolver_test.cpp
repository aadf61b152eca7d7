#include "platform/di/object_resolver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/di/lifetime_scope.h"
#include "platform/engine/engine.h"

namespace platform::di {
namespace {

using Journal = std::vector<std::string>;

struct ISound {
  virtual ~ISound() = default;
};
struct Sound : ISound {};
struct IClockLike {
  virtual ~IClockLike() = default;
};
struct ClockLike : IClockLike {};
struct IPlugin {
  virtual ~IPlugin() = default;
};
struct Plugin : IPlugin {};

class Marker : public Behaviour {};

// A plain class and a class derived from it, each with its own table.
class ControllerBase {
 public:
  Journal journal;
  ISound* sound = nullptr;
  void Construct(ISound& s) {
    sound = &s;
    journal.push_back("base");
  }
  static inline const Members<&ControllerBase::Construct> InjectMembers{};
};

class Controller : public ControllerBase {
 public:
  std::shared_ptr<IClockLike> clock;
  std::vector<IPlugin*> plugins;
  IObjectResolver* resolver = nullptr;
  void Setup(IObjectResolver& r) {
    resolver = &r;
    journal.push_back("derived");
  }
  static inline const Members<base<ControllerBase>, &Controller::clock, &Controller::plugins, &Controller::Setup>
      InjectMembers{};
};

// Constructor and members together: members are filled after construction.
class Built {
 public:
  using InjectConstructor = Constructor<ISound&>;
  explicit Built(ISound& s) : fromConstructor(&s) {}
  ISound* fromConstructor;
  IClockLike* fromMember = nullptr;
  static inline const Members<&Built::fromMember> InjectMembers{};
};

class InjectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scope = LifetimeScope::CreateRoot("Test", [&](ContainerBuilder& b) {
      b.Register<ISound, Sound>(Lifetime::Singleton);
      b.Register<IClockLike, ClockLike>(Lifetime::Singleton);
      b.Register<IPlugin, Plugin>(Lifetime::Singleton);
      b.RegisterInstance(std::make_shared<Plugin>()).As<IPlugin>();
      b.RegisterComponent(marker);
    });
  }
  Engine engine;
  Marker& marker = GameObject::Create("marker").AddComponent<Marker>();
  std::shared_ptr<LifetimeScope> scope;
};

TEST_F(InjectionTest, DerivedAndBaseTablesAreBothFilledBaseFirst) {
  Controller controller;
  scope->Inject(controller);
  EXPECT_EQ(controller.journal, (Journal{"base", "derived"}));
  EXPECT_EQ(controller.sound, &scope->Resolve<ISound>());
  EXPECT_EQ(controller.clock.get(), &scope->Resolve<IClockLike>());
  EXPECT_EQ(controller.plugins.size(), 2u);
  EXPECT_EQ(controller.resolver, scope.get());

  // Seen through its base, only the base's table is known statically.
  Controller other;
  scope->Inject(static_cast<ControllerBase&>(other));
  EXPECT_EQ(other.journal, (Journal{"base"}));

  auto built = scope->Instantiate<Built>();
  EXPECT_EQ(built->fromConstructor, &scope->Resolve<ISound>());
  EXPECT_EQ(built->fromMember, &scope->Resolve<IClockLike>());
}

// Components: tables across bases, found by run-time type.
class PanelView : public Behaviour {
 public:
  Journal journal;
  Ref<Marker> marker;
  void Construct(ISound&) { journal.push_back("PanelView"); }
  static inline const Members<&PanelView::marker, &PanelView::Construct> InjectMembers{};
};
class PauseView : public PanelView {
 public:
  IClockLike* clock = nullptr;
  void Construct(IClockLike& c) {
    clock = &c;
    journal.push_back("PauseView");
  }
  static inline const Members<base<PanelView>, &PauseView::Construct> InjectMembers{};
};
class PlainPauseView : public PauseView {};  // declares nothing of its own
class Untouched : public Behaviour {};

TEST_F(InjectionTest, ComponentsAreInjectedByTheirRunTimeType) {
  struct Case {
    const char* name;
    std::function<PanelView&(GameObject&)> add;
    Journal expected;
  };
  const std::vector<Case> cases = {
      {"own table", [](GameObject& go) -> PanelView& { return go.AddComponent<PanelView>(); }, {"PanelView"}},
      {"derived table",
       [](GameObject& go) -> PanelView& { return go.AddComponent<PauseView>(); },
       {"PanelView", "PauseView"}},
      {"inherited table",
       [](GameObject& go) -> PanelView& { return go.AddComponent<PlainPauseView>(); },
       {"PanelView", "PauseView"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto& go = GameObject::Create(c.name);
    PanelView& view = c.add(go);
    scope->InjectComponent(view);  // as a plain Component
    EXPECT_EQ(view.journal, c.expected);
    EXPECT_EQ(view.marker.Get(), &marker);
    view.journal.clear();
    scope->Inject(view);  // static type PanelView: still the run-time table
    EXPECT_EQ(view.journal, c.expected);
  }
}

TEST_F(InjectionTest, AWholeTreeIsInjectedInactiveObjectsIncluded) {
  auto& root = GameObject::Create("root");
  auto& child = GameObject::Create("child", &root.GetTransform());
  auto& grandchild = GameObject::Create("grandchild", &child.GetTransform());
  child.SetActive(false);
  auto& a = root.AddComponent<PanelView>();
  auto& b = grandchild.AddComponent<PauseView>();
  root.AddComponent<Untouched>();
  scope->InjectGameObject(root);
  EXPECT_EQ(a.journal, (Journal{"PanelView"}));
  EXPECT_EQ(b.journal, (Journal{"PanelView", "PauseView"}));
  EXPECT_EQ(b.clock, &scope->Resolve<IClockLike>());
}

TEST_F(InjectionTest, AMissingBindingStopsInjectionWithItsName) {
  auto bare =
      LifetimeScope::CreateRoot("Bare", [](ContainerBuilder& b) { b.Register<ISound, Sound>(Lifetime::Singleton); });
  auto& view = GameObject::Create("view").AddComponent<PanelView>();
  try {
    bare->Inject(view);
    ADD_FAILURE();
  } catch (const ContainerError& e) {
    EXPECT_STREQ(e.what(), "Marker is not registered in the container");
  }
  EXPECT_TRUE(view.journal.empty());  // members fill in listed order: the method was not reached
}

}  // namespace
}  // namespace platform::di
