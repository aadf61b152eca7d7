#include "platform/di/container_builder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/di/lifetime_scope.h"
#include "platform/engine/engine.h"

namespace platform::di {
namespace {

using Journal = std::vector<std::string>;

struct IGreeter {
  virtual ~IGreeter() = default;
  virtual std::string Greet() const = 0;
};
struct INamed {
  virtual ~INamed() = default;
  virtual std::string Name() const = 0;
};

struct Counter {
  int made = 0;
};

class Greeter final : public IGreeter, public INamed {
 public:
  using InjectConstructor = Constructor<Counter&>;
  explicit Greeter(Counter& counter) { ++counter.made; }
  std::string Greet() const override { return "hello"; }
  std::string Name() const override { return "greeter"; }
};

std::shared_ptr<LifetimeScope> BuildWith(const std::function<void(ContainerBuilder&)>& install) {
  auto counter = std::make_shared<Counter>();
  return LifetimeScope::CreateRoot("Test", [&](ContainerBuilder& b) {
    b.RegisterInstance(counter);
    install(b);
  });
}

TEST(ContainerBuilderTest, LifetimesDecideHowOftenABindingIsMade) {
  struct Case {
    const char* name;
    std::function<void(ContainerBuilder&)> bind;
    bool sameInstance;
  };
  const std::vector<Case> cases = {
      {"singleton type", [](ContainerBuilder& b) { b.Register<IGreeter, Greeter>(Lifetime::Singleton); }, true},
      {"transient type", [](ContainerBuilder& b) { b.Register<IGreeter, Greeter>(Lifetime::Transient); }, false},
      {"singleton factory",
       [](ContainerBuilder& b) {
         b.RegisterFactory<IGreeter>(
             [](IObjectResolver& r) { return std::make_shared<Greeter>(r.Resolve<Counter>()); });
       },
       true},
      {"transient factory",
       [](ContainerBuilder& b) {
         b.RegisterFactory<IGreeter>([](IObjectResolver& r) { return std::make_shared<Greeter>(r.Resolve<Counter>()); },
                                     Lifetime::Transient);
       },
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto scope = BuildWith(c.bind);
    Counter& counter = scope->Resolve<Counter>();
    EXPECT_EQ(counter.made, 0) << "made before anyone asked";
    std::shared_ptr<IGreeter> first = scope->ResolveShared<IGreeter>();
    std::shared_ptr<IGreeter> second = scope->ResolveShared<IGreeter>();
    EXPECT_EQ(first == second, c.sameInstance);
    EXPECT_EQ(counter.made, c.sameInstance ? 1 : 2);
    EXPECT_EQ(first->Greet(), "hello");
    if (c.sameInstance) {
      EXPECT_EQ(&scope->Resolve<IGreeter>(), first.get());
    } else {
      // Nobody keeps a transient: a plain reference to it would dangle.
      EXPECT_THROW(scope->Resolve<IGreeter>(), ContainerError);
      EXPECT_THROW(scope->ResolveAll<IGreeter>(), ContainerError);
      EXPECT_EQ(scope->ResolveAllShared<IGreeter>().size(), 1u);
    }
  }
}

TEST(ContainerBuilderTest, ContractsAndSelfShareOneInstanceAndOnlyNamedContractsResolve) {
  auto scope =
      BuildWith([](ContainerBuilder& b) { b.Register<Greeter>(Lifetime::Singleton).As<IGreeter, INamed>().AsSelf(); });
  auto* self = &scope->Resolve<Greeter>();
  EXPECT_EQ(static_cast<IGreeter*>(self), &scope->Resolve<IGreeter>());
  EXPECT_EQ(static_cast<INamed*>(self), &scope->Resolve<INamed>());
  EXPECT_EQ(scope->Resolve<Counter>().made, 1);
  // The second base sits at an offset: the shared handle must point at it, not at the object.
  std::shared_ptr<INamed> named = scope->ResolveShared<INamed>();
  EXPECT_EQ(named->Name(), "greeter");

  auto contractOnly = BuildWith([](ContainerBuilder& b) { b.Register<Greeter>(Lifetime::Singleton).As<INamed>(); });
  EXPECT_EQ(contractOnly->TryResolve<Greeter>(), nullptr);
  EXPECT_EQ(contractOnly->TryResolve<IGreeter>(), nullptr);
  EXPECT_NE(contractOnly->TryResolve<INamed>(), nullptr);

  auto selfByDefault = BuildWith([](ContainerBuilder& b) { b.Register<Greeter>(Lifetime::Singleton); });
  EXPECT_NE(selfByDefault->TryResolve<Greeter>(), nullptr);
  EXPECT_EQ(selfByDefault->TryResolve<IGreeter>(), nullptr);
}

class Lazy {
 public:
  using InjectConstructor = Constructor<Journal&>;
  explicit Lazy(Journal& journal) { journal.push_back("Lazy"); }
};
class Eager {
 public:
  using InjectConstructor = Constructor<Journal&, Lazy&>;
  Eager(Journal& journal, Lazy&) { journal.push_back("Eager"); }
};
class EagerToo {
 public:
  using InjectConstructor = Constructor<Journal&>;
  explicit EagerToo(Journal& journal) { journal.push_back("EagerToo"); }
};

TEST(ContainerBuilderTest, NonLazyBindingsAreMadeAtBuildInBindingOrderBeforeBuildCallbacks) {
  Journal journal;
  ContainerBuilder builder(nullptr, "Test");
  builder.RegisterInstance(journal);
  builder.RegisterBuildCallback([&](LifetimeScope&) { journal.push_back("callback 1"); });
  builder.Register<EagerToo>(Lifetime::Singleton).NonLazy();
  builder.Register<Lazy>(Lifetime::Singleton);
  builder.Register<Eager>(Lifetime::Singleton).NonLazy();
  builder.RegisterBuildCallback([&](LifetimeScope& scope) {
    journal.push_back("callback 2");
    scope.Resolve<EagerToo>();  // already made: not again
  });
  auto scope = builder.Build();
  EXPECT_EQ(journal, (Journal{"EagerToo", "Lazy", "Eager", "callback 1", "callback 2"}));
}

struct IWidget {
  virtual ~IWidget() = default;
};
class NeedsWidget {
 public:
  using InjectConstructor = Constructor<IWidget&>;
  explicit NeedsWidget(IWidget&) {}
};

TEST(ContainerBuilderTest, MissingBindingsNameTheMissingType) {
  auto scope = BuildWith([](ContainerBuilder& b) { b.Register<NeedsWidget>(Lifetime::Transient); });
  EXPECT_EQ(scope->TryResolve<IWidget>(), nullptr);
  for (const std::function<void()>& attempt : std::vector<std::function<void()>>{
           [&] { scope->Resolve<IWidget>(); },
           [&] { scope->ResolveShared<IWidget>(); },
           [&] { scope->Resolve<NeedsWidget>(); },
           [&] { scope->Instantiate<NeedsWidget>(); },
       }) {
    try {
      attempt();
      ADD_FAILURE() << "resolved a missing binding";
    } catch (const ContainerError& e) {
      EXPECT_STREQ(e.what(), "IWidget is not registered in the container");
    }
  }
}

class CycleB;
class CycleA {
 public:
  using InjectConstructor = Constructor<CycleB&>;
  explicit CycleA(CycleB&) {}
};
class CycleB {
 public:
  using InjectConstructor = Constructor<std::shared_ptr<CycleA>>;
  explicit CycleB(std::shared_ptr<CycleA>) {}
};

TEST(ContainerBuilderTest, CyclesAreReportedAtTheTypeThatClosesThemAndLeaveTheScopeUsable) {
  struct Case {
    const char* name;
    std::function<void(ContainerBuilder&)> bind;
    std::function<void(IObjectResolver&)> resolve;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"singletons",
       [](ContainerBuilder& b) {
         b.Register<CycleA>(Lifetime::Singleton);
         b.Register<CycleB>(Lifetime::Singleton);
       },
       [](IObjectResolver& r) { r.Resolve<CycleA>(); }, "Cycle detected at CycleA"},
      {"transients entered from the other side",
       [](ContainerBuilder& b) {
         b.Register<CycleA>(Lifetime::Transient);
         b.Register<CycleB>(Lifetime::Transient);
       },
       [](IObjectResolver& r) { r.Resolve<CycleB>(); }, "Cycle detected at CycleB"},
      {"factory asking for itself",
       [](ContainerBuilder& b) {
         b.RegisterFactory<IGreeter>([](IObjectResolver& r) -> std::shared_ptr<IGreeter> {
           r.Resolve<IGreeter>();
           return nullptr;
         });
       },
       [](IObjectResolver& r) { r.Resolve<IGreeter>(); }, "Cycle detected at IGreeter"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto scope = BuildWith(c.bind);
    try {
      c.resolve(*scope);
      ADD_FAILURE() << "no cycle reported";
    } catch (const ContainerError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
    EXPECT_EQ(scope->Resolve<Counter>().made, 0);  // the scope still resolves
  }
}

struct IStep {
  virtual ~IStep() = default;
  virtual std::string Id() const = 0;
};
struct Step : IStep {
  explicit Step(std::string id) : id(std::move(id)) {}
  std::string Id() const override { return id; }
  std::string id;
};
class Pipeline {
 public:
  using InjectConstructor = Constructor<std::vector<IStep*>, const std::vector<std::shared_ptr<IStep>>&>;
  Pipeline(std::vector<IStep*> steps, const std::vector<std::shared_ptr<IStep>>& owned)
      : steps(std::move(steps)), owned(owned) {}
  std::vector<IStep*> steps;
  std::vector<std::shared_ptr<IStep>> owned;
};

std::vector<std::string> Ids(const std::vector<IStep*>& steps) {
  std::vector<std::string> out;
  for (auto* s : steps) out.push_back(s->Id());
  return out;
}

TEST(ContainerBuilderTest, SeveralImplementationsResolveAllInBindingOrderAndTheLastIsTheOne) {
  auto scope = LifetimeScope::CreateRoot("Test", [](ContainerBuilder& b) {
    b.RegisterInstance(std::make_shared<Step>("c")).As<IStep>();
    b.RegisterFactory<IStep>([](IObjectResolver&) { return std::make_shared<Step>("a"); });
    b.RegisterInstance(std::make_shared<Step>("b")).As<IStep>();
    b.Register<Pipeline>(Lifetime::Transient);
  });
  EXPECT_EQ(Ids(scope->ResolveAll<IStep>()), (std::vector<std::string>{"c", "a", "b"}));
  EXPECT_EQ(scope->Resolve<IStep>().Id(), "b");
  auto pipeline = scope->ResolveShared<Pipeline>();
  EXPECT_EQ(Ids(pipeline->steps), (std::vector<std::string>{"c", "a", "b"}));
  ASSERT_EQ(pipeline->owned.size(), 3u);
  EXPECT_EQ(pipeline->owned[1].get(), pipeline->steps[1]);
  EXPECT_TRUE(scope->ResolveAll<IWidget>().empty());

  // A scope with its own bindings of the contract shadows its parent's.
  auto child = scope->CreateChild(
      "Child", [](ContainerBuilder& b) { b.RegisterInstance(std::make_shared<Step>("z")).As<IStep>(); });
  EXPECT_EQ(Ids(child->ResolveAll<IStep>()), (std::vector<std::string>{"z"}));
  auto empty = scope->CreateChild("Empty");
  EXPECT_EQ(Ids(empty->ResolveAll<IStep>()), (std::vector<std::string>{"c", "a", "b"}));
}

class Flow {
 public:
  using InjectConstructor = Constructor<IGreeter&, const std::string&, int, IObjectResolver&>;
  Flow(IGreeter& greeter, const std::string& label, int count, IObjectResolver& resolver)
      : text(greeter.Greet() + " " + label + " " + std::to_string(count)), resolver(&resolver) {}
  std::string text;
  IObjectResolver* resolver;
};
class Plain {
 public:
  int value = 7;
};

TEST(ContainerBuilderTest, InstantiateBuildsUnregisteredClassesWithExtrasByType) {
  auto scope = BuildWith([](ContainerBuilder& b) { b.Register<IGreeter, Greeter>(Lifetime::Singleton); });
  std::string label = "world";
  auto flow = scope->Instantiate<Flow>(3, label);
  EXPECT_EQ(flow->text, "hello world 3");
  EXPECT_EQ(flow->resolver, scope.get());
  EXPECT_EQ(scope->Instantiate<Plain>()->value, 7);
  EXPECT_NE(scope->Instantiate<Plain>(), scope->Instantiate<Plain>());
}

TEST(ContainerBuilderTest, MisuseOfABuilderFailsLoudly) {
  ContainerBuilder builder(nullptr, "Test");
  EXPECT_THROW(builder.RegisterInstance(std::shared_ptr<Greeter>()), ContainerError);
  try {
    builder.RegisterComponent(static_cast<Transform*>(nullptr));
    ADD_FAILURE();
  } catch (const ContainerError& e) {
    EXPECT_STREQ(e.what(), "Transform component to register is missing");
  }
  builder.RegisterFactory<IGreeter>([](IObjectResolver&) { return std::shared_ptr<Greeter>(); });
  auto scope = builder.Build();
  EXPECT_THROW(builder.Build(), ContainerError);
  try {
    scope->Resolve<IGreeter>();
    ADD_FAILURE();
  } catch (const ContainerError& e) {
    EXPECT_STREQ(e.what(), "Greeter factory returned nothing");
  }
}

class Runner : public Behaviour {};
struct IRunner {
  virtual ~IRunner() = default;
};
class RunnerWithContract : public Behaviour, public IRunner {};

class ComponentBindingTest : public ::testing::Test {
 protected:
  Engine engine;
};

TEST_F(ComponentBindingTest, SceneComponentsResolveUntilTheirObjectIsDestroyed) {
  auto& go = GameObject::Create("runner");
  auto& runner = go.AddComponent<RunnerWithContract>();
  auto scope =
      LifetimeScope::CreateRoot("Test", [&](ContainerBuilder& b) { b.RegisterComponent(runner).As<IRunner>(); });
  EXPECT_EQ(&scope->Resolve<IRunner>(), static_cast<IRunner*>(&runner));
  Object::DestroyNow(go);
  EXPECT_THROW(scope->Resolve<IRunner>(), StaleRefError);
}

TEST_F(ComponentBindingTest, NewComponentsAreMadeAtBuildWithTheNewScopeBeforeCallbacks) {
  Journal journal;
  auto& holder = GameObject::Create("holder");
  IObjectResolver* seen = nullptr;
  ContainerBuilder builder(nullptr, "Test");
  builder
      .RegisterNewComponent<Runner>([&](IObjectResolver& r) {
        seen = &r;
        journal.push_back("made");
        return &GameObject::Create("Runner", &holder.GetTransform()).AddComponent<Runner>();
      })
      .AsSelf();
  builder.RegisterBuildCallback([&](LifetimeScope&) { journal.push_back("callback"); });
  auto scope = builder.Build();
  EXPECT_EQ(journal, (Journal{"made", "callback"}));
  EXPECT_EQ(seen, scope.get());
  Runner& runner = scope->Resolve<Runner>();
  EXPECT_EQ(&runner.GetGameObject().GetTransform().Parent()->GetGameObject(), &holder);
  Object::DestroyNow(runner.GetGameObject());
  EXPECT_THROW(scope->Resolve<Runner>(), StaleRefError);
}

}  // namespace
}  // namespace platform::di
