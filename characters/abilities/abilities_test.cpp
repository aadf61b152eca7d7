#include <gtest/gtest.h>

#include "characters/abilities/ability_effects.h"
#include "characters/abilities/character_ability.h"
#include "characters/collectables/collectable_items.h"
#include "characters/testing/addon_fixture.h"
#include "characters/testing/character_fixture.h"
#include "platform/engine/time.h"

namespace characters::testing {
namespace {

using Abilities::ChangeSpeedAbilityAbilityEffect;
using Abilities::EffectAbility;
using Abilities::RagdollShieldAbilityAbilityEffect;
using Kordel::Script::Core::Collectables::RagdollShieldCollectableItem;
using Kordel::Script::Core::Collectables::SpeedBoostCollectableItem;

class AbilitiesTest : public AddOnTest {
 protected:
  std::shared_ptr<EffectAbility> Speed(HolderMember& member, float duration = 5) {
    auto effect = std::make_shared<ChangeSpeedAbilityAbilityEffect>(member, 1.5f, member.Transform(), aura, duration);
    return std::make_shared<EffectAbility>(effect, member.AbilityView(), "SpeedBoost");
  }
  std::shared_ptr<EffectAbility> Shield(HolderMember& member, float duration = 4) {
    auto effect = std::make_shared<RagdollShieldAbilityAbilityEffect>(member, member.Transform(), aura, duration);
    return std::make_shared<EffectAbility>(effect, member.AbilityView(), "Shield");
  }
  std::shared_ptr<platform::Template> aura = AuraTemplate();
};

// The whole life of a speed boost taken by the player: offered, tapped, run on game time,
// undone, and the ability gone so that nothing can enable it again.
TEST_F(AbilitiesTest, SpeedPickupIsOfferedAppliedByATapAndUndoneAfterItsTime) {
  auto& member = Member();
  auto& view = ViewOf(member);
  auto& pickupObject = platform::GameObject::Create("Speed");
  auto& pickup = pickupObject.AddComponent<SpeedBoostCollectableItem>();
  auto config = std::make_shared<Kordel::Script::Core::Collectables::CollectibleItemConfig>();
  config->_icon = "UI/Sprites/SpeedIcon";
  pickup._collectibleItemConfig = config;
  pickup._auraTemplate = aura;
  int collected = 0;
  auto subscription = pickup.OnMemberCollectItem.Subscribe([&](IGameMember*) {
    ++collected;
    EXPECT_NE(member.holder->CurrentAbility(), nullptr) << "the ability is handed over before the events";
  });
  pickup.Collect(member);

  EXPECT_EQ(collected, 1);
  EXPECT_EQ(view.icon, "UI/Sprites/SpeedIcon");
  EXPECT_TRUE(view.shown);
  EXPECT_EQ(Sent("getting_booster"), 1u);
  EXPECT_EQ(member.speed, 1);

  view.Click();
  EXPECT_EQ(Sent("activate_booster"), 1u);
  EXPECT_FALSE(view.shown);
  EXPECT_EQ(member.speed, 1.5f);
  EXPECT_EQ(member.holder->CurrentAbility(), nullptr);
  Seconds(0.2);
  EXPECT_EQ(AurasUnder(member), 1u);

  Seconds(4.7);
  EXPECT_EQ(member.speed, 1.5f);
  Seconds(0.2);
  EXPECT_EQ(member.speed, 1);
  EXPECT_EQ(member.holder->RunningEffectCount(), 0u);
  EXPECT_EQ(AurasUnder(member), 0u) << "the aura is stopping";
  EXPECT_EQ(member.GetGameObject().GetComponentsInChildren<Abilities::AbilityEffectVisual>().size(), 1u);
  Seconds(2.1);
  EXPECT_EQ(member.GetGameObject().GetComponentsInChildren<Abilities::AbilityEffectVisual>().size(), 0u);

  // A get-up after the boost was spent shows nothing.
  member.holder->EnableAbility();
  EXPECT_FALSE(view.shown);
  view.Click();
  EXPECT_EQ(member.speed, 1);
  EXPECT_EQ(Sent("activate_booster"), 1u);
}

TEST_F(AbilitiesTest, SameClassRestartsInFullWhileOtherClassesRunSideBySide) {
  auto& member = Member();
  auto& view = ViewOf(member);
  auto& cc = member.GetGameObject().AddComponent<Pelorn::qCharacterController::qCharacter>();
  member.character.Reset(&cc);
  int overReports = 0;
  auto first = Speed(member);
  auto firstEffect = first->OnActivated().Subscribe([&](const Abilities::AbilityEffectPtr& effect) {
    effect->OnActionIsOver().Subscribe([&](Abilities::IAbilityEffect*) { ++overReports; }).AddTo(effect->EffectDisposables());
  });
  member.SetAbility(first);
  view.Click();
  member.SetAbility(Shield(member));
  view.Click();
  EXPECT_TRUE(cc.RagdollShield);
  EXPECT_TRUE(cc.isImmortal);
  Seconds(3.0);

  member.SetAbility(Speed(member));
  view.Click();  // the first boost is cleared, not reported; a new 5 s begin
  EXPECT_EQ(member.speed, 1.5f);
  EXPECT_EQ(member.holder->RunningEffectCount(), 2u);
  Seconds(0.2);
  EXPECT_EQ(AurasUnder(member), 2u) << "one shield aura and the new speed aura";

  Seconds(1.0);  // 4.2 s: the shield ends by itself
  EXPECT_FALSE(cc.RagdollShield);
  EXPECT_FALSE(cc.isImmortal);
  EXPECT_EQ(member.speed, 1.5f);
  Seconds(3.6);  // 7.8 s: the second boost still runs
  EXPECT_EQ(member.speed, 1.5f);
  Seconds(0.5);
  EXPECT_EQ(member.speed, 1);
  EXPECT_EQ(overReports, 0);
}

TEST_F(AbilitiesTest, ANewerPickupReplacesAnUntappedOne) {
  auto& member = Member();
  auto& view = ViewOf(member);
  auto& cc = member.GetGameObject().AddComponent<Pelorn::qCharacterController::qCharacter>();
  member.character.Reset(&cc);
  member.SetAbility(Speed(member));
  member.SetAbility(Shield(member));
  EXPECT_TRUE(view.shown);
  view.Click();
  EXPECT_EQ(member.speed, 1) << "the replaced boost never runs";
  EXPECT_TRUE(cc.RagdollShield);
  EXPECT_EQ(Sent("getting_booster"), 2u);
  EXPECT_EQ(Sent("activate_booster"), 1u);
}

TEST_F(AbilitiesTest, ABotAppliesAtOnceAndReportsNothing) {
  auto& bot = Member(/*isPlayer=*/false, /*withView=*/false);
  auto ability = Speed(bot);
  bot.SetAbility(ability);
  EXPECT_EQ(bot.speed, 1.5f);
  EXPECT_EQ(ability->AbilityDisposable().Count(), 0u) << "the ability disposed itself";
  EXPECT_EQ(Sent("getting_booster") + Sent("activate_booster"), 0u);
  Seconds(5.2);
  EXPECT_EQ(bot.speed, 1);
}

TEST_F(AbilitiesTest, PausedGameTimeHoldsTheCountdownAndDeathEndsEverything) {
  auto& member = Member();
  member.SetAbility(Speed(member, 1));
  ViewOf(member).Click();
  platform::Time::SetTimeScale(0);
  Seconds(3.0);
  EXPECT_EQ(member.speed, 1.5f);
  platform::Time::SetTimeScale(1);
  Seconds(1.2);
  EXPECT_EQ(member.speed, 1);

  member.SetAbility(Speed(member));
  ViewOf(member).Click();
  member.SetAbility(Speed(member));
  member.holder->OnDead();
  EXPECT_EQ(member.speed, 1);
  EXPECT_EQ(member.holder->CurrentAbility(), nullptr);
  EXPECT_FALSE(ViewOf(member).shown);
  EXPECT_EQ(member.holder->RunningEffectCount(), 0u);
}

TEST_F(AbilitiesTest, GrenadeStaysOfferedUntilOneThrowCompletes) {
  auto& member = Member(true, true, /*withThrow=*/true);
  auto& states = ThrowOf(member);
  member.SetAbility(std::make_shared<Abilities::ThrowGrenadeAbility>(states, 1, "Smoke"));
  EXPECT_EQ(states.calls, (std::vector<std::string>{"SetThrow 1", "EnableThrow"}));
  member.holder->CancelAbility();  // a ragdoll
  member.holder->EnableAbility();  // the get-up
  states.calls.clear();
  states.thrown.Execute();
  EXPECT_EQ(states.calls, (std::vector<std::string>{"DisableThrow"}));
  EXPECT_EQ(Sent("activate_booster"), 1u);
  EXPECT_EQ(member.holder->CurrentAbility(), nullptr);
  states.calls.clear();
  states.thrown.Execute();  // the machine ends disabled once more, with nobody listening
  member.holder->EnableAbility();
  EXPECT_TRUE(states.calls.empty());
  EXPECT_EQ(Sent("activate_booster"), 1u);
}

// The shield covers what the kit's shield covers: damage that would ragdoll the character.
// A fall ragdolls the character directly, shield or not.
class ShieldScopeTest : public CharacterFixture {};

TEST_F(ShieldScopeTest, ShieldStopsDamageRagdollsButNotDirectFalls) {
  Floor();
  auto player = MakePlayer({0, 0, 0});
  auto& member = player.go->AddComponent<HolderMember>();
  member.Make(true, nullptr, nullptr);
  member.character.Reset(player.cc);
  auto effect = std::make_shared<RagdollShieldAbilityAbilityEffect>(member, member.Transform(), nullptr, 3);
  effect->Activate();
  Steps(5);
  player.cc->TakeDamage(Pelorn::qCharacterController::qDamage(10, true));
  EXPECT_FALSE(player.cc->ragdolled);
  EXPECT_EQ(player.cc->currentHealth(), player.cc->maxHealth()) << "immortal while shielded";
  player.ragdoll->ActivateRagdoll();
  EXPECT_TRUE(player.cc->ragdolled) << "a fall is not covered";
  player.ragdoll->RestoreRagdoll();
  Seconds(3.2);
  player.cc->TakeDamage(Pelorn::qCharacterController::qDamage(10, true));
  EXPECT_TRUE(player.cc->ragdolled);
}

}  // namespace
}  // namespace characters::testing
