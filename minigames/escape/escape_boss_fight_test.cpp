// The escape boss fight: the entry starts it once, the live spots rotate on collection and the
// boss's death ends it.
#include <gtest/gtest.h>

#include "minigames/escape/escape_boss_fight.h"
#include "minigames/escape/trigger_animations.h"
#include "minigames/testing/fight_fixture.h"

namespace minigames::testing {
namespace {

namespace E = Kordel::Script::Core::Escape;
namespace TA = Kordel::Script::Core::TriggerAnimations;
using platform::Ref;

// Builds a boss arena in which the door, the exit and the completion event write to one journal,
// so a test can check their order as well as whether they ran.
class BossFightTest : public FightFixture {
 protected:
  // Wires a complete fight with spotCount throw spots and the given boss. The fields are filled
  // before SetActive and the single step, so that the trigger's Start finds its spots and can
  // listen to the boss.
  E::EscapeBossFightTrigger& MakeFight(int spotCount, Boss* boss) {
    spots = MakeSpots(spotCount);
    platform::physics::BoxCollider* volume = nullptr;
    auto& go = Volume("Arena", {0, 0, 20}, {4, 2, 4}, volume);
    auto& doorGo = GameObject::Create("Door");
    door = &doorGo.AddComponent<TA::EventTriggerAnimation>();
    door->_onActivate.AddListener([this] { journal.push_back("doors close"); });
    auto& exitGo = GameObject::Create("Exit");
    exit = &exitGo.AddComponent<TA::EventTriggerAnimation>();
    exit->_onActivate.AddListener([this] { journal.push_back("exit opens"); });
    auto& fight = go.AddComponent<E::EscapeBossFightTrigger>();
    fight._panelManager = &panels;
    fight._trigger = Ref<platform::physics::Collider>(volume);
    fight._bossAI = Ref<Boss>(boss);
    fight._enterAnimations = {Ref<TA::TriggerAnimation>(door)};
    fight._exitAnimations = {Ref<TA::TriggerAnimation>(exit)};
    fight._throwTriggers = spots;
    fight._onComplete.AddListener([this] { journal.push_back("complete"); });
    go.SetActive(true);
    Steps(1);
    return fight;
  }
  void Enter() { WalkIn({0, 0, 20}); }
  // Far outside the arena, which is centred at z = 20, so the next Enter crosses its edge again.
  void Leave() { WalkIn({0, 0, -30}); }

  std::vector<Ref<Spot>> spots;
  TA::EventTriggerAnimation* door = nullptr;
  TA::EventTriggerAnimation* exit = nullptr;
  std::vector<std::string> journal;
};

// The boss has 30 health and takes three hits of 10, so the last hit kills it and ends the fight.
TEST_F(BossFightTest, TheFightRunsFromTheEntryToTheBossesDeath) {
  auto& boss = MakeBoss({0, 0, 25});
  auto& fight = MakeFight(5, &boss);
  EXPECT_TRUE(Live(spots).empty()) << "spots hidden while waiting";
  EXPECT_FALSE(BarOpen());

  Enter();
  EXPECT_TRUE(BarOpen());
  EXPECT_FLOAT_EQ(BarSlider().MaxValue(), 30) << "bound to the boss's health";
  EXPECT_EQ(journal, std::vector<std::string>{"doors close"});
  EXPECT_EQ(Live(spots).size(), 3u);
  EXPECT_EQ(fight.Spots().Active().size(), 3u);

  Leave();
  Enter();
  EXPECT_EQ(journal.size(), 1u) << "a second entry does nothing: the volume is off";

  Hit(boss, 10);
  // Gives the bar time to settle at 30 - 10 = 20.
  StepSeconds(0.6);
  EXPECT_NEAR(BarSlider().Value(), 20, 0.01) << "the bar follows the boss";
  Hit(boss, 10);
  Hit(boss, 10);
  // The exit comes before the completion because CompleteChallenge plays the exit animations first
  // and invokes _onComplete last.
  EXPECT_EQ(journal, (std::vector<std::string>{"doors close", "exit opens", "complete"}));
  EXPECT_FALSE(BarOpen());
  EXPECT_TRUE(Live(spots).empty());
  EXPECT_TRUE(fight.Spots().Active().empty());
  EXPECT_EQ(fight.Spots().Inactive().size(), 5u);
}

// Five spots with three live leave two hidden, so each collection has a choice of replacement.
TEST_F(BossFightTest, ACollectedSpotIsReplacedByAHiddenOne) {
  auto& boss = MakeBoss({0, 0, 25});
  auto& fight = MakeFight(5, &boss);
  Enter();
  // The replacement is random, so one round could pass by luck; twenty make a wrong pick likely to
  // show.
  for (int round = 0; round < 20; ++round) {
    const auto before = Live(spots);
    ASSERT_EQ(before.size(), 3u);
    auto* collected = fight.Spots().Active().front().Get();
    const std::string name = collected->GetGameObject().Name();
    collected->OnCollected.Invoke(collected);
    const auto after = Live(spots);
    EXPECT_EQ(after.size(), 3u);
    EXPECT_FALSE(after.contains(name)) << "never the spot just used";
    int kept = 0;
    // Three live spots minus the collected one leave two that must still be up.
    for (const auto& n : after) kept += before.contains(n) ? 1 : 0;
    EXPECT_EQ(kept, 2) << "one of the two hidden ones came up";
  }
  // A spot that is not live is ignored.
  auto* hidden = fight.Spots().Inactive().front().Get();
  hidden->OnCollected.Invoke(hidden);
  EXPECT_EQ(Live(spots).size(), 3u);
}

// Three spots for three places leave nothing hidden at first. The first collection drops the live
// count to 2 and makes that spot the only hidden one; the second brings it back, so the count
// stays at 2 - 1 + 1 = 2.
TEST_F(BossFightTest, WithAsManySpotsAsRequiredTheCollectedOneComesBackNext) {
  auto& boss = MakeBoss({0, 0, 25});
  auto& fight = MakeFight(3, &boss);
  Enter();
  ASSERT_EQ(Live(spots).size(), 3u);
  auto* first = fight.Spots().Active().front().Get();
  first->OnCollected.Invoke(first);
  EXPECT_EQ(Live(spots).size(), 2u) << "no hidden spot to bring up";
  auto* second = fight.Spots().Active().front().Get();
  second->OnCollected.Invoke(second);
  const auto live = Live(spots);
  EXPECT_EQ(live.size(), 2u);
  EXPECT_TRUE(live.contains(first->GetGameObject().Name()));
  EXPECT_FALSE(live.contains(second->GetGameObject().Name()));
}

}  // namespace
}  // namespace minigames::testing
