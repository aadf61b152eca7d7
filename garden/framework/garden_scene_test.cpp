/*
 * Runs the garden scene through the real scene manager with a two-module catalog, and checks when
 * the switch completes, what leaving releases and where a failed start ends up. The fixture writes
 * scenes as temporary content and puts the catalog in the shared scope, where GardenModulesManager
 * finds it in place of the shipped one. The modules report through Steps and are told to fail
 * through FailStart; both are static, so the fixture resets them before a test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/loading/loading_pattern.h"
#include "foundation/scenes/scene_manager.h"
#include "garden/framework/garden_module.h"
#include "garden/framework/garden_scope.h"
#include "garden/garden_types.h"
#include "platform/content/scene_loader.h"
#include "platform/content/testing/content_test_types.h"
#include "platform/core/log.h"
#include "platform/di/scene_scope.h"
#include "platform/engine/engine.h"

namespace Torvel::MiniGame::Garden {
namespace {

using KV::SomeProject::Infrastructure::SceneManager::SceneManager;
using platform::Routine;

// Static because the modules are created by the catalog, leaving the test no instance to ask.
std::vector<std::string>& Steps() {
  static std::vector<std::string> steps;
  return steps;
}
bool& FailStart() {
  static bool fail = false;
  return fail;
}

// The start waits a frame before it fails or reports, so a switch that did not wait for the
// modules would finish without "field started". The release reports before its wait, so the entry
// appears even when ReleaseNow runs just the first step.
class Field final : public IGardenModule {
 public:
  Routine InitializeAsync() override {
    co_await platform::NextFrame{};
    if (FailStart()) throw std::runtime_error("unreadable garden save");
    Steps().push_back("field started");
  }
  Routine ReleaseAsync() override {
    Steps().push_back("field released");
    co_await platform::NextFrame{};
  }
};
// Has no start of its own to report, so it shows up in Steps at release alone.
class Shed final : public IGardenModule {
 public:
  Routine ReleaseAsync() override {
    Steps().push_back("shed released");
    co_await platform::NextFrame{};
  }
};

// Hands the workload back unchanged, so switches run without any loading screen.
class PlainFlow final : public Kordel::Script::Services::Modules::Loading::Runtime::Abstractions::ILoadingFlow {
 public:
  Routine Startup(Routine workload) override { return workload; }
  Routine Transition(Routine workload) override { return workload; }
  void Dismiss() override {}
};

// The garden scene switched to and from through the scene manager, its scope built by the scene
// activation as at run time.
class GardenSceneTest : public ::testing::Test {
 protected:
  // The types must be registered before a scene is loaded, because the scene content names
  // GardenScope by its registered string.
  GardenSceneTest() {
    RegisterGardenTypes();
    Steps().clear();
    FailStart() = false;
    platform::SetSceneActivationHook([](platform::Scene& scene) { platform::di::BuildSceneScope(scene); });
    content.Write("Scenes/-1.Loading_Temp_Scene", R"({"objects": [{"name": "Temp"}]})");
    content.Write("Scenes/1.MetaScene", R"({"objects": [{"name": "Menu"}]})");
    content.Write("Scenes/Garden",
                  R"({"objects": [{"name": "Scope", "components": [{"type": "Torvel.MiniGame.Garden.GardenScope"}]}]})");
    auto& host = platform::GameObject::Create("Managers");
    engine.MakePersistent(host);
    manager = &host.AddComponent<SceneManager>();
    auto catalog = std::make_shared<GardenModuleCatalog>(std::vector<GardenModuleDeclaration>{
        DeclareGardenModule<Field>({.Group = GardenModuleGroup::Data}),
        DeclareGardenModule<Shed>({.Group = GardenModuleGroup::Logic})});
    shared = platform::di::LifetimeScope::CreateRoot("Shared", [&](platform::di::ContainerBuilder& b) {
      b.RegisterInstance(std::make_shared<PlainFlow>())
          .As<Kordel::Script::Services::Modules::Loading::Runtime::Abstractions::ILoadingFlow>();
      b.RegisterInstance(catalog).AsSelf();
      b.RegisterComponent(*manager).As<KV::SomeProject::Infrastructure::SceneManager::ISceneLoadNotifier>();
    });
    manager->Initialize(shared);
  }
  // The activation hook is set outside the fixture's members, so it is cleared here to keep it
  // from reaching later tests.
  ~GardenSceneTest() override { platform::SetSceneActivationHook({}); }

  // Ticks at 60 frames a second for at most 400 frames, about 6.7 simulated seconds, so a switch
  // that never ends fails the expectations instead of hanging the run.
  void SwitchTo(const std::string& scene) {
    manager->LoadScene(scene, true);
    for (int i = 0; i < 400 && manager->IsSwitching(); ++i) engine.Tick(1.0 / 60.0);
  }
  void WriteConfig() { content.Write("Configs/GardenConfig", R"({"$type": "Torvel.MiniGame.Garden.GardenConfig"})"); }

  // Members are destroyed in reverse order: the shared scope goes before the engine, and the
  // engine before the temporary content and the log capture.
  platform::LogCapture capture{true};
  platform::testing::TempContent content;
  platform::Engine engine;
  SceneManager* manager = nullptr;
  std::shared_ptr<platform::di::LifetimeScope> shared;
};

// Steps holds one entry after the start because Shed reports none. On leaving, the release follows
// catalog order, Field before Shed, although no dependency links them.
TEST_F(GardenSceneTest, TheSwitchWaitsForTheModulesAndLeavingReleasesThemFirst) {
  WriteConfig();
  SwitchTo("Garden");
  EXPECT_EQ(engine.ActiveScene().Name(), "Garden");
  auto* scope = engine.FindFirstObjectOfType<GardenScope>();
  ASSERT_NE(scope, nullptr);
  EXPECT_TRUE(scope->IsInitialized());
  EXPECT_EQ(Steps(), std::vector<std::string>{"field started"});

  // Leaving by any switch: the release is done before the garden scene goes.
  SwitchTo("1.MetaScene");
  EXPECT_EQ(engine.ActiveScene().Name(), "1.MetaScene");
  EXPECT_EQ(Steps(), (std::vector<std::string>{"field started", "field released", "shed released"}));
}

// Both failures must end in the menu with the garden scene unloaded and the cause logged as an
// error.
TEST_F(GardenSceneTest, AStartUpThatFailsReturnsToTheMenu) {
  struct Case {
    const char* what;
    bool config;
    bool failStart;
    const char* logged;
  };
  // The case without a configuration has to come first: the file the second case writes stays in
  // the content folder.
  for (const Case& c : {Case{"no configuration", false, false, "GardenConfig not found at Configs/GardenConfig"},
                        Case{"a module start throws", true, true, "unreadable garden save"}}) {
    SCOPED_TRACE(c.what);
    if (c.config) WriteConfig();
    FailStart() = c.failStart;
    capture.Clear();
    SwitchTo("Garden");
    // Allows up to 400 more frames if the fallback to the menu is still switching when SwitchTo
    // returns.
    for (int i = 0; i < 400 && manager->IsSwitching(); ++i) engine.Tick(1.0 / 60.0);
    EXPECT_EQ(engine.ActiveScene().Name(), "1.MetaScene");
    EXPECT_EQ(engine.FindScene("Garden"), nullptr);
    EXPECT_TRUE(capture.Contains(platform::LogLevel::Error, std::string("[Garden] Start-up failed: ") + c.logged));
    EXPECT_TRUE(capture.Contains(platform::LogLevel::Exception, "Scene requirement failed in Garden"));
  }
}

}  // namespace
}  // namespace Torvel::MiniGame::Garden
