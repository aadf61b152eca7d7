/*
 * Runs the carry slot, its triggers, the plain event trigger and the dance on a character built by
 * the fixture, with no mocks beyond a small player provider and emotions list. Each carry test
 * starts from a player whose manager has a carry point and an empty slot. Effects are read back in
 * three ways: transforms for the pose, the animator's recorded calls turned into text, and lists
 * that callbacks append to, so one comparison covers both what happened and in which order. Object
 * destruction and dance timers are checked only after the fixture has stepped time on.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <map>

#include "characters/carry/light_carry_manager.h"
#include "characters/emotions/dance_animation.h"
#include "characters/game_member/base_game_member.h"
#include "characters/game_member/i_player_member_provider.h"
#include "characters/testing/character_fixture.h"
#include "platform/core/log.h"

namespace characters::testing {
namespace {

using namespace Kordel::Script::Core::Carry;
using Kordel::Script::Core::Emotions::DanceAnimation;
using Kordel::Script::Core::Emotions::IEmotionCatalogue;
using Kordel::Script::Core::GameMember::Interface::IGameMember;
using Kordel::Script::Core::TriggerAnimations::EventTriggerAnimation;

// Puts the manager into the inherited _carryManager, so a trigger that asks the player member for
// its carry manager gets the one under test.
class CarryingMember : public Kordel::Script::Core::GameMember::Base::BaseGameMember {
 public:
  void Hold(LightCarryManager* manager) { _carryManager = manager; }
};

// Has to be both a Behaviour and a provider: the trigger's PlayerManager reference holds a
// Behaviour, and CarryManager() casts that to the provider interface. With member left null the
// cast works but the trigger still finds no carry manager.
class FakePlayerManager : public platform::Behaviour, public Kordel::Script::Core::GameMember::Interface::IPlayerMemberProvider {
 public:
  IGameMember* PlayerMember() const override { return member; }
  IGameMember* member = nullptr;
};

// The player's animator data with the carry and dance states the add-ons fade to.
std::shared_ptr<animation::AnimatorController> AddOnController() {
  // The added states go into layer 0 next to the player's own. "null" is the literal name of the
  // state StopCarry fades to, not a missing name.
  auto controller = PlayerAnimatorController();
  controller->parameters.push_back({"ActionState", animation::AnimatorControllerParameterType::Int});
  for (const char* name : {"Carrying", "null", "Dance 1", "Dance 2"}) {
    animation::AnimatorState state;
    state.name = name;
    controller->layers[0].states.push_back(state);
  }
  return controller;
}

// The integer writes and fades the carry slot asked of the animator, as text.
std::vector<std::string> CarryCalls(const animation::Animator& animator) {
  // Other kinds of call are skipped, and the order of the kept ones is preserved. A SetInteger of
  // 1 becomes "ActionState=1"; a fade of 0.1 prints as "0.100000" and is cut to three characters,
  // giving "Carrying 0.1".
  std::vector<std::string> out;
  for (const auto& call : animator.Calls()) {
    if (call.kind == animation::AnimatorCall::Kind::SetInteger)
      out.push_back(call.Name() + "=" + std::to_string(static_cast<int>(call.value)));
    if (call.kind == animation::AnimatorCall::Kind::CrossFadeFixed)
      out.push_back(call.Name() + " " + std::to_string(call.duration).substr(0, 3));
  }
  return out;
}

class CarryTest : public CharacterFixture {
 protected:
  // The holder is a child of the player because Awake looks for the input component in its
  // parents. It stays inactive while the fields are filled in, so that Awake finds the carry point
  // set. ClearCalls comes last, so the recorded calls begin with those of the test itself.
  void SetUp() override {
    CharacterFixture::SetUp();
    player = MakePlayer({0, 0, 0});
    player.animator->SetController(AddOnController());
    auto& point = GameObject::Create("CarryPoint", &player.go->GetTransform());
    point.GetTransform().SetLocalPosition({0, 1.2f, 0.3f});
    auto& holder = GameObject::Create("Carry", &player.go->GetTransform());
    holder.SetActive(false);
    manager = &holder.AddComponent<LightCarryManager>();
    manager->_carryPoint.Reset(&point.GetTransform());
    manager->_carryPointSettings.LocalPosition = {0, 0.1f, 0};
    manager->_carryPointSettings.LocalEulerAngles = {0, 90, 0};
    holder.SetActive(true);
    member = &player.go->AddComponent<CarryingMember>();
    member->Hold(manager);
    player.animator->ClearCalls();
  }
  // Starts at (5, 0, 5), away from the player, so an item that was never picked up can be told
  // from one that was. The offset and scale differ from their defaults, which makes a skipped step
  // of the snap visible.
  CarryableItem& Item(const char* name) {
    auto& item = GameObject::Create(name).AddComponent<CarryableItem>();
    item.GetTransform().SetPosition({5, 0, 5});
    item._positionOffset = {0.2f, 0, 0};
    item._scale = {0.5f, 0.5f, 0.5f};
    return item;
  }

  Player player;
  LightCarryManager* manager = nullptr;
  CarryingMember* member = nullptr;
};

TEST_F(CarryTest, CarriesOneItemAtItsPoseAndDestroysItOnRelease) {
  auto& box = Item("Box");
  auto& crate = Item("Crate");
  manager->StartCarry(&box);
  EXPECT_EQ(box.GetTransform().Parent(), manager->_carryPoint.Get());
  // The point's (0, 0.1, 0) plus the item's (0.2, 0, 0) gives (0.2, 0.1, 0). The yaw is the
  // point's 90 plus a zero item offset, while the scale is the item's own.
  EXPECT_NEAR((box.GetTransform().LocalPosition() - platform::Vector3{0.2f, 0.1f, 0}).Magnitude(), 0, 1e-4);
  EXPECT_NEAR(box.GetTransform().LocalEulerAngles().y, 90, 1e-3);
  EXPECT_EQ(box.GetTransform().LocalScale(), (platform::Vector3{0.5f, 0.5f, 0.5f}));
  // The slot is taken, so the crate must keep its lack of a parent and its world position, not
  // just stay out of CurrentItem().
  manager->StartCarry(&crate);
  EXPECT_EQ(manager->CurrentItem(), &box);
  EXPECT_EQ(crate.GetTransform().Parent(), nullptr);
  EXPECT_EQ(crate.GetTransform().Position(), (platform::Vector3{5, 0, 5}));

  // Taken before the release, because the plain reference to box must not be used once its object
  // is gone. The Ref turns false instead.
  platform::Ref<GameObject> boxObject(&box.GetGameObject());
  manager->StopCarry();
  Steps(1);
  EXPECT_FALSE(boxObject);
  EXPECT_FALSE(manager->IsCarrying());
  // One pair of calls for the pickup and one for the release. The refused crate would show up here
  // as a second "ActionState=1".
  EXPECT_EQ(CarryCalls(*player.animator),
            (std::vector<std::string>{"ActionState=1", "Carrying 0.1", "ActionState=0", "null 0.1"}));
}

// The player manager hands the item over a respawn through the slot interface.
TEST_F(CarryTest, AnItemDestroyedElsewhereOrHandedOverLeavesTheSlotEmpty) {
  ICarrySlot& slot = *manager;
  auto& box = Item("Box");
  manager->StartCarry(&box);
  // Bypasses StopCarry, so only the manager's weak reference can tell it that the item is gone.
  platform::Object::Destroy(box.GetGameObject());
  Steps(1);
  EXPECT_FALSE(slot.IsCarrying());
  EXPECT_EQ(slot.CarriedObject(), nullptr);
  EXPECT_EQ(slot.TakeItem(), nullptr);

  auto& crate = Item("Crate");
  slot.StartCarry(crate.GetGameObject());
  EXPECT_EQ(slot.CarriedObject(), &crate.GetGameObject());
  // Read while the crate hangs on the carry point, so the later comparison shows that leaving the
  // parent did not move it in the world.
  const auto world = crate.GetTransform().Position();
  EXPECT_EQ(slot.TakeItem(), &crate.GetGameObject());
  EXPECT_FALSE(slot.IsCarrying());
  EXPECT_EQ(crate.GetTransform().Parent(), nullptr);
  EXPECT_NEAR((crate.GetTransform().Position() - world).Magnitude(), 0, 1e-4);
  slot.StartCarry(crate.GetGameObject());  // the next character takes it
  EXPECT_EQ(manager->CurrentItem(), &crate);
  // Empties the slot first. With the crate still held, IsCarrying() would stay true and say
  // nothing about the refused object below.
  manager->TakeItem();

  platform::LogCapture logs(true);
  slot.StartCarry(GameObject::Create("Plain"));
  EXPECT_FALSE(slot.IsCarrying()) << "an object without a carryable item is refused";
  EXPECT_EQ(logs.Count(platform::LogLevel::Warning), 1u);
}

TEST_F(CarryTest, TriggersFireTheirSceneEventFirstAndThenActOnThePlayer) {
  platform::LogCapture log(true);
  auto& managerObject = GameObject::Create("PlayerManager");
  auto& players = managerObject.AddComponent<FakePlayerManager>();
  auto& release = GameObject::Create("Release").AddComponent<ReleaseItemTrigger>();
  auto& pickup = GameObject::Create("Pickup").AddComponent<PickupItemTrigger>();
  std::vector<std::string> order;
  release._onActivate.AddListener([&] { order.push_back("event"); });

  // No manager at all: the event and the callback, then the warning.
  release.Activate([&] { order.push_back("callback"); });
  // PlayerManager is still unset here. The base activation runs before the manager is looked up,
  // so the listener and the callback both fire even though no carry action follows.
  EXPECT_EQ(order, (std::vector<std::string>{"event", "callback"}));
  EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "[ReleaseItemTrigger] no CarryManager found on PlayerManager."));

  // Nothing carried: only the event.
  release.PlayerManager.Reset(&players);
  players.member = member;
  // Drops the warning from the first activation, so the count below covers this one alone.
  log.Clear();
  release.Activate();
  EXPECT_EQ(log.Count(platform::LogLevel::Warning), 0u);
  // StopCarry returns on an empty slot before it reaches the animator, so no "ActionState=0" or
  // fade is recorded.
  EXPECT_TRUE(CarryCalls(*player.animator).empty());

  pickup.PlayerManager.Reset(&players);
  pickup.Activate();
  EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "[PickupItemTrigger] no item assigned"));
  auto& box = Item("Box");
  pickup._itemToCarry.Reset(&box);
  pickup.Activate();
  EXPECT_EQ(manager->CurrentItem(), &box);
  release.Activate();
  EXPECT_FALSE(manager->IsCarrying());
}

TEST_F(CarryTest, EventTriggerAnimationRunsEachListBeforeItsCallback) {
  auto& trigger = GameObject::Create("Gate").AddComponent<EventTriggerAnimation>();
  std::vector<std::string> order;
  trigger.Activate([&] { order.push_back("callback"); });  // empty lists are fine
  trigger._onActivate.AddListener([&] { order.push_back("activate"); });
  trigger._onDeactivate.AddListener([&] { order.push_back("deactivate"); });
  trigger._onReset.AddListener([&] { order.push_back("reset"); });
  trigger.Activate([&] { order.push_back("activated"); });
  // Without a callback only the listener adds an entry, hence the single "activate" between
  // "activated" and "deactivate" in the expected list.
  trigger.Activate();
  trigger.Deactivate([&] { order.push_back("deactivated"); });
  trigger.ResetAnimation();
  EXPECT_EQ(order, (std::vector<std::string>{"callback", "activate", "activated", "activate", "deactivate",
                                             "deactivated", "reset"}));
}

// An emotions list of two, keyed by GUID, with its draws counted.
class TwoEmotions : public platform::ConfigAsset, public IEmotionCatalogue {
 public:
  // A map keeps its keys sorted, so "1111..." is always at position 0 and "2222..." at position 1,
  // which RandomEmotionGuid relies on.
  std::map<std::string, std::string> states{{"11111111-1111-1111-1111-111111111111", "Dance 1"},
                                            {"22222222-2222-2222-2222-222222222222", "Dance 2"}};
  // Mutable because the const RandomEmotionGuid counts its own calls.
  mutable int draws = 0;
  bool HasEmotion(const std::string& guid) const override { return states.count(guid) != 0; }
  std::string GetAnimationName(const std::string& guid) const override {
    auto found = states.find(guid);
    return found == states.end() ? std::string() : found->second;
  }
  // Predictable rather than random: draw 0 gives the first GUID, draw 1 the second, draw 2 the
  // first again.
  std::string RandomEmotionGuid() const override { return std::next(states.begin(), draws++ % 2)->first; }
};

using DanceTest = CharacterFixture;

TEST_F(DanceTest, DancesTheSelectedEmotionForItsGameTime) {
  auto player = MakePlayer({0, 0, 0});
  player.animator->SetController(AddOnController());
  auto& dance = player.go->AddComponent<DanceAnimation>();
  dance.SetAnimator(player.animator);
  auto config = std::make_shared<TwoEmotions>();
  // Both pointers share one object, so the test can read draws after the dance has used the list.
  dance.Config = std::static_pointer_cast<platform::ConfigAsset>(config);
  int stops = 0;
  dance.OnStopDance.Add([&] { ++stops; });

  dance.SetDanceAnimation("22222222-2222-2222-2222-222222222222");
  dance.PlayAnimation(2);
  EXPECT_TRUE(player.animator->GetBool("Dance"));
  EXPECT_EQ(Fades(*player.animator).back(), "Dance 2");
  Seconds(1.0);
  // At 1.0 s the first timer has 1 s left. The next 1.1 s bring the total to 2.1 s, past the first
  // end at 2 s but well short of the 6 s a restarted timer would need.
  dance.PlayAnimation(5);  // already dancing: the first timer holds
  Seconds(1.1);
  EXPECT_FALSE(dance.IsDancing());
  EXPECT_EQ(stops, 1);

  dance.PlayAnimation(2);
  Seconds(0.5);
  // Raises the second stop at 0.5 s. The wait then runs to 2.5 s, past the 2 s end of the timer,
  // so a timer left running would have raised a third.
  dance.StopAnimation();
  Seconds(2.0);
  EXPECT_EQ(stops, 2) << "an early stop cancels the timer";

  // An empty GUID draws one from the list; any other is kept unchecked.
  dance.SetDanceAnimation("");
  EXPECT_EQ(config->draws, 1);
  EXPECT_TRUE(config->HasEmotion(dance.CurrentDanceAnimationGuid()));
  dance.SetDanceAnimation("not-in-the-list");
  EXPECT_EQ(dance.CurrentDanceAnimationGuid(), "not-in-the-list");
  EXPECT_EQ(config->draws, 1);

  // An asset that is no emotions list leaves the dance on its own state name.
  dance.Config = std::make_shared<platform::ConfigAsset>();
  dance._danceAnimationName = "Dance 1";
  dance.SetDanceAnimation("");
  EXPECT_EQ(dance.CurrentDanceAnimationGuid(), "");
  dance.PlayAnimation(1);
  EXPECT_EQ(Fades(*player.animator).back(), "Dance 1");
}

}  // namespace
}  // namespace characters::testing
