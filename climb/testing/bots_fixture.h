/*
 * Lets bot managers run against bots that only record their orders. The fixture registers the
 * recording bot under a type name, wraps it in a template and offers that template through a bots
 * config, so a manager that spawns from the config creates recording bots. A test builds its
 * manager with MakeManager, drives the engine, then finds the spawned bots through Bots and reads
 * their logs. The course, clock and physics come from ClimbFixture.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "characters/bots/bot_game_member_base.h"
#include "characters/bots/bots_config.h"
#include "characters/kit/ai/fsm/q_fsm_behaviour.h"
#include "climb/climb_types.h"
#include "climb/testing/climb_fixture.h"
#include "foundation/bootstrap/foundation_types.h"
#include "foundation/utility/enumerable_extensions.h"
#include "platform/content/asset.h"
#include "platform/content/content.h"
#include "platform/content/type_registry.h"

namespace climb::testing {

// A bot without navigation: it records what its manager tells it, and reports arrival when
// the test says so. Its sphere reaches the course's trigger volumes.
class RecordingBot : public Kordel::Script::Core::GameMember::BotGameMemberBase {
 public:
  // There is no controller to hand out, so movement orders are only logged and the bot stays put
  // unless it is teleported or moved by the test.
  qControlAI* AIController() const override { return nullptr; }

  // Keeps its value until the test changes it, so a manager that asks again after giving a new
  // target still gets the old answer.
  bool arrived = false;
  // One entry for each SetChallengePoints call, kept in order, so a repeated assignment shows up
  // as an extra path.
  std::vector<std::vector<GameObject*>> paths;
  std::vector<Vector3> teleports;
  std::vector<Vector3> moves;
  std::vector<float> dances;
  int stops = 0;
  int characteristics = 0;
  // Not owned; it holds the address last passed to SetFSM, for comparison with the brain the
  // fixture gave the manager.
  const Pelorn::qCharacterController::AI::FSMBehaviour::qFSMBehaviour* brain = nullptr;

  bool HasReachedDestination() override { return arrived; }
  void MoveToPoint(Vector3 p) override { moves.push_back(p); }
  void SetChallengePoints(const std::vector<platform::Ref<GameObject>>& points) override {
    std::vector<GameObject*> path;
    for (const auto& p : points) path.push_back(p.Get());
    paths.push_back(path);
  }
  // The position is logged before the base class does its own teleport, so the log holds the
  // requested point whatever the base does with it.
  void Teleport(platform::Transform& point, bool resetCamera) override {
    teleports.push_back(point.Position());
    BotGameMemberBase::Teleport(point, resetCamera);
  }
  void StartDance(float time) override { dances.push_back(time); }
  void StopCharacter() override { ++stops; }
  void SetCharacteristics(Kordel::Script::Core::Characteristics::CharacterGameCharacteristics) override {
    ++characteristics;
  }
  void SetFSM(Pelorn::qCharacterController::AI::FSMBehaviour::qFSMBehaviour* ai) override { brain = ai; }

  // The latest path, or an empty one before the first assignment; the static vector gives that
  // case something lasting to refer to. The reference points into paths, so read it before another
  // path is added, which may reallocate the list.
  const std::vector<GameObject*>& Path() const {
    static const std::vector<GameObject*> none;
    return paths.empty() ? none : paths.back();
  }
  Vector3 At() const { return GetTransform().Position(); }
};

// Bot templates, names, colours, characteristics and a brain for the managers.
class BotsFixture : public ClimbFixture {
 protected:
  static constexpr const char* kRecordingBot = "Test.RecordingBot";

  BotsFixture() {
    Kordel::Script::RegisterFoundationTypes();
    Kordel::Script::RegisterClimbTypes();
    // The constructor runs for each test, but a static local is initialised once per process, so
    // the bot type is registered a single time.
    static const bool once = [] {
      platform::TypeRegistry::Component<RecordingBot>(kRecordingBot)
          .Base<Kordel::Script::Core::GameMember::BotGameMemberBase>();
      return true;
    }();
    (void)once;
    platform::Content::ResetRoot();
    // A fixed state keeps the random picks made through these extensions the same from run to run.
    Kordel::Script::Core::Extensions::EnumerableExtensions::InitState(11);
    // The last component type must match kRecordingBot, the name registered above. Gravity is off
    // so that a bot stays at the height it is put.
    auto bot = std::make_shared<platform::Template>(
        "Test/RecordingBot", "test", "", platform::Json::parse(R"({"objects":[{"name": "Bot", "components": [
          {"type": "Platform.Physics.SphereCollider", "fields": {"radius": 0.3}},
          {"type": "Platform.Physics.Rigidbody", "fields": {"useGravity": false}},
          {"type": "Test.RecordingBot"}]}]})"));
    // Both entries hold the same template, so a recording bot results whichever one is picked.
    botsConfig->_bots = {{platform::AssetRef<platform::Template>(bot)}, {platform::AssetRef<platform::Template>(bot)}};
    names->_botNames = {"Ann", "Bob", "Kit"};
    names->_botNameColors = {platform::Color{1, 0, 0, 1}, platform::Color{0, 0, 1, 1}};
  }

  template <typename Manager>
  Manager& MakeManager(int maxBots) {
    // Works for a manager type that has the five fields set here. They are filled after the
    // component is added, and nothing is started: the test makes the manager's own calls.
    auto& manager = GameObject::Create("Bots").AddComponent<Manager>();
    manager._botsConfig = platform::AssetRef<Kordel::Script::Core::Bot::View::BotsConfig>(botsConfig);
    manager._botNameViewConfig = platform::AssetRef<Kordel::Script::Core::Bot::View::BotNameViewConfig>(names);
    manager._characteristic = platform::AssetRef<Kordel::Script::Core::Characteristics::CharacterCharacteristicConfig>(characteristic);
    manager._aiBrain = platform::AssetRef<Pelorn::qCharacterController::AI::FSMBehaviour::qFSMBehaviour>(brain);
    manager._maxBotsCount = maxBots;
    return manager;
  }

  // Every live recording bot, in creation order.
  std::vector<RecordingBot*> Bots() const { return engine.FindObjectsOfType<RecordingBot>(); }

  std::shared_ptr<Kordel::Script::Core::Bot::View::BotsConfig> botsConfig =
      std::make_shared<Kordel::Script::Core::Bot::View::BotsConfig>();
  std::shared_ptr<Kordel::Script::Core::Bot::View::BotNameViewConfig> names =
      std::make_shared<Kordel::Script::Core::Bot::View::BotNameViewConfig>();
  std::shared_ptr<Kordel::Script::Core::Characteristics::CharacterCharacteristicConfig> characteristic =
      std::make_shared<Kordel::Script::Core::Characteristics::CharacterCharacteristicConfig>();
  std::shared_ptr<Pelorn::qCharacterController::AI::FSMBehaviour::qFSMBehaviour> brain =
      std::make_shared<Pelorn::qCharacterController::AI::FSMBehaviour::qFSMBehaviour>();
};

}  // namespace climb::testing
