// Who a walk-in trigger reacts to.
#include <gtest/gtest.h>

#include "climb/testing/climb_fixture.h"
#include "climb/triggers/complete_race_trigger.h"
#include "climb/triggers/player_trigger_base.h"

namespace climb::testing {
namespace {

namespace Base = Kordel::Script::Core::Ascendo::Triggers::Base;
using platform::physics::Collider;

class PlayerProbe : public Base::PlayerTriggerBase {
 public:
  std::vector<std::string> seen;

 protected:
  void OnPlayerEnter(Collider* other) override { seen.push_back("enter " + other->GetGameObject().Name()); }
  void OnPlayerExit(Collider* other) override { seen.push_back("exit " + other->GetGameObject().Name()); }
};
class MemberProbe : public Base::GameMemberTriggerBase {
 public:
  std::vector<std::string> seen;

 protected:
  void OnGameMemberEnter(Collider& other) override { seen.push_back("enter " + other.GetGameObject().Name()); }
  void OnGameMemberExit(Collider& other) override { seen.push_back("exit " + other.GetGameObject().Name()); }
};

class TriggersTest : public ClimbFixture {};

TEST_F(TriggersTest, EachBaseFiltersOnItsOwnRule) {
  auto& zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, nullptr);
  auto& players = zone.AddComponent<PlayerProbe>();
  auto& members = zone.AddComponent<MemberProbe>();
  auto& finish = zone.AddComponent<Kordel::Script::Core::Challenge::Trigger::CompleteRaceTrigger>();
  std::vector<GMI::IGameMember*> finished;
  finish.OnMemberCompleteRace.Subscribe([&](GMI::IGameMember* m) { finished.push_back(m); });
  struct Case {
    const char* name;
    bool tagged;
    bool member;
    bool player;
    bool playerHook, memberHook, finishes;
  };
  const Case cases[] = {
      {"player", true, true, true, true, true, true},
      {"bot", false, true, false, false, true, false},
      {"untagged", false, true, true, false, true, true},  // a member that says it is the player
      {"prop", true, false, false, true, false, false},    // the tag alone is enough for the player base
  };
  float x = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    players.seen.clear();
    members.seen.clear();
    finished.clear();
    auto& go = GameObject::Create(c.name);
    go.GetTransform().SetPosition({x += 5, 0, 0});
    if (c.tagged) go.SetTag("Player");
    go.AddComponent<platform::physics::SphereCollider>().SetRadius(0.3f);
    go.AddComponent<platform::physics::Rigidbody>().SetUseGravity(false);
    if (c.member) go.AddComponent<FakeMember>().player = c.player;
    Steps(1);
    go.GetTransform().SetPosition({0, 0, 0});
    Steps(2);
    go.GetTransform().SetPosition({x, 0, 0});
    Steps(2);
    const std::string name = c.name;
    const std::vector<std::string> both = {"enter " + name, "exit " + name};
    EXPECT_EQ(players.seen, c.playerHook ? both : std::vector<std::string>());
    EXPECT_EQ(members.seen, c.memberHook ? both : std::vector<std::string>());
    EXPECT_EQ(finished.size(), c.finishes ? 1u : 0u);
  }
}

TEST_F(TriggersTest, TheEventTriggerKeepsItsFlagBeforeRaisingEitherEvent) {
  auto& zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, nullptr);
  auto& trigger = zone.AddComponent<Base::PlayerEventTrigger>();
  std::vector<bool> atEvent;
  trigger.OnPlayerEnterEvent.Add([&] { atEvent.push_back(trigger.PlayerEntered()); });
  trigger.OnPlayerExitEvent.Add([&] { atEvent.push_back(trigger.PlayerEntered()); });
  auto& player = Member("Player", true, {10, 0, 0});
  Steps(1);
  MoveTo(player, {0, 0, 0});
  MoveTo(player, {10, 0, 0});
  EXPECT_EQ(atEvent, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace climb::testing
