#include "platform/content/scene_loader.h"

#include <gtest/gtest.h>

#include "platform/content/testing/content_test_types.h"
#include "platform/core/log.h"

namespace platform {
namespace {

using testing::Journal;
using testing::Probe;

constexpr const char* kLevel = R"({"objects": [
  {"name": "Root", "components": [{"type": "Probe", "fields": {"label": "root"}}],
   "children": [{"name": "Kid", "components": [{"type": "Probe", "fields": {"label": "kid"}}]},
                {"name": "Off", "active": false, "components": [{"type": "Probe", "fields": {"label": "off"}}]}]},
  {"name": "Second", "components": [{"type": "Probe", "fields": {"label": "second"}}]}]})";

class SceneLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::RegisterContentTestTypes();
    Journal().clear();
    content.Write("Scenes/Level", kLevel);
    content.Write("Scenes/Empty", R"({"objects": []})");
  }
  void TearDown() override { SetSceneActivationHook({}); }
  void Tick() { engine.Tick(1.0 / 60.0); }

  testing::TempContent content;
  Engine engine;
  SceneLoader& loader = engine.Subsystem<SceneLoader>();
};

TEST_F(SceneLoaderTest, AdditiveLoadWaitsForActivationAndActivatesInOrder) {
  loader.SetLoadFrames(3);
  Scene& before = engine.ActiveScene();
  SceneLoadOp op = LoadScene("Level", LoadSceneMode::Additive, /*activateOnLoad=*/false);
  EXPECT_EQ(op.Status(), AsyncStatus::Pending);
  EXPECT_EQ(op.GetScene(), nullptr);
  std::vector<float> progress{op.Progress()};
  Tick();
  progress.push_back(op.Progress());
  Tick();
  progress.push_back(op.Progress());
  EXPECT_FALSE(op.IsDone());
  Tick();
  ASSERT_TRUE(op.Succeeded()) << op.Error();
  progress.push_back(op.Progress());
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_LT(progress[2], 1.0f);
  EXPECT_EQ(progress.back(), 1.0f);

  // Loaded, not activated: nothing is made yet.
  Scene* scene = op.GetScene();
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->Name(), "Level");
  EXPECT_FALSE(scene->IsLoaded());
  EXPECT_EQ(scene->RootCount(), 0);

  SetSceneActivationHook([&](Scene& s) {
    // Every object and component exists with its fields; no hook ran.
    std::string seen = "hook";
    for (GameObject* root : s.GetRootObjects())
      for (Probe* p : root->GetComponentsInChildren<Probe>(true)) seen += " " + p->label;
    Journal().push_back(seen);
  });
  AsyncOp<Scene*> activation = op.Activate();
  EXPECT_EQ(op.Activate(), activation);
  EXPECT_FALSE(activation.IsDone());
  EXPECT_TRUE(Journal().empty());
  Tick();
  ASSERT_TRUE(activation.Succeeded());
  EXPECT_EQ(activation.Result(), scene);
  EXPECT_TRUE(scene->IsLoaded());
  const std::vector<std::string> activated = {"hook root kid off second", "root.Awake", "root.OnEnable",
                                              "kid.Awake", "kid.OnEnable", "second.Awake", "second.OnEnable"};
  EXPECT_EQ(Journal(), activated);
  EXPECT_EQ(&engine.ActiveScene(), &before);
  Journal().clear();
  Tick();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"root.Start", "kid.Start", "second.Start"}));
}

TEST_F(SceneLoaderTest, SingleModeUnloadsEverySceneButThePersistentOne) {
  auto& kept = GameObject::Create("Kept");
  engine.MakePersistent(kept);
  Ref<GameObject> old(&GameObject::Create("Old"));
  Scene& additive = engine.CreateScene("Extra");
  Ref<GameObject> extra;
  {
    Engine::BuildScope scope(engine, &additive);
    extra = Ref<GameObject>(&GameObject::Create("InExtra"));
  }
  SceneLoadOp op = LoadScene("Level", LoadSceneMode::Single);
  EXPECT_TRUE(old);
  Tick();
  ASSERT_TRUE(op.Succeeded()) << op.Error();
  EXPECT_TRUE(op.IsActivated());
  EXPECT_FALSE(old);
  EXPECT_FALSE(extra);
  EXPECT_EQ(kept.GetScene(), &engine.PersistentScene());
  EXPECT_EQ(&engine.ActiveScene(), op.GetScene());
  std::vector<std::string> names;
  for (Scene* s : engine.LoadedScenes()) names.push_back(s->Name());
  EXPECT_EQ(names, (std::vector<std::string>{"DontDestroyOnLoad", "Level"}));
  EXPECT_NE(engine.Find("Second"), nullptr);
}

TEST_F(SceneLoaderTest, FailedLoadsReportWhyAndNeverFinishInTheCall) {
  content.Write("Scenes/Broken", R"({"objects": [)");
  loader.FailNextLoad("Empty", "disk on fire");
  struct Case {
    const char* name;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"Empty", "disk on fire"},
      {"Nowhere", "Scene 'Nowhere' is not in the content"},
      {"Broken", "content/Scenes/Broken.json: bad JSON"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SceneLoadOp op = LoadScene(c.name, LoadSceneMode::Additive, false);
    AsyncOp<Scene*> activation = op.Activate();
    EXPECT_EQ(op.Status(), AsyncStatus::Pending);
    Tick();
    EXPECT_EQ(op.Status(), AsyncStatus::Faulted);
    EXPECT_NE(op.Error().find(c.message), std::string::npos) << op.Error();
    EXPECT_EQ(activation.Status(), AsyncStatus::Faulted);
  }
  // The injected failure is spent: the next load succeeds.
  SceneLoadOp again = LoadScene("Empty", LoadSceneMode::Additive);
  Tick();
  EXPECT_TRUE(again.Succeeded());
}

TEST_F(SceneLoaderTest, UnloadIsAsynchronousAndDestroysTheScene) {
  SceneLoadOp op = LoadScene("Level", LoadSceneMode::Additive);
  Tick();
  ASSERT_TRUE(op.Succeeded());
  Ref<Probe> probe(engine.FindFirstObjectOfType<Probe>());
  ASSERT_TRUE(probe);
  AsyncOp<> unload = UnloadScene(*op.GetScene());
  EXPECT_FALSE(unload.IsDone());
  EXPECT_TRUE(probe);
  Tick();
  EXPECT_TRUE(unload.Succeeded());
  EXPECT_FALSE(probe);
  EXPECT_EQ(op.GetScene(), nullptr);
}

// The way a scene switch uses the loader: a temporary scene replaces everything, the target is
// loaded beside it, activated, made active, and the temporary scene goes.
Routine SwitchThroughTemporaryScene(std::vector<std::string>& log) {
  SceneLoadOp temp = co_await LoadScene("Empty", LoadSceneMode::Single);
  log.push_back("temp " + temp.GetScene()->Name());
  SceneLoadOp target = co_await LoadScene("Level", LoadSceneMode::Additive, false);
  co_await target.Activate();
  Engine::Current().SetActiveScene(*target.GetScene());
  co_await UnloadScene(*temp.GetScene());
  for (Scene* s : Engine::Current().LoadedScenes()) log.push_back("loaded " + s->Name());
  log.push_back("active " + Engine::Current().ActiveScene().Name());
}

TEST_F(SceneLoaderTest, ASwitchThroughATemporarySceneEndsWithOnlyTheTarget) {
  auto& kept = GameObject::Create("Kept");
  engine.MakePersistent(kept);
  Ref<GameObject> old(&GameObject::Create("Bootstrap object"));
  std::vector<std::string> log;
  RoutineHandle handle = StartRoutine(nullptr, SwitchThroughTemporaryScene(log));
  for (int i = 0; i < 10 && handle.IsRunning(); ++i) Tick();
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_EQ(log, (std::vector<std::string>{"temp Empty", "loaded DontDestroyOnLoad", "loaded Level", "active Level"}));
  EXPECT_FALSE(old);
  EXPECT_EQ(kept.GetScene(), &engine.PersistentScene());
  EXPECT_EQ(engine.FindObjectsOfType<Probe>().size(), 3u);
}

Routine LoadAndActivate(std::vector<std::string>& log) {
  SceneLoadOp op = co_await LoadScene("Level", LoadSceneMode::Additive, false);
  log.push_back(std::string("loaded ") + AsyncStatusName(op.Status()));
  AsyncOp<Scene*> done = co_await op.Activate();
  log.push_back("activated " + done.Result()->Name());
}

TEST_F(SceneLoaderTest, RoutinesAwaitLoadsAndActivations) {
  std::vector<std::string> log;
  StartRoutine(nullptr, LoadAndActivate(log));
  EXPECT_TRUE(log.empty());
  for (int i = 0; i < 4 && log.size() < 2; ++i) Tick();
  EXPECT_EQ(log, (std::vector<std::string>{"loaded Completed", "activated Level"}));
}

}  // namespace
}  // namespace platform
