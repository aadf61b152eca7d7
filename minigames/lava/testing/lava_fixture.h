#pragma once

// A lava session on the analytics test hub: the shipped levels, settings the test tunes, the real
// panel manager over the shipped screens, scripted ads and a scene switcher that records what it is
// asked. The player and the bots are recording members with a health of their own.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "characters/kit/q_health_controller.h"
#include "climb/testing/climb_session_fixture.h"
#include "foundation/panels/panel_manager.h"
#include "minigames/lava/lava_game_manager.h"
#include "minigames/minigames_types.h"
#include "platform/content/asset_database.h"
#include "platform/content/content.h"
#include "platform/engine/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/reactive/subject.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "ui/widgets/buttons.h"
#include "ui/hud/pause_overlay.h"
#include "ui/widgets/small_widgets.h"
#include "ui/widgets/texts.h"

namespace minigames::lava_testing {

namespace L = Kordel::Script::Core::MiniGames::Lava;
namespace SM = KV::SomeProject::Infrastructure::SceneManager;
using platform::GameObject;
using platform::Transform;
using platform::Vector3;
using platform::reactive::Unit;
using Stage = L::LavaGameManager::Stage;

// A member that also records its brains and walk targets, with a health that dies into OnDead.
class LavaMember : public climb::testing::FakeMember {
 public:
  // One address per SetFSM call, oldest first. They serve only for comparison, so the element type
  // is void.
  std::vector<const void*> brains;
  // The length of each list handed to SetChallengePoints; the points themselves are not kept.
  std::vector<std::size_t> targets;
  // Set by LavaFixture::Member to the controller on the same object; null on a member made any
  // other way.
  Pelorn::qCharacterController::qHealthController* health = nullptr;

  void SetFSM(Pelorn::qCharacterController::AI::FSMBehaviour::qFSMBehaviour* ai) override { brains.push_back(ai); }
  void SetChallengePoints(const std::vector<platform::Ref<GameObject>>& points) override {
    targets.push_back(points.size());
  }
};

// One object plays both scene roles, which is why StartSession passes it twice in a row to
// SetServices.
class RecordingScenes final : public SM::ISceneManager, public SM::ISceneLoadNotifier {
 public:
  std::vector<std::string> loads;
  void LoadScene(const std::string& sceneName, bool) override { loads.push_back(sceneName); }
  platform::reactive::Observable<Unit> ObserveSceneLoad(const std::string&, bool) override {
    // Never neither emits nor completes, so code that waits for the loaded scene simply stays
    // waiting.
    return platform::reactive::Never<Unit>();
  }
  platform::reactive::Observable<Unit> TransitionBegan() const override { return platform::reactive::Never<Unit>(); }
  // Of the scene streams this is the one a test can fire, through the contentLoadBegan subject.
  platform::reactive::Observable<Unit> ContentLoadBegan() const override { return contentLoadBegan.AsObservable(); }
  platform::reactive::Observable<Unit> ContentLoadCompleted() const override {
    return platform::reactive::Never<Unit>();
  }
  platform::reactive::Observable<Unit> TransitionCompleted() const override {
    return platform::reactive::Never<Unit>();
  }
  platform::reactive::Subject<Unit> contentLoadBegan;
};

class SilentSound final : public Kordel::Script::Core::Sounds::ISoundManager {
 public:
  using SoundType = Kordel::Script::Core::Sounds::SoundType;
  platform::reactive::Event<SoundType>& OnSoundComplete() override { return complete; }
  SoundType CurrentSoundType() const override { return current; }
  // Sound counts as enabled whatever EnableSound was told, so a test cannot switch it off through
  // this class.
  bool IsSoundEnabled() const override { return true; }
  void EnableSound(bool) override {}
  void SetLoopSound(bool) override {}
  // The last type set is all that is remembered; playing, pausing and stopping leave no trace.
  void SetSound(SoundType soundType) override { current = soundType; }
  void PlaySound() override {}
  void PauseSound() override {}
  void StopSound() override {}
  platform::reactive::Event<SoundType> complete;
  SoundType current{};
};

class RecordingQuests final : public Kordel::Script::Core::QuestRequirements::IQuestSystem {
 public:
  bool pending = false;
  // Entering and leaving gameplay in the order they were reported.
  std::vector<std::string> calls;
  bool HasPendingQuestReward() const override { return pending; }
  platform::reactive::Observable<Unit> AllQuestRewardsClosed() const override { return closed.AsObservable(); }
  void Initialize() override {}
  void EnterGameplay() override { calls.push_back("enter"); }
  void ExitGameplay() override { calls.push_back("exit"); }
  void CloseRewards() {
    // The flag falls before the signal goes out, so a listener that asks HasPendingQuestReward
    // from inside the signal already gets false.
    pending = false;
    closed.OnNext(Unit{});
  }
  platform::reactive::Subject<Unit> closed;
};

class TestPlayerManager final : public L::LavaPlayerManager {
 public:
  // Must be set before the manager creates its player, because calling an empty std::function
  // throws.
  std::function<L::IGameMember*(Transform&)> make;

 protected:
  L::IGameMember* CreatePlayer(Transform& point) override { return make(point); }
};

class TestBotsManager final : public L::LavaBotsManager {
 public:
  // Called with the spawn point chosen for the bot. It may return null, which CreateBot allows for
  // a bot that cannot be made.
  std::function<L::IGameMember*(Transform&)> make;

 protected:
  L::IGameMember* CreateBot(Transform& point) override { return make(point); }
};

class LavaFixture : public climb::testing::ClimbSessionFixture {
 protected:
  static constexpr const char* kLevel1 = "Maps/Lava/Level1";
  static constexpr const char* kLevel2 = "Maps/Lava/Level2";

  LavaFixture() {
    // Registration comes first, since the levels and screens loaded further down are built from
    // the registered types.
    Kordel::Script::RegisterMinigamesTypes();
    platform::Content::ResetRoot();
    GameObject::CreateWith<platform::ui::RectTransform>("[EventSystem]").AddComponent<platform::ui::EventSystem>();
    map->_mapName = "Lava";
    map->_sceneName = "Lava";
    // The three stage times differ (3, 10 and 20), so a countdown on the screen tells which of
    // them it was started from.
    settings->_awaitStartTime = 3;
    settings->_awaitLavaText = "Find a high place!";
    settings->_awaitLavaTime = 10;
    settings->_moveLavaText = "The lava is rising!";
    settings->_moveLavaTime = 20;
    settings->_currencyReward = 100;
    settings->_lavaLocations = {Level(kLevel1), Level(kLevel2)};
    // What the panel manager's scope would inject.
    panels.LoadPanel<L::LavaGameWindowController>()->SetServices(&adsManager, &currencies);
    panels.LoadPanel<L::LavaGameVictoryOverlayController>()->SetServices(account.get(), &currencies);
  }

  static std::shared_ptr<platform::Template> Level(const char* path) {
    auto level = platform::Resources::Load<platform::Template>(path);
    // EXPECT, because ASSERT cannot be used in a function that returns a value. A failed load is
    // reported and null is returned, so callers that go on to use the level check it themselves.
    EXPECT_TRUE(level) << path;
    return level;
  }

  // A recording member on the point, with 100 health that raises its OnDead at 0.
  LavaMember& Member(const std::string& name, bool isPlayer, Vector3 at) {
    auto& member = course.MakeMember<LavaMember>(name, isPlayer, at);
    member.health = &member.GetGameObject().AddComponent<Pelorn::qCharacterController::qHealthController>();
    // Passes the health's death on as the member's own, with the member as argument. The reference
    // captured here is to a component on the same object as the health.
    member.health->onDead.AddListener([&member](GameObject*) { member.OnDead().Invoke(&member); });
    return member;
  }

  // The lava: its top at the object's height, 60 m wide.
  L::LavaTrigger& MakeLava(float top = -1.5f) {
    auto& go = GameObject::Create("Lava");
    go.GetTransform().SetPosition({0, top, 0});
    auto& box = go.AddComponent<platform::physics::BoxCollider>();
    box.SetIsTrigger(true);
    box.SetSize({60, 8, 60});
    // Half the height of 8 downwards puts the top face at the object's position: with the default
    // top of -1.5 the box reaches from -9.5 to -1.5.
    box.SetCenter({0, -4, 0});
    auto& body = go.AddComponent<platform::physics::Rigidbody>();
    body.SetIsKinematic(true);
    body.SetUseGravity(false);
    auto& lava = go.AddComponent<L::LavaTrigger>();
    lava._collider = platform::Ref<platform::physics::Collider>(&box);
    // Three hits kill a member with 100 health: 66 on entry, 32 after 0.5 s and dead after 1 s.
    lava._damage = Pelorn::qCharacterController::qDamage(34);
    lava._delay = 0.5f;
    return lava;
  }

  // The session's scene objects; the manager starts on the next frame. The player waits in the
  // air above the arena (out of the lava's reach) unless the test moves it.
  void StartSession(int botCount = 4) {
    auto& root = GameObject::Create("LavaScene");
    sceneRoot = &root;
    // The root is off while the managers are added and wired, so none of them starts with its
    // references still empty.
    root.SetActive(false);
    auto& levels = GameObject::Create("Levels", &root.GetTransform());
    locations = &levels.AddComponent<L::LavaLocationManager>();
    locations->_locationContainer = platform::Ref<Transform>(&levels.GetTransform());
    players = &GameObject::Create("LavaPlayerManager", &root.GetTransform()).AddComponent<TestPlayerManager>();
    players->make = [this](Transform&) -> L::IGameMember* {
      // The given spawn point is ignored in favour of a fixed place in the air; bots do stand on
      // theirs.
      player = &Member("Player", true, {0, 10, 0});
      return player;
    };
    botsManager = &GameObject::Create("LavaBotsManager", &root.GetTransform()).AddComponent<TestBotsManager>();
    botsManager->_maxBotsCount = botCount;
    botsManager->make = [this](Transform& point) -> L::IGameMember* {
      // The name counts from 1: with bots still empty the first one is "Bot1".
      auto& bot = Member("Bot" + std::to_string(bots.size() + 1), false, point.Position());
      this->bots.push_back(&bot);
      return &bot;
    };
    // The lava is made without a parent, so unlike the managers it is active from here on and not
    // switched with the root.
    lava = &MakeLava();
    manager = &GameObject::Create("LavaGameManager", &root.GetTransform()).AddComponent<L::LavaGameManager>();
    manager->_locationManager = platform::Ref<L::LavaLocationManager>(locations);
    manager->_playerManager = platform::Ref<L::LavaPlayerManager>(players);
    manager->_botsManager = platform::Ref<L::LavaBotsManager>(botsManager);
    manager->_settings = platform::AssetRef<L::LavaGameSettings>(settings);
    manager->_lavaTrigger = platform::Ref<L::LavaTrigger>(lava);
    manager->_mapViewDataConfig = platform::AssetRef<Kordel::Script::Core::Ascendo::MapViewDataConfig>(map);
    manager->SetServices({account.get(), &adsManager, &scenes, &scenes, &currencies, &quests, &panels, &particles,
                          &sound});
    root.SetActive(true);
    Steps(1);
    // A failing ASSERT returns from this method only; the test goes on, with window still null.
    ASSERT_EQ(manager->CurrentStage(), Stage::AwaitStart);
    window = manager->Window();
  }

  L::LavaLocation& Location() { return *locations->CurrentLocation(); }
  float LavaTop() const { return lava->GetTransform().Position().y; }
  // The highest the lava is expected to rise, a quarter below the level's high point: a point at
  // 12 gives 11.75.
  float LavaPeak() { return Location().HighPoint()->Position().y - 0.25f; }
  L::LavaGameWindow& WindowView() { return window->Panel(); }
  std::string TimeText() { return Text(WindowView()._timeText); }
  std::string InfoText() { return Text(WindowView()._messageText); }
  static std::string Text(const platform::Ref<L::ShadowedText>& text) { return text ? text->GetText() : "<none>"; }

  // Runs until the stage changes from the present one or the time is up; the seconds it ran.
  double RunWhile(Stage stage, double limit) {
    double ran = 0;
    // Steps one frame at a time, so the result is at most one step too long. A result at or above
    // the limit usually means that the stage did not change.
    while (manager->CurrentStage() == stage && ran < limit) {
      Steps(1);
      ran += kStep;
    }
    return ran;
  }
  // Into the first save zone, whose safe point reports the player, and back into the air.
  void VisitSafePoint() {
    MoveTo(*player, Location().SaveZones().front()->GetTransform().Position());
    MoveTo(*player, {0, 10, 0});
  }
  template <class Controller>
  std::shared_ptr<Controller> Screen() {
    // Asks IsLoaded first because LoadPanel would load the screen itself; null thus means that the
    // session has not opened it.
    return panels.IsLoaded(typeid(Controller)) ? panels.LoadPanel<Controller>() : nullptr;
  }
  static void Click(const platform::Ref<L::FeelButton>& button) {
    ASSERT_TRUE(button);
    button->OnClick.Execute();
  }

  RecordingScenes scenes;
  SilentSound sound;
  RecordingQuests quests;
  Kordel::Script::UI::View::Component::ParticleOnClickSpawner::OnClickParticleController particles;
  Corvane::PanelManager::PanelManager panels;
  // Shared with the manager through its asset reference, so a test can tune these values before
  // StartSession and the session reads the same object.
  std::shared_ptr<L::LavaGameSettings> settings = std::make_shared<L::LavaGameSettings>();
  std::shared_ptr<Kordel::Script::Core::Ascendo::MapViewDataConfig> map =
      std::make_shared<Kordel::Script::Core::Ascendo::MapViewDataConfig>();
  GameObject* sceneRoot = nullptr;
  L::LavaLocationManager* locations = nullptr;
  TestPlayerManager* players = nullptr;
  TestBotsManager* botsManager = nullptr;
  L::LavaTrigger* lava = nullptr;
  L::LavaGameManager* manager = nullptr;
  L::LavaGameWindowController* window = nullptr;
  // Filled in when the manager asks for its player; a second request would replace it.
  LavaMember* player = nullptr;
  std::vector<LavaMember*> bots;
};

}  // namespace minigames::lava_testing
