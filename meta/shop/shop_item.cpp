/*
 * Answers the shop's questions about an emotion by reading its configuration at the moment of the
 * call. Nothing is cached, so a changed configuration shows at once, and strings returned by
 * reference live no longer than it does. The bodies stay out of the header because
 * EmotionDataConfig is only forward declared there.
 */
#include "meta/shop/shop_item.h"

#include "meta/emotions/emotion_data_config.h"

namespace Kordel::Script::Meta {

const std::string& EmotionShopItem::Id() const { return _config.Guid(); }
const std::string& EmotionShopItem::Name() const { return _config.ViewName; }
const std::string& EmotionShopItem::Icon() const { return _config.IconEmotion; }
SkinType EmotionShopItem::Rarity() const { return _config.Rarity; }
bool EmotionShopItem::IsPurchasable() const { return _config.IsPurchasable; }
int EmotionShopItem::Cost() const { return _config.Cost; }
RewardSystem::RewardSourceType EmotionShopItem::Source() const { return _config.Source; }
Currencies::CurrencyType EmotionShopItem::Currency() const { return _config.CurrencyType; }
platform::Vector2 EmotionShopItem::SizeIcon() const { return _config.SizeIcon; }
platform::Vector2 EmotionShopItem::PositionIcon() const { return _config.PositionIcon; }
int EmotionShopItem::SKU() const { return _config.SKU; }
std::string EmotionShopItem::SceneName() const { return _config.MapSceneName; }

}  // namespace Kordel::Script::Meta
