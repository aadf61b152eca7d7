/*
 * Checks the shipped game content against the registered types, so a bad reference or a missing
 * dance state fails here. The fixture registers the types first and then points the content root
 * at the source tree; the tests load assets and read the captured log or the returned errors. One
 * test follows references inside the catalogues, one matches the emotion list to the player's
 * animator, and one feeds in a deliberately broken document to check the error text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "characters/characters_types.h"
#include "characters/emotions/dance_animation.h"
#include "foundation/bootstrap/foundation_types.h"

#include "meta/chest/chest_reward_data.h"
#include "meta/league/league_rewards_config.h"
#include "meta/meta_types.h"
#include "meta/testing/meta_test_fixture.h"
#include "platform/content/asset_database.h"
#include "platform/content/content.h"
#include "platform/content/instantiate.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"

namespace Kordel::Script::Meta {
namespace {

using namespace League::Config;

class MetaContentTest : public ::testing::Test {
 protected:
  MetaContentTest() {
    RegisterMetaTypes();
    platform::Content::SetRoot(std::filesystem::path(ASCENDO_SOURCE_DIR) / "content");
  }
  // Puts the root back so that tests running later in the same process do not read from this one's
  // folder.
  ~MetaContentTest() override { platform::Content::ResetRoot(); }
  // Members are built before the constructor body runs, so errors logged during registration are
  // captured too.
  platform::LogCapture log{true};
};

TEST_F(MetaContentTest, ShippedCataloguesReadWithTheirReferencesResolved) {
  auto skins = platform::Resources::Load<CharacterSkinsConfig>("Configs/Skins/CharacterSkinsConfig");
  ASSERT_TRUE(skins);
  ASSERT_GE(skins->_skins.size(), 3u);
  for (const auto& skin : skins->_skins) {
    ASSERT_TRUE(skin);
    EXPECT_TRUE(skin->_characterShooterControllerTemplate) << skin->NameSkin();
    EXPECT_TRUE(skin->_viewTemplate) << skin->NameSkin();
  }
  auto emotions = platform::Resources::Load<Core::Emotions::DanceAnimationConfig>("Configs/Emotions/DanceAnimationConfig");
  ASSERT_TRUE(emotions);
  EXPECT_NE(emotions->Find(Core::Emotions::DanceAnimationConfig::DefaultEmotionGuid), nullptr);

  auto ladder = platform::Resources::Load<LeagueRewardsConfig>("Configs/League/LeagueRewardsConfig");
  ASSERT_TRUE(ladder);
  EXPECT_GT(ladder->GetCountReward(), 0);
  // Milestone rewards are polymorphic: each names its own kind of configuration.
  bool skinSeen = false;
  for (const auto& league : ladder->RewardsOnLeague())
    for (const auto& milestone : league.RewardsOnPoint)
      for (const auto& reward : milestone.Rewards) {
        ASSERT_TRUE(reward);
        // The cast gives null for other reward kinds, which get just the null check above;
        // skinSeen then makes sure the loops met at least one skin reward instead of passing on an
        // empty ladder.
        if (auto* skin = dynamic_cast<const SkinRewardConfig*>(reward.Get())) {
          skinSeen = true;
          EXPECT_TRUE(skin->characterSkin && skin->onSkinCollected);
        }
      }
  EXPECT_TRUE(skinSeen);
  auto chest = platform::Resources::Load<Chest::ChestRewardsConfig>("Configs/Chests/DefaultChestRewards");
  ASSERT_TRUE(chest);
  EXPECT_FALSE(chest->chestRewardPackData.empty());
  // The streamed message is evaluated only when the check fails, so Lines()[0] is not read while
  // the list is empty.
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 0u) << log.Lines(platform::LogLevel::Error)[0];
}

// The player dances the shipped list: each emotion has its own GUID and a dance state on the
// player's animator, and the player's dance reaches the list through its catalogue.
TEST_F(MetaContentTest, EveryEmotionHasADanceStateOnThePlayer) {
  RegisterFoundationTypes();
  RegisterCharactersTypes();
  // Declared before config, source and player, so those locals are destroyed while the engine
  // still exists.
  platform::Engine engine;
  auto config = platform::Resources::Load<Core::Emotions::DanceAnimationConfig>("Configs/Emotions/DanceAnimationConfig");
  ASSERT_TRUE(config);
  ASSERT_GE(config->EmotionsData.size(), 4u);
  auto source = platform::Resources::Load<platform::Template>("Characters/PlayerShooterCharacter");
  ASSERT_TRUE(source);
  auto player = platform::Instantiate(*source, platform::Vector3{0, 0, 0}, platform::Quaternion::Identity());
  ASSERT_TRUE(player);
  auto* dance = player->GetComponentInChildren<Core::Emotions::DanceAnimation>();
  ASSERT_NE(dance, nullptr);
  // Compares addresses: the catalogue reached through the player must be the same object that Load
  // returned, not an equal copy.
  EXPECT_EQ(dance->Catalogue(), static_cast<const Core::Emotions::IEmotionCatalogue*>(config.get()));
  auto* controller = player->GetComponentInChildren<platform::animation::Animator>()->RuntimeAnimatorController();
  ASSERT_NE(controller, nullptr);
  // Only layer 0 is searched; a dance state on another layer would fail the check below.
  const auto& states = controller->layers.at(0).states;
  std::set<std::string> guids;
  for (const auto& emotion : config->EmotionsData) {
    ASSERT_TRUE(emotion);
    // insert().second is false for a GUID already in the set, so a duplicate fails here.
    EXPECT_TRUE(guids.insert(emotion->Guid()).second) << emotion->Guid();
    EXPECT_TRUE(std::any_of(states.begin(), states.end(),
                            [&](const platform::animation::AnimatorState& state) { return state.name == emotion->AnimationName; }))
        << emotion->AnimationName;
    EXPECT_TRUE(config->HasEmotion(emotion->Guid()));
  }
  EXPECT_FALSE(config->HasEmotion("not-an-emotion"));
  EXPECT_EQ(config->GetAnimationName("not-an-emotion"), "");
  for (int i = 0; i < 8; ++i) EXPECT_TRUE(guids.count(config->RandomEmotionGuid()));
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 0u);
}

TEST_F(MetaContentTest, ABrokenReferenceIsNamedWithItsFileAndField) {
  auto& database = platform::AssetDatabase::Instance();
  // One of the two references is broken: the characterSkin GUID ending in dead matches no asset,
  // while the Coins500 path resolves. So one error is expected, the asset still loads,
  // characterSkin stays empty and onSkinCollected is set.
  database.AddDocument("Configs/Rewards/BrokenSkin",
                       platform::Json::parse(R"({"$type": "_Kordel.Script.Meta.League.Config.SkinRewardConfig",
                         "guid": "00000000-0000-4000-8000-00000000b0b0",
                         "characterSkin": {"guid": "00000000-0000-4000-8000-00000000dead"},
                         "onSkinCollected": {"path": "Configs/Rewards/Coins500"}})"));
  platform::ContentErrors errors;
  auto asset = database.LoadConfig("Configs/Rewards/BrokenSkin", errors);
  ASSERT_TRUE(asset);
  ASSERT_EQ(errors.Count(), 1u);
  const std::string text = errors.All()[0].ToString();
  EXPECT_NE(text.find("BrokenSkin"), std::string::npos) << text;
  EXPECT_NE(text.find("/characterSkin"), std::string::npos) << text;
  EXPECT_NE(text.find("00000000-0000-4000-8000-00000000dead"), std::string::npos) << text;
  auto* skin = dynamic_cast<SkinRewardConfig*>(asset.get());
  ASSERT_NE(skin, nullptr);
  EXPECT_FALSE(skin->characterSkin);
  EXPECT_TRUE(skin->onSkinCollected);
}

}  // namespace
}  // namespace Kordel::Script::Meta
