#include <gtest/gtest.h>

#include "characters/abilities/ability_holder.h"
#include "characters/abilities/character_ability.h"
#include "characters/kit/q_shooter.h"
#include "characters/testing/character_fixture.h"
#include "characters/throw/throw_button.h"
#include "characters/throw/throw_states.h"

namespace characters::testing {
namespace {

namespace Throw = Kordel::Script::Core::Throw;
using Throw::AimThrowState;
using Throw::AwaitFinishThrowState;
using Throw::AwaitThrowState;
using Throw::DisabledThrowState;
using Throw::InterruptThrowState;

// A shooter character with the kit thrower (one grenade), a gun, the throw button and the
// machine over them.
class ThrowStatesTest : public CharacterFixture {
 protected:
  void SetUp() override {
    CharacterFixture::SetUp();
    Floor();
    player = MakePlayer({0, 0, 0});
    thrower = &player.go->AddComponent<Pelorn::Throw::qThrowManager>();
    auto grenade = std::make_shared<platform::Template>(
        "Throwables/Grenade", "Grenade.json", "",
        platform::Json::parse(R"({"objects":[{"name":"Grenade","components":[]}]})"));
    thrower->Throwables = {platform::AssetRef<platform::Template>(grenade)};
    shooter = &player.go->AddComponent<Pelorn::qShooter::qShooterManager>();
    gun = &GameObject::Create("Gun", &player.go->GetTransform()).AddComponent<Pelorn::qShooter::qShooterWeapon>();
    shooter->CurrentWeapon = gun;
    button = &GameObject::Create("ThrowButton").AddComponent<Throw::ThrowButton>();
    machine = &player.go->AddComponent<Throw::ThrowStates>();
    machine->_throwManager = thrower;
    machine->_throwButton = button;
    machine->_thirdPersonController = player.cc;
    machine->_shooterManager = shooter;
    machine->OnThrow().Subscribe([this](platform::reactive::Unit) { ++throws; }).AddTo(*machine);
    machine->Initialize();
  }

  void Press() { button->OnPointerDownCommand.Execute(); }
  void Release() { button->OnPointerUpCommand.Execute(); }
  bool ButtonShown() const { return button->GetGameObject().ActiveSelf(); }
  bool GunShown() const { return gun->GetGameObject().ActiveSelf(); }
  void Hit() { player.cc->TakeDamage(Pelorn::qCharacterController::qDamage(1)); }

  Player player;
  Pelorn::Throw::qThrowManager* thrower = nullptr;
  Pelorn::qShooter::qShooterManager* shooter = nullptr;
  Pelorn::qShooter::qShooterWeapon* gun = nullptr;
  Throw::ThrowButton* button = nullptr;
  Throw::ThrowStates* machine = nullptr;
  int throws = 0;
};

// One throw from start to finish: disabled at start, waiting, aiming with the gun hidden, the
// release presses the kit's throw, the kit's finish disables the machine again.
TEST_F(ThrowStatesTest, AThrowRunsThroughEveryStateInOrder) {
  EXPECT_TRUE(machine->IsIn<DisabledThrowState>());
  EXPECT_TRUE(machine->IsDisabledThrow());
  EXPECT_EQ(throws, 1) << "entering disabled at start fires once";
  EXPECT_FALSE(ButtonShown());

  machine->EnableThrow();
  EXPECT_TRUE(machine->IsIn<AwaitThrowState>());
  EXPECT_TRUE(ButtonShown());
  Release();  // a release without a press does nothing
  EXPECT_TRUE(machine->IsIn<AwaitThrowState>());

  Press();
  EXPECT_TRUE(machine->IsIn<AimThrowState>());
  EXPECT_TRUE(thrower->inThrowMode());
  EXPECT_FALSE(GunShown());

  int launched = 0;
  thrower->onThrow.Add([&](GameObject&) { ++launched; });
  Release();
  EXPECT_TRUE(machine->IsIn<AwaitFinishThrowState>());
  Steps(1);  // the kit launches on its frame and finishes
  EXPECT_EQ(launched, 1);
  EXPECT_TRUE(machine->IsIn<DisabledThrowState>());
  EXPECT_EQ(throws, 2);
  EXPECT_FALSE(ButtonShown());
  EXPECT_TRUE(GunShown());
}

// Whatever interrupts (damage, a weapon equipped, a cancel) goes back to waiting while throwing
// is enabled, with the button still shown; a disable ends disabled. Damage while merely waiting
// never leaves the button dead: the kit's cancel always finishes.
TEST_F(ThrowStatesTest, InterruptionsReturnToWaitingOrToDisabled) {
  enum class By { Damage, Equip, Cancel, Disable };
  struct Case {
    const char* name;
    bool aimFirst;
    By interrupt;
    bool endsDisabled;
  };
  const Case cases[] = {
      {"damage while aiming", true, By::Damage, false},
      {"damage while waiting", false, By::Damage, false},
      {"weapon equipped while aiming", true, By::Equip, false},
      {"cancel while aiming", true, By::Cancel, false},
      {"disable while aiming", true, By::Disable, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    shooter->CurrentWeapon = gun;
    gun->GetGameObject().SetActive(true);
    machine->EnableThrow();
    if (c.aimFirst) Press();
    const int before = throws;
    switch (c.interrupt) {
      case By::Damage: Hit(); break;
      case By::Equip: shooter->EquipWeapon(nullptr); break;
      case By::Cancel: machine->CancelThrow(); break;
      case By::Disable: machine->DisableThrow(); break;
    }
    EXPECT_FALSE(thrower->inThrowMode());
    if (c.endsDisabled) {
      EXPECT_TRUE(machine->IsIn<DisabledThrowState>());
      EXPECT_EQ(throws, before + 1);
      EXPECT_FALSE(ButtonShown());
    } else {
      EXPECT_TRUE(machine->IsIn<AwaitThrowState>());
      EXPECT_EQ(throws, before);
      EXPECT_TRUE(ButtonShown());
      Press();  // the button still works
      EXPECT_TRUE(machine->IsIn<AimThrowState>());
      machine->CancelThrow();
    }
  }
}

// Re-entering a state runs its exit and entry again: two enables leave one press subscription.
TEST_F(ThrowStatesTest, EnablingTwiceKeepsOnePressSubscription) {
  const std::size_t idle = button->OnPointerDownCommand.ObserverCount();
  machine->EnableThrow();
  machine->EnableThrow();
  EXPECT_EQ(button->OnPointerDownCommand.ObserverCount(), idle + 1);
  Press();
  EXPECT_EQ(button->OnPointerDownCommand.ObserverCount(), idle);
  EXPECT_EQ(button->OnPointerUpCommand.ObserverCount(), 1u);
}

// A dead character cannot start aiming.
TEST_F(ThrowStatesTest, ADeadCharacterDoesNotAim) {
  machine->EnableThrow();
  player.cc->TakeDamage(Pelorn::qCharacterController::qDamage(100000));
  ASSERT_TRUE(player.cc->isDead());
  Press();
  EXPECT_FALSE(machine->IsIn<AimThrowState>());
}

// The grenade ability over the real machine: its throw reports use, the holder disposes it,
// which disables the machine from inside the disabled state's entry; the machine ends disabled.
TEST_F(ThrowStatesTest, TheGrenadeAbilityIsUsedUpByOneThrow) {
  Kordel::Script::Core::Abilities::AbilityHolder holder(true);
  auto ability = std::make_shared<Kordel::Script::Core::Abilities::ThrowGrenadeAbility>(*machine, 0, "Grenade");
  holder.SetAbility(ability);
  EXPECT_TRUE(machine->IsIn<AwaitThrowState>());
  EXPECT_EQ(holder.CurrentAbility(), ability.get());
  Press();
  Release();
  const int before = throws;
  Steps(1);
  EXPECT_EQ(holder.CurrentAbility(), nullptr);
  EXPECT_TRUE(machine->IsIn<DisabledThrowState>());
  EXPECT_TRUE(machine->IsDisabledThrow());
  EXPECT_EQ(throws, before + 2) << "the throw's disabled entry, then the one after the dispose's interrupt";
  EXPECT_FALSE(ButtonShown());
  Press();
  EXPECT_FALSE(thrower->inThrowMode());
}

}  // namespace
}  // namespace characters::testing
