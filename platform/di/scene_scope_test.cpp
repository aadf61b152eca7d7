#include "platform/di/scene_scope.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.h"

namespace platform::di {
namespace {

using Journal = std::vector<std::string>;

struct Label {
  std::string name;
};

class SceneService {
 public:
  using InjectConstructor = Constructor<Journal&>;
  explicit SceneService(Journal& journal) : journal_(&journal) {}
  void Dispose() { journal_->push_back("dispose SceneService"); }

 private:
  Journal* journal_;
};

// Binds a label and a build callback, and writes both down.
class LabelInstaller : public Behaviour, public IInstaller {
 public:
  void InstallBindings(ContainerBuilder& builder) override {
    journal->push_back("install " + label);
    builder.RegisterInstance(std::make_shared<Label>(Label{label}));
    builder.RegisterBuildCallback([this](LifetimeScope&) { journal->push_back("built " + label); });
  }
  Journal* journal = nullptr;
  std::string label;
};

class ServiceInstaller : public Component, public IInstaller {
 public:
  void InstallBindings(ContainerBuilder& builder) override {
    builder.RegisterInstance(*journal);
    builder.Register<SceneService>(Lifetime::Singleton);
  }
  Journal* journal = nullptr;
};

// Builds "Shared" from the installers under another object, then puts the scene under it.
class SharedInstaller : public Component, public IInstaller {
 public:
  void InstallBindings(ContainerBuilder& builder) override {
    auto shared =
        builder.Parent()->CreateChild("Shared", [this](ContainerBuilder& b) { RunInstallers(*installers, b); });
    builder.SetParent(shared);
    builder.SkipInstallersUnder(*installers);
  }
  GameObject* installers = nullptr;
};

class Consumer : public Behaviour {
 public:
  void Construct(std::vector<Label*> labels, SceneService&) {
    std::string seen;
    for (auto* l : labels) seen += (seen.empty() ? "" : ",") + l->name;
    journal->push_back("inject " + Name() + " sees " + seen);
  }
  void Awake() override { journal->push_back("awake " + Name()); }
  void OnDestroy() override { journal->push_back("destroy " + Name()); }
  static inline const Members<&Consumer::Construct> InjectMembers{};
  Journal* journal = nullptr;
};

class SceneScopeTest : public ::testing::Test {
 protected:
  void TearDown() override {
    LifetimeScope::ClearParentForNextScene();
    LifetimeScope::SetProjectScope(nullptr);
  }
  GameObject& Object(const std::string& name, GameObject* parent = nullptr) {
    return GameObject::Create(name, parent ? &parent->GetTransform() : nullptr);
  }
  void AddLabel(GameObject& go, const std::string& label) {
    auto& installer = go.AddComponent<LabelInstaller>();
    installer.journal = &journal;
    installer.label = label;
  }
  void AddConsumer(GameObject& go) { go.AddComponent<Consumer>().journal = &journal; }
  void AddServices(GameObject& go) { go.AddComponent<ServiceInstaller>().journal = &journal; }

  Journal journal;  // the engine's teardown still writes to it
  Engine engine;
  std::shared_ptr<LifetimeScope> project = LifetimeScope::CreateRoot("Project");
};

TEST_F(SceneScopeTest, ActiveInstallersRunInPreOrderThenCallbacksThenEveryComponentIsInjected) {
  Scene& scene = engine.CreateScene("Level");
  {
    Engine::BuildScope building(engine, &scene);
    auto& first = Object("first");
    AddServices(first);
    AddLabel(first, "a");
    auto& child = Object("child", &first);
    AddLabel(child, "b");
    auto& off = Object("off", &first);
    off.SetActive(false);
    AddLabel(off, "skipped");
    auto& underOff = Object("underOff", &off);
    AddLabel(underOff, "skipped too");
    AddConsumer(underOff);  // inactive, still injected
    auto& second = Object("second");
    AddLabel(second, "c");
    AddConsumer(second);
  }
  auto scope = BuildSceneScope(scene, project);
  engine.RunLifecycle(scene);
  EXPECT_EQ(journal, (Journal{"install a", "install b", "install c", "built a", "built b", "built c",
                              "inject underOff sees a,b,c", "inject second sees a,b,c", "awake second"}));
  EXPECT_EQ(scope->Parent(), project);
  EXPECT_EQ(scope->Name(), "Level");
  EXPECT_EQ(SceneScope(scene), scope.get());
}

TEST_F(SceneScopeTest, UnloadingTheSceneDisposesItsScopeAfterItsObjectsAreGone) {
  Scene& scene = engine.CreateScene("Level");
  {
    Engine::BuildScope building(engine, &scene);
    auto& root = Object("root");
    AddServices(root);
    AddConsumer(root);
  }
  std::weak_ptr<LifetimeScope> scope = BuildSceneScope(scene, project);
  engine.RunLifecycle(scene);
  journal.clear();
  engine.UnloadSceneNow(scene);
  EXPECT_EQ(journal, (Journal{"destroy root", "dispose SceneService"}));
  EXPECT_TRUE(scope.expired());
  EXPECT_FALSE(project->IsDisposed());
}

TEST_F(SceneScopeTest, TheSceneGoesUnderTheParentSetForTheNextSceneElseTheProject) {
  LifetimeScope::SetProjectScope(project);
  auto shared = project->CreateChild("Shared");
  struct Case {
    std::shared_ptr<LifetimeScope> next;
    std::shared_ptr<LifetimeScope> expected;
  };
  for (const Case& c : std::vector<Case>{{shared, shared}, {nullptr, project}}) {
    LifetimeScope::SetParentForNextScene(c.next);
    Scene& scene = engine.CreateScene("Level");
    EXPECT_EQ(BuildSceneScope(scene)->Parent(), c.expected);
    engine.UnloadSceneNow(scene);
  }
}

TEST_F(SceneScopeTest, ASharedScopeBuiltWhileTheSceneBindsServesTheSceneAndOutlivesIt) {
  Scene& scene = engine.CreateScene("0.Bootstrap");
  GameObject* sharedInstallers = nullptr;
  {
    Engine::BuildScope building(engine, &scene);
    auto& root = Object("root");
    auto& installer = root.AddComponent<SharedInstaller>();
    sharedInstallers = &Object("shared installers", &root);
    installer.installers = sharedInstallers;
    AddServices(*sharedInstallers);
    AddLabel(*sharedInstallers, "shared");
    auto& off = Object("off", sharedInstallers);
    off.SetActive(false);
    AddLabel(off, "inactive");
    AddLabel(Object("scene objects", &root), "scene");
    AddConsumer(root);
  }
  std::shared_ptr<LifetimeScope> scope = BuildSceneScope(scene, project);
  std::shared_ptr<LifetimeScope> shared = scope->Parent();
  ASSERT_NE(shared, nullptr);
  EXPECT_EQ(shared->Name(), "Shared");
  EXPECT_EQ(shared->Parent(), project);
  std::vector<std::string> sharedLabels;
  for (auto* l : shared->ResolveAll<Label>()) sharedLabels.push_back(l->name);
  EXPECT_EQ(sharedLabels, (std::vector<std::string>{"shared"}));
  EXPECT_EQ(scope->Resolve<Label>().name, "scene");
  EXPECT_EQ(scope->ResolveAll<Label>().size(), 1u);  // the shared installers ran once, for Shared
  EXPECT_EQ(journal,
            (Journal{"install shared", "built shared", "install scene", "built scene", "inject root sees scene"}));

  engine.UnloadSceneNow(scene);
  EXPECT_FALSE(shared->IsDisposed());
  EXPECT_EQ(shared->Resolve<Label>().name, "shared");
}

}  // namespace
}  // namespace platform::di
