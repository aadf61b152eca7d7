/*
 * Exercises the ragdoll together with the controller's health and damage on a simulated floor. The
 * tests activate the ragdoll directly or through damage, advance the physics, and then compare the
 * bodies, the animator and the controller flags with the expected state. A journal fed by the
 * controller's events counts starts and ends, which shows that repeated calls raise nothing extra.
 * Several tests restore the character between activations, so their later expectations depend on
 * the earlier steps.
 */
#include <gtest/gtest.h>

#include "characters/kit/q_object_container.h"
#include "characters/testing/character_fixture.h"

namespace characters::testing {
namespace {

class RagdollTest : public CharacterFixture {
 protected:
  struct Journal {
    int activated = 0;
    int ended = 0;
    // A made-up non-null address, so that a later null proves the event ran and passed null. It
    // must not be dereferenced before a real damage has replaced it.
    const kit::qDamage* lastDamage = reinterpret_cast<const kit::qDamage*>(1);
  };
  // The listeners hold the journal by reference, so it has to outlive any event the controller can
  // still raise. Only the damage's address is kept, hence the damage must also be alive when a
  // test reads through it.
  void Watch(Player& p, Journal& j) {
    p.cc->onActiveRagdoll.Add([&j](const kit::qDamage* d) {
      ++j.activated;
      j.lastDamage = d;
    });
    p.cc->onDisableRagdoll.Add([&j] { ++j.ended; });
  }
};

TEST_F(RagdollTest, FallFromHeightRagdollsStabilisesAndGetsUp) {
  Floor();
  Player p = MakePlayer({0, 8, 0});
  Journal j;
  Watch(p, j);
  Steps(10);  // falling
  ASSERT_FALSE(p.cc->isGrounded());
  // Set before activation; the check after 0.9 s below falls just inside this 1 s.
  p.ragdoll->SetRagdollStabilizeTime(1);
  p.ragdoll->ActivateRagdoll();
  EXPECT_TRUE(p.ragdoll->isActive());
  EXPECT_EQ(p.ragdoll->state(), kit::RagdollState::ragdolled);
  EXPECT_EQ(j.activated, 1);
  EXPECT_EQ(j.lastDamage, nullptr);  // a direct activation carries no damage
  EXPECT_TRUE(p.cc->ragdolled);
  EXPECT_FALSE(p.animator->Enabled());
  EXPECT_FALSE(p.hips->IsKinematic());
  // The bodies live under the scene's object container while active.
  EXPECT_TRUE(p.hips->GetTransform().IsChildOf(qObjectContainer::root()));

  Seconds(0.9);
  EXPECT_EQ(p.ragdoll->state(), kit::RagdollState::ragdolled);  // limp for the stabilise time
  EXPECT_LT(p.hips->GetTransform().Position().y, 1.0f);         // on the floor by now

  bool sawGetUp = false;
  for (int i = 0; i < 250; ++i) {  // settles, gets up and blends back
    Steps(1);
    auto fades = Fades(*p.animator);
    // Accumulated step by step, because the recorded calls are cleared after each one and the fade
    // shows up in only some of them.
    sawGetUp = sawGetUp || std::find(fades.begin(), fades.end(), "GetUp") != fades.end();
    p.animator->ClearCalls();
  }
  EXPECT_TRUE(sawGetUp);
  EXPECT_FALSE(p.ragdoll->isActive());
  EXPECT_EQ(p.ragdoll->state(), kit::RagdollState::animated);
  EXPECT_EQ(j.ended, 1);
  EXPECT_FALSE(p.cc->ragdolled);
  EXPECT_TRUE(p.animator->Enabled());
  EXPECT_TRUE(p.hips->IsKinematic());
  EXPECT_TRUE(p.hips->GetTransform().IsChildOf(p.go->GetTransform()));
  // The hips are back at their local height of 1 under the character, whose own root has come down
  // from 8 to the floor.
  EXPECT_NEAR(p.hips->GetTransform().LocalPosition().y, 1, 1e-4f);
  EXPECT_NEAR(p.go->GetTransform().Position().y, 0, 0.15f);

  // Standing again: it moves.
  SetMove(0, 1);
  Seconds(0.5);
  EXPECT_GT(p.body->Velocity().z, 1);
}

TEST_F(RagdollTest, RestoreStandsTheCharacterUpInTheSameFrame) {
  Floor();
  Player p = MakePlayer({0, 0, 0});
  Journal j;
  Watch(p, j);
  Steps(5);
  p.ragdoll->ActivateRagdoll();
  Seconds(0.5);
  // No step runs between this call and the checks, so the whole return to standing has to happen
  // inside it. The bone bodies become kinematic while the character's main body goes back to being
  // dynamic.
  p.ragdoll->RestoreRagdoll();
  EXPECT_FALSE(p.ragdoll->isActive());
  EXPECT_FALSE(p.cc->ragdolled);
  EXPECT_TRUE(p.animator->Enabled());
  EXPECT_TRUE(p.hips->IsKinematic());
  EXPECT_TRUE(p.chest->IsKinematic());
  EXPECT_FALSE(p.body->IsKinematic());
  EXPECT_EQ(j.ended, 1);
  // A second restore is nothing.
  p.ragdoll->RestoreRagdoll();
  EXPECT_EQ(j.ended, 1);
  // And a new activation restarts the fall.
  p.ragdoll->ActivateRagdoll();
  EXPECT_EQ(j.activated, 2);
}

TEST_F(RagdollTest, DamageRagdollsUnlessShieldedOrReloading) {
  Floor();
  Player p = MakePlayer({0, 0, 0});
  Journal j;
  Watch(p, j);
  Steps(5);
  kit::qDamage hit(5, true);

  p.cc->RagdollShield = true;
  p.cc->TakeDamage(hit);
  EXPECT_FALSE(p.ragdoll->isActive());
  // The shield blocks the ragdoll but not the damage: 100 - 5 = 95.
  EXPECT_EQ(p.cc->currentHealth(), 95);
  // The shield does not stop a direct activation.
  p.ragdoll->ActivateRagdoll();
  EXPECT_TRUE(p.ragdoll->isActive());
  p.ragdoll->RestoreRagdoll();

  p.cc->RagdollShield = false;
  p.cc->TakeDamage(hit);
  EXPECT_TRUE(p.ragdoll->isActive());
  // One direct activation and one by damage; the shielded hit added none.
  EXPECT_EQ(j.activated, 2);
  EXPECT_EQ(j.lastDamage->damageValue, 5);
  p.ragdoll->RestoreRagdoll();
  // Reloading: a second damage right after does not ragdoll again.
  p.cc->TakeDamage(hit);
  EXPECT_FALSE(p.ragdoll->isActive());
  Seconds(p.cc->ragdollRecoverTime + 0.1);
  p.cc->TakeDamage(hit);
  EXPECT_TRUE(p.ragdoll->isActive());

  // A damage without its ragdoll flag never ragdolls.
  p.ragdoll->RestoreRagdoll();
  // Waiting out the recovery first leaves the missing flag as the only reason not to ragdoll.
  Seconds(p.cc->ragdollRecoverTime + 0.1);
  p.cc->TakeDamage(kit::qDamage(1, false));
  EXPECT_FALSE(p.ragdoll->isActive());
}

TEST_F(RagdollTest, PushThrowsTheBodiesAlongThePushDirectionAndChestCanFreeze) {
  Floor();
  Player p = MakePlayer({0, 0, 0});
  Steps(5);
  p.ragdoll->IsPushed = true;
  // Used as a velocity, not just a direction: the hips start at 2.5 on both axes. In 0.3 s that
  // would carry them about 0.75 along z, so the 0.4 below leaves room for losses on the way.
  p.ragdoll->PushDirection = {0, 2.5f, 2.5f};
  p.ragdoll->ActivateRagdoll();
  EXPECT_NEAR(p.hips->Velocity().z, 2.5f, 1e-3f);
  EXPECT_NEAR(p.hips->Velocity().y, 2.5f, 1e-3f);
  Seconds(0.3);
  EXPECT_GT(p.hips->GetTransform().Position().z, 0.4f);
  p.ragdoll->RestoreRagdoll();

  // Back to a normal activation: the body falls where it stands.
  p.ragdoll->IsPushed = false;
  // Deliberately not zero: if it were still applied, the hips would start at 1 along z and miss
  // the 0.5 tolerance.
  p.ragdoll->PushDirection = {1, 1, 1};
  p.ragdoll->FreezeChest = true;
  // Taken before activation, since a frozen chest has to stay where it was at that moment.
  Vector3 before = p.chest->GetTransform().Position();
  p.ragdoll->ActivateRagdoll();
  EXPECT_NEAR(p.hips->Velocity().z, 0, 0.5f);
  EXPECT_TRUE(p.chest->IsKinematic());
  Seconds(0.3);
  EXPECT_NEAR((p.chest->GetTransform().Position() - before).Magnitude(), 0, 0.05f);
}

TEST_F(RagdollTest, ActivationDetachesFromAMovingParentOnly) {
  Floor();
  auto& platformObject = GameObject::Create("Moving Platform");
  auto& fixed = GameObject::Create("Static Rock");
  // The static flag is what separates the two parents: the character stays attached to this one
  // and is released from the other.
  fixed.SetStatic(true);
  Player p = MakePlayer({0, 0, 0});
  Steps(2);
  p.go->GetTransform().SetParent(&fixed.GetTransform());
  p.ragdoll->ActivateRagdoll();
  EXPECT_EQ(p.go->GetTransform().Parent(), &fixed.GetTransform());
  p.ragdoll->RestoreRagdoll();
  p.go->GetTransform().SetParent(&platformObject.GetTransform());
  p.ragdoll->ActivateRagdoll();
  EXPECT_EQ(p.go->GetTransform().Parent(), nullptr);
}

TEST_F(RagdollTest, HealthDamageEventsImmortalityAndDeath) {
  Floor();
  Player p = MakePlayer({0, 0, 0});
  int received = 0, deaths = 0;
  p.cc->onReceiveDamage.Add([&](const kit::qDamage&) { ++received; });
  p.cc->onDead.AddListener([&](GameObject*) { ++deaths; });
  p.cc->isImmortal = true;
  // An immortal character still raises the receive event, though its health stays at 100.
  p.cc->TakeDamage(kit::qDamage(500));
  EXPECT_EQ(received, 1);
  EXPECT_EQ(p.cc->currentHealth(), 100);
  p.cc->isImmortal = false;
  p.cc->TakeDamage(kit::qDamage(500));
  // Hitting a character that is already dead must not raise the death event twice.
  p.cc->TakeDamage(kit::qDamage(500));
  EXPECT_EQ(deaths, 1);
  EXPECT_TRUE(p.cc->isDead());
  p.cc->ResetHealth();
  EXPECT_FALSE(p.cc->isDead());
  // A negative amount takes health away: after the reset to 100, 70 is left.
  p.cc->AddHealth(-30);
  EXPECT_EQ(p.cc->currentHealth(), 70);
}

TEST_F(RagdollTest, DamageReceiverOnABoneReachesTheCharacter) {
  Floor();
  Player p = MakePlayer({0, 0, 0});
  auto& receiver = p.chest->GetGameObject().AddComponent<kit::qDamageReceiver>();
  // Linked by hand, this reference leads from the bone to the character: the hit on the chest
  // takes 10 from its health and, with the flag set, starts the ragdoll.
  receiver.ragdoll.Reset(p.ragdoll);
  receiver.TakeDamage(kit::qDamage(10, true));
  EXPECT_EQ(p.cc->currentHealth(), 90);
  EXPECT_TRUE(p.ragdoll->isActive());
}

TEST_F(RagdollTest, ObjectContainerIsMadeOnceAndResets) {
  auto& root = qObjectContainer::root();
  EXPECT_EQ(root.GetGameObject().Name(), "Object Container");
  EXPECT_EQ(&qObjectContainer::root(), &root);
  auto& seat = GameObject::Create("Seat");
  // Away from the origin, so that Reset has to undo the position as well as the parent.
  seat.GetTransform().SetPosition({3, 4, 5});
  root.SetParent(&seat.GetTransform(), false);
  qObjectContainer::Reset();
  EXPECT_EQ(root.Parent(), nullptr);
  EXPECT_EQ(root.Position(), Vector3::Zero());
}

}  // namespace
}  // namespace characters::testing
