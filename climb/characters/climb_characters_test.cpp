// The character pieces on climb triggers: the throw pickup spot, the clown NPC and the trigger
// activator, each driven by a player walking through real trigger volumes.
#include <gtest/gtest.h>

#include "characters/npc/interaction_character.h"
#include "characters/testing/character_fixture.h"
#include "characters/throw/light_throw_manager.h"
#include "climb/characters/buffoon_dialogue_character.h"
#include "climb/characters/throw_trigger.h"
#include "climb/climb_types.h"
#include "climb/triggers/player_trigger_activator.h"
#include "foundation/bootstrap/foundation_types.h"
#include "platform/content/asset_database.h"
#include "platform/content/content.h"
#include "platform/content/instantiate.h"
#include "platform/core/log.h"

namespace climb::testing {
namespace {

using characters::testing::CharacterFixture;
using platform::GameObject;
using platform::Vector3;
namespace Base = Kordel::Script::Core::Ascendo::Triggers::Base;
namespace Npc = Kordel::Script::Core::Npc;
using Kordel::Script::Core::Throw::LightThrowManager;
using Kordel::Script::Core::Throw::ThrowTrigger;

// Gives each test a floor, registered types, box-shaped trigger volumes and a way to move the
// player between them. The overlaps come from the physics steps, not from calling the trigger
// methods by hand.
class ClimbCharactersTest : public CharacterFixture {
 protected:
  void SetUp() override {
    CharacterFixture::SetUp();
    // The types are registered before a test builds or loads a template, because templates name
    // their components by registered strings.
    Kordel::Script::RegisterFoundationTypes();
    Kordel::Script::RegisterClimbTypes();
    Floor();
  }
  // The box is 2 wide and so reaches 1 to each side of its centre: at {0, 1, 0} it spans -1 to 1
  // in x and z and 0 to 2 in height, standing on the floor. The tested component is added last,
  // when its collider is already there and set as a trigger.
  template <typename T>
  T& Volume(const char* name, Vector3 centre) {
    auto& go = GameObject::Create(name);
    go.GetTransform().SetPosition(centre);
    auto& box = go.AddComponent<platform::physics::BoxCollider>();
    box.SetSize({2, 2, 2});
    box.SetIsTrigger(true);
    return go.AddComponent<T>();
  }
  // Jumps straight to the target without touching what lies between. Transform and body are both
  // moved so that they agree, and three steps give physics time to report the volumes left and
  // entered.
  void Walk(Vector3 to) {
    player.go->GetTransform().SetPosition(to);
    player.body->Teleport(to, platform::Quaternion::Identity(), true);
    Steps(3);
  }
  // Each test has to assign this before its first Walk, which uses the player's object and body.
  Player player;
};

TEST_F(ClimbCharactersTest, AThrowSpotHandsItsObjectOnlyToAFreeThrower) {
  player = MakePlayer({0, 0, -10});
  // The throw manager sits on a child of the player, not on the player object that walks into the
  // spot.
  auto& hand = GameObject::Create("Throw", &player.go->GetTransform());
  auto& manager = hand.AddComponent<LightThrowManager>();
  // The template is built from JSON in memory, so no file has to exist.
  auto ball = std::make_shared<platform::Template>(
      "Ball", "Ball.json", "",
      platform::Json::parse(R"({"objects":[{"name":"Ball","components":[
        {"type":"_Kordel.Script.Core.Throw.ThrowableObject"}]}]})"));
  auto& first = Volume<ThrowTrigger>("SpotA", {0, 1, 0});
  first._throwableObject = platform::AssetRef<platform::Template>(ball);
  // The spots lie 5 apart and span z -1 to 1 and 4 to 6, so the player is never in both.
  auto& second = Volume<ThrowTrigger>("SpotB", {0, 1, 5});
  second._throwableObject = first._throwableObject;
  std::vector<ThrowTrigger*> collected;
  // Both spots report into one list, which shows who gave an object and in what order.
  for (auto* spot : {&first, &second}) spot->OnCollected.Add([&](ThrowTrigger* t) { collected.push_back(t); });
  Steps(2);

  Walk({0, 0, 0});
  EXPECT_EQ(collected, (std::vector<ThrowTrigger*>{&first}));
  EXPECT_NE(manager.CurrentThrowableObject(), nullptr);
  Walk({0, 0, 5});
  EXPECT_EQ(collected.size(), 1u) << "already in throw mode: the second spot gives nothing";

  // Cancelling frees the thrower, but the player still stands in the second spot. It has to leave
  // and come back, since only a new entry triggers the spot.
  manager.CancelThrow();
  Walk({0, 0, -10});
  Walk({0, 0, 5});
  EXPECT_EQ(collected, (std::vector<ThrowTrigger*>{&first, &second}));
}

// A player standing in both volumes at start: the foreground turn (yaw 180) and loop, then the
// background turn (yaw 0) whose loop request is dropped. Leaving idles; after Dispose the
// volumes no longer reach the clown.
TEST_F(ClimbCharactersTest, TheClownTurnsToThePlayerAndLoopsWhileThePlayerIsNear) {
  player = MakePlayer({0, 0, 0});
  auto& front = Volume<Base::PlayerEventTrigger>("Front", {0, 1, 0});
  // The volumes span z -1 to 1 and -0.5 to 1.5, so a player at 0 is inside both.
  auto& back = Volume<Base::PlayerEventTrigger>("Back", {0, 1, 0.5f});
  Steps(3);
  ASSERT_TRUE(front.PlayerEntered() && back.PlayerEntered());

  auto& clown = GameObject::Create("Clown");
  // Kept inactive while it is put together, so that Start runs only once the character, animation
  // and triggers are all set.
  clown.SetActive(false);
  auto controller = std::make_shared<platform::animation::AnimatorController>();
  controller->parameters.push_back({"LoopAction", platform::animation::AnimatorControllerParameterType::Bool});
  platform::animation::AnimatorControllerLayer layer;
  // The second state's name must match the animation given to the clown below.
  for (const char* name : {"Idle", "Juggle"}) {
    platform::animation::AnimatorState state;
    state.name = name;
    layer.states.push_back(state);
  }
  controller->layers.push_back(layer);
  auto& animator = clown.AddComponent<platform::animation::Animator>();
  animator.SetController(controller);
  auto& character = clown.AddComponent<Npc::InteractionCharacter>();
  character._animator = &animator;
  auto& buffoon = clown.AddComponent<Npc::BuffoonDialogueCharacter>();
  buffoon._interactionCharacter = &character;
  buffoon._animation = "Juggle";
  buffoon._foregroundTrigger = &front;
  buffoon._backgroundTrigger = &back;
  clown.SetActive(true);
  Steps(1);

  EXPECT_TRUE(character.IsIn<Npc::LoopState>());
  EXPECT_NEAR(clown.GetTransform().EulerAngles().y, 0, 0.01f) << "the background turn came last";
  // Counts the cross-fades instead of the state: two turns were asked for, but only one may have
  // restarted the animation.
  int loops = 0;
  for (const auto& call : animator.Calls())
    if (call.kind == platform::animation::AnimatorCall::Kind::CrossFadeNormalised && call.Name() == "Juggle") ++loops;
  EXPECT_EQ(loops, 1);

  Walk({20, 0, 0});
  EXPECT_TRUE(character.IsIn<Npc::IdleState>());
  // The player's centre is 0.2 outside the front box and 0.7 from the back one, so its own width
  // reaches only the front.
  Walk({0, 0, -1.2f});  // the front volume only
  EXPECT_TRUE(character.IsIn<Npc::LoopState>());
  // The absolute value accepts both 180 and -180, which are the same heading.
  EXPECT_NEAR(std::abs(clown.GetTransform().EulerAngles().y), 180, 0.01f);

  // Called while the player is still inside, so the next exit event would reach the clown if a
  // subscription were left.
  buffoon.Dispose();
  Walk({20, 0, 0});
  EXPECT_TRUE(character.IsIn<Npc::LoopState>()) << "disposed: leaving no longer idles it";
}

// Walking in switches on each animation in list order; with _disableAfterActivate the
// activator's object goes inactive, so a second walk-in does nothing.
TEST_F(ClimbCharactersTest, TheActivatorSwitchesOnItsAnimationsInOrder) {
  // Notes its object's name on each activation and still runs the base class. The using line keeps
  // the base's other Activate overloads visible, which the override would hide.
  struct Recording : Kordel::Script::Core::TriggerAnimations::TriggerAnimation {
    std::vector<std::string>* journal = nullptr;
    using TriggerAnimation::Activate;
    void Activate(Callback onComplete) override {
      TriggerAnimation::Activate(std::move(onComplete));
      journal->push_back(GetGameObject().Name());
    }
  };
  std::vector<std::string> journal;
  player = MakePlayer({0, 0, -10});
  // Both settings run through the same walk; the trace names the setting in a failure message.
  for (bool disable : {false, true}) {
    SCOPED_TRACE(disable);
    journal.clear();
    auto& activator = Volume<Kordel::Script::Core::Ascendo::Triggers::PlayerTriggerActivator>("Activator", {0, 1, 0});
    activator._disableAfterActivate = disable;
    for (const char* name : {"Gate", "Lever"}) {
      auto& animation = GameObject::Create(name).AddComponent<Recording>();
      animation.journal = &journal;
      activator._triggerObjects.emplace_back(&animation);
    }
    activator._triggerObjects.emplace_back();  // an empty entry is skipped
    Walk({0, 0, 0});
    EXPECT_EQ(journal, (std::vector<std::string>{"Gate", "Lever"}));
    EXPECT_EQ(activator.GetGameObject().ActiveSelf(), !disable);
    Walk({0, 0, -10});
    Walk({0, 0, 0});
    // Each effective walk-in adds two names: 4 when the activator stays on, 2 when the first one
    // switched it off.
    EXPECT_EQ(journal.size(), disable ? 2u : 4u);
    // The player leaves before the next pass puts a new volume in the same place, so that pass
    // begins with a real entry. The step after the destruction lets the old volume go first.
    Walk({0, 0, -10});
    platform::Object::Destroy(activator.GetGameObject());
    Steps(1);
  }
}

// The shipped NPCs: the dancer loops one of its dances, slowed; the clown turns to a player
// walking into its front volume and loops.
TEST_F(ClimbCharactersTest, TheShippedNpcsDanceAndTurnToThePlayer) {
  // The content root is reset before the first load, since the template paths below are looked up
  // under it.
  platform::Content::ResetRoot();
  // Capturing starts before the loads, so an error while loading or instantiating also fails the
  // last check.
  platform::LogCapture logs(true);
  // Far enough away that the clown starts idle, which is checked before the player walks up.
  player = MakePlayer({0, 0, -20});
  auto dancerTemplate = platform::Resources::Load<platform::Template>("Characters/Npc/DancingNpc");
  auto clownTemplate = platform::Resources::Load<platform::Template>("Characters/Npc/BuffoonNpc");
  ASSERT_TRUE(dancerTemplate && clownTemplate);
  auto dancer = platform::Instantiate(*dancerTemplate, Vector3{10, 0, 0}, platform::Quaternion::Identity());
  auto clown = platform::Instantiate(*clownTemplate, Vector3{0, 0, 0}, platform::Quaternion::Identity());
  Steps(2);
  auto* dancing = dancer->GetComponent<Npc::InteractionCharacter>();
  ASSERT_NE(dancing, nullptr);
  EXPECT_TRUE(dancing->IsIn<Npc::LoopState>());
  EXPECT_FLOAT_EQ(dancer->GetComponent<platform::animation::Animator>()->speed, 0.75f);

  // Searched through the children too, because the character need not sit on the clown's root; the
  // turn is then read from the character's own transform.
  auto* character = clown->GetComponentInChildren<Npc::InteractionCharacter>();
  ASSERT_NE(character, nullptr);
  EXPECT_TRUE(character->IsIn<Npc::IdleState>());
  Walk({0, 0, -2.5f});
  EXPECT_TRUE(character->IsIn<Npc::LoopState>());
  EXPECT_NEAR(std::abs(character->GetTransform().EulerAngles().y), 180, 0.01f);
  EXPECT_EQ(logs.Count(platform::LogLevel::Error), 0u);
}

}  // namespace
}  // namespace climb::testing
