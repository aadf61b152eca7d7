/*
 * Checks shipped assets in two ways. One test instantiates the player template and plays it
 * through running, jumping, landing and a ragdoll cycle; the other compares the raw text of the
 * characteristics with the fields the type registry lists. The first is one continuous simulation:
 * each step starts from the state the earlier ones left, so moving a step changes what the later
 * checks see.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "characters/characteristics/character_game_characteristics.h"
#include "characters/characters_types.h"
#include "characters/testing/character_fixture.h"
#include "characters/testing/shipped_content.h"
#include "foundation/bootstrap/foundation_types.h"
#include "platform/content/asset_database.h"
#include "platform/content/content.h"
#include "platform/content/instantiate.h"
#include "platform/content/type_registry.h"
#include "platform/core/log.h"

namespace characters::testing {
namespace {

using Kordel::Script::Core::Characteristics::CharacterCharacteristicConfig;
using Kordel::Script::Core::Characteristics::CharacterGameCharacteristics;

class PlayerTemplateTest : public CharacterFixture {
 protected:
  void SetUp() override {
    CharacterFixture::SetUp();
    UseShippedContent();
  }
};

// The shipped player: capsule body tagged "Player", the animator states the game names, a
// ragdoll, and a camera with the three named states. It runs, jumps and is followed.
TEST_F(PlayerTemplateTest, ShippedPlayerRunsJumpsAndIsFollowed) {
  // Opened before anything is loaded, so the error counts at the end cover loading and
  // instantiation as well as play.
  platform::LogCapture logs(true);
  Floor();
  auto source = platform::Resources::Load<platform::Template>("Characters/PlayerShooterCharacter");
  ASSERT_TRUE(source);
  auto player = platform::Instantiate(*source, Vector3{0, 0, 0}, platform::Quaternion::Identity());
  ASSERT_TRUE(player);
  EXPECT_TRUE(player->CompareTag("Player"));
  auto* cc = player->GetComponent<kit::qThirdPersonController>();
  auto* ragdoll = player->GetComponent<kit::qRagdoll>();
  auto* animator = player->GetComponent<animation::Animator>();
  // A fatal assertion, because these pointers are dereferenced below.
  ASSERT_TRUE(cc && ragdoll && animator && player->GetComponent<physics::CapsuleCollider>());
  EXPECT_TRUE(ragdoll->IsPlayer);
  ASSERT_NE(animator->RuntimeAnimatorController(), nullptr);
  std::vector<std::string> states;
  // Only layer 0 is collected; at(0) throws for a controller without layers, which fails the test
  // instead of reading out of range.
  for (const auto& state : animator->RuntimeAnimatorController()->layers.at(0).states) states.push_back(state.name);
  // The entry "null" is the name of a real state, not a missing value.
  for (const char* name : {"Jump", "JumpMove", "DoubleJump", "Falling", "Pick Up", "Carrying", "null", "Aim", "Terrified"})
    EXPECT_NE(std::find(states.begin(), states.end(), name), states.end()) << name;
  EXPECT_TRUE(animator->HasParameter(animation::Animator::StringToHash("IsGrounded")));

  Steps(3);
  auto* camera = Pelorn::qCamera::qThirdPersonCamera::instance();
  ASSERT_NE(camera, nullptr);
  for (const char* name : {"Default", "Aiming", "FreeFallAttraction"})
    EXPECT_NE(camera->CameraStateList->Find(name), nullptr) << name;
  EXPECT_EQ(camera->currentTarget(), &player->GetTransform());

  Keys().KeyDown(platform::input::KeyCode::W);
  Seconds(1.0);
  // From z = 0, one second of running must average more than 2.5 units per second.
  EXPECT_GT(player->GetTransform().Position().z, 2.5f);
  PressJump();
  Seconds(0.2);
  // W is still held, so this is a jump on the move; 0.4 units in 0.2 seconds needs an average rise
  // above 2 units per second.
  EXPECT_GT(player->GetTransform().Position().y, 0.4f);
  EXPECT_FALSE(cc->isGrounded());
  Keys().KeyUp(platform::input::KeyCode::W);
  Seconds(1.5);
  EXPECT_TRUE(cc->isGrounded());
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).IsName("Free Locomotion"), true);
  Vector3 pivot = player->GetTransform().Position() + Vector3{0, 1.6f, 0};
  // The pivot is 1.6 above the player's root, and the camera must end between 4.7 and 5.3 units
  // from it.
  EXPECT_NEAR(Vector3::Distance(camera->GetTransform().Position(), pivot), 5, 0.3f);

  // The ragdoll bodies fall and get up again.
  ragdoll->SetRagdollStabilizeTime(0.5f);
  ragdoll->ActivateRagdoll();
  // Six seconds must cover the 0.5 second first wait, the settling of the hips and the blend back,
  // since isActive turns false only when the blend is done.
  Seconds(6.0);
  EXPECT_FALSE(ragdoll->isActive());
  EXPECT_TRUE(cc->isGrounded());
  EXPECT_EQ(logs.Count(platform::LogLevel::Error), 0u);
  EXPECT_EQ(logs.Count(platform::LogLevel::Exception), 0u);
}

// No characteristic has a default in code, so the shipped asset authors every field.
TEST_F(PlayerTemplateTest, CharacteristicsAssetAuthorsEveryField) {
  auto config = platform::Resources::Load<CharacterCharacteristicConfig>("Configs/Characteristics/AscendoCharacteristics");
  ASSERT_TRUE(config);
  // The raw text is read as well, because a loaded object cannot show whether a field was written
  // in the asset or merely left as constructed.
  std::ifstream file(platform::Content::Root() / "Configs/Characteristics/AscendoCharacteristics.json");
  auto json = platform::Json::parse(file);
  const auto& authored = json.at("_characterCharacteristics");
  const auto* type = platform::TypeRegistry::Find<CharacterGameCharacteristics>();
  ASSERT_NE(type, nullptr);
  // Pins the number of fields: adding one fails here until the count is raised, and the loop below
  // then demands it in the asset.
  EXPECT_EQ(type->AllFields().size(), 17u);
  for (const auto* field : type->AllFields()) EXPECT_TRUE(authored.contains(field->name)) << field->name;
  EXPECT_EQ(config->CharacterCharacteristics().MaxJumpCount(), 2);
}

}  // namespace
}  // namespace characters::testing
