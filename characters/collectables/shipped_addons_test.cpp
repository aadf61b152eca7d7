/*
 * Checks the shipped pickup templates as content rather than code. Each one is loaded by path,
 * instantiated and inspected for its component, trigger collider, config with an icon, and two
 * particles. An ASSERT guards every pointer before it is used, and a failed one ends the test,
 * leaving later paths unchecked.
 */
#include <gtest/gtest.h>

#include "characters/characters_types.h"
#include "characters/collectables/base_collectible_item.h"
#include "characters/testing/character_fixture.h"
#include "characters/testing/shipped_content.h"
#include "foundation/bootstrap/foundation_types.h"
#include "platform/content/asset_database.h"
#include "platform/content/content.h"
#include "platform/content/instantiate.h"
#include "platform/core/log.h"

namespace characters::testing {
namespace {

using Kordel::Script::Core::Collectables::BaseCollectibleItem;

class ShippedAddOnsTest : public CharacterFixture {
 protected:
  void SetUp() override {
    CharacterFixture::SetUp();
    UseShippedContent();
  }
};

// Each shipped pickup is a trigger with its value, an idle particle that plays and a one-shot
// collect particle that waits switched off.
TEST_F(ShippedAddOnsTest, PickupsCarryTheirTriggerValueAndParticles) {
  // Opened before the first load, so errors logged while loading or instantiating count in the
  // final check too.
  platform::LogCapture logs(true);
  for (const char* path : {"Collectables/CoinCollectableItem", "Collectables/StarCollectibleItem",
                           "Collectables/ChestCollectableItem"}) {
    // Adds the path to failure messages, which would otherwise not tell which pickup failed.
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
    // ActiveSelf shows that the collect particle is switched off itself, not merely hidden by an
    // inactive parent.
    EXPECT_FALSE(item->_collectParticle->GetGameObject().ActiveSelf());
    EXPECT_FALSE(item->_collectParticle->main.loop);
  }
  EXPECT_EQ(logs.Count(platform::LogLevel::Error), 0u);
}

}  // namespace
}  // namespace characters::testing
