#include "foundation/scenes/scene_manager.h"

#include <gtest/gtest.h>

#include "foundation/runtime/runtime_constants.h"
#include "platform/content/scene_loader.h"
#include "platform/content/testing/content_test_types.h"
#include "platform/content/type_registry.h"
#include "platform/di/container_builder.h"
#include "platform/engine/engine.h"
#include "platform/core/log.h"

namespace KV::SomeProject::Infrastructure::SceneManager {
namespace {

using Kordel::Script::Services::Modules::Loading::Runtime::Abstractions::ILoadingFlow;
using Journal = std::vector<std::string>;

Journal& Steps() {
  static Journal journal;
  return journal;
}

// Takes a few frames and notes when it runs.
class TestRequirement : public platform::Behaviour, public ISceneLoadRequirement {
 public:
  int priority = 0;
  std::string label;
  bool fail = false;
  int Priority() const override { return priority; }
  platform::Routine WaitUntilRequirementMet() override {
    Steps().push_back("begin " + label);
    co_await platform::NextFrame{};
    if (fail) throw std::runtime_error("requirement broke");
    Steps().push_back("end " + label);
  }
};

class RecordingFlow : public ILoadingFlow {
 public:
  platform::Routine Startup(platform::Routine workload) override { return Run(std::move(workload), "startup"); }
  platform::Routine Transition(platform::Routine workload) override { return Run(std::move(workload), "transition"); }

 private:
  static platform::Routine Run(platform::Routine workload, std::string kind) {
    Steps().push_back(kind + " screen up");
    co_await std::move(workload);
    Steps().push_back(kind + " screen down");
  }
};

class SceneManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static const bool registered = [] {
      platform::TypeRegistry::Component<TestRequirement>("Test.Scenes.TestRequirement")
          .Base<platform::Behaviour>()
          .Field("priority", &TestRequirement::priority)
          .Field("label", &TestRequirement::label)
          .Field("fail", &TestRequirement::fail);
      return true;
    }();
    (void)registered;
    Steps().clear();
    content.Write("Scenes/-1.Loading_Temp_Scene", R"({"objects": [{"name": "Temp"}]})");
    content.Write("Scenes/1.MetaScene", R"({"objects": [{"name": "Menu"}]})");
    content.Write("Scenes/Level", R"({"objects": [
      {"name": "A", "components": [{"type": "Test.Scenes.TestRequirement", "fields": {"priority": 100, "label": "late"}}],
       "children": [{"name": "Off", "active": false, "components": [
          {"type": "Test.Scenes.TestRequirement", "fields": {"priority": 0, "label": "first"}}]}]},
      {"name": "B", "components": [{"type": "Test.Scenes.TestRequirement", "fields": {"priority": 50, "label": "middle-a"}},
                                  {"type": "Test.Scenes.TestRequirement", "fields": {"priority": 50, "label": "middle-b"}}]}]})");
    content.Write("Scenes/Fragile", R"({"objects": [
      {"name": "A", "components": [{"type": "Test.Scenes.TestRequirement", "fields": {"label": "x", "fail": true}}]}]})");

    auto& host = platform::GameObject::Create("Managers");
    engine.MakePersistent(host);
    manager = &host.AddComponent<SceneManager>();
    auto flow = std::make_shared<RecordingFlow>();
    shared = platform::di::LifetimeScope::CreateRoot("Shared", [flow](platform::di::ContainerBuilder& b) {
      b.RegisterInstance(flow).As<ILoadingFlow>();
    });
    manager->Initialize(shared);
    subs.push_back(manager->TransitionBegan().Subscribe([] { Steps().push_back("TransitionBegan"); }));
    subs.push_back(manager->ContentLoadBegan().Subscribe([] { Steps().push_back("ContentLoadBegan"); }));
    subs.push_back(manager->ContentLoadCompleted().Subscribe([] { Steps().push_back("ContentLoadCompleted"); }));
    subs.push_back(manager->TransitionCompleted().Subscribe([] { Steps().push_back("TransitionCompleted"); }));
  }
  void RunUntilIdle() {
    for (int i = 0; i < 200 && manager->IsSwitching(); ++i) engine.Tick(1.0 / 60.0);
    engine.AdvanceFrames(2);
  }
  std::vector<std::string> LoadedNames() {
    std::vector<std::string> names;
    for (auto* scene : engine.LoadedScenes())
      if (!scene->IsPersistent()) names.push_back(scene->Name());
    return names;
  }

  platform::LogCapture capture{true};
  platform::testing::TempContent content;
  platform::Engine engine;
  SceneManager* manager = nullptr;
  std::shared_ptr<platform::di::LifetimeScope> shared;
  std::vector<platform::reactive::Disposable> subs;
};

TEST_F(SceneManagerTest, ASwitchNotifiesInOrderAndRunsRequirementsByPriority) {
  manager->LoadScene("Level", true);
  RunUntilIdle();
  EXPECT_EQ(Steps(), (Journal{"TransitionBegan", "transition screen up", "ContentLoadBegan", "begin first",
                              "end first", "begin middle-a", "end middle-a", "begin middle-b", "end middle-b",
                              "begin late", "end late", "ContentLoadCompleted", "transition screen down",
                              "TransitionCompleted"}));
  EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Level"}));
  EXPECT_EQ(engine.ActiveScene().Name(), "Level");
  EXPECT_TRUE(capture.Contains("[SceneManager] <color=#1E90FF>Start loading temp level</color>"));
  EXPECT_TRUE(capture.Contains("<color=yellow>["));
}

TEST_F(SceneManagerTest, WithoutTransitionOnlyTheContentNotificationsAndLaterSwitchesLogNothing) {
  manager->LoadScene("1.MetaScene", false);
  RunUntilIdle();
  EXPECT_EQ(Steps(), (Journal{"ContentLoadBegan", "ContentLoadCompleted"}));
  capture.Clear();
  Steps().clear();
  bool done = false;
  auto sub = manager->ObserveSceneLoad("Level", false).Subscribe([] {}, [&] { done = true; });
  RunUntilIdle();
  EXPECT_TRUE(done);
  EXPECT_FALSE(capture.Contains("[SceneManager] <color="));
}

TEST_F(SceneManagerTest, ASecondSwitchWhileOneRunsIsRefused) {
  manager->LoadScene("Level", false);
  manager->LoadScene("1.MetaScene", false);
  RunUntilIdle();
  EXPECT_TRUE(capture.Contains(platform::LogLevel::Warning, "refused the switch to 1.MetaScene"));
  EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Level"}));
}

TEST_F(SceneManagerTest, AFailedTargetLeavesNoTemporarySceneAndFallsBackToTheMenu) {
  struct Case {
    const char* scene;
  };
  for (Case c : {Case{"Missing"}, Case{"Fragile"}}) {
    SCOPED_TRACE(c.scene);
    Steps().clear();
    manager->LoadScene(c.scene, true);
    RunUntilIdle();
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"1.MetaScene"}));
    EXPECT_EQ(engine.ActiveScene().Name(), "1.MetaScene");
    EXPECT_FALSE(manager->IsSwitching());
    // The first transition's screen came down, then the fallback's screen went up and down.
    EXPECT_EQ(std::count(Steps().begin(), Steps().end(), "transition screen down"), 2);
  }
  EXPECT_TRUE(capture.Contains(platform::LogLevel::Exception, "Failed to load scene: Missing"));
  EXPECT_TRUE(capture.Contains(platform::LogLevel::Exception, "requirement broke"));
}

TEST_F(SceneManagerTest, InitializeChecksItsContainer) {
  auto& other = platform::GameObject::Create("Other").AddComponent<SceneManager>();
  EXPECT_THROW(other.Initialize(nullptr), std::invalid_argument);
  auto empty = platform::di::LifetimeScope::CreateRoot("Empty", [](platform::di::ContainerBuilder&) {});
  try {
    other.Initialize(empty);
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Loading service is not registered in the container");
  }
}

}  // namespace
}  // namespace KV::SomeProject::Infrastructure::SceneManager
