/*
 * Runs the garden's player and particles code in a live engine and checks it from outside, through
 * the controllers, the HUD buttons and the scene objects. Each test builds its own services and
 * scene in SetUp, may change that scene, and then calls Start, which assembles the modules and
 * steps frames until the garden is up or has failed. Time moves only when a test advances frames,
 * so a state checked right after a call shows what that call did at once. Two tests expect the
 * start itself to fail.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "characters/player/player_game_member_base.h"
#include "foundation/panels/panel_manager.h"
#include "garden/data/garden_data_module.h"
#include "garden/data/testing/scoped_save_folder.h"
#include "garden/events/garden_events.h"
#include "garden/framework/garden_config.h"
#include "garden/framework/garden_modules_manager.h"
#include "garden/framework/garden_scope.h"
#include "garden/hud/garden_hud_panel.h"
#include "garden/particles/garden_particles_module.h"
#include "garden/particles/garden_particles_panel.h"
#include "garden/player/garden_look_at_camera.h"
#include "garden/player/garden_player_controller.h"
#include "garden/player/garden_player_interaction_ui.h"
#include "garden/player/garden_player_module.h"
#include "garden/player/testing/garden_player_fixture.h"
#include "garden/user/garden_user_controller.h"
#include "platform/content/content.h"
#include "platform/core/log.h"
#include "platform/di/container_builder.h"
#include "platform/di/lifetime_scope.h"
#include "platform/engine/engine.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/ui/screen.h"
#include "ui/widgets/buttons.h"

namespace Torvel::MiniGame::Garden {
namespace {

namespace di = platform::di;
using platform::Vector3;
using State = GardenPlayerInteractionUI::State;

// Compares each axis on its own with a tolerance of 0.001, enough for rounding in the transform
// arithmetic.
void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

// Looks at the group's own active flag, not at its parents; an empty reference counts as hidden.
bool Shown(const platform::Ref<platform::GameObject>& group) { return group && group->ActiveSelf(); }

// The data, user, player and particles modules over the shipped player, HUD, particles view and
// widget, on a floor with the fall trigger and the four teleport points.
class GardenPlayerTest : public ::testing::Test {
 protected:
  // Prepares everything the garden expects to find but does not start it, so a test can still add
  // or change scene objects before Start.
  void SetUp() override {
    Testing::RegisterPlayerTypes();
    platform::Content::ResetRoot();
    platform::ui::Screen::SetSize(1280, 720);
    auto& floor = platform::GameObject::Create("Floor");
    // The box is 1 high and centred at -0.5, so its top lies at y = 0.
    floor.GetTransform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<platform::physics::BoxCollider>().SetSize({100, 1, 100});
    floor.SetStatic(true);
    services = std::make_unique<Testing::GardenPlayerServices>();
    ASSERT_NE(services->skins->CurrentCharacterTemplate(), nullptr);
    scene = std::make_unique<Testing::GardenPlayerScene>();
  }

  // Starts the garden; false (with the reason) when the start fails.
  ::testing::AssertionResult Start() {
    // The declarations are listed out of order on purpose of no kind: the particles module comes
    // before the player module it names in DependsOn.
    auto catalog = std::make_shared<GardenModuleCatalog>(std::vector<GardenModuleDeclaration>{
        DeclareGardenModule<GardenDataModule>(
            {.Group = GardenModuleGroup::Data, .Externals = {External<GardenDataController>()}}),
        DeclareGardenModule<GardenUserModule>({.Group = GardenModuleGroup::Logic}),
        DeclareGardenModule<GardenParticlesModule>(
            {.Group = GardenModuleGroup::Logic, .DependsOn = {typeid(GardenPlayerModule)}}),
        DeclareGardenModule<GardenPlayerModule>({.Group = GardenModuleGroup::Logic,
                                                 .DependsOn = {typeid(GardenUserModule)},
                                                 .Externals = {External<GardenPlayerController>()},
                                                 .Scenes = {SceneType<GardenLookAtCamera>()}})});
    shared = di::LifetimeScope::CreateRoot("Shared", [&](di::ContainerBuilder& b) {
      b.RegisterInstance(catalog).AsSelf();
      b.RegisterInstance(panels).As<Corvane::PanelManager::IPanelManager>();
      services->Register(b);
    });
    scope = &platform::GameObject::Create("GardenScope").AddComponent<GardenScope>();
    auto config = std::make_shared<GardenConfig>();
    config->PlayerModuleSettings.InteractionUITemplate =
        platform::Resources::Load<platform::Template>("Garden/GardenPlayerInteractionUI");
    scope->_config = config;
    di::ContainerBuilder builder(shared, "Garden");
    scope->InstallBindings(builder);
    garden = builder.Build();
    // The start is spread over frames. The loop ends early on success or failure and gives up
    // after 20 frames, so a stuck start fails the test instead of hanging it.
    for (int i = 0; i < 20 && !scope->IsInitialized() && !scope->Failure(); ++i) engine.AdvanceFrames(1);
    if (!scope->IsInitialized()) return ::testing::AssertionFailure() << scope->Failure().value_or("not started");
    return ::testing::AssertionSuccess();
  }

  GardenPlayerController& Players() { return garden->Resolve<GardenPlayerController>(); }
  GardenParticlesController& Particles() { return garden->Resolve<GardenParticlesController>(); }
  GardenHUDPanel& Hud() { return Players().HUD()->Panel(); }
  platform::Transform& Point(GardenTeleportPointType type) { return *scene->points.at(type); }
  void ChangeSkin(const std::string& id) { services->skins->SetCurrentSkin(id, true); }

  platform::LogCapture capture{true};
  Testing::ScopedSaveFolder saves;
  // Members are destroyed in reverse order of declaration: the garden scope goes before the shared
  // one, and both go before the scene, the services, the panels and the engine.
  platform::Engine engine;
  std::shared_ptr<Corvane::PanelManager::PanelManager> panels = std::make_shared<Corvane::PanelManager::PanelManager>();
  std::unique_ptr<Testing::GardenPlayerServices> services;
  std::unique_ptr<Testing::GardenPlayerScene> scene;
  std::shared_ptr<di::LifetimeScope> shared;
  std::shared_ptr<di::LifetimeScope> garden;
  GardenScope* scope = nullptr;
};

// The first character stands exactly on the start point; each skin change makes a new one with a
// new widget in Default, where the old one stood, also after a teleport has taken it off the point.
TEST_F(GardenPlayerTest, EachSkinMakesANewCharacterWhereTheOldOneStood) {
  ASSERT_TRUE(Start());
  auto& players = Players();
  auto* first = players.Player();
  ASSERT_NE(first, nullptr);
  platform::Transform& start = Point(GardenTeleportPointType::StartSpawn);
  EXPECT_EQ(first->GetTransform().Parent(), &start);
  ExpectNear(first->GetTransform().LocalPosition(), {0, 0, 0});
  ASSERT_NE(players.InteractionUI(), nullptr);
  EXPECT_EQ(players.InteractionUI()->StateObservable()->Current(), State::Default);
  EXPECT_NE(players.Camera(), nullptr);

  // Moves the old widget out of Default, so that finding Default after the skin change proves that
  // the new widget does not carry the old state over.
  players.SetInteractionInfoText("NO MONEY");
  auto* firstUi = players.InteractionUI();
  const Vector3 stood = first->GetTransform().Position();
  ChangeSkin("second");
  auto* second = players.Player();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  // The old character is only marked for destruction and still exists in this frame, so reading it
  // and comparing the two addresses is meaningful.
  EXPECT_TRUE(first->GetGameObject().IsPendingDestroy());
  ExpectNear(second->GetTransform().Position(), stood);
  ASSERT_NE(players.InteractionUI(), nullptr);
  EXPECT_NE(players.InteractionUI(), firstUi);
  EXPECT_EQ(players.InteractionUI()->StateObservable()->Current(), State::Default);
  EXPECT_FALSE(Shown(players.InteractionUI()->InfoGroup));

  // A HUD teleport takes the character off the start point; the next one keeps that world place.
  Hud().GardenRareTeleportButton->onClick.Invoke();
  // The teleport detaches the character from the start point, so its local and world positions are
  // now the same.
  EXPECT_EQ(second->GetTransform().Parent(), nullptr);
  ExpectNear(second->GetTransform().Position(), Point(GardenTeleportPointType::GardenRare).Position());
  // Gives the character two frames at its new place; the position to compare with is read after
  // them, since it may have moved a little.
  engine.AdvanceFrames(2);
  const Vector3 away = second->GetTransform().Position();
  ChangeSkin("third");
  auto* third = players.Player();
  ASSERT_NE(third, nullptr);
  // The parent is the start point again while the world position is the remote one, which shows
  // that the kept pose is applied after parenting.
  EXPECT_EQ(third->GetTransform().Parent(), &start);
  ExpectNear(third->GetTransform().Position(), away);
  engine.AdvanceFrames(2);
  // The camera taken at the spawn is the new character's own.
  ASSERT_NE(players.Camera(), nullptr);
  EXPECT_FALSE(players.Camera()->IsPendingDestroy());
  EXPECT_EQ(players.Camera(), platform::render::Camera::Main());
}

TEST_F(GardenPlayerTest, FallingIntoTheFallTriggerSendsThePlayerBackToTheStart) {
  ASSERT_TRUE(Start());
  auto* player = Players().Player();
  // Detached first, so that the position set next is a world position and no parent shifts it.
  player->GetTransform().SetParent(nullptr, true);
  player->GetTransform().SetPosition({30, -20, 30});
  engine.AdvanceFrames(3);
  const Vector3 at = player->GetTransform().Position();
  const Vector3 start = Point(GardenTeleportPointType::StartSpawn).Position();
  // The tolerance is wider than in ExpectNear because the character goes on living for the rest of
  // the three frames after the teleport.
  EXPECT_NEAR(at.x, start.x, 0.5f);
  EXPECT_NEAR(at.z, start.z, 0.5f);
  // Rules out a character that is still below the floor: it was put at y = -20.
  EXPECT_GT(at.y, -2.0f);
}

// The progress, count and info calls the buildings make, and the clear after them.
TEST_F(GardenPlayerTest, TheWidgetShowsProgressWithItsCountOrAnInfoText) {
  ASSERT_TRUE(Start());
  auto& players = Players();
  auto& ui = *players.InteractionUI();
  std::vector<State> changes;
  // Subscribed after the start, so the list holds only the changes made by this test and not the
  // initial Default.
  ui.StateObservable()->OnStateChanged().Subscribe([&](State s) { changes.push_back(s); });

  struct Case {
    float current, total;
    int iteration;
    bool countShown;
  };
  // The third case follows one that showed the count, so it also checks that an iteration of 0
  // hides the count again.
  for (const Case& c : {Case{0.25f, 1.0f, 0, false}, Case{0.5f, 2.0f, 3, true}, Case{2.0f, 2.0f, 0, false}}) {
    players.SetInteractionProgress(c.current, c.total, c.iteration);
    EXPECT_EQ(ui.StateObservable()->Current(), State::ProgressBar);
    EXPECT_TRUE(Shown(ui.ProgressGroup));
    EXPECT_FLOAT_EQ(ui.ProgressBar->Total(), c.total);
    EXPECT_FLOAT_EQ(ui.ProgressBar->Current(), c.current);
    EXPECT_EQ(ui.CountProgressText->GetGameObject().ActiveSelf(), c.countShown) << c.iteration;
    // The text is written for 0 too; only its visibility depends on the iteration.
    EXPECT_EQ(ui.CountProgressText->GetText(), std::to_string(c.iteration));
  }
  players.SetInteractionInfoText("INVENTORY FULL");
  players.SetInteractionInfoText("NO MONEY");
  EXPECT_EQ(ui.InfoText->GetText(), "NO MONEY");
  EXPECT_TRUE(Shown(ui.InfoGroup));
  // Nothing cleared the progress explicitly: its group is hidden because leaving the progress
  // state hides it.
  EXPECT_FALSE(Shown(ui.ProgressGroup));
  players.ClearInteractionUI();
  EXPECT_FALSE(Shown(ui.InfoGroup));
  EXPECT_FALSE(Shown(ui.ProgressGroup));
  // Progress once (the later calls stay in it), info once (the second call only writes), clear.
  EXPECT_EQ(changes, (std::vector<State>{State::ProgressBar, State::Info, State::Default}));
}

TEST_F(GardenPlayerTest, TheHudFollowsTheCoinsAndTeleports) {
  ASSERT_TRUE(Start());
  auto& hud = Hud();
  auto& user = garden->Resolve<GardenUserController>();
  // The text is compared with the controller's own count, so the test holds for any starting
  // balance.
  EXPECT_EQ(hud.CoinsText->GetText(), std::to_string(user.CoinsCount()));
  user.AddCoins(25);
  EXPECT_EQ(hud.CoinsText->GetText(), std::to_string(user.CoinsCount()));

  auto* player = Players().Player();
  // The second teleport starts from the first target, so it shows that a character already away
  // from the start point can be sent on.
  for (auto type : {GardenTeleportPointType::GardenCommon, GardenTeleportPointType::GardenEpic}) {
    auto& button = type == GardenTeleportPointType::GardenCommon ? hud.GardenCommonTeleportButton
                                                                  : hud.GardenEpicTeleportButton;
    button->onClick.Invoke();
    ExpectNear(player->GetTransform().Position(), Point(type).Position());
  }
  Players().HUD()->SetEnableJoystickMovement(false);
  EXPECT_FALSE(hud.JoystickMovement->ActiveSelf());

  hud.PauseButton->OnClick.Execute();
  EXPECT_EQ(Players().HUD()->PausePopup()->GetPanel().State(), Corvane::PanelManager::PanelState::OPENED);
}

// Each shop button closes the HUD for its shop and reports it open; the way back reports it
// closed once and reopens the HUD.
TEST_F(GardenPlayerTest, TheShopTripsAreReportedOnceEachWay) {
  ASSERT_TRUE(Start());
  auto* hud = Players().HUD();
  auto& bus = garden->Resolve<GardenEventBus>();
  std::vector<std::string> events;
  bus.Subscribe<GardenHUDSkinsEvent>(
      [&](const GardenHUDSkinsEvent& e) { events.push_back(std::string("skins ") + (e.IsOpen ? "open" : "closed")); });
  bus.Subscribe<GardenHUDEmoteEvent>(
      [&](const GardenHUDEmoteEvent& e) { events.push_back(std::string("emote ") + (e.IsOpen ? "open" : "closed")); });
  using Panels = Corvane::PanelManager::PanelState;
  // Both buttons lead to this one shop panel, so only the event names tell the two trips apart.
  auto& shop = *hud->SkinsShop();

  struct Case {
    platform::Ref<GardenHUDPanel::ButtonOnFeel> button;
    const char* name;
  };
  for (const Case& c : {Case{Hud().SkinButton, "skins"}, Case{Hud().EmotionButton, "emote"}}) {
    // The list is emptied for each button, so the expected events are those of one trip alone.
    events.clear();
    c.button->OnClick.Execute();
    EXPECT_EQ(events, (std::vector<std::string>{std::string(c.name) + " open"}));
    EXPECT_EQ(hud->GetPanel().State(), Panels::CLOSED);
    EXPECT_EQ(shop.GetPanel().State(), Panels::OPENED);
    shop.CloseAndBack();
    EXPECT_EQ(events, (std::vector<std::string>{std::string(c.name) + " open", std::string(c.name) + " closed"}));
    EXPECT_EQ(hud->GetPanel().State(), Panels::OPENED);
    // The shop is already closed here; the event count must stay at the 2 of the finished trip.
    shop.CloseAndBack();
    EXPECT_EQ(events.size(), 2u) << "a second way back is no trip";
  }
}

// A flight that starts within reach of its target ends at once; one to the player follows the
// character, also when a skin change replaces it on the way.
TEST_F(GardenPlayerTest, PickupFlowsEndWhereTheirTargetIs) {
  ASSERT_TRUE(Start());
  auto& particles = Particles();
  auto seed = platform::Resources::Load<platform::Template>("Collectables/CoinCollectableItem");
  ASSERT_NE(seed, nullptr);
  // Without a template there is no promise to wait for, and the flow count shows that nothing was
  // recorded.
  EXPECT_EQ(particles.PlayPickupFlowFromTemplate({0, 0, 0}, nullptr), nullptr);
  EXPECT_EQ(particles.PickupFlowCount(), 0u);

  auto& box = platform::GameObject::Create("Box");
  box.GetTransform().SetPosition({5, 1, 5});
  // The start is 0.5 units from the box at (5, 1, 5), and the promise is already resolved when the
  // call returns, with no frame advanced.
  auto near = particles.PlayPickupFlowFromTemplate({5.5f, 1, 5}, seed.get(), &box.GetTransform());
  ASSERT_NE(near, nullptr);
  EXPECT_TRUE(near->IsResolved());
  // Counts colliders on objects named after the template and leaves out those pending destruction,
  // so a copy that has arrived no longer counts even before it is removed.
  auto copies = [&] {
    int live = 0;
    for (auto* collider : engine.FindObjectsOfType<platform::physics::Collider>())
      if (collider->GetGameObject().Name().find("CoinCollectableItem") != std::string::npos &&
          !collider->GetGameObject().IsPendingDestroy())
        ++live;
    return live;
  };
  EXPECT_EQ(copies(), 0);

  // 8 units a second: 10 units away takes a little over a second.
  auto* first = Players().Player();
  // The distance of 10 units at 8 units a second takes 10 / 8 = 1.25 seconds. The flight must
  // still be open after 20 and after 40 frames, and finished after 80.
  const Vector3 from = first->GetTransform().Position() + Vector3{10, 0, 0};
  // No target is given, so the flight heads for the player.
  auto flying = particles.PlayPickupFlowFromTemplate(from, seed.get());
  engine.AdvanceFrames(20);
  EXPECT_FALSE(flying->IsResolved());
  // The character is replaced in mid-flight; a flight bound to the old transform would lose its
  // target here.
  ChangeSkin("second");
  engine.AdvanceFrames(20);
  EXPECT_FALSE(flying->IsResolved()) << "the flight goes on to the new character";
  engine.AdvanceFrames(40);
  EXPECT_TRUE(flying->IsResolved());
  EXPECT_EQ(copies(), 0);
}

TEST_F(GardenPlayerTest, CancellingStopsEveryFlowAndLeavesTheCopies) {
  ASSERT_TRUE(Start());
  auto& particles = Particles();
  auto seed = platform::Resources::Load<platform::Template>("Collectables/CoinCollectableItem");
  auto& bed = platform::GameObject::Create("Bed");
  // The copies start at x = 0 and the bed is at x = 20, so five frames leave them far from
  // arriving.
  bed.GetTransform().SetPosition({20, 0, 0});
  auto a = particles.PlayPickupFlowFromTemplate({0, 0, 0}, seed.get(), &bed.GetTransform());
  auto b = particles.PlayPickupFlowFromTemplate({0, 0, 5}, seed.get(), &bed.GetTransform());
  engine.AdvanceFrames(5);
  particles.CancelAllPickupFlows();
  // The list is empty at once, without waiting for a frame.
  EXPECT_EQ(particles.PickupFlowCount(), 0u);
  // Long enough for an uncancelled flight to arrive: 10 units take at most 80 frames in the pickup
  // test, so these 20 or so would need about 165.
  engine.AdvanceFrames(200);
  EXPECT_FALSE(a->IsResolved());
  EXPECT_FALSE(b->IsResolved());
  int left = 0;
  for (auto* collider : engine.FindObjectsOfType<platform::physics::Collider>(true))
    if (collider->GetGameObject().Name().find("CoinCollectableItem") != std::string::npos) {
      ++left;
      EXPECT_FALSE(collider->Enabled()) << "a flying copy touches nothing";
      // A copy that had gone on to the bed would be close to x = 20.
      EXPECT_LT(collider->GetTransform().Position().x, 19.0f);
    }
  // The loop counts colliders, not copies, and a copy may carry more than one, so two is a lower
  // bound.
  EXPECT_GE(left, 2);
}

// The coins fly between the HUD coins icon and the object, from one emitter.
TEST_F(GardenPlayerTest, CoinsFlyBetweenTheHudIconAndTheObject) {
  ASSERT_TRUE(Start());
  auto& particles = Particles();
  // Held by reference across both calls, so the checks after the second one also show that the
  // same emitter is reused.
  auto& emitter = *particles.Panel()->Panel().CoinsAttractorParticle;
  auto& icon = Hud().CoinsIcon->GetTransform();
  auto& shop = platform::GameObject::Create("Shop");
  shop.GetTransform().SetPosition({3, 1, 8});

  // Removing coins starts at the icon and is drawn to the shop; adding them, further down, swaps
  // the two ends.
  particles.PlayCoinsRemoveFromTransform(shop.GetTransform());
  EXPECT_TRUE(emitter.IsPlaying());
  EXPECT_EQ(emitter.attractor.Get(), &shop.GetTransform());
  ExpectNear(emitter.GetTransform().Position(), icon.Position());

  particles.PlayCoinsAddFromTransform(shop.GetTransform());
  EXPECT_TRUE(emitter.IsPlaying());
  EXPECT_EQ(emitter.attractor.Get(), &icon);
  // The emitter belongs to the overlay, so the shop's world position is expected as a screen
  // point. Only x and y are compared, each to within half a unit.
  const Vector3 screen = platform::render::Camera::Main()->WorldToScreenPoint(shop.GetTransform().Position());
  EXPECT_NEAR(emitter.GetTransform().Position().x, screen.x, 0.5f);
  EXPECT_NEAR(emitter.GetTransform().Position().y, screen.y, 0.5f);
}

// Locked axes keep their angle; an unlocked yaw turns to the camera, after the offset.
TEST_F(GardenPlayerTest, LookAtCameraTurnsOnlyTheUnlockedAxes) {
  // Both objects are made before Start, because the player controller is injected into the scene's
  // components while the garden starts.
  auto& still = platform::GameObject::Create("Still").AddComponent<GardenLookAtCamera>();
  // All axes are locked by default, so the yaw of 30 has to survive.
  still.GetTransform().SetEulerAngles({0, 30, 0});
  auto& sign = platform::GameObject::Create("Sign").AddComponent<GardenLookAtCamera>();
  sign.GetTransform().SetPosition({0, 0, 20});
  sign.LockY = false;
  sign.RotationOffset = {0, 180, 0};
  ASSERT_TRUE(Start());
  // Advances a frame so that LateUpdate runs with the camera of the spawned player.
  engine.AdvanceFrames(1);
  EXPECT_NEAR(still.GetTransform().EulerAngles().y, 30, 1e-3f);
  const Vector3 towards = Players().Camera()->GetTransform().Position() - sign.GetTransform().Position();
  // Repeats the component's order, look rotation first and offset second, because swapping the
  // factors of a quaternion product can change the result.
  const float yaw = (platform::Quaternion::LookRotation(towards) * platform::Quaternion::Euler(0, 180, 0)).EulerAngles().y;
  EXPECT_NEAR(sign.GetTransform().EulerAngles().y, yaw, 1e-2f);
  // The pitch is still locked and started at 0, so it stays there even if the camera is higher or
  // lower than the sign.
  EXPECT_NEAR(sign.GetTransform().EulerAngles().x, 0, 1e-3f);
}

// Leaving the garden releases both screens (no cached view keeps the garden) and stops the
// flights; the character stays until the scene goes.
TEST_F(GardenPlayerTest, TheReleaseDropsTheScreensAndTheFlights) {
  ASSERT_TRUE(Start());
  auto seed = platform::Resources::Load<platform::Template>("Collectables/CoinCollectableItem");
  // Starts 40 units out along x, so the flight is still on its way when the garden is released.
  auto flight = Particles().PlayPickupFlowFromTemplate({40, 0, 0}, seed.get());
  auto* player = Players().Player();
  garden->Resolve<GardenModulesManager>().ReleaseNow();
  // Leaves time for a flight that was not stopped to move on, and for the release routines to
  // finish.
  engine.AdvanceFrames(200);
  EXPECT_FALSE(panels->IsLoaded(typeid(GardenHUDPanelController)));
  EXPECT_FALSE(panels->IsLoaded(typeid(GardenParticlesPanelController)));
  // The controller itself can still be resolved after the release; only its HUD is gone.
  EXPECT_EQ(Players().HUD(), nullptr);
  EXPECT_FALSE(flight->IsResolved());
  EXPECT_FALSE(player->GetGameObject().IsPendingDestroy());
}

// The scene must hold a fall trigger and at most one point of each type.
TEST_F(GardenPlayerTest, AStartWithoutAFallTriggerFails) {
  // The start looks for Id -1, so with Id 0 the box remains in the scene but is no longer
  // recognised as the fall trigger.
  scene->fall->Id = 0;
  auto failed = Start();
  ASSERT_FALSE(failed);
  // Checks the reason as well, so that a start failing for something else does not pass.
  EXPECT_NE(std::string(failed.message()).find("fall trigger"), std::string::npos) << failed.message();
}

TEST_F(GardenPlayerTest, TwoPointsOfOneTypeFailTheStart) {
  // The scene already has a GardenRare point, so this one makes the type ambiguous and the lookup
  // throws before any character is made.
  platform::GameObject::Create("Twin").AddComponent<GardenTeleportPoint>().Type = GardenTeleportPointType::GardenRare;
  auto failed = Start();
  ASSERT_FALSE(failed);
  EXPECT_NE(std::string(failed.message()).find("Two garden teleport points"), std::string::npos) << failed.message();
}

}  // namespace
}  // namespace Torvel::MiniGame::Garden
