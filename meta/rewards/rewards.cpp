/*
 * Carries out each kind of reward and builds rewards from their configurations. GetReward only
 * binds a configuration to a source and the services; the change happens when the caller runs
 * Apply. Two labels travel side by side: the whereGetting text given to Apply goes to the currency
 * and skin services, while the source names the origin in the collected event. Map and ad rewards
 * change the account without sending that event, and no Apply here calls Save, which is left to
 * the caller.
 */
#include "meta/rewards/rewards.h"

#include <memory>

#include "foundation/account/account_data_controller.h"
#include "foundation/currency/currency.h"
#include "foundation/panels/panel_manager.h"
#include "foundation/contracts/chest_window.h"
#include "foundation/panels/screen_slot.h"
#include "meta/rewards/meta_analytics.h"
#include "meta/skins/character_skin_manager.h"
#include "platform/core/log.h"

namespace Kordel::Script::Meta::RewardSystem {

namespace {
// The texts may be temporaries, such as the name made here or a number from std::to_string. They
// live only until the call returns, so a target that keeps them must copy them.
void SendCollected(std::string_view rewardType, std::string_view reward, RewardSourceType source) {
  IMetaAnalytics::Current().SendCollectedRewardEvent(rewardType, reward, ToString(source));
}
}  // namespace

std::string ToString(RewardSourceType source) {
  if (const auto name = platform::codec::EnumName(source)) return std::string(*name);
  return std::to_string(static_cast<int>(source));
}

// Opens the chest window and passes the source on to it. Each failure returns before the report,
// so a chest counts as collected only after Open was called.
void ChestReward::Apply(const std::string&) {
  auto* panels = RewardServicesProvider().PanelManager();
  const auto type = Corvane::PanelManager::ScreenSlot<IChestWindowController>::PanelType();
  if (!panels || !type) {
    platform::Log::Error("[ChestReward] No chest window to open");
    return;
  }
  auto controller = panels->LoadPanel(*type);
  // A null controller also casts to null, so a failed load and a controller of another kind end in
  // the same error.
  auto* window = dynamic_cast<IChestWindowController*>(controller.get());
  if (!window) {
    platform::Log::Error("[ChestReward] The chest window's controller is no chest window");
    return;
  }
  // Set before Open, so that the window has its source and flags when it opens.
  window->SetRewardSourceType(Source()).SetIsActiveBanner(false).SetNeedInterstitial(false);
  controller->Open();
  SendCollected("Chest", "Chest", Source());
}

void CurrencyReward::Apply(const std::string& whereGetting) {
  // Needs a currency provider to be in place; it is used here without a test.
  auto& coins = CurrencyProvider()->GetCurrency(Currencies::CurrencyType::Coin);
  const int amount = RewardConfig().currencyAmount;
  // Both branches pass the same amount and labels; only the announcement of the new balance
  // differs. The collected event goes out at once either way, so an amount of 50 is reported as
  // "50" even while its balance event is held back.
  if (RewardConfig().autoInvoke) coins.ChangeCurrency(amount, whereGetting, "Meta", "CurrencyReward", true);
  else coins.ChangeCurrencyQueue(amount, whereGetting, "Meta", "CurrencyReward", true);
  SendCollected("Currency", std::to_string(amount), Source());
}

void StarReward::Apply(const std::string& whereGetting) {
  auto& stars = CurrencyProvider()->GetCurrency(Currencies::CurrencyType::Star);
  const int amount = RewardConfig().starAmount;
  // Stars have no queued form, unlike coins.
  stars.ChangeCurrency(amount, whereGetting, "Meta", "StarReward", true);
  SendCollected("Star", std::to_string(amount), Source());
}

void TicketReward::Apply(const std::string&) {
  const int count = RewardConfig().ticketCount;
  // The ticket record takes the source's name; the caller's label is ignored.
  Data()->AddChallengeTickets(count, ToString(Source()));
  SendCollected("Ticket", std::to_string(count), Source());
}

void MapReward::Apply(const std::string&) { Data()->UnlockMap(RewardConfig().MapId()); }

// Writes whichever status the configuration handed over, so one left at its default sets ShowAds.
void NoAdsReward::Apply(const std::string&) { Data()->SetAdsStatus(adsStatus_); }

// Does not ask whether the skin is already owned; the bundle controllers and ReplaceOwnedReward
// settle that beforehand.
void SkinReward::Apply(const std::string& whereGetting) {
  const auto* skin = RewardConfig().characterSkin.Get();
  auto* manager = RewardServicesProvider().SkinManager();
  if (!skin || !manager) {
    platform::Log::Error("[SkinReward] " + RewardConfig().AssetPath() + " names no skin or there is no skin manager");
    return;
  }
  // The asset's Guid identifies the skin to the manager, while the report carries its readable
  // name.
  manager->OpenSkin(whereGetting, skin->Guid());
  SendCollected("Skin", skin->NameSkin(), Source());
}

void EmotionReward::Apply(const std::string&) {
  const auto* emotion = RewardConfig().emotionConfig.Get();
  if (!emotion) {
    platform::Log::Error("[EmotionReward] " + RewardConfig().AssetPath() + " names no emotion");
    return;
  }
  // The Guid is the key that CheckEmotionCollected looks up later; ViewName is the readable name
  // used for the report.
  Data()->OpenEmotion(emotion->Guid(), ToString(Source()), emotion->ViewName);
  SendCollected("Emotion", emotion->ViewName, Source());
}

}  // namespace Kordel::Script::Meta::RewardSystem

namespace Kordel::Script::Meta::League::Config {

using namespace RewardSystem;

std::unique_ptr<IReward> ChestConfig::GetReward(RewardSourceType source, IRewardServicesProvider& provider) const {
  return std::make_unique<ChestReward>(*this, source, provider);
}
std::unique_ptr<IReward> CurrencyConfig::GetReward(RewardSourceType source, IRewardServicesProvider& provider) const {
  return std::make_unique<CurrencyReward>(*this, source, provider);
}
std::unique_ptr<IReward> StarConfig::GetReward(RewardSourceType source, IRewardServicesProvider& provider) const {
  return std::make_unique<StarReward>(*this, source, provider);
}
std::unique_ptr<IReward> TicketRewardConfig::GetReward(RewardSourceType source,
                                                       IRewardServicesProvider& provider) const {
  return std::make_unique<TicketReward>(*this, source, provider);
}
std::unique_ptr<IReward> MapRewardConfig::GetReward(RewardSourceType source, IRewardServicesProvider& provider) const {
  return std::make_unique<MapReward>(*this, source, provider);
}
std::unique_ptr<IReward> NoAdsRewardConfig::GetReward(RewardSourceType source,
                                                      IRewardServicesProvider& provider) const {
  return std::make_unique<NoAdsReward>(*this, source, provider, adsStatus);
}
// Serves both skin configurations. The reward is built from the base part, which knows nothing of
// onSkinCollected, so a consolation has to be chosen before this is called.
std::unique_ptr<IReward> SkinRewardConfigBase::GetReward(RewardSourceType source,
                                                         IRewardServicesProvider& provider) const {
  return std::make_unique<SkinReward>(*this, source, provider);
}
// Shared by both emotion configurations in the same way, so onEmotionCollected plays no part here.
std::unique_ptr<IReward> EmotionRewardConfigBase::GetReward(RewardSourceType source,
                                                            IRewardServicesProvider& provider) const {
  return std::make_unique<EmotionReward>(*this, source, provider);
}

// A linear search in which the first match wins: of two entries for one source, the later is never
// reached. On false, icon keeps what the caller had in it.
bool RewardSourceIconConfig::TryGetValue(RewardSystem::RewardSourceType source, std::string& icon) const {
  for (const auto& entry : _providers)
    if (entry.RewardSourceType == source) {
      icon = entry.Icon;
      return true;
    }
  return false;
}

}  // namespace Kordel::Script::Meta::League::Config

