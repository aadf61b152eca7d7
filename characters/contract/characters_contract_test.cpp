// What the meta, screen, mini-game and garden layers rely on of the characters, run on the
// shipped player the way those callers use it: a ride seats and frees the member, a boss hurts
// it, a push ragdolls it. Pinned by their own tests instead: health events and immortality,
// pushed ragdolls and the object container (kit/ragdoll_test), the look step of a disabled
// input (kit/camera_input_test), resistance (kit/motor_test), the name plate and the dance stop
// (game_member/game_member_test), respawn reports and car switches, the mini-game builder
// (player/player_manager_test), the move hint (player/player_game_member_test), the coin
// pickup, dances, throwing, trigger animations and the NPC states (their folders' tests).
#include <gtest/gtest.h>

#include "characters/kit/q_third_person_camera.h"
#include "characters/kit/q_third_person_input.h"
#include "characters/player/player_game_member_base.h"
#include "characters/testing/character_fixture.h"
#include "characters/testing/shipped_content.h"
#include "platform/content/asset_database.h"
#include "platform/content/instantiate.h"
#include "platform/core/log.h"
#include "platform/physics/collider.h"

namespace characters::testing {
namespace {

using Kordel::Script::Core::GameMember::PlayerGameMemberBase;
using Kordel::Script::Core::GameMember::Interface::IGameMember;
using Kordel::Script::Core::GameMember::Interface::IRagdollModify;

class CharactersContractTest : public CharacterFixture {
 protected:
  void SetUp() override {
    CharacterFixture::SetUp();
    UseShippedContent();
    Floor();
    member = InitialisedShippedPlayer();
    ASSERT_NE(member, nullptr);
    input = member->GetComponent<kit::qThirdPersonInput>();
    Steps(3);
  }
  IGameMember& Member() { return *member; }

  PlayerGameMemberBase* member = nullptr;
  kit::qThirdPersonInput* input = nullptr;
};

// A ride: the member is teleported onto a seat (out of any parent), its input locked, the
// camera switched to the ride's state and target and frozen; then everything back.
TEST_F(CharactersContractTest, ARideSeatsTheMemberAndHandsItsCameraBack) {
  auto& cart = GameObject::Create("Cart");
  auto& seat = GameObject::Create("Seat", &cart.GetTransform());
  seat.GetTransform().SetPosition({4, 2, 6});
  member->GetTransform().SetParent(&cart.GetTransform(), true);
  Member().Teleport(seat.GetTransform(), true);
  EXPECT_EQ(Member().Transform()->Position(), (Vector3{4, 2, 6}));
  EXPECT_EQ(member->GetTransform().Parent(), nullptr);

  Member().LockInput(true);
  EXPECT_TRUE(input->lockInput());
  auto* camera = input->tpCamera();
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera, Pelorn::qCamera::qThirdPersonCamera::instance());
  camera->ChangeState("FreeFallAttraction");
  EXPECT_EQ(camera->currentStateName(), "FreeFallAttraction");
  camera->SetTarget(&seat.GetTransform());
  EXPECT_EQ(camera->currentTarget(), &seat.GetTransform());
  camera->FreezeCamera();
  Steps(5);
  EXPECT_TRUE(camera->isFreezed());

  camera->UnFreezeCamera();
  camera->ResetTarget();
  camera->ChangeState("Default");
  Member().LockInput(false);
  EXPECT_EQ(camera->currentTarget(), &member->GetTransform());
  EXPECT_EQ(camera->currentStateName(), "Default");
  EXPECT_FALSE(input->lockInput());
  Seconds(1);
  EXPECT_TRUE(member->_personController->isGrounded());
}

// A boss: the health controller found on the collider's object takes the damage records; the
// member reports its death once, however many blows follow.
TEST_F(CharactersContractTest, DamageThroughTheColliderKillsTheMemberOnce) {
  auto* collider = member->GetComponent<physics::CapsuleCollider>();
  ASSERT_NE(collider, nullptr);
  auto* health = collider->GetGameObject().GetComponent<kit::qIHealthController>();
  ASSERT_NE(health, nullptr);
  auto* receiver = dynamic_cast<kit::qIDamageReceiver*>(health);
  ASSERT_NE(receiver, nullptr) << "one object implements both";
  int deaths = 0;
  Member().OnDead().Add([&](IGameMember* dead) {
    EXPECT_EQ(dead, &Member());
    ++deaths;
  });
  kit::qDamage blow(static_cast<int>(health->currentHealth()) / 2);
  blow.activeRagdoll = false;
  receiver->TakeDamage(blow);
  EXPECT_EQ(deaths, 0);
  receiver->TakeDamage(blow);
  receiver->TakeDamage(blow);
  Steps(1);
  EXPECT_TRUE(health->isDead());
  EXPECT_EQ(deaths, 1);
}

// A push: the member's ragdoll with the push set throws the character; IRagdollModify sets
// the stabilise time first.
TEST_F(CharactersContractTest, APushRagdollsTheMemberForTheGivenTime) {
  auto* ragdoll = Member().Ragdoll();
  ASSERT_NE(ragdoll, nullptr);
  auto* modify = dynamic_cast<IRagdollModify*>(member);
  ASSERT_NE(modify, nullptr);
  ragdoll->IsPushed = true;
  ragdoll->PushDirection = {0, 2.5f, 2.5f};
  modify->ActivateRagdoll(3);
  ragdoll->IsPushed = false;
  ragdoll->PushDirection = {1, 1, 1};
  EXPECT_TRUE(ragdoll->isActive());
  EXPECT_FLOAT_EQ(ragdoll->RagdollStabilizeTime(), 3);
  Seconds(0.3);
  EXPECT_GT(ragdoll->hips->Position().z, 0.3f) << "thrown along the push";
  Seconds(2);
  EXPECT_TRUE(ragdoll->isActive()) << "still down within the three seconds";
}

}  // namespace
}  // namespace characters::testing
