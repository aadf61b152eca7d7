/*
 * Drives the shipped player character through its own calls and the kit controller's events, then
 * checks the state left behind. The fixture gives each test an initialised member standing on a
 * floor; timed results, such as a dance ending or a throw finishing, need Steps or Seconds before
 * they can be checked. Two recording doubles replace an ability and the move hint. Where the
 * template lacks a part, the test adds it to the member's object, and some tests then run
 * Initialization again so that it takes effect.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "characters/characters_types.h"
#include "characters/carry/light_carry_manager.h"
#include "characters/emotions/dance_animation.h"
#include "characters/kit/q_ragdoll.h"
#include "characters/kit/q_third_person_camera.h"
#include "characters/player/player_game_member_base.h"
#include "characters/testing/character_fixture.h"
#include "characters/testing/counting_effect.h"
#include "characters/testing/shipped_content.h"
#include "characters/throw/light_throw_manager.h"
#include "characters/throw/throw_states.h"
#include "foundation/bootstrap/foundation_types.h"
#include "platform/content/asset_database.h"
#include "platform/content/content.h"
#include "platform/content/instantiate.h"
#include "platform/core/log.h"

namespace characters::testing {
namespace {

using Kordel::Script::Core::Abilities::IAbilityEffect;
using Kordel::Script::Core::Abilities::ICharacterAbility;
using Kordel::Script::Core::Characteristics::CharacterGameCharacteristics;
using Kordel::Script::Core::GameMember::PlayerGameMemberBase;
using Kordel::Script::Core::GameMember::PlayerShooterGameMember;
namespace reactive = platform::reactive;


// An ability that hands over its effect when applied.
class TestAbility : public ICharacterAbility {
 public:
  // The effect is shared, so a test can keep its own pointer and read the effect's counters after
  // the ability is used up.
  explicit TestAbility(std::shared_ptr<IAbilityEffect> effect) : _effect(std::move(effect)) {}
  const std::string& Name() const override { return _name; }
  reactive::ReactiveCommand<std::shared_ptr<IAbilityEffect>>& OnActivated() override { return _activated; }
  reactive::CompositeDisposable& AbilityDisposable() override { return _disposables; }
  void Activate() override { ++activated; }
  void Dispose() override {
    ++disposed;
    // Drops the subscriptions gathered through AbilityDisposable, so a later Apply no longer
    // reaches them.
    _disposables.Clear();
  }
  void Enable() override { ++enabled; }
  void Cancel() override { ++cancelled; }
  // Acts as the moment of use: the member, listening to OnActivated, receives the effect, starts
  // it and disposes of this ability. Activate only counts, which keeps being offered and being
  // used apart.
  void Apply() { _activated.Execute(_effect); }

  // Counts rather than flags, so that a call made twice fails a test.
  int activated = 0, disposed = 0, enabled = 0, cancelled = 0;

 private:
  std::string _name = "SpeedBoost";
  std::shared_ptr<IAbilityEffect> _effect;
  reactive::ReactiveCommand<std::shared_ptr<IAbilityEffect>> _activated;
  reactive::CompositeDisposable _disposables;
};

// Keeps the arguments of BlockTutorial in order. The flag runs opposite to the HUD's:
// EnableHUD(false) arrives as true.
class TestTutorial : public platform::Behaviour, public Kordel::Script::UI::IInputTutorial {
 public:
  void ShowTutor() override { ++shown; }
  void BlockTutorial(bool block) override { blocks.push_back(block); }
  int shown = 0;
  std::vector<bool> blocks;
};

class PlayerGameMemberTest : public CharacterFixture {
 protected:
  void SetUp() override {
    CharacterFixture::SetUp();
    UseShippedContent();
    Floor();
    member = InitialisedShippedPlayer();
    // A fatal failure in SetUp skips the test body, so the tests use member without checking it
    // for null.
    ASSERT_NE(member, nullptr);
    Steps(2);
  }
  // Only the jump count varies; the speed of 5 and the distance of 80 are read back from the
  // controller and the camera.
  static CharacterGameCharacteristics Record(int jumps) {
    CharacterGameCharacteristics record;
    record._health = 100;
    record._speed = 5;
    record._maxJumpCount = jumps;
    record._renderDistance = 80;
    return record;
  }

  PlayerShooterGameMember* member = nullptr;
};

// A character with a grenade thrower starts its throw machine, disabled, when set up.
TEST_F(PlayerGameMemberTest, TheThrowMachineStartsDisabledWithTheMember) {
  // Null at first, so the pointer found below must come from the second Initialization.
  EXPECT_EQ(member->ThrowStates(), nullptr);
  auto& thrower = member->GetGameObject().AddComponent<Pelorn::Throw::qThrowManager>();
  auto& states = member->GetGameObject().AddComponent<Kordel::Script::Core::Throw::ThrowStates>();
  states._throwManager = &thrower;
  int throws = 0;
  states.OnThrow().Subscribe([&](platform::reactive::Unit) { ++throws; }).AddTo(states);
  member->Initialization();
  EXPECT_EQ(member->ThrowStates(), &states);
  EXPECT_TRUE(states.IsIn<Kordel::Script::Core::Throw::DisabledThrowState>());
  // Nothing has been thrown, yet OnThrow fires once during Initialization; a subscriber cannot
  // take each event for a ball leaving the hand.
  EXPECT_EQ(throws, 1);
}

// The shipped player can carry and throw: its member hands out the carry manager on the
// template, and the shipped ball goes through the shipped animator's hold and throw states.
TEST_F(PlayerGameMemberTest, TheShippedPlayerCarriesAndThrowsTheShippedBall) {
  auto* carry = member->GetGameObject().GetComponentInChildren<Kordel::Script::Core::Carry::LightCarryManager>();
  ASSERT_NE(carry, nullptr);
  EXPECT_EQ(member->CarryManager(), carry);

  platform::LogCapture logs(true);
  using Kordel::Script::Core::Throw::LightThrowManager;
  auto* thrower = member->GetGameObject().GetComponentInChildren<LightThrowManager>();
  ASSERT_NE(thrower, nullptr);
  auto ball = platform::Resources::Load<platform::Template>("Throwables/ThrowableBall");
  ASSERT_TRUE(ball);
  int completes = 0;
  thrower->OnThrowComplete.Add([&] { ++completes; });
  thrower->EnableManualShooting();
  thrower->EnterThrowMode(*ball);
  // Taken before the throw, because afterwards the test still has to reach the ball and tell
  // whether it exists.
  platform::Ref<Kordel::Script::Core::Throw::ThrowableObject> held(thrower->CurrentThrowableObject());
  ASSERT_TRUE(held);
  // Aiming is reached through the animator's hold state, so it is checked only after this wait.
  Seconds(1.2);
  EXPECT_TRUE(thrower->IsAiming());
  auto* camera = Pelorn::qCamera::qThirdPersonCamera::instance();
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->currentStateName(), "Aiming");
  thrower->ManualThrow();
  Seconds(1.0);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(camera->currentStateName(), "Default");
  ASSERT_TRUE(held);
  // A released ball has left the hand's hierarchy and is moved by physics: no parent, and not
  // kinematic.
  EXPECT_EQ(held->GetTransform().Parent(), nullptr);
  EXPECT_FALSE(held->Rigidbody()->IsKinematic());
  EXPECT_TRUE(thrower->CanUseThrow());
  EXPECT_EQ(logs.Count(platform::LogLevel::Error), 0u);
}

// The last writer wins. After SetDoubleJump(true), a record of 1 switches double jump off again; a
// record of 3 switches it on and keeps all three jumps; SetDoubleJump(false) then drops the count
// from 3 to 1.
TEST_F(PlayerGameMemberTest, JumpCountFollowsTheLastCallAndAMissingCameraOnlyLogs) {
  EXPECT_EQ(member->MaxJumpCount(), 1);  // the initialisation's own count
  member->SetCharacteristics(Record(1));
  ASSERT_NE(member->_playerCamera.Get(), nullptr);
  EXPECT_EQ(member->_playerCamera->farClipPlane, 80);
  // Without the camera the render distance has nowhere to go, but the rest of the record must
  // still apply, as the jump counts below show.
  member->_playerCamera = nullptr;
  platform::LogCapture logs(true);
  member->SetDoubleJump(true);
  member->SetCharacteristics(Record(1));
  EXPECT_EQ(member->MaxJumpCount(), 1);
  EXPECT_FALSE(member->DoubleJump());
  member->SetCharacteristics(Record(3));
  EXPECT_TRUE(member->DoubleJump());
  EXPECT_EQ(member->MaxJumpCount(), 3);
  member->SetDoubleJump(false);
  EXPECT_EQ(member->MaxJumpCount(), 1);
  EXPECT_EQ(member->_personController->freeSpeed.runningSpeed, 5);
  EXPECT_TRUE(logs.Contains("Player camera not found"));

  member->SetJumpSpeed(1.5f);
  // The multiplier ends at 1 although 7 is passed, so the argument is neither stored nor divided
  // out; 1.5 / 7 would leave about 0.21.
  member->ResetJumpSpeed(7);
  EXPECT_FLOAT_EQ(member->_personController->airSpeedMultiplier, 1);
  EXPECT_FLOAT_EQ(member->JumpSpeedMult(), 1);
}

TEST_F(PlayerGameMemberTest, InputLockHidesTheHudAndTheMoveHintShowsOnce) {
  auto& hudObject = GameObject::Create("Hud");
  auto& hud = member->GetGameObject().AddComponent<Kordel::Script::Core::GameMember::View::PlayerHUDViewer>();
  hud._hudObjects.emplace_back(&hudObject);
  member->_hudViewer = &hud;
  member->LockInput(true);
  EXPECT_TRUE(member->BaseInput()->lockInput());
  EXPECT_FALSE(hudObject.ActiveSelf());
  member->LockInput(false);
  EXPECT_FALSE(member->BaseInput()->lockInput());
  EXPECT_TRUE(hudObject.ActiveSelf());

  // The HUD switch also blocks the move hint; the hint shows once while it is still due.
  auto& tutorial = member->GetGameObject().AddComponent<TestTutorial>();
  member->_inputTutorial = &tutorial;
  // Input is unlocked here, so the HUD is hidden by this switch alone.
  member->EnableHUD(false);
  EXPECT_FALSE(hudObject.ActiveSelf());
  member->EnableHUD(true);
  EXPECT_EQ(tutorial.blocks, (std::vector<bool>{true, false}));
  Kordel::Script::Core::Ascendo::AscendoDataProvider data;
  member->SetDataProvider(&data);
  // The first call shows the hint and clears NeedMoveTutorialShow in the shared data; the second
  // reads the cleared flag and shows nothing.
  member->Initialization();
  member->Initialization();
  EXPECT_EQ(tutorial.shown, 1);
  EXPECT_FALSE(data.NeedMoveTutorialShow);
}

// The first move after a dance ends it after the stop delay; later moves call nothing.
TEST_F(PlayerGameMemberTest, ADanceEndsTheDelayAfterTheFirstMove) {
  auto& dance = *member->_danceAnimation;
  member->StartDance(-1);
  ASSERT_TRUE(dance.IsDancing());
  member->BaseInput()->OnStartMove.Invoke();
  // The two waits bracket the default _stopDanceTime of 2.5 seconds: at 2.3 the dance still runs,
  // at 2.3 + 0.4 = 2.7 it has ended.
  Seconds(2.3);
  EXPECT_TRUE(dance.IsDancing());
  Seconds(0.4);
  EXPECT_FALSE(dance.IsDancing());
  EXPECT_EQ(member->BaseInput()->OnStartMove.Count(), 0u);
}

TEST_F(PlayerGameMemberTest, EffectsOfOneClassReplaceEachOtherAndTheAbilityIsUsedUp) {
  auto firstSpeed = std::make_shared<SpeedEffect>();
  auto ability = std::make_shared<TestAbility>(firstSpeed);
  member->SetAbility(ability);
  EXPECT_EQ(ability->activated, 1);
  EXPECT_EQ(member->CurrentAbility(), ability.get());

  // A damage ragdoll hides the waiting ability, the get-up shows it again.
  member->_personController->onActiveRagdoll.Invoke(nullptr);
  member->_personController->onDisableRagdoll.Invoke();
  // These are totals since SetAbility, so 1 also proves that offering an ability calls neither
  // Cancel nor Enable.
  EXPECT_EQ(ability->cancelled, 1);
  EXPECT_EQ(ability->enabled, 1);

  ability->Apply();
  EXPECT_EQ(firstSpeed->activated, 1);
  // The ability is finished as soon as its effect is taken over; the effect runs on without it.
  EXPECT_EQ(ability->disposed, 1);
  EXPECT_EQ(member->CurrentAbility(), nullptr);
  member->_personController->onDisableRagdoll.Invoke();
  EXPECT_EQ(ability->enabled, 1);  // a spent ability is never shown again

  auto secondSpeed = std::make_shared<SpeedEffect>();
  auto shield = std::make_shared<ShieldEffect>();
  auto speedAgain = std::make_shared<TestAbility>(secondSpeed);
  member->SetAbility(speedAgain);
  speedAgain->Apply();
  auto shieldAbility = std::make_shared<TestAbility>(shield);
  member->SetAbility(shieldAbility);
  shieldAbility->Apply();
  EXPECT_EQ(firstSpeed->cleared, 1);
  // One speed and one shield effect: the second speed effect took the first one's place instead of
  // making three.
  EXPECT_EQ(member->ActiveEffectCount(), 2u);
  EXPECT_TRUE(member->HasActiveEffect(typeid(SpeedEffect)));
  EXPECT_TRUE(member->HasActiveEffect(typeid(ShieldEffect)));

  shield->End();
  EXPECT_FALSE(member->HasActiveEffect(typeid(ShieldEffect)));
  // The replaced effect's end does not remove its successor.
  firstSpeed->End();
  // Both speed effects share one class, so removal on end must match the effect object and not
  // just its class.
  EXPECT_TRUE(member->HasActiveEffect(typeid(SpeedEffect)));

  // Destroying the character clears what still runs.
  platform::Object::Destroy(member->GetGameObject());
  // Destruction is pending until a step runs; member must not be used after this.
  Steps(1);
  EXPECT_EQ(secondSpeed->cleared, 1);
}

// The kit's death becomes the member's: the waiting ability and every running effect end first.
TEST_F(PlayerGameMemberTest, DeathEndsAbilitiesAndIsReported) {
  auto shield = std::make_shared<ShieldEffect>();
  auto shieldAbility = std::make_shared<TestAbility>(shield);
  member->SetAbility(shieldAbility);
  // Using the shield up frees the slot, so death meets both a running effect and a waiting
  // ability.
  shieldAbility->Apply();
  auto waiting = std::make_shared<TestAbility>(std::make_shared<SpeedEffect>());
  member->SetAbility(waiting);
  std::vector<Kordel::Script::Core::GameMember::Interface::IGameMember*> dead;
  member->OnDead().Add([&](auto* who) { dead.push_back(who); });
  // Goes through the kit controller, so the link from its death to the member's OnDead is tested
  // too.
  member->_personController->ChangeHealth(-1000);
  ASSERT_EQ(dead.size(), 1u);
  EXPECT_EQ(dead[0], member);
  EXPECT_EQ(waiting->disposed, 1);
  EXPECT_EQ(member->CurrentAbility(), nullptr);
  EXPECT_EQ(shield->cleared, 1);
  EXPECT_EQ(member->ActiveEffectCount(), 0u);
}

// Dust at both feet on a double jump only.
TEST_F(PlayerGameMemberTest, ADoubleJumpPlaysTheDustAtBothFeet) {
  auto& go = member->GetGameObject();
  auto& jumpDust = go.AddComponent<Kordel::Script::Core::GameMember::JumpParticleManager>();
  // With playOnAwake off, dust that plays can only have been started by the jump event.
  jumpDust._jumpParticleTemplate = platform::AssetRef<platform::Template>(std::make_shared<platform::Template>(
      "Fx/JumpDust", "JumpDust.json", "",
      platform::Json::parse(R"({"objects":[{"name":"Dust","components":[{"type":"Platform.Render.ParticleSystem",
        "fields":{"main":{"playOnAwake":false,"loop":false}}}]}]})")));
  jumpDust._leftFootTrigger = &GameObject::Create("Left Foot", &go.GetTransform()).GetTransform();
  jumpDust._rightFootTrigger = &GameObject::Create("Right Foot", &go.GetTransform()).GetTransform();
  member->_jumpParticleManager = &jumpDust;
  // The dust manager came after SetUp's initialisation, so this call makes its two particle
  // copies.
  member->Initialization();
  ASSERT_EQ(jumpDust._particles.size(), 2u);
  EXPECT_FALSE(jumpDust._particles[0]->IsPlaying());
  member->_personController->onJump.Invoke();
  EXPECT_FALSE(jumpDust._particles[1]->IsPlaying());
  member->_personController->OnDoubleJump.Invoke();
  for (const auto& dust : jumpDust._particles) EXPECT_TRUE(dust->IsPlaying());
  // Index 0 belongs to the left foot, and the dust hangs under that foot's trigger.
  EXPECT_EQ(jumpDust._particles[0]->GetTransform().Parent(), jumpDust._leftFootTrigger.Get());
}

TEST_F(PlayerGameMemberTest, ATeleportedRagdollStandsAtThePointAfterAFrame) {
  auto& point = GameObject::Create("Point");
  point.GetTransform().SetPosition({10, 0, 0});
  // Ten seconds is far longer than the few steps below, so the ragdoll cannot end by itself.
  member->ActivateRagdoll(10);
  Steps(5);
  ASSERT_TRUE(member->Ragdoll()->isActive());
  member->Teleport(point.GetTransform(), true);
  // Teleport switches the ragdoll component off at once; it is back on, but inactive, within two
  // steps.
  EXPECT_FALSE(member->Ragdoll()->Enabled());
  Steps(2);
  EXPECT_TRUE(member->Ragdoll()->Enabled());
  EXPECT_FALSE(member->Ragdoll()->isActive());
  EXPECT_LT(Vector3::Distance(member->GetTransform().Position(), {10, 0, 0}), 0.3f);
}

}  // namespace
}  // namespace characters::testing
