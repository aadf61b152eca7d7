/*
 * Checks the garden's module framework: start order, release, restart, failed starts, leaving
 * mid-release, injection and the shipped facade. Probe modules write start and release lines to
 * one static journal, which tests compare with the expected order. Fixture tests set any probe
 * settings and extraShared first, then call Build, which makes a shared scope, a garden scope over
 * it and a routine waiting for the load requirement. Waiting routines move on only as the engine
 * advances, so the frame counts are part of what is tested. The sort test needs no engine and
 * calls the sorter directly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/account/account_data_controller.h"
#include "foundation/panels/on_click_particle.h"
#include "foundation/panels/panel_manager.h"
#include "foundation/scenes/scene_manager.h"
#include "garden/framework/garden_manager.h"
#include "garden/framework/garden_panel_manager_utils.h"
#include "platform/content/content.h"
#include "ui/hud/pause_overlay.h"
#include "ui/ui_types.h"
#include "garden/data/testing/scoped_save_folder.h"
#include "garden/framework/garden_injection_utils.h"
#include "garden/framework/garden_modules_manager.h"
#include "garden/framework/garden_scope.h"
#include "garden/player/testing/garden_player_fixture.h"
#include "garden/runtime/garden_timer.h"
#include "platform/core/log.h"
#include "platform/di/container_builder.h"
#include "platform/di/lifetime_scope.h"
#include "platform/engine/engine.h"
#include "platform/engine/time.h"
#include "platform/reactive/subject.h"

namespace Torvel::MiniGame::Garden {
namespace {

using platform::Routine;
namespace di = platform::di;
namespace rx = platform::reactive;

// Function-local statics outlive a single test, so the fixture's constructor has to empty this
// journal and reset the settings below.
std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

// Behaviour of the probe modules, set per test.
struct ProbeSettings {
  int startFrames = 1;
  std::string failingStart;
};
ProbeSettings& Settings() {
  static ProbeSettings settings;
  return settings;
}

template <int N>
class Probe final : public IGardenModule {
 public:
  // The start line is written before the wait and the throw comes after it, so a failing module
  // still shows up in the journal as started. With startFrames at 0 the routine would end without
  // waiting.
  Routine InitializeAsync() override {
    const std::string name = platform::ShortTypeName<Probe>();
    Journal().push_back("start " + name);
    for (int i = 0; i < Settings().startFrames; ++i) co_await platform::NextFrame{};
    if (name == Settings().failingStart) throw std::runtime_error("bad save in " + name);
  }
  Routine ReleaseAsync() override {
    Journal().push_back("release " + platform::ShortTypeName<Probe>());
    co_await platform::NextFrame{};
  }
};

// The shipped modules' declarations, on probes named after them.
enum Shipped { Manager, Ads, Bots, Buildings, Data, Inventory, Rendering, Particles, Player, Progression, Quests,
               User, Analytics };

// Gives the key used in DependsOn. It needs no declaration of that probe, which lets the sort test
// name T<7>() as a dependency that is not in the list.
template <int N>
std::type_index T() {
  return typeid(Probe<N>);
}

template <int N>
GardenModuleDeclaration Declare(const char* name, GardenModuleGroup group, std::vector<std::type_index> dependsOn = {},
                                bool onRestart = true) {
  // The name must be registered before DeclareGardenModule, which reads the type's short and full
  // names at once. Tests reuse the same number under other names: Probe<0> is "GardenManager" here
  // and "Keeps" in the restart test.
  platform::TypeNames::Register<Probe<N>>(std::string("Test.Garden.") + name);
  return DeclareGardenModule<Probe<N>>({.Group = group, .DependsOn = std::move(dependsOn), .onRestart = onRestart});
}

// The row order matters: it is the expected release order and it decides the start order where
// group and dependencies leave a choice. The facade stands first here yet starts next to last,
// because its group runs after Data and Logic.
std::vector<GardenModuleDeclaration> ShippedTable() {
  using G = GardenModuleGroup;
  return {
      Declare<Manager>("GardenManager", G::Facade),
      Declare<Ads>("GardenAdvertisementModule", G::Logic),
      Declare<Bots>("GardenBotsModule", G::Logic),
      Declare<Buildings>("GardenBuildingsModule", G::Logic, {T<Inventory>(), T<User>(), T<Rendering>()}),
      Declare<Data>("GardenDataModule", G::Data),
      Declare<Inventory>("GardenInventoryModule", G::Logic),
      Declare<Rendering>("GardenItemRenderingModule", G::Logic),
      Declare<Particles>("GardenParticlesModule", G::Logic, {T<Player>()}),
      Declare<Player>("GardenPlayerModule", G::Logic),
      Declare<Progression>("GardenProgressionModule", G::Logic, {T<Buildings>()}),
      Declare<Quests>("GardenQuestsModule", G::Logic, {T<Buildings>()}),
      Declare<User>("GardenUserModule", G::Logic),
      Declare<Analytics>("GardenAnalyticsModule", G::UserInsight),
  };
}

class FakeNotifier final : public KV::SomeProject::Infrastructure::SceneManager::ISceneLoadNotifier {
 public:
  // Only contentLoadBegan is fired by a test. The other three signals share one subject that stays
  // silent, so a reaction can only come from the start of a content load.
  rx::Observable<rx::Unit> TransitionBegan() const override { return never.AsObservable(); }
  rx::Observable<rx::Unit> ContentLoadBegan() const override { return contentLoadBegan.AsObservable(); }
  rx::Observable<rx::Unit> ContentLoadCompleted() const override { return never.AsObservable(); }
  rx::Observable<rx::Unit> TransitionCompleted() const override { return never.AsObservable(); }
  rx::Subject<rx::Unit> contentLoadBegan;
  rx::Subject<rx::Unit> never;
};

class GardenFrameworkTest : public ::testing::Test {
 protected:
  GardenFrameworkTest() {
    Journal().clear();
    Settings() = {};
  }

  // Builds the garden scope over a shared scope that holds the module list and the notifier.
  void Build(std::vector<GardenModuleDeclaration> modules) {
    // The module records can point back at their declarations, so the catalog is held by the
    // fixture as well as by the shared scope.
    catalog = std::make_shared<GardenModuleCatalog>(std::move(modules));
    shared = di::LifetimeScope::CreateRoot("Shared", [this](di::ContainerBuilder& b) {
      b.RegisterInstance(catalog).AsSelf();
      // Runs while the shared scope is being built, so a test must set extraShared before calling
      // Build; setting it later has no effect.
      if (extraShared) extraShared(b);
      b.RegisterInstance(notifier).As<KV::SomeProject::Infrastructure::SceneManager::ISceneLoadNotifier>();
    });
    scope = &platform::GameObject::Create("GardenScope").AddComponent<GardenScope>();
    // The config is set by hand before InstallBindings, so the test needs no config asset.
    scope->_config = std::make_shared<GardenConfig>();
    di::ContainerBuilder builder(shared, "Garden");
    scope->InstallBindings(builder);
    garden = builder.Build();
    requirement = platform::StartRoutine(nullptr, Requirement());
  }
  Routine Requirement() {
    // Keeps the exception's text instead of letting it leave the routine, so a test can compare
    // requirementError after the routine has stopped. An empty string means the requirement was
    // met or is still pending.
    try {
      Routine wait = scope->WaitUntilRequirementMet();
      co_await wait;
    } catch (const std::exception& e) {
      requirementError = e.what();
    }
  }
  GardenModulesManager& Modules() { return garden->Resolve<GardenModulesManager>(); }
  void Frames(int n) { engine.AdvanceFrames(n); }
  // Keeps the journal entries that begin with the prefix and cuts it off: with "start ", the entry
  // "start GardenDataModule" gives "GardenDataModule".
  std::vector<std::string> Lines(const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& line : Journal())
      if (line.rfind(prefix, 0) == 0) out.push_back(line.substr(prefix.size()));
    return out;
  }

  // Members are destroyed in reverse order, so the capture and the engine, declared first, outlast
  // the scopes below, and the garden scope's pointer is dropped before that of its parent.
  platform::LogCapture capture{true};
  platform::Engine engine;
  std::shared_ptr<FakeNotifier> notifier = std::make_shared<FakeNotifier>();
  std::shared_ptr<GardenModuleCatalog> catalog;
  std::function<void(di::ContainerBuilder&)> extraShared;
  std::shared_ptr<di::LifetimeScope> shared;
  std::shared_ptr<di::LifetimeScope> garden;
  GardenScope* scope = nullptr;
  platform::RoutineHandle requirement;
  std::string requirementError;
};

// Within Logic, modules are taken in table order, but a module's dependencies are placed before
// it. Ads and Bots come first; Buildings then pulls in Inventory, User and Rendering in the order
// its DependsOn lists them, which puts User ahead of Rendering although User is last of the Logic
// rows. Particles pulls Player forward in the same way.
const std::vector<std::string> kStartOrder{
    "GardenDataModule",      "GardenAdvertisementModule", "GardenBotsModule",     "GardenInventoryModule",
    "GardenUserModule",      "GardenItemRenderingModule", "GardenBuildingsModule", "GardenPlayerModule",
    "GardenParticlesModule", "GardenProgressionModule",   "GardenQuestsModule",    "GardenManager",
    "GardenAnalyticsModule"};
// The same sequence as ShippedTable: groups and dependencies play no part in releasing, so
// Inventory goes after Buildings, which depends on it.
const std::vector<std::string> kReleaseOrder{
    "GardenManager",         "GardenAdvertisementModule", "GardenBotsModule",        "GardenBuildingsModule",
    "GardenDataModule",      "GardenInventoryModule",     "GardenItemRenderingModule", "GardenParticlesModule",
    "GardenPlayerModule",    "GardenProgressionModule",   "GardenQuestsModule",        "GardenUserModule",
    "GardenAnalyticsModule"};

TEST_F(GardenFrameworkTest, ModulesStartInGroupAndDependencyOrderAndReleaseInRegistrationOrder) {
  Settings().startFrames = 2;
  Build(ShippedTable());
  // Each start routine takes two frames, and the switch waits for the last one.
  Frames(2 * 13 - 1);
  // Thirteen modules at two frames each need 26 frames. After 25 the last one is still waiting,
  // which shows that the starts run one after another and that the requirement waits for the last.
  EXPECT_TRUE(requirement.IsRunning());
  EXPECT_FALSE(scope->IsInitialized());
  Frames(2);
  EXPECT_FALSE(requirement.IsRunning());
  EXPECT_TRUE(scope->IsInitialized());
  EXPECT_EQ(Lines("start "), kStartOrder);

  std::vector<std::string> logged;
  for (const auto& line : capture.Lines(platform::LogLevel::Info))
    if (line.rfind("[Garden] ", 0) == 0) logged.push_back(line);
  // One opening line, a Running and a Finished line for each of the 13 modules, and one closing
  // line make 28.
  ASSERT_EQ(logged.size(), 2u + 2 * 13);
  EXPECT_EQ(logged.front(), "[Garden] Starting initialization");
  EXPECT_EQ(logged[1], "[Garden] Running GardenDataModule");
  EXPECT_EQ(logged[2], "[Garden] Finished GardenDataModule");
  EXPECT_EQ(logged.back(), "[Garden] All steps completed.");
  EXPECT_NE(Modules().GetModule<Probe<Data>>(), nullptr);

  int released = 0;
  Modules().OnReleased().Subscribe([&](rx::Unit) { ++released; });
  scope->StartRoutine(Modules().ReleaseAsync());
  // A probe's release waits one frame, so 13 modules take 13 frames.
  Frames(13);
  EXPECT_EQ(Lines("release "), kReleaseOrder);
  EXPECT_EQ(released, 1);
  EXPECT_TRUE(Modules().Registry().empty());
  // Once the registry is empty there is no record to find and the lookup throws. A record whose
  // module was not made gives null instead, as the failing-start test shows.
  EXPECT_THROW(Modules().GetModule<Probe<Data>>(), std::out_of_range);

  // An empty registry releases at once.
  scope->StartRoutine(Modules().ReleaseAsync());
  // No frame is advanced before this check: the routine publishes its second signal while
  // StartRoutine is still running it.
  EXPECT_EQ(released, 2);
}

TEST(GardenModuleSortTest, OnlySameGroupDependenciesOrderModules) {
  using G = GardenModuleGroup;
  struct Case {
    const char* what;
    std::vector<GardenModuleDeclaration> modules;
    // Positions in the input list, in the order they should start. In the third case A needs C, so
    // index 2 comes before 0, and B follows as 1. In the chain D leads because System is the
    // lowest group; A then pulls in B, which pulls in C, giving 3, 2, 1, 0.
    std::vector<std::size_t> order;
  };
  std::vector<Case> cases;
  cases.push_back({"a dependency on another group changes nothing",
                   {Declare<0>("A", G::Logic, {T<1>()}), Declare<1>("B", G::Data)},
                   {1, 0}});
  cases.push_back({"an unregistered dependency is ignored",
                   {Declare<0>("A", G::Logic, {T<7>()}), Declare<1>("B", G::Logic)},
                   {0, 1}});
  cases.push_back({"a same-group dependency comes first",
                   {Declare<0>("A", G::Logic, {T<2>()}), Declare<1>("B", G::Logic), Declare<2>("C", G::Logic)},
                   {2, 0, 1}});
  cases.push_back({"a dependency chain", {Declare<0>("A", G::Facade, {T<1>()}), Declare<1>("B", G::Facade, {T<2>()}),
                                          Declare<2>("C", G::Facade), Declare<3>("D", G::System)},
                   {3, 2, 1, 0}});
  for (auto& c : cases) {
    std::vector<GardenModuleInfo> infos;
    for (const auto& d : c.modules)
      infos.push_back({d.Target, d.Name, d.FullName, d.Attribute.DependsOn, {}, {}, true, d.Attribute.Group});
    EXPECT_EQ(GardenModulesManager::SortByGroupAndDependencies(infos), c.order) << c.what;
  }

  std::vector<GardenModuleInfo> cycle;
  for (const auto& d : {Declare<0>("First", G::Logic), Declare<1>("Second", G::Logic, {T<0>()})})
    cycle.push_back({d.Target, d.Name, d.FullName, d.Attribute.DependsOn, {}, {}, true, d.Attribute.Group});
  // Second already depends on First, so this closes the loop. The walk goes from First to Second
  // and back to First, which is why the message names First.
  cycle[0].DependsOn = {T<1>()};
  try {
    GardenModulesManager::SortByGroupAndDependencies(cycle);
    FAIL() << "a cycle must fail";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Cycle detected at First");
  }
}

TEST_F(GardenFrameworkTest, AFailingStartFailsTheLoadRequirement) {
  Settings().failingStart = "GardenInventoryModule";
  Build(ShippedTable());
  // More frames than the four starts need, so a start that went on past the failure would show in
  // the journal.
  Frames(10);
  EXPECT_FALSE(requirement.IsRunning());
  EXPECT_FALSE(scope->IsInitialized());
  EXPECT_EQ(requirementError, "[Garden] Start-up failed: bad save in GardenInventoryModule");
  EXPECT_TRUE(capture.Contains(platform::LogLevel::Error, "[Garden] Start-up failed: bad save"));
  // Modules started before it stay running; none after it was made.
  EXPECT_EQ(Lines("start "), (std::vector<std::string>{"GardenDataModule", "GardenAdvertisementModule",
                                                       "GardenBotsModule", "GardenInventoryModule"}));
  EXPECT_NE(Modules().GetModule<Probe<Bots>>(), nullptr);
  // Null rather than an exception: User has a record in the registry, but the start stopped before
  // making its instance.
  EXPECT_EQ(Modules().GetModule<Probe<User>>(), nullptr);
}

TEST_F(GardenFrameworkTest, ACycleFailsBeforeAnyModuleIsMade) {
  using G = GardenModuleGroup;
  Build({Declare<0>("Data", G::Data), Declare<1>("Loop", G::Logic, {T<2>()}), Declare<2>("Back", G::Logic, {T<1>()})});
  Frames(3);
  EXPECT_EQ(requirementError, "[Garden] Start-up failed: Cycle detected at Loop");
  // The Data module has no part in the loop and would start first, yet it left no line: sorting
  // covers the whole list before the first module is made.
  EXPECT_TRUE(Journal().empty());
}

TEST_F(GardenFrameworkTest, RestartSkipsModulesThatDoNotRestart) {
  using G = GardenModuleGroup;
  Build({Declare<0>("Keeps", G::Data, {}, false), Declare<1>("Goes", G::Logic)});
  Frames(3);
  ASSERT_TRUE(scope->IsInitialized());
  // Drops the lines of the first start, so the comparison below sees only what the restart did.
  // Keeps is then neither released nor started again.
  Journal().clear();
  auto restart = scope->StartRoutine(Modules().RestartAsync());
  Frames(4);
  EXPECT_FALSE(restart.IsRunning());
  EXPECT_EQ(Journal(), (std::vector<std::string>{"release Goes", "start Goes"}));
  EXPECT_TRUE(capture.Contains("[Garden] Restarting..."));
  EXPECT_TRUE(capture.Contains("[Garden] Starting initialization (restart)"));
  EXPECT_TRUE(capture.Contains("[Garden] Skipping Keeps (shouldRunOnRestart = false)"));
  EXPECT_EQ(Modules().GetModule<Probe<0>>(), nullptr);  // its fresh record has no instance
  EXPECT_NE(Modules().GetModule<Probe<1>>(), nullptr);
}

// Leaving the garden while the release still runs finishes it before the scene goes.
TEST_F(GardenFrameworkTest, LeavingTheGardenFinishesARunningRelease) {
  Build(ShippedTable());
  Frames(14);
  ASSERT_TRUE(scope->IsInitialized());
  int released = 0;
  Modules().OnReleased().Subscribe([&](rx::Unit) { ++released; });
  std::vector<std::shared_ptr<di::LifetimeScope>> children;
  // The containers are copied out beforehand because the release empties the registry. The shared
  // pointers keep the scopes alive so that IsDisposed can still be asked.
  for (const auto& info : Modules().Registry()) children.push_back(info.Container);

  scope->StartRoutine(Modules().ReleaseAsync());  // the manager's release, one frame each
  Frames(1);
  notifier->contentLoadBegan.OnNext();
  // Checked straight after the signal with no frame in between: the remaining releases must be
  // carried through inside OnNext, not left to later frames.
  EXPECT_EQ(Lines("release "), kReleaseOrder);
  EXPECT_EQ(released, 1);
  for (const auto& child : children) EXPECT_TRUE(child->IsDisposed());
  Frames(20);  // the overtaken routine ends quietly
  EXPECT_EQ(released, 1);
  // Still 13 lines, one for each module, so the overtaken routine did not release a module a
  // second time.
  EXPECT_EQ(Lines("release ").size(), 13u);
}

TEST_F(GardenFrameworkTest, TheHostTicksLateWithTheGameDelta) {
  Build({});
  std::vector<float> ticks;
  scope->OnLateTick().Subscribe([&](float dt) { ticks.push_back(dt); });
  engine.Tick(0.05);
  // With the time scale at 0 the late tick must still arrive, carrying a delta of 0.05 * 0 = 0.
  platform::Time::SetTimeScale(0);
  engine.Tick(0.05);
  // The scale is static state, so it is put back before the assertions; a failed ASSERT returns
  // early and would otherwise leave later tests with stopped time.
  platform::Time::SetTimeScale(1);
  ASSERT_EQ(ticks.size(), 2u);
  EXPECT_FLOAT_EQ(ticks[0], 0.05f);
  EXPECT_FLOAT_EQ(ticks[1], 0.0f);
}

// --- module injection

struct Items {};
struct Seeds {};
class Shelf final : public IGardenModule {
 public:
  // Items is bound only in the module's own child scope, so a filled _items pointer proves that
  // the injection used that scope and not the garden's.
  void OnBinding(di::ContainerBuilder& builder) override { builder.Register<Items>(di::Lifetime::Singleton); }
  Items* _items = nullptr;
  static inline const di::Marked<GardenModuleInjectAttribute, &Shelf::_items> MarkedMembers{};
};
class ShelfController {
 public:
  Items* _items = nullptr;
  static inline const di::Marked<GardenModuleInjectAttribute, &ShelfController::_items> MarkedMembers{};
};
class ShelfView : public platform::Behaviour {
 public:
  Items* _items = nullptr;
  static inline const di::Marked<GardenModuleInjectAttribute, &ShelfView::_items> MarkedMembers{};
};
// Declares no mark table of its own. The scene search for ShelfView also finds this subclass, and
// the member must be filled through the inherited table.
class SeedShelfView final : public ShelfView {};

TEST_F(GardenFrameworkTest, ModuleScopesFillTheModuleItsExternalsAndItsSceneComponents) {
  auto& view = platform::GameObject::Create("View").AddComponent<SeedShelfView>();
  auto& hidden = platform::GameObject::Create("Hidden").AddComponent<ShelfView>();
  // An inactive object is still expected to be filled, since SceneType searches with inactive
  // components included.
  hidden.GetGameObject().SetActive(false);
  auto controller = std::make_shared<ShelfController>();
  extraShared = [controller](di::ContainerBuilder& b) { b.RegisterInstance(controller).AsSelf(); };
  Build({DeclareGardenModule<Shelf>({.Group = GardenModuleGroup::Logic,
                                     .Externals = {External<ShelfController>()},
                                     .Scenes = {SceneType<ShelfView>()}})});
  Frames(2);
  ASSERT_TRUE(scope->IsInitialized()) << requirementError;
  const GardenModuleInfo& info = Modules().Registry().front();
  // Items is a singleton in this scope, so resolving it again gives the same object, and comparing
  // addresses is enough for the four targets below.
  Items* items = &info.Container->Resolve<Items>();
  EXPECT_EQ(info.Container->Name(), platform::FullTypeName<Shelf>());
  EXPECT_EQ(Modules().GetModule<Shelf>()->_items, items);
  EXPECT_EQ(controller->_items, items);
  EXPECT_EQ(view._items, items);  // by its own class, which uses its base's table
  EXPECT_EQ(hidden._items, items);
}

TEST_F(GardenFrameworkTest, AnExternalThatIsNotBoundEndsTheStartAtItsModule) {
  using G = GardenModuleGroup;
  // extraShared is left unset, so ShelfController is bound nowhere and resolving the external
  // throws. Before belongs to the earlier Data group, so it has started by then and keeps its
  // instance.
  Build({Declare<0>("Before", G::Data),
         DeclareGardenModule<Shelf>({.Group = G::Logic, .Externals = {External<ShelfController>()}})});
  Frames(4);
  EXPECT_NE(requirementError.find("ShelfController is not registered"), std::string::npos) << requirementError;
  EXPECT_NE(Modules().GetModule<Probe<0>>(), nullptr);
}

struct Quest {
  std::string id;
};
class RunningQuest {
 public:
  using InjectConstructors =
      di::Constructors<di::Constructor<Seeds&, const Quest&>, di::Constructor<std::shared_ptr<GardenTimer>, const Quest&>>;
  // Both constructors take two parameters, so the count alone does not decide between them. The
  // used field records which one ran.
  RunningQuest(Seeds&, const Quest& q) : id(q.id), used("seeds") {}
  RunningQuest(std::shared_ptr<GardenTimer> t, const Quest& q) : id(q.id), used("timer"), timer(std::move(t)) {}
  Items* _items = nullptr;
  static inline const di::Marked<GardenModuleInjectAttribute, &RunningQuest::_items> MarkedMembers{};
  std::string id;
  std::string used;
  std::shared_ptr<GardenTimer> timer;
};

TEST_F(GardenFrameworkTest, InjectionUtilsConstructWithExtrasAndFillTheMark) {
  Build({});
  Frames(1);
  auto moduleScope = garden->CreateChild("Quests", [](di::ContainerBuilder& b) { b.Register<Items>(di::Lifetime::Singleton); });
  // The Quest is passed as an extra and is not bound in a scope, while _items has to come from the
  // child scope made above.
  auto quest = GardenInjectionUtils::Construct<RunningQuest>(*moduleScope, Quest{"pumpkin"});
  EXPECT_EQ(quest->id, "pumpkin");
  EXPECT_EQ(quest->used, "timer");  // no Seeds anywhere: the next constructor
  EXPECT_NE(quest->timer, nullptr);
  EXPECT_EQ(quest->_items, &moduleScope->Resolve<Items>());
}

// The shipped modules over the real pause popup.
TEST_F(GardenFrameworkTest, TheFacadeHoldsTheTapParticlesAndThePausePopupReleasesTheGarden) {
  Kordel::Script::RegisterUiTypes();
  platform::Content::ResetRoot();
  auto panels = std::make_shared<Corvane::PanelManager::PanelManager>();
  auto particles = std::make_shared<GardenManager::TapParticles>();
  // The player module's services and scene.
  Testing::RegisterPlayerTypes();
  Testing::GardenPlayerServices players;
  Testing::GardenPlayerScene scene;
  // Captures locals by reference, which works because Build runs the callback before it returns.
  extraShared = [&](di::ContainerBuilder& b) {
    b.RegisterInstance(panels).As<Corvane::PanelManager::IPanelManager>();
    b.RegisterInstance(particles).AsSelf();
    players.Register(b);
  };
  // The data module saves the garden record: into a folder of this test's own.
  Testing::ScopedSaveFolder saves;
  Build(GardenModuleCatalog::Shipped().Modules());
  // Every module's start takes at least a frame.
  Frames(20);
  ASSERT_TRUE(scope->IsInitialized()) << requirementError;
  EXPECT_FALSE(particles->IsSpawnParticle());
  EXPECT_NE(Modules().GetModule<GardenBotsModule>(), nullptr);
  int released = 0;
  Modules().OnReleased().Subscribe([&](rx::Unit) { ++released; });

  // The garden manager subscribed to the popup it loaded from this same panel manager, so
  // ToMainMenu on this one has to reach that subscription and start the release on the host.
  auto pause = GardenPanelManagerUtils::LoadPanelInject<Kordel::Script::UI::Controller::PauseOverlayController>(
      *panels, *garden);
  pause->ToMainMenu();
  // No frame has passed: StartRoutine runs the release up to its first wait, and GardenManager
  // switches the particles on before it waits.
  EXPECT_TRUE(particles->IsSpawnParticle());  // the facade's release takes its first step at once
  Frames(20);
  EXPECT_EQ(released, 1);
  EXPECT_TRUE(Modules().Registry().empty());
  pause->ToMainMenu();  // released: the popup no longer reaches the garden
  Frames(3);
  // The facade's release dropped its subscription. Had it stayed, the second ToMainMenu would have
  // released the empty registry, which signals at once, and the count would be 2.
  EXPECT_EQ(released, 1);
}

}  // namespace
}  // namespace Torvel::MiniGame::Garden
