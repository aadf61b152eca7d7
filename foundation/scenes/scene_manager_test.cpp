#include "foundation/scenes/scene_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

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
  void Dismiss() override { Steps().push_back("screen dismissed"); }

 private:
  static platform::Routine Run(platform::Routine workload, std::string kind) {
    Steps().push_back(kind + " screen up");
    co_await std::move(workload);
    Steps().push_back(kind + " screen down");
  }
};

// A scene whose start switches on, as the menu's and a map's managers do.
class SwitchOnStart : public platform::Behaviour {
 public:
  static inline SceneManager* manager = nullptr;
  std::string target;
  void Start() override {
    Steps().push_back("start switches to " + target);
    manager->LoadScene(target, true);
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
      platform::TypeRegistry::Component<SwitchOnStart>("Test.Scenes.SwitchOnStart")
          .Base<platform::Behaviour>()
          .Field("target", &SwitchOnStart::target);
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
    content.Write("Scenes/Hub", R"({"objects": [
      {"name": "H", "components": [{"type": "Test.Scenes.SwitchOnStart", "fields": {"target": "Level"}}]}]})");
    content.Write("Scenes/Fragile", R"({"objects": [
      {"name": "A", "components": [{"type": "Test.Scenes.TestRequirement", "fields": {"label": "x", "fail": true}}]}]})");

    auto& host = platform::GameObject::Create("Managers");
    engine.MakePersistent(host);
    manager = &host.AddComponent<SceneManager>();
    SwitchOnStart::manager = manager;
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
    for (int i = 0; i < 400 && (manager->IsSwitching() || manager->HasWaitingSwitch()); ++i) engine.Tick(1.0 / 60.0);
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

// A request made while a switch runs waits for it; of several waiting, the latest runs and the
// others are dropped: logged, their subscribers completed without a value.
TEST_F(SceneManagerTest, RequestsDuringASwitchWaitAndTheLatestWins) {
  manager->LoadScene("Level", false);
  std::vector<std::string> observed;
  auto dropped = manager->ObserveSceneLoad("Hub", false).Subscribe([&] { observed.push_back("Hub value"); },
                                                                    [&] { observed.push_back("Hub done"); });
  auto latest = manager->ObserveSceneLoad("1.MetaScene", false)
                    .Subscribe([&] { observed.push_back("Menu value"); }, [&] { observed.push_back("Menu done"); });
  EXPECT_TRUE(capture.Contains(platform::LogLevel::Warning,
                               "[SceneManager] The switch to Hub was superseded by the switch to 1.MetaScene"));
  EXPECT_EQ(observed, (std::vector<std::string>{"Hub done"}));
  RunUntilIdle();
  EXPECT_EQ(observed, (std::vector<std::string>{"Hub done", "Menu value", "Menu done"}));
  EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"1.MetaScene"}));
  EXPECT_EQ(std::count(Steps().begin(), Steps().end(), "ContentLoadCompleted"), 2);
}

// The menu's manager switches on from its Start, before the switch that opened the menu has
// published ContentLoadCompleted: that switch still runs, right after.
TEST_F(SceneManagerTest, ASceneWhoseStartSwitchesOnIsNotRefused) {
  manager->LoadScene("Hub", false);
  RunUntilIdle();
  EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Level"}));
  EXPECT_NE(std::find(Steps().begin(), Steps().end(), "start switches to Level"), Steps().end());
  EXPECT_EQ(Steps().back(), "TransitionCompleted");
}

// However a switch ends, the flag is cleared, its screen comes down and the next switch runs.
TEST_F(SceneManagerTest, ASwitchThatIsStoppedOrThrowsLeavesTheManagerUsable) {
  struct Case {
    const char* what;
    std::function<void(SceneManager&)> spoil;
    bool screenDismissed;
  };
  platform::reactive::Disposable observed;
  platform::reactive::Disposable throwing;
  const std::vector<Case> cases = {
      {"the subscription is disposed mid-switch",
       [&](SceneManager& m) {
         observed = m.ObserveSceneLoad("Level", true).Subscribe([] {});
         engine.AdvanceFrames(2);
         observed.Dispose();
       },
       false},
      {"a TransitionBegan handler throws",
       [&](SceneManager& m) {
         throwing = m.TransitionBegan().Subscribe([] { throw std::runtime_error("handler broke"); });
         m.LoadScene("Level", true);
         throwing.Dispose();
       },
       false},
      {"the routine is stopped behind the screen",
       [&](SceneManager& m) {
         m.LoadScene("Level", true);
         engine.AdvanceFrames(2);
         m.StopAllRoutines();
       },
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Steps().clear();
    c.spoil(*manager);
    RunUntilIdle();
    EXPECT_FALSE(manager->IsSwitching());
    EXPECT_EQ(std::count(Steps().begin(), Steps().end(), "screen dismissed"), c.screenDismissed ? 1 : 0);
    manager->LoadScene("1.MetaScene", true);
    RunUntilIdle();
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"1.MetaScene"}));
    EXPECT_EQ(Steps().back(), "TransitionCompleted");
  }
}

// Quitting while a switch runs behind its screen: the engine's teardown ends the switch, and the
// screen, whose objects may be gone by then, is not taken down.
TEST(SceneManagerTeardownTest, AnEngineGoingMidSwitchLeavesTheScreenAlone) {
  platform::LogCapture capture{true};
  platform::testing::TempContent content;
  content.Write("Scenes/-1.Loading_Temp_Scene", R"({"objects": [{"name": "Temp"}]})");
  content.Write("Scenes/Level", R"({"objects": [{"name": "L"}]})");
  auto flow = std::make_shared<RecordingFlow>();
  auto shared = platform::di::LifetimeScope::CreateRoot("Shared", [flow](platform::di::ContainerBuilder& b) {
    b.RegisterInstance(flow).As<ILoadingFlow>();
  });
  std::optional<platform::Engine> engine;
  engine.emplace();
  auto& host = platform::GameObject::Create("Managers");
  engine->MakePersistent(host);
  auto& manager = host.AddComponent<SceneManager>();
  manager.Initialize(shared);
  manager.LoadScene("Level", true);
  engine->Tick(1.0 / 60.0);
  ASSERT_TRUE(manager.IsSwitching());
  Steps().clear();
  engine.reset();
  EXPECT_EQ(std::count(Steps().begin(), Steps().end(), "screen dismissed"), 0);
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
