/*
 * Describes the meta module's rewards, skins, emotions, leagues, chests, quests and menu
 * components to the type registry, so that content documents can be turned into C++ objects.
 * RegisterMetaTypes is the way in and has to run before such content is loaded. It calls one
 * helper per area, plus the map-lock and offer registrations. A document picks its class through
 * the registered type name and fills members through the field names, so these strings are a
 * contract with saved content. Base lets a derived type take the fields of its parent.
 */
#include "meta/meta_types.h"

#include "foundation/account/account_data.h"
#include "foundation/currency/currency.h"
#include "meta/chest/chest_reward_data.h"
#include "meta/chest/chest_reward_view.h"
#include "meta/chest/chest_scene.h"
#include "meta/emotions/emotion_data_config.h"
#include "meta/league/league_rewards_config.h"
#include "meta/map_lock/map_lock_types.h"
#include "meta/offers/offer_content_types.h"
#include "meta/main_menu/main_menu_manager.h"
#include "meta/quest_sequences/quest_sequence.h"
#include "meta/quests/map_quests.h"
#include "meta/register_named_enum.h"
#include "meta/rewards/reward_configs.h"
#include "meta/rewards/reward_installer.h"
#include "meta/shop/shop_contexts.h"
#include "meta/skin_view/character_skin_viewers.h"
#include "meta/skins/character_skin_installer.h"
#include "meta/skins/character_skin_manager.h"
#include "meta/tickets/daily_ticket_controller.h"
#include "platform/content/type_registry.h"

namespace Kordel::Script {

namespace {

using platform::TypeRegistry;
using Meta::RegisterNamedEnum;

// Builds the reward family. RewardConfigBase is the common root, and a document's $type decides
// the concrete kind, so one list can mix currency, chests and skins. A new kind needs its own
// entry here with Base<RewardConfigBase>() or content cannot name it.
void RegisterRewardTypes() {
  using namespace Meta::League::Config;
  // RegisterNamedEnum gets just the type and its content name, so adding a value to one of these
  // enums needs no edit here, unlike LockConditionRole, whose values are listed by hand.
  RegisterNamedEnum<Meta::RewardSystem::RewardSourceType>("_Kordel.Script.Meta.RewardSystem.RewardSourceType");
  RegisterNamedEnum<Data::AdsStatus>("_Kordel.Script.Data.AdsStatus");
  TypeRegistry::Asset<RewardConfigBase>("_Kordel.Script.Meta.League.Config.Base.RewardConfigBase");
  TypeRegistry::Asset<ChestConfig>("_Kordel.Script.Meta.League.Config.ChestConfig").Base<RewardConfigBase>();
  TypeRegistry::Asset<CurrencyConfig>("_Kordel.Script.Meta.League.Config.CurrencyConfig")
      .Base<RewardConfigBase>()
      .Field("currencyAmount", &CurrencyConfig::currencyAmount)
      .Field("autoInvoke", &CurrencyConfig::autoInvoke);
  TypeRegistry::Asset<StarConfig>("_Kordel.Script.Meta.League.Config.StarConfig")
      .Base<RewardConfigBase>()
      .Field("starAmount", &StarConfig::starAmount);
  TypeRegistry::Asset<TicketRewardConfig>("_Kordel.Script.Meta.League.Config.TicketRewardConfig")
      .Base<RewardConfigBase>()
      .Field("ticketCount", &TicketRewardConfig::ticketCount);
  TypeRegistry::Asset<MapRewardConfig>("_Kordel.Script.Meta.League.Config.MapRewardConfig")
      .Base<RewardConfigBase>()
      .Field("mapViewDataConfig", &MapRewardConfig::mapViewDataConfig);
  TypeRegistry::Asset<NoAdsRewardConfig>("_Kordel.Script.Meta.League.Config.NoAdsRewardConfig")
      .Base<RewardConfigBase>()
      .Field("adsStatus", &NoAdsRewardConfig::adsStatus);
  // Holds characterSkin for both skin rewards below. A SkinRewardConfig document writes it beside
  // onSkinCollected at the same level, and a bad reference in it is reported under the path
  // /characterSkin.
  TypeRegistry::Asset<SkinRewardConfigBase>("_Kordel.Script.Meta.League.Config.SkinRewardConfigBase")
      .Base<RewardConfigBase>()
      .Field("characterSkin", &SkinRewardConfigBase::characterSkin);
  TypeRegistry::Asset<SkinRewardConfig>("_Kordel.Script.Meta.League.Config.SkinRewardConfig")
      .Base<SkinRewardConfigBase>()
      .Field("onSkinCollected", &SkinRewardConfig::onSkinCollected);
  TypeRegistry::Asset<ConcreteSkinRewardConfig>("_Kordel.Script.Meta.League.Config.ConcreteSkinRewardConfig")
      .Base<SkinRewardConfigBase>();
  // Same split as for skins: the shared emotionConfig sits in the base, and only
  // EmotionRewardConfig adds a second key, onEmotionCollected.
  TypeRegistry::Asset<EmotionRewardConfigBase>("_Kordel.Script.Meta.League.Config.EmotionRewardConfigBase")
      .Base<RewardConfigBase>()
      .Field("emotionConfig", &EmotionRewardConfigBase::emotionConfig);
  TypeRegistry::Asset<EmotionRewardConfig>("_Kordel.Script.Meta.League.Config.EmotionRewardConfig")
      .Base<EmotionRewardConfigBase>()
      .Field("onEmotionCollected", &EmotionRewardConfig::onEmotionCollected);
  TypeRegistry::Asset<ConcreteEmotionRewardConfig>("_Kordel.Script.Meta.League.Config.ConcreteEmotionRewardConfig")
      .Base<EmotionRewardConfigBase>();
  TypeRegistry::Record<RewardSourceIconProvider>("_Kordel.Script.Meta.RewardSystem.RewardSourceIconProvider")
      .Field("RewardSourceType", &RewardSourceIconProvider::RewardSourceType)
      .Field("Icon", &RewardSourceIconProvider::Icon);
  TypeRegistry::Asset<RewardSourceIconConfig>("_Kordel.Script.Meta.RewardSystem.RewardSourceIconConfig")
      .Field("_providers", &RewardSourceIconConfig::_providers);
  // The content name has a RewardSystem segment that the C++ type Meta::RewardInstaller lacks.
  // Lookup goes by the string, so the two need not agree, and the string should stay as content
  // has it.
  TypeRegistry::Component<Meta::RewardInstaller>("_Kordel.Script.Meta.RewardSystem.RewardInstaller");
}

// Registers the skin data from the inside out: one skin's data, the config that lists skins, the
// manager that holds the config and the installer that holds the manager. These links are fields,
// so content has to fill them for the chain to be complete.
void RegisterSkinTypes() {
  using namespace Meta;
  RegisterNamedEnum<SkinType>("_Kordel.Script.Meta.SkinType");
  RegisterNamedEnum<Currencies::CurrencyType>("_Kordel.Script.Currencies.CurrencyType");
  // The shipped content test requires both templates on each listed skin, so a skin with only an
  // icon and a price would fail it.
  TypeRegistry::Asset<CharacterSkinAssetData>("_Kordel.Script.Meta.Skins.CharacterSkinAssetData")
      .Field("_nameSkin", &CharacterSkinAssetData::_nameSkin)
      .Field("_characterShooterControllerTemplate", &CharacterSkinAssetData::_characterShooterControllerTemplate)
      .Field("_viewTemplate", &CharacterSkinAssetData::_viewTemplate)
      .Field("_skinIcon", &CharacterSkinAssetData::_skinIcon)
      .Field("_skinType", &CharacterSkinAssetData::_skinType)
      .Field("_price", &CharacterSkinAssetData::_price)
      .Field("_currencyType", &CharacterSkinAssetData::_currencyType)
      .Field("_isPurchasable", &CharacterSkinAssetData::_isPurchasable)
      .Field("_skinSource", &CharacterSkinAssetData::_skinSource)
      .Field("_sku", &CharacterSkinAssetData::_sku)
      .Field("_sizeIcon", &CharacterSkinAssetData::_sizeIcon)
      .Field("_positionIcon", &CharacterSkinAssetData::_positionIcon)
      .Field("_mapViewDataConfig", &CharacterSkinAssetData::_mapViewDataConfig);
  TypeRegistry::Asset<CharacterSkinsConfig>("_Kordel.Script.Meta.Skins.CharacterSkinsConfig")
      .Field("_defaultSkinsIndex", &CharacterSkinsConfig::_defaultSkinsIndex)
      .Field("_skins", &CharacterSkinsConfig::_skins);
  TypeRegistry::Component<CharacterSkinManager>("_Kordel.Script.Meta.Skins.CharacterSkinManager")
      .Field("_characterSkinsConfig", &CharacterSkinManager::_characterSkinsConfig);
  TypeRegistry::Component<CharacterSkinInstaller>("_Kordel.Script.Meta.Skins.CharacterSkinInstaller")
      .Field("_characterSkinManager", &CharacterSkinInstaller::_characterSkinManager)
      .Field("_dontDestroyOnLoad", &CharacterSkinInstaller::_dontDestroyOnLoad);
}

void RegisterSkinViewTypes() {
  using namespace Meta;
  // The point, camera and dance list are declared once here; the menu and offer viewers below add
  // no keys, so they differ in content by type name alone.
  TypeRegistry::Component<CharacterSkinListViewerBase>("_Kordel.Script.Meta.Skins.CharacterSkinListViewerBase")
      .Base<platform::Behaviour>()
      .Field("_point", &CharacterSkinListViewerBase::_point)
      .Field("_viewerCamera", &CharacterSkinListViewerBase::_viewerCamera)
      .Field("_danceAnimationConfig", &CharacterSkinListViewerBase::_danceAnimationConfig);
  TypeRegistry::Component<MenuCharacterSkinViewer>("_Kordel.Script.Meta.Skins.MenuCharacterSkinViewer")
      .Base<CharacterSkinListViewerBase>();
  TypeRegistry::Component<OfferCharacterSkinViewer>("_Kordel.Script.Meta.Skins.OfferCharacterSkinViewer")
      .Base<CharacterSkinListViewerBase>();
  TypeRegistry::Component<CharacterSkinViewerBaseInstaller>("_Kordel.Script.Meta.Skins.CharacterSkinViewerBaseInstaller")
      .Field("_characterSkinViewerBase", &CharacterSkinViewerBaseInstaller::_characterSkinViewerBase)
      .Field("_offerCharacterSkinViewer", &CharacterSkinViewerBaseInstaller::_offerCharacterSkinViewer)
      .Field("_cacheRoot", &CharacterSkinViewerBaseInstaller::_cacheRoot);
  // Has its own _danceAnimationConfig, apart from the viewers' one. If the shop and the viewers
  // are to show the same dances, both keys have to point to the same asset.
  TypeRegistry::Component<Shop::ShopContextInstaller>("_Kordel.Script.Meta.Shop.ShopContextInstaller")
      .Field("_danceAnimationConfig", &Shop::ShopContextInstaller::_danceAnimationConfig);
}

void RegisterEmotionTypes() {
  using namespace Core::Emotions;
  // AnimationName must equal the name of a state on layer 0 of the player's animator; the content
  // test checks this for each emotion. Lookups go by the asset's GUID, which is not one of these
  // fields, so changing ViewName does not change an emotion's identity.
  TypeRegistry::Asset<EmotionDataConfig>("_Kordel.Script.Core.Emotions.EmotionDataConfig")
      .Field("AnimationName", &EmotionDataConfig::AnimationName)
      .Field("ViewName", &EmotionDataConfig::ViewName)
      .Field("Rarity", &EmotionDataConfig::Rarity)
      .Field("IconEmotion", &EmotionDataConfig::IconEmotion)
      .Field("Cost", &EmotionDataConfig::Cost)
      .Field("CurrencyType", &EmotionDataConfig::CurrencyType)
      .Field("SKU", &EmotionDataConfig::SKU)
      .Field("SizeIcon", &EmotionDataConfig::SizeIcon)
      .Field("PositionIcon", &EmotionDataConfig::PositionIcon)
      .Field("IsPurchasable", &EmotionDataConfig::IsPurchasable)
      .Field("Source", &EmotionDataConfig::Source)
      .Field("MapSceneName", &EmotionDataConfig::MapSceneName);
  // EmotionsData has to include the emotion with DefaultEmotionGuid, and no GUID may appear twice;
  // the content tests fail otherwise.
  TypeRegistry::Asset<DanceAnimationConfig>("_Kordel.Script.Core.Emotions.DanceAnimationConfig")
      .Field("EmotionsData", &DanceAnimationConfig::EmotionsData);
}

// The reward ladder nests three deep: LeagueRewardsConfig lists leagues, a league lists milestones
// in RewardsOnPoint, and a milestone lists rewards. A reader walks it with three loops, as the
// content test does, and reaches reward configs registered by RegisterRewardTypes.
void RegisterLeagueTypes() {
  using namespace Meta::League::Config;
  RegisterNamedEnum<LeagueTypeEnum>("_Kordel.Script.Meta.League.Enum.LeagueTypeEnum");
  TypeRegistry::Asset<LeagueData>("_Kordel.Script.Meta.League.Config.LeagueData")
      .Field("LeagueType", &LeagueData::LeagueType)
      .Field("LeaguePoint", &LeagueData::LeaguePoint)
      .Field("LeagueIcon", &LeagueData::LeagueIcon)
      .Field("LeagueName", &LeagueData::LeagueName)
      .Field("LeagueDescription", &LeagueData::LeagueDescription)
      .Field("PlayerProgress", &LeagueData::PlayerProgress)
      .Field("PatternLeague", &LeagueData::PatternLeague)
      .Field("GradientLeague", &LeagueData::GradientLeague);
  // A Record is used by value inside its owner, while the entries in Rewards are references to
  // assets and can be of different reward kinds.
  TypeRegistry::Record<RewardOnPointProvider>("_Kordel.Script.Meta.League.Config.RewardOnPointProvider")
      .Field("Value", &RewardOnPointProvider::Value)
      .Field("Rewards", &RewardOnPointProvider::Rewards);
  TypeRegistry::Record<RewardsOnLeagueType>("_Kordel.Script.Meta.League.Config.RewardsOnLeagueType")
      .Field("LeagueData", &RewardsOnLeagueType::LeagueData)
      .Field("RewardsOnPoint", &RewardsOnLeagueType::RewardsOnPoint);
  TypeRegistry::Asset<LeagueRewardsConfig>("_Kordel.Script.Meta.League.Config.LeagueRewardsConfig")
      .Field("rewardsOnLeague", &LeagueRewardsConfig::rewardsOnLeague);
  TypeRegistry::Asset<LeaguesDataList>("_Kordel.Script.Meta.League.Config.LeaguesDataList")
      .Field("leaguesData", &LeaguesDataList::leaguesData);
  TypeRegistry::Record<RewardForPlaceOnChallenge>("_Kordel.Script.Meta.League.Config.RewardForPlaceOnChallenge")
      .Field("Place", &RewardForPlaceOnChallenge::Place)
      .Field("LeaguePoint", &RewardForPlaceOnChallenge::LeaguePoint)
      .Field("Currency", &RewardForPlaceOnChallenge::Currency);
  // Keys are spelled as the members are, and the case varies: rewards here and in
  // WheelOfFortuneRewards, but Rewards in RewardOnPointProvider and ChestRewardPackData. A block
  // copied from one document to another may need its keys changed.
  TypeRegistry::Asset<RewardForSessionOnType>("_Kordel.Script.Meta.League.Config.RewardForSessionOnType")
      .Field("leagueType", &RewardForSessionOnType::leagueType)
      .Field("rewards", &RewardForSessionOnType::rewards);
  TypeRegistry::Asset<RewardsForSession>("_Kordel.Script.Meta.League.Config.RewardsForSession")
      .Field("rewardForSessionOnType", &RewardsForSession::rewardForSessionOnType);
  TypeRegistry::Record<WheelOfFortuneRewardData>("_Kordel.Script.Meta.League.Config.WheelOfFortuneRewardData")
      .Field("Reward", &WheelOfFortuneRewardData::Reward)
      .Field("Weight", &WheelOfFortuneRewardData::Weight);
  TypeRegistry::Asset<WheelOfFortuneRewards>("_Kordel.Script.Meta.League.Config.WheelOfFortuneRewards")
      .Field("rewards", &WheelOfFortuneRewards::rewards);
}

// Two name groups live side by side: reward data under _Kordel.Script.Meta.Chest and the chest
// scene's classes under plain Chest. Both are the names content uses, so the shorter prefix must
// not be lengthened to match the other.
void RegisterChestTypes() {
  using namespace Meta::Chest;
  RegisterNamedEnum<ChestRewardRarity>("_Kordel.Script.Meta.Chest.ChestRewardRarity");
  RegisterNamedEnum<ChestRewardType>("_Kordel.Script.Meta.Chest.ChestRewardType");
  RegisterNamedEnum<Script::Chest::ChestViewRarity>("Chest.ChestViewRarity");
  TypeRegistry::Record<ChestRewardData>("_Kordel.Script.Meta.Chest.ChestRewardData")
      .Field("Rarity", &ChestRewardData::Rarity)
      .Field("RewardType", &ChestRewardData::RewardType)
      .Field("RewardName", &ChestRewardData::RewardName)
      .Field("RewardAmount", &ChestRewardData::RewardAmount);
  // A pack has a Rarity of its own besides the Rarity of each reward inside it, so the two can
  // differ.
  TypeRegistry::Record<ChestRewardPackData>("_Kordel.Script.Meta.Chest.ChestRewardPackData")
      .Field("Rewards", &ChestRewardPackData::Rewards)
      .Field("Rarity", &ChestRewardPackData::Rarity)
      .Field("Probability", &ChestRewardPackData::Probability);
  TypeRegistry::Asset<ChestRewardsConfig>("_Kordel.Script.Meta.Chest.ChestRewardsConfig")
      .Field("chestRewardPackData", &ChestRewardsConfig::chestRewardPackData);

  TypeRegistry::Component<ChestRewardView>("_Kordel.Script.Meta.Chest.ChestRewardView")
      .Base<platform::Behaviour>()
      .Field("skinAndDance", &ChestRewardView::skinAndDance)
      .Field("money", &ChestRewardView::money)
      .Field("ticket", &ChestRewardView::ticket)
      .Field("star", &ChestRewardView::star)
      .Field("moneyIcon", &ChestRewardView::moneyIcon)
      .Field("_text", &ChestRewardView::_text)
      .Field("_caption", &ChestRewardView::_caption)
      .Field("_captionShadow", &ChestRewardView::_captionShadow)
      .Field("doubleRewardButton", &ChestRewardView::doubleRewardButton);

  using namespace Script::Chest;
  // The open, explode and reward effects come in a default and a rare set, so a new rarity with
  // effects of its own would need three more fields here and in the class.
  TypeRegistry::Component<ChestParticleManager>("Chest.ChestParticleManager")
      .Base<platform::Behaviour>()
      .Field("defaultChestOpenParticleSystem", &ChestParticleManager::defaultChestOpenParticleSystem)
      .Field("defaultExplodeParticleSystem", &ChestParticleManager::defaultExplodeParticleSystem)
      .Field("defaultRewardParticle", &ChestParticleManager::defaultRewardParticle)
      .Field("rareChestOpenParticleSystem", &ChestParticleManager::rareChestOpenParticleSystem)
      .Field("rareChestExplodeParticleSystem", &ChestParticleManager::rareChestExplodeParticleSystem)
      .Field("rareRewardParticle", &ChestParticleManager::rareRewardParticle)
      .Field("chestViewRarity", &ChestParticleManager::chestViewRarity);
  TypeRegistry::Component<ChestCameraTweener>("Chest.ChestCameraTweener")
      .Base<platform::Behaviour>()
      .Field("cameraTransform", &ChestCameraTweener::cameraTransform)
      .Field("startCameraPosition", &ChestCameraTweener::startCameraPosition)
      .Field("cameraDefaultRotation", &ChestCameraTweener::cameraDefaultRotation)
      .Field("cameraToRewardRotation", &ChestCameraTweener::cameraToRewardRotation)
      .Field("offsetSpeedTime", &ChestCameraTweener::offsetSpeedTime);
  // The Operation entries expose methods by name. The name is text, so the compiler does not catch
  // a mismatch: if ShakeCamera is renamed in C++, the string can stay and content that refers to
  // it keeps its meaning.
  TypeRegistry::Component<ChestKeyframePlayer>("Chest.ChestKeyframePlayer")
      .Base<platform::Behaviour>()
      .Field("chestCameraTweener", &ChestKeyframePlayer::chestCameraTweener)
      .Field("chestParticleManager", &ChestKeyframePlayer::chestParticleManager)
      .Operation("PlayOpenParticle", &ChestKeyframePlayer::PlayOpenParticle)
      .Operation("PlayExplodeParticle", &ChestKeyframePlayer::PlayExplodeParticle)
      .Operation("PlayRewardParticle", &ChestKeyframePlayer::PlayRewardParticle)
      .Operation("ShakeCamera", &ChestKeyframePlayer::ShakeCamera);
  TypeRegistry::Component<ChestAnimationsManager>("Chest.ChestAnimationsManager")
      .Base<platform::Behaviour>()
      .Field("chestAnimator", &ChestAnimationsManager::chestAnimator)
      .Field("chestCameraTweener", &ChestAnimationsManager::chestCameraTweener)
      .Field("chestParticleManager", &ChestAnimationsManager::chestParticleManager)
      .Field("animationSpeed", &ChestAnimationsManager::animationSpeed);
}

void RegisterTicketAndMenuTypes() {
  using namespace Meta;
  TypeRegistry::Component<Tickets::DailyTicketController>("_Kordel.Script.Meta.Tickets.DailyTicketController")
      .Base<platform::Behaviour>()
      .Field("_notificationData", &Tickets::DailyTicketController::_notificationData);
  TypeRegistry::Component<MainMenuManager>("_Kordel.Script.Meta.MainMenuManager")
      .Base<platform::Behaviour>()
      .Field("_leagueRewardsConfig", &MainMenuManager::_leagueRewardsConfig)
      .Field("_menuCharacterSkinViewer", &MainMenuManager::_menuCharacterSkinViewer);
}

// Quest data and map objects meet through an id. QuestAssetData carries id, target and rewards,
// and the installer gets the config that lists them, while the map components hold a questId
// instead of a reference to the asset. An id changed on one side has to be changed on the other.
void RegisterQuestTypes() {
  using namespace QuestSystem;
  RegisterNamedEnum<QuestId>("_Kordel.Script.QuestSystem.QuestId");
  TypeRegistry::Asset<QuestAssetData>("_Kordel.Script.QuestSystem.QuestAssetData")
      .Field("id", &QuestAssetData::id)
      .Field("targetValue", &QuestAssetData::targetValue)
      .Field("rewards", &QuestAssetData::rewards);
  TypeRegistry::Asset<QuestAssetDataConfig>("_Kordel.Script.QuestSystem.QuestAssetDataConfig")
      .Field("questAssets", &QuestAssetDataConfig::questAssets);
  TypeRegistry::Component<QuestManagerInstaller>("_Kordel.Script.QuestSystem.QuestManagerInstaller")
      .Field("questAssetDataConfig", &QuestManagerInstaller::questAssetDataConfig);
  using Core::Ascendo::Triggers::Base::PlayerTriggerBase;
  TypeRegistry::Component<QuestWindowTrigger>("_Kordel.Script.QuestSystem.QuestWindowTrigger")
      .Base<PlayerTriggerBase>()
      .Field("progressText", &QuestWindowTrigger::progressText)
      .Field("targetText", &QuestWindowTrigger::targetText)
      .Field("progressTextPump", &QuestWindowTrigger::progressTextPump)
      .Field("fireworks", &QuestWindowTrigger::fireworks);
  TypeRegistry::Component<SingleMapQuest>("_Kordel.Script.QuestSystem.SingleMapQuest")
      .Base<platform::Behaviour>()
      .Field("ascendoLocation", &SingleMapQuest::ascendoLocation)
      .Field("questId", &SingleMapQuest::questId)
      .Field("questWindowTrigger", &SingleMapQuest::questWindowTrigger);
  TypeRegistry::Component<MultiplyQuestMapItem>("_Kordel.Script.QuestSystem.MultiplyQuestMapItem")
      .Base<platform::Behaviour>()
      .Field("questId", &MultiplyQuestMapItem::questId)
      .Field("isRepeatQuest", &MultiplyQuestMapItem::isRepeatQuest);
  TypeRegistry::Component<MultiplyMapQuest>("_Kordel.Script.QuestSystem.MultiplyMapQuest")
      .Base<platform::Behaviour>()
      .Field("ascendoLocation", &MultiplyMapQuest::ascendoLocation)
      .Field("quests", &MultiplyMapQuest::quests)
      .Field("questWindowTrigger", &MultiplyMapQuest::questWindowTrigger);
  TypeRegistry::Component<DemoMapLocationCompleteTrigger>("_Kordel.Script.QuestSystem.DemoMapLocationCompleteTrigger")
      .Base<PlayerTriggerBase>()
      .Field("mapQuest", &DemoMapLocationCompleteTrigger::mapQuest)
      .Field("point", &DemoMapLocationCompleteTrigger::point)
      .Field("playerManager", &DemoMapLocationCompleteTrigger::playerManager);
}

// Steps are polymorphic in the same way as rewards: QuestStepConfig has StepId and Rewards, and a
// derived step adds its own keys. A new kind of step is registered here with
// Base<QuestStepConfig>() so that content can name it.
void RegisterQuestSequenceTypes() {
  using namespace Core::QuestRequirements;
  TypeRegistry::Asset<QuestStepConfig>("_Kordel.Script.Core.QuestRequirements.QuestStepConfig")
      .Field("StepId", &QuestStepConfig::StepId)
      .Field("Rewards", &QuestStepConfig::Rewards);
  // A checkpoint step document can set five registered keys: StepId and Rewards from the base plus
  // the three below.
  TypeRegistry::Asset<CheckpointStepConfig>("_Kordel.Script.Core.QuestRequirements.CheckpointStepConfig")
      .Base<QuestStepConfig>()
      .Field("Icon", &CheckpointStepConfig::Icon)
      .Field("RequiredCheckpoints", &CheckpointStepConfig::RequiredCheckpoints)
      .Field("UseEmotionIcon", &CheckpointStepConfig::UseEmotionIcon);
  TypeRegistry::Asset<QuestSequenceConfig>("_Kordel.Script.Core.QuestRequirements.QuestSequenceConfig")
      .Field("Steps", &QuestSequenceConfig::Steps);
  // Takes several sequences, so a new one has to be added to this list in content as well as
  // created.
  TypeRegistry::Component<QuestSystemInstaller>("_Kordel.Script.Core.QuestRequirements.QuestSystemInstaller")
      .Field("questSequenceConfigs", &QuestSystemInstaller::questSequenceConfigs);
}

}  // namespace

// Runs the helpers once per process, however often it is called; the test fixture, for example,
// calls it for each test and only the first call does the work. The language makes a second thread
// wait until the first has finished. The helpers above have no guard of their own, so they should
// be reached only through here.
void RegisterMetaTypes() {
  static const bool registered = [] {
    // Helpers must not call RegisterMetaTypes themselves: re-entering the initialiser of a static
    // while it is running is undefined behaviour.
    RegisterRewardTypes();
    RegisterSkinTypes();
    RegisterSkinViewTypes();
    RegisterEmotionTypes();
    RegisterLeagueTypes();
    RegisterChestTypes();
    // Has a static guard of its own, so a separate call to it before or after this one does not
    // register the types twice.
    Meta::RegisterMapLockTypes();
    Offers::RegisterOfferTypes();
    RegisterTicketAndMenuTypes();
    RegisterQuestTypes();
    RegisterQuestSequenceTypes();
    return true;
  }();
  (void)registered;
}

}  // namespace Kordel::Script
