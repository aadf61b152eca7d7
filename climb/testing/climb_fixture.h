/*
 * Builds a climb course in code and runs it on a real engine and physics world, with fake
 * characters that log what is done to them. CourseBuilder creates the scene objects and keeps raw
 * pointers to them, while ClimbFixture owns the engine, the account and the builder and advances
 * time in fixed steps. A test calls Course, adds members, moves them into trigger volumes and then
 * reads the logs or the stored progress. The builder stands apart from the fixture so that a
 * fixture with another base can use it too.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "characters/game_member/i_game_member.h"
#include "climb/course/ascendo_location.h"
#include "foundation/account/account_data_controller.h"
#include "foundation/currency/currency.h"
#include "platform/core/random.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace climb::testing {

using platform::GameObject;
using platform::Vector3;
namespace A = Kordel::Script::Core::Ascendo;
namespace GMI = Kordel::Script::Core::GameMember::Interface;

// A character that records what the course does to it.
class FakeMember : public platform::Behaviour, public GMI::IGameMember, public GMI::IRagdollModify {
 public:
  bool player = false;
  // Not owned and may be null. MakeMember points it at the builder's journal, which the members
  // share, so the order of events across several characters can be checked. Only Teleport and
  // StartDance write to it.
  std::vector<std::string>* journal = nullptr;
  std::vector<Vector3> teleports;
  std::vector<float> ragdolls;
  std::vector<float> dances;
  int stops = 0;
  int characteristics = 0;
  std::vector<bool> locks;
  std::vector<bool> huds;
  Kordel::Script::Core::Carry::LightCarryManager* carry = nullptr;

  bool IsPlayer() const override { return player; }
  platform::Transform* Transform() override { return &GetGameObject().GetTransform(); }
  Kordel::Script::UI::ICharacterAbilityView* AbilityView() const override { return nullptr; }
  Kordel::Script::Core::Carry::LightCarryManager* CarryManager() const override { return carry; }
  Kordel::Script::Core::Throw::ThrowComponentBase* ThrowStates() const override { return nullptr; }
  GameObject* SceneObject() const override { return &GetGameObject(); }
  platform::reactive::Event<IGameMember*>& OnDead() override { return dead_; }
  Pelorn::qCharacterController::qRagdoll* Ragdoll() const override { return nullptr; }
  void Initialization() override {}
  // Really moves the object, so that later physics steps see the member at its new place. The
  // camera flag is ignored.
  void Teleport(platform::Transform& point, bool) override {
    GetGameObject().GetTransform().SetPosition(point.Position());
    teleports.push_back(point.Position());
    Note("Teleport");
  }
  void MoveToPoint(Vector3) override {}
  // Code that waits for arrival goes on at once with this member.
  bool HasReachedDestination() override { return true; }
  void SetChallengePoints(const std::vector<platform::Ref<GameObject>>&) override {}
  void SetFSM(Pelorn::qCharacterController::AI::FSMBehaviour::qFSMBehaviour*) override {}
  void StartDance(float time) override {
    dances.push_back(time);
    Note("StartDance");
  }
  void StopDance() override {}
  void SetCharacteristics(Kordel::Script::Core::Characteristics::CharacterGameCharacteristics) override {
    ++characteristics;
  }
  void LockInput(bool isLock) override { locks.push_back(isLock); }
  void SetAbility(std::shared_ptr<Kordel::Script::Core::Abilities::ICharacterAbility>) override {}
  void StopCharacter() override { ++stops; }
  void AddHealth(int) override {}
  void EnableHUD(bool isEnable) override { huds.push_back(isEnable); }
  void ResetRagdollState() override {}
  int gestures = 0;
  void HandleTrigger() override { ++gestures; }
  void EnableRagdoll(bool) override {}
  void ActivateRagdoll(float time) override { ragdolls.push_back(time); }

 private:
  void Note(const char* what) {
    if (journal) journal->push_back(std::string(what));
  }
  platform::reactive::Event<IGameMember*> dead_;
};

// A course built in code: challenge n's save point box sits at z = 10 (n-1), its spawn point
// 0.1 m above the box's floor, and a fall volume under everything.
struct CourseBuilder {
  static constexpr const char* kMap = "Forest";

  // The name must equal the key that the fixtures use to look up the account's record for this
  // map, or they would read a different record.
  CourseBuilder() { map->_mapName = kMap; }

  // Ids start at 1, so challenge 1 sits at z = 0 and challenge 3 at z = 20.
  static Vector3 SavePointCentre(int id) { return {0, 0, 10.0f * static_cast<float>(id - 1)}; }

  static GameObject& Box(const std::string& name, Vector3 position, Vector3 size, platform::Transform* parent) {
    auto& go = GameObject::Create(name, parent);
    // The position is set after parenting and in world space, so a parent's offset does not shift
    // the box.
    go.GetTransform().SetPosition(position);
    auto& box = go.AddComponent<platform::physics::BoxCollider>();
    box.SetSize(size);
    box.SetIsTrigger(true);
    return go;
  }

  // Challenges 1..count, each with its save point; challenge 2 also holds an obstacle.
  template <typename Location = A::AscendoLocation>
  Location& Course(int count, Kordel::Script::Currencies::ICurrencyProvider* currencies) {
    // The pointer lists are appended to and never cleared, so use one course per builder: after a
    // second call Spawn(1) would still answer for the first course.
    auto& root = GameObject::Create("Location");
    auto& location = root.AddComponent<Location>();
    location._currentMap = platform::AssetRef<A::MapViewDataConfig>(map);
    // The last challenge built is the finish.
    location._finishChallengeId = count;
    for (int id = 1; id <= count; ++id) {
      auto& challengeGo = GameObject::Create("C" + std::to_string(id), &root.GetTransform());
      auto& challenge = challengeGo.AddComponent<A::AscendoChallenge>();
      challenge._id = id;
      // The box reaches 2 m either side of its centre along z, which leaves 6 m between
      // neighbouring save points where a member touches neither.
      auto& spGo = Box("SP", SavePointCentre(id), {4, 3, 4}, &challengeGo.GetTransform());
      auto& spawn = GameObject::Create("Spawn", &spGo.GetTransform());
      // The box is 3 m high, so its floor lies 1.5 m below the centre and the spawn point 1.4 m
      // below it. That keeps a respawned member inside the trigger.
      spawn.GetTransform().SetLocalPosition({0, -1.4f, 0});
      auto& savePoint = spGo.AddComponent<A::AscendoSavePoint>();
      savePoint._teleportTransform = platform::Ref<platform::Transform>(&spawn.GetTransform());
      challenge._startPoint = savePoint._teleportTransform;
      challenge._triggers.emplace_back(&savePoint);
      savePoints.push_back(&savePoint);
      // The bar is centred at z = 15 and spans 14.5 to 15.5, clear of save point 2, which ends at
      // 12, and of save point 3, which begins at 18. In a course of one challenge the obstacle
      // pointer stays null.
      if (id == 2) {
        auto& obstacleGo = Box("Bar", SavePointCentre(2) + Vector3{0, 0, 5}, {2, 2, 1}, &challengeGo.GetTransform());
        obstacle = &obstacleGo.AddComponent<A::AscendoObstacle>();
        challenge._triggers.emplace_back(obstacle);
      }
      challenges.push_back(&challenge);
      location._challenges.emplace_back(&challenge);
    }
    // Spans y from -22 to -18 and z from -150 to 150, so the first fifteen save-point boxes stand
    // wholly above it.
    auto& fallGo = Box("FallVolume", {0, -20, 0}, {200, 4, 300}, &root.GetTransform());
    location._mapFallPoint = platform::Ref<A::AscendoObstacle>(&fallGo.AddComponent<A::AscendoObstacle>());
    location._currencyProvider = currencies;
    return location;
  }

  template <typename Member = FakeMember>
  Member& MakeMember(const std::string& name, bool isPlayer, Vector3 position) {
    // The member type needs public player and journal fields, which are set here after the
    // component is added. The collider and body let trigger volumes notice the member, and with
    // gravity off it stays where a test puts it.
    auto& go = GameObject::Create(name);
    if (isPlayer) go.SetTag("Player");
    go.GetTransform().SetPosition(position);
    go.AddComponent<platform::physics::SphereCollider>().SetRadius(0.3f);
    go.AddComponent<platform::physics::Rigidbody>().SetUseGravity(false);
    auto& member = go.AddComponent<Member>();
    member.player = isPlayer;
    // Points into this builder, so the builder must stay in place while its members are in use.
    member.journal = &journal;
    return member;
  }

  // Where the player stands after a respawn at that save point.
  Vector3 Spawn(int id) const { return savePoints[static_cast<std::size_t>(id - 1)]->Transform()->Position(); }

  std::vector<std::string> journal;
  std::shared_ptr<A::MapViewDataConfig> map = std::make_shared<A::MapViewDataConfig>();
  std::vector<A::AscendoChallenge*> challenges;
  std::vector<A::AscendoSavePoint*> savePoints;
  A::AscendoObstacle* obstacle = nullptr;
};

// A physics scene with a course built in code (see CourseBuilder).
class ClimbFixture : public ::testing::Test {
 protected:
  static constexpr double kStep = 0.02;
  static constexpr const char* kMap = CourseBuilder::kMap;

  // A fixed seed makes random choices repeat between runs.
  ClimbFixture() { platform::Random::Service().Seed(3); }

  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.Tick(kStep);
  }
  // Adding a half before the cast rounds to the nearest step, so a quotient that lands just under
  // a whole number does not lose a tick. Half a second gives 25 ticks.
  void Seconds(double s) { Steps(static_cast<int>(s / kStep + 0.5)); }

  static Vector3 SavePointCentre(int id) { return CourseBuilder::SavePointCentre(id); }
  GameObject& Box(const std::string& name, Vector3 position, Vector3 size, platform::Transform* parent) {
    return CourseBuilder::Box(name, position, size, parent);
  }
  template <typename Location = A::AscendoLocation>
  Location& Course(int count) {
    return course.Course<Location>(count, &currencies);
  }
  FakeMember& Member(const std::string& name, bool isPlayer, Vector3 position) {
    return course.MakeMember(name, isPlayer, position);
  }

  // Puts the member into a volume and lets the physics report it.
  void MoveTo(FakeMember& member, Vector3 position) {
    // Setting the position reports nothing by itself; the volume's response comes from the ticks
    // that follow.
    member.GetGameObject().GetTransform().SetPosition(position);
    Steps(2);
  }

  int StoredId() { return account.GetAscendoLocationData(kMap).CurrentAscendoChallengeId; }

  // Declaration order matters here. The engine is built first and destroyed last, world refers to
  // one of its subsystems, and currencies needs the account above it.
  platform::Engine engine;
  platform::physics::PhysicsWorld& world = engine.Subsystem<platform::physics::PhysicsWorld>();
  Kordel::Script::Data::AccountDataController account;
  Kordel::Script::Currencies::CurrencyProvider currencies{account};
  CourseBuilder course;
  // These references are shorthand for the builder's own members, not copies, so what Course adds
  // shows up here at once.
  std::vector<std::string>& journal = course.journal;
  std::shared_ptr<A::MapViewDataConfig>& map = course.map;
  std::vector<A::AscendoChallenge*>& challenges = course.challenges;
  std::vector<A::AscendoSavePoint*>& savePoints = course.savePoints;
  A::AscendoObstacle*& obstacle = course.obstacle;
};

}  // namespace climb::testing
