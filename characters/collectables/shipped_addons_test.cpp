#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "characters/characters_types.h"
#include "characters/collectables/base_collectible_item.h"
#include "characters/emotions/dance_animation_config.h"
#include "characters/testing/character_fixture.h"
#include "foundation/bootstrap/foundation_types.h"
#include "platform/content/asset_database.h"
#include "platform/content/content.h"
#include "platform/content/instantiate.h"
#include "platform/core/log.h"

namespace characters::testing {
namespace {

using Kordel::Script::Core::Collectables::BaseCollectibleItem;
using Kordel::Script::Core::Emotions::DanceAnimationConfig;

class ShippedAddOnsTest : public CharacterFixture {
 protected:
  void SetUp() override {
    CharacterFixture::SetUp();
    Kordel::Script::RegisterFoundationTypes();
    Kordel::Script::RegisterCharactersTypes();
    platform::Content::ResetRoot();
  }
};

// Each shipped pickup is a trigger with its value, an idle particle that plays and a one-shot
// collect particle that waits switched off.
TEST_F(ShippedAddOnsTest, PickupsCarryTheirTriggerValueAndParticles) {
  platform::LogCapture logs(true);
  for (const char* path : {"Collectables/CoinCollectableItem", "Collectables/StarCollectibleItem",
                           "Collectables/ChestCollectableItem"}) {
    SCOPED_TRACE(path);
    auto source = platform::Resources::Load<platform::Template>(path);
    ASSERT_TRUE(source);
    auto go = platform::Instantiate(*source);
    ASSERT_TRUE(go);
    auto* item = go->GetComponent<BaseCollectibleItem>();
    ASSERT_NE(item, nullptr);
    auto* trigger = go->GetComponent<physics::SphereCollider>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->IsTrigger());
    ASSERT_TRUE(item->_collectibleItemConfig);
    EXPECT_FALSE(item->_collectibleItemConfig->Icon().empty());
    ASSERT_TRUE(item->_idleParticle && item->_collectParticle);
    EXPECT_TRUE(item->_idleParticle->GetGameObject().ActiveInHierarchy());
    EXPECT_FALSE(item->_collectParticle->GetGameObject().ActiveSelf());
    EXPECT_FALSE(item->_collectParticle->main.loop);
  }
  EXPECT_EQ(logs.Count(platform::LogLevel::Error), 0u);
}

// Every shipped emotion has its own GUID and a dance state on the player's animator.
TEST_F(ShippedAddOnsTest, EveryEmotionHasADanceStateOnThePlayer) {
  auto config = platform::Resources::Load<DanceAnimationConfig>("Configs/Emotions/DanceAnimationConfig");
  ASSERT_TRUE(config);
  ASSERT_GE(config->EmotionsData().size(), 3u);
  auto source = platform::Resources::Load<platform::Template>("Characters/PlayerShooterCharacter");
  ASSERT_TRUE(source);
  auto player = platform::Instantiate(*source, Vector3{0, 0, 0}, platform::Quaternion::Identity());
  auto* controller = player->GetComponent<animation::Animator>()->RuntimeAnimatorController();
  ASSERT_NE(controller, nullptr);
  std::set<std::string> guids;
  for (const auto& emotion : config->EmotionsData()) {
    ASSERT_TRUE(emotion);
    EXPECT_TRUE(guids.insert(emotion->Guid()).second) << emotion->Guid();
    const auto& states = controller->layers.at(0).states;
    EXPECT_TRUE(std::any_of(states.begin(), states.end(),
                            [&](const animation::AnimatorState& state) { return state.name == emotion->AnimationName; }))
        << emotion->AnimationName;
    EXPECT_EQ(config->GetAnimationName(emotion->Guid()), emotion->AnimationName);
  }
}

}  // namespace
}  // namespace characters::testing
