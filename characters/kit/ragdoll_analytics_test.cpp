/*
 * Checks which ragdolls reach analytics as a dizzy event and what name they carry. The test drives
 * a player and a bot through damage and direct activation, then reads the logged events back by
 * name and looks for the sender in their JSON.
 */
#include <gtest/gtest.h>

#include "characters/kit/q_ragdoll.h"
#include "characters/kit/q_third_person_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "services/analytics/testing/analytics_test_support.h"

namespace Kordel::Script::Analytics::testing {
namespace {

namespace kit = Pelorn::qCharacterController;
using platform::GameObject;

class RagdollDizzyTest : public HubTest {
 protected:
  kit::qRagdoll& Character(bool isPlayer) {
    auto& go = GameObject::Create("Character");
    // Inactive until the hips and IsPlayer are set, so that activation meets a complete character.
    go.SetActive(false);
    go.AddComponent<platform::physics::CapsuleCollider>().SetCenter({0, 1, 0});
    go.AddComponent<platform::physics::Rigidbody>();
    auto& hips = GameObject::Create("Hips", &go.GetTransform());
    hips.AddComponent<platform::physics::BoxCollider>();
    hips.AddComponent<platform::physics::Rigidbody>();
    go.AddComponent<kit::qThirdPersonController>();
    auto& ragdoll = go.AddComponent<kit::qRagdoll>();
    ragdoll.hips.Reset(&hips.GetTransform());
    ragdoll.IsPlayer = isPlayer;
    go.SetActive(true);
    return ragdoll;
  }
};

// A damage that ragdolls the player names its sender, or "null"; a direct activation and a
// bot's ragdoll report nothing.
TEST_F(RagdollDizzyTest, PlayerRagdollByDamageIsReportedWithTheSender) {
  Start();
  hub->SetCoreScene(Forest());
  ClearEvents();
  auto& player = Character(true);
  auto& cc = *player.GetComponent<kit::qThirdPersonController>();
  auto& saw = GameObject::Create("Saw Blade");
  kit::qDamage hit(1, true);
  hit.sender.Reset(&saw.GetTransform());
  cc.TakeDamage(hit);
  player.RestoreRagdoll();
  // A hit within ragdollRecoverTime of the last ragdoll does not ragdoll again; the extra 0.2 s
  // puts the next one clear of it.
  Seconds(cc.ragdollRecoverTime + 0.2);
  cc.TakeDamage(kit::qDamage(1, true));
  player.RestoreRagdoll();
  player.ActivateRagdoll();
  player.RestoreRagdoll();
  auto& bot = Character(false);
  // The same hit that was reported for the player, so only IsPlayer differs.
  bot.GetComponent<kit::qThirdPersonController>()->TakeDamage(hit);

  auto events = flat->Named("player_dizzy_map");
  // Asserted rather than expected, because the lines below index both entries.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_NE(events[0].json.find("\"location_value\":\"Saw Blade\""), std::string::npos) << events[0].json;
  EXPECT_NE(events[1].json.find("\"location_value\":\"null\""), std::string::npos) << events[1].json;
}

}  // namespace
}  // namespace Kordel::Script::Analytics::testing
