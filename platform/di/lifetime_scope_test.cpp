#include "platform/di/lifetime_scope.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log.h"

namespace platform::di {
namespace {

using Journal = std::vector<std::string>;

struct Tag {
  std::string scope;
};

// Records where it was made from and when it was disposed.
class Service {
 public:
  using InjectConstructor = Constructor<Journal&, Tag&>;
  Service(Journal& journal, Tag& tag) : journal_(&journal), madeIn(tag.scope) {}
  void Dispose() { journal_->push_back("dispose " + madeIn); }

 private:
  Journal* journal_;

 public:
  std::string madeIn;
};

class Disposable final : public IDisposable {
 public:
  using InjectConstructor = Constructor<Journal&, Service&>;
  Disposable(Journal& journal, Service&) : journal_(&journal) {}
  void Dispose() override { journal_->push_back("dispose Disposable"); }

 private:
  Journal* journal_;
};

class Throwing {
 public:
  void Dispose() { throw std::runtime_error("boom"); }
};

class Transient {
 public:
  using InjectConstructor = Constructor<Tag&>;
  explicit Transient(Tag& tag) : madeIn(tag.scope) {}
  std::string madeIn;
};

class LifetimeScopeTest : public ::testing::Test {
 protected:
  void TearDown() override {
    LifetimeScope::ClearParentForNextScene();
    LifetimeScope::SetProjectScope(nullptr);
  }
  static std::function<void(ContainerBuilder&)> Tagged(const std::string& name) {
    return [name](ContainerBuilder& b) { b.RegisterInstance(std::make_shared<Tag>(Tag{name})); };
  }
  Journal journal;
};

TEST_F(LifetimeScopeTest, ResolutionFallsBackThroughParentsAndSingletonsComeFromTheirOwnScope) {
  auto project = LifetimeScope::CreateRoot("Project", [&](ContainerBuilder& b) {
    Tagged("Project")(b);
    b.RegisterInstance(journal);
    b.Register<Service>(Lifetime::Singleton);
    b.Register<Transient>(Lifetime::Transient);
  });
  auto shared = project->CreateChild("Shared", Tagged("Shared"));
  auto sceneA = shared->CreateChild("A", Tagged("A"));
  auto sceneB = shared->CreateChild("B", Tagged("B"));

  EXPECT_EQ(sceneA->Parent(), shared);
  EXPECT_EQ(shared->Parent(), project);
  EXPECT_EQ(&sceneA->Resolve<Journal>(), &journal);
  EXPECT_EQ(sceneA->Resolve<Tag>().scope, "A");  // nearest binding wins
  // A singleton is made once, by the scope that binds it, whoever asks first.
  Service& fromA = sceneA->Resolve<Service>();
  EXPECT_EQ(fromA.madeIn, "Project");
  EXPECT_EQ(&sceneB->Resolve<Service>(), &fromA);
  // A transient is made from the scope that asks.
  EXPECT_EQ(sceneB->ResolveShared<Transient>()->madeIn, "B");
  EXPECT_EQ(project->ResolveShared<Transient>()->madeIn, "Project");
  // Parents never see their children's bindings.
  auto child = sceneA->CreateChild("Child", [](ContainerBuilder& b) { b.RegisterInstance(std::make_shared<int>(5)); });
  EXPECT_EQ(child->Resolve<int>(), 5);
  EXPECT_EQ(sceneA->TryResolve<int>(), nullptr);
}

TEST_F(LifetimeScopeTest, ChildScopesCanBeMadeWhileAnotherBuilderFillsAndItsParentCanMove) {
  auto project = LifetimeScope::CreateRoot("Project", Tagged("Project"));
  ContainerBuilder bootstrap(project, "0.Bootstrap");
  // What a shared-scope installer does while the bootstrap scope is being filled.
  auto shared = bootstrap.Parent()->CreateChild(
      "Shared", [](ContainerBuilder& b) { b.RegisterInstance(std::make_shared<std::string>("shared service")); });
  bootstrap.SetParent(shared);
  Tagged("0.Bootstrap")(bootstrap);
  auto scope = bootstrap.Build();
  EXPECT_EQ(scope->Parent(), shared);
  EXPECT_EQ(scope->Resolve<std::string>(), "shared service");
  EXPECT_EQ(scope->Parent()->Parent()->Resolve<Tag>().scope, "Project");
  // Disposing the project takes Shared and the bootstrap scope with it.
  project->Dispose();
  EXPECT_TRUE(shared->IsDisposed());
  EXPECT_TRUE(scope->IsDisposed());
}

struct IThing {
  virtual ~IThing() = default;
};
struct Thing : IThing {
  explicit Thing(Journal& journal) : journal(&journal) {}
  void Dispose() { journal->push_back("dispose Thing"); }  // not on the contract
  Journal* journal;
};

struct IOther {
  virtual ~IOther() = default;
};
// Seen by the container only through IOther.
struct Other final : IOther, IDisposable {
  explicit Other(Journal& journal) : journal(&journal) {}
  void Dispose() override { journal->push_back("dispose Other"); }
  Journal* journal;
};

struct Witness {
  void Dispose() { disposed = true; }
  bool disposed = false;
};

TEST_F(LifetimeScopeTest, DisposeGoesChildrenFirstThenMadeSingletonsNewestFirst) {
  LogCapture capture(/*muteConsole=*/true);
  auto witness = std::make_shared<Witness>();
  auto root = LifetimeScope::CreateRoot("Root", [&](ContainerBuilder& b) {
    Tagged("Root")(b);
    b.RegisterInstance(journal);
    b.Register<Throwing>(Lifetime::Singleton);
    b.Register<Disposable>(Lifetime::Singleton);  // bound before Service, made after it
    b.Register<Service>(Lifetime::Singleton);
    b.RegisterInstance(witness);  // made elsewhere: not the container's to dispose
    b.RegisterFactory<IThing>([](IObjectResolver& r) { return std::make_shared<Thing>(r.Resolve<Journal>()); });
    b.RegisterFactory(
        [](IObjectResolver& r) -> std::shared_ptr<IOther> { return std::make_shared<Other>(r.Resolve<Journal>()); });
  });
  auto first = root->CreateChild("First", [](ContainerBuilder& b) {
    Tagged("First")(b);
    b.Register<Service>(Lifetime::Singleton);
  });
  auto second = root->CreateChild("Second", [](ContainerBuilder& b) {
    Tagged("Second")(b);
    b.Register<Service>(Lifetime::Singleton);
  });
  root->Resolve<Throwing>();
  root->Resolve<IThing>();
  root->Resolve<IOther>();
  root->Resolve<Disposable>();
  root->Resolve<Witness>();
  first->Resolve<Service>();
  second->Resolve<Service>();

  root->Dispose();
  EXPECT_EQ(journal, (Journal{"dispose Second", "dispose First", "dispose Disposable", "dispose Root", "dispose Other",
                              "dispose Thing"}));
  EXPECT_TRUE(capture.Contains(LogLevel::Exception, "boom"));  // logged after the others ran
  EXPECT_FALSE(witness->disposed);
  try {
    root->Resolve<Tag>();
    ADD_FAILURE();
  } catch (const ContainerError& e) {
    EXPECT_STREQ(e.what(), "The scope Root is disposed");
  }
  EXPECT_THROW(first->Resolve<Tag>(), ContainerError);
  root->Dispose();  // a second time does nothing
  EXPECT_EQ(journal.size(), 6u);
}

TEST_F(LifetimeScopeTest, TheLastOwnerGoingDisposesTheScope) {
  auto root = LifetimeScope::CreateRoot("Root", [&](ContainerBuilder& b) {
    Tagged("Root")(b);
    b.RegisterInstance(journal);
    b.Register<Service>(Lifetime::Singleton);
  });
  root->Resolve<Service>();
  root.reset();
  EXPECT_EQ(journal, (Journal{"dispose Root"}));
}

TEST_F(LifetimeScopeTest, ProcessWideSlotsAreSetReadAndCleared) {
  auto project = LifetimeScope::CreateRoot("Project");
  auto shared = project->CreateChild("Shared");
  EXPECT_EQ(LifetimeScope::ParentForNextScene(), nullptr);
  LifetimeScope::SetProjectScope(project);
  LifetimeScope::SetParentForNextScene(shared);
  EXPECT_EQ(LifetimeScope::ParentForNextScene(), shared);
  EXPECT_EQ(LifetimeScope::ProjectScope(), project);
  LifetimeScope::ClearParentForNextScene();
  EXPECT_EQ(LifetimeScope::ParentForNextScene(), nullptr);
  EXPECT_EQ(LifetimeScope::ProjectScope(), project);
}

TEST_F(LifetimeScopeTest, ABuilderUnderADisposedParentRefusesToBuild) {
  auto project = LifetimeScope::CreateRoot("Project");
  ContainerBuilder builder(project, "Late");
  project->Dispose();
  EXPECT_THROW(builder.Build(), ContainerError);
}

}  // namespace
}  // namespace platform::di
