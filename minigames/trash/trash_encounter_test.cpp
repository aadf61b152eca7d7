// The trash-monster encounter: hit counting with its debounce, the pile's jump and the swap,
// the bar through both phases, the live spots, the friendly characters and the monster's walk.
#include <gtest/gtest.h>

#include "characters/npc/interaction_character.h"
#include "minigames/escape/escape_trigger.h"
#include "minigames/testing/fight_fixture.h"
#include "minigames/trash/trash_encounter.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/navigation/nav_mesh_surface.h"

namespace minigames::testing {
namespace {

namespace T = Kordel::Script::Core::MiniGames::Trash;
namespace TA = Kordel::Script::Core::TriggerAnimations;
namespace Npc = Kordel::Script::Core::Npc;
using Monster = Pelorn::qCharacterController::AI::qSimpleMeleeAI_AcceleratedController;
using platform::Ref;

class TrashTest : public FightFixture {
 protected:
  // The monster's body with its two looks; the pile bobs and jumps.
  T::TrashTransitionController& MakeController() {
    monster = &MakeBoss<Monster>({0, 0, 30}, 20);
    monster->isImmortal = true;
    monster->passiveToDamage = true;
    monster->agressiveAtFirstSight = false;
    monster->SetEnabled(false);
    auto& pile = GameObject::Create("Pile", &monster->GetTransform());
    pileEffect = &pile.AddComponent<T::StageTransitionEffect>();
    auto& look = GameObject::Create("Monster", &monster->GetTransform());
    look.SetActive(false);
    auto& go = GameObject::Create("Transition");
    go.SetActive(false);
    auto& controller = go.AddComponent<T::TrashTransitionController>();
    controller.BossAI = Ref<Boss>(monster);
    controller._passiveTrash = Ref<GameObject>(&pile);
    controller._activeTrashMonster = Ref<GameObject>(&look);
    controller._transitionEffect = Ref<T::StageTransitionEffect>(pileEffect);
    controller.HitsChanged.AddListener([this](int hits) { this->hits.push_back(hits); });
    controller.TransitionStarted.AddListener([this] { journal.push_back("transition"); });
    controller.AnimationCompleted.AddListener([this] { journal.push_back("landed"); });
    controller.ThresholdReached.AddListener([this] { journal.push_back("threshold"); });
    go.SetActive(true);
    Steps(1);
    return controller;
  }

  T::TrashBossEncounterTrigger& MakeEncounter(T::TrashTransitionController& controller, int spotCount) {
    spots = MakeSpots(spotCount);
    auto& seqGo = GameObject::Create("Spots");
    seqGo.SetActive(false);
    sequence = &seqGo.AddComponent<T::ThrowTriggerSequence>();
    sequence->_throwTriggers = spots;
    seqGo.SetActive(true);
    auto& animGo = GameObject::Create("Animations");
    auto& animations = animGo.AddComponent<T::AnimationSequence>();
    auto& enter = GameObject::Create("Enter").AddComponent<TA::EventTriggerAnimation>();
    enter._onActivate.AddListener([this] { journal.push_back("enter"); });
    auto& leave = GameObject::Create("Leave").AddComponent<TA::EventTriggerAnimation>();
    leave._onActivate.AddListener([this] { journal.push_back("exit"); });
    animations._enterAnimations = {Ref<TA::TriggerAnimation>(&enter)};
    animations._exitAnimations = {Ref<TA::TriggerAnimation>(&leave)};

    platform::physics::BoxCollider* volume = nullptr;
    auto& go = Volume("Arena", {0, 0, 20}, {4, 2, 4}, volume);
    auto& encounter = go.AddComponent<T::TrashBossEncounterTrigger>();
    encounter._panelManager = &panels;
    encounter._trashTransitionController = Ref<T::TrashTransitionController>(&controller);
    encounter._triggerCollider = Ref<platform::physics::Collider>(volume);
    encounter._throwTriggerSequence = Ref<T::ThrowTriggerSequence>(sequence);
    encounter._animationSequence = Ref<T::AnimationSequence>(&animations);
    encounter._encounterCompleted.AddListener([this] { journal.push_back("completed"); });
    go.SetActive(true);
    Steps(1);
    return encounter;
  }
  void Enter() { WalkIn({0, 0, 20}); }

  Monster* monster = nullptr;
  T::StageTransitionEffect* pileEffect = nullptr;
  T::ThrowTriggerSequence* sequence = nullptr;
  std::vector<Ref<Spot>> spots;
  std::vector<int> hits;
  std::vector<std::string> journal;
};

TEST_F(TrashTest, HitsCloserThanTheDebounceCountOnce) {
  struct Case {
    const char* name;
    std::vector<double> at;  // seconds after the first hit
    std::vector<int> counted;
  };
  const Case cases[] = {
      {"0, 0.1, 0.25", {0, 0.1, 0.25}, {1, 2}},
      {"an ignored hit keeps the reference time", {0, 0.14, 0.3}, {1, 2}},
      {"spaced hits", {0, 0.22, 0.44}, {1, 2, 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    hits.clear();
    auto& controller = MakeController();
    double now = 0;
    for (double at : c.at) {
      StepSeconds(at - now);
      now = at;
      Hit(*monster, 1);
    }
    EXPECT_EQ(hits, c.counted);
    EXPECT_EQ(controller.CurrentHits, static_cast<int>(c.counted.size()));
    EXPECT_EQ(monster->currentHealth(), 20) << "the pile is immortal";
    controller.GetGameObject().SetActive(false);
    monster->GetGameObject().SetActive(false);
  }
}

TEST_F(TrashTest, TheEncounterGoesFromThePileToTheMonsterToItsEnd) {
  auto& controller = MakeController();
  auto& encounter = MakeEncounter(controller, 5);
  EXPECT_TRUE(Live(spots).empty());
  EXPECT_TRUE(pileEffect->IsIdling()) << "the pile bobs while waiting";
  EXPECT_FALSE(monster->Enabled());

  Enter();
  EXPECT_TRUE(monster->Enabled()) << "the AI is switched on at the entry";
  EXPECT_TRUE(BarOpen());
  EXPECT_FLOAT_EQ(BarSlider().MaxValue(), 4) << "phase one counts hits";
  EXPECT_EQ(Live(spots).size(), 3u);
  EXPECT_EQ(journal, std::vector<std::string>{"enter"});

  for (int i = 0; i < 4; ++i) {
    Hit(*monster);
    StepSeconds(0.3);
  }
  EXPECT_EQ(hits, (std::vector<int>{1, 2, 3, 4}));
  StepSeconds(0.3);
  EXPECT_NEAR(BarSlider().Value(), 4, 0.01) << "the bar received each count";
  Hit(*monster);
  EXPECT_EQ(controller.CurrentHits, 4) << "a fifth hit during the jump changes nothing";
  EXPECT_EQ(journal, (std::vector<std::string>{"enter", "transition"}));
  EXPECT_FALSE(pileEffect->IsIdling()) << "jumping";

  // The swap comes 1.8 s after the fourth hit: 0.5 s up, 0.3 s down, 1 s pause.
  StepSeconds(1.8 - 0.6 - 0.1);
  EXPECT_EQ(journal, (std::vector<std::string>{"enter", "transition", "landed"}));
  EXPECT_TRUE(controller._passiveTrash->ActiveSelf());
  EXPECT_TRUE(monster->isImmortal);
  StepSeconds(0.2);
  EXPECT_EQ(journal, (std::vector<std::string>{"enter", "transition", "landed", "threshold"}));
  EXPECT_FALSE(controller._passiveTrash->ActiveSelf());
  EXPECT_TRUE(controller._activeTrashMonster->ActiveSelf());
  EXPECT_FALSE(monster->isImmortal);
  EXPECT_FALSE(monster->passiveToDamage);
  EXPECT_TRUE(monster->agressiveAtFirstSight);
  EXPECT_FLOAT_EQ(BarSlider().MaxValue(), 20) << "phase two follows the monster's health";
  StepSeconds(0.6);
  EXPECT_EQ(TheBar()->Panel()._bossHealthSlider->_fillImage->GetColor(), platform::Color(1, 0, 0, 1));

  Hit(*monster);
  EXPECT_EQ(hits.size(), 4u) << "no more counting";
  StepSeconds(0.6);
  EXPECT_NEAR(BarSlider().Value(), 10, 0.01);
  Hit(*monster);
  EXPECT_EQ(journal.back(), "completed");
  EXPECT_EQ(journal[journal.size() - 2], "exit");
  EXPECT_FALSE(BarOpen());
  EXPECT_TRUE(Live(spots).empty());
  (void)encounter;
}

TEST_F(TrashTest, WithThreeSpotsACollectedSpotReturnsAtTheNextCollection) {
  auto& controller = MakeController();
  auto& encounter = MakeEncounter(controller, 3);
  Enter();
  ASSERT_EQ(Live(spots).size(), 3u);
  auto* first = sequence->Spots().Active().front().Get();
  first->OnCollected.Invoke(first);
  EXPECT_EQ(Live(spots).size(), 2u);
  auto* second = sequence->Spots().Active().front().Get();
  second->OnCollected.Invoke(second);
  EXPECT_TRUE(Live(spots).contains(first->GetGameObject().Name()));
  EXPECT_FALSE(Live(spots).contains(second->GetGameObject().Name()));
  // Disabling the encounter hides the spots and closes the bar.
  ASSERT_TRUE(BarOpen());
  encounter.SetEnabled(false);
  EXPECT_TRUE(Live(spots).empty());
  EXPECT_FALSE(BarOpen());
}

class FriendlyNpcTest : public FightFixture {
 protected:
  T::FriendlyTrashNpc& MakeNpc(const std::string& name, Vector3 at) {
    auto& go = GameObject::Create(name);
    go.SetActive(false);
    go.GetTransform().SetPosition(at);
    auto& character = go.AddComponent<Npc::InteractionCharacter>();
    auto& npc = go.AddComponent<T::FriendlyTrashNpc>();
    npc._interactionCharacter = Ref<Npc::InteractionCharacter>(&character);
    auto& button = GameObject::Create("Ask", &go.GetTransform());
    npc._interactionTrigger = Ref<Kordel::Script::Core::Escape::EscapeTrigger>(
        &button.AddComponent<Kordel::Script::Core::Escape::EscapeTrigger>());
    npc._foodIcon = "food";
    go.SetActive(true);
    return npc;
  }
  static Npc::InteractionCharacter& Character(T::FriendlyTrashNpc& npc) { return *npc._interactionCharacter; }
};

TEST_F(FriendlyNpcTest, CharactersPointToTheBinWhenAskedAndNotWhenTerrifiedForGood) {
  auto& bin = Point("Bin", {10, 0, 0});
  auto& near = MakeNpc("Near", {10.005f, 0, 0.005f});
  auto& far = MakeNpc("Far", {0, 0, 0});
  auto& go = GameObject::Create("Coordinator");
  go.SetActive(false);
  auto& coordinator = go.AddComponent<T::NpcStateCoordinator>();
  coordinator._friendlyNpcs = {Ref<T::FriendlyTrashNpc>(&near), Ref<T::FriendlyTrashNpc>(nullptr),
                               Ref<T::FriendlyTrashNpc>(&far)};
  coordinator._trashBinTransform = Ref<Transform>(&bin);
  coordinator._danceAnimations = {"Dance1", "Dance2"};
  go.SetActive(true);
  Steps(2);
  EXPECT_TRUE(Character(far).IsIn<Npc::TerrifiedState>()) << "cowering from the start";

  near.ShowFoodInstruction();
  EXPECT_FALSE(near.IsPointed()) << "standing on the bin: nothing to point at";

  far.ShowFoodInstruction();
  EXPECT_TRUE(far.IsPointed());
  StepSeconds(1.1);
  EXPECT_FALSE(Character(far).IsIn<Npc::TerrifiedState>()) << "pointing once turned";
  EXPECT_NEAR(far.GetTransform().Forward().x, 1, 1e-3) << "facing the bin";
  far.ShowFoodInstruction();  // already pointing: ignored
  StepSeconds(2.0);
  StepSeconds(1.0);
  EXPECT_TRUE(Character(far).IsIn<Npc::TerrifiedState>());
  EXPECT_FALSE(far.IsPointed()) << "turned back and can be asked again";
  EXPECT_NEAR(far.GetTransform().Forward().z, 1, 1e-3);

  coordinator.DanceAll();
  EXPECT_TRUE(Character(far).IsIn<Npc::LoopState>());
  coordinator.TerrifyAll();
  EXPECT_TRUE(Character(far).IsIn<Npc::TerrifiedState>());
  EXPECT_FALSE(far._interactionTrigger->GetGameObject().ActiveSelf()) << "its button is gone";
  far.ShowFoodInstruction();
  StepSeconds(1.1);
  EXPECT_FALSE(Character(far).IsIn<Npc::InteractionState>()) << "cannot be asked any more";
}

TEST_F(FightFixture, TheMonstersAgentWalksItsRootMotionScaled) {
  auto& floor = GameObject::Create("ArenaFloor");
  floor.GetTransform().SetPosition({0, -0.5f, 60});
  floor.AddComponent<platform::physics::BoxCollider>().SetSize({20, 1, 20});
  floor.SetStatic(true);
  GameObject::Create("Surface").AddComponent<platform::navigation::NavMeshSurface>();
  auto& go = GameObject::Create("Monster");
  go.SetActive(false);
  go.GetTransform().SetPosition({0, 0, 60});
  go.AddComponent<platform::physics::CapsuleCollider>().SetCenter({0, 1, 0});
  go.AddComponent<platform::physics::Rigidbody>();
  auto& agent = go.AddComponent<platform::navigation::NavMeshAgent>();
  auto& ai = go.AddComponent<Monster>();
  ai._speedMultiplier = 2;
  go.SetActive(true);
  Steps(2);
  EXPECT_TRUE(agent.updatePosition);
  EXPECT_FALSE(agent.updateRotation) << "the animation turns the monster";
  const float dt = platform::Time::DeltaTime();
  ai.OnRootMotion({0.05f, 0, 0}, platform::Quaternion::Identity());
  EXPECT_NEAR(agent.Velocity().x, 0.05f / dt * 2, 1e-3);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  ai.OnRootMotion({nan, 0, 0}, platform::Quaternion::Identity());
  EXPECT_NEAR(agent.Velocity().x, 0.05f / dt * 2, 1e-3) << "a motion that is not finite is not applied";
}

}  // namespace
}  // namespace minigames::testing
