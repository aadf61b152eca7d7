#pragma once

#include <string>

#include "foundation/currency/currency.h"
#include "meta/rewards/reward_source_type.h"
#include "meta/skins/skin_type.h"
#include "platform/core/math.h"

namespace Kordel::Script::Core::Emotions {
class EmotionDataConfig;
}

namespace Kordel::Script::Meta {

// What the shop shows and buys: a skin or an emotion.
class IShopItem {
 public:
  virtual ~IShopItem() = default;
  virtual const std::string& Id() const = 0;
  virtual const std::string& Name() const = 0;
  virtual const std::string& Icon() const = 0;
  virtual SkinType Rarity() const = 0;
  virtual bool IsUnlocked() const = 0;
  virtual bool IsPurchasable() const = 0;
  virtual int Cost() const = 0;
  virtual RewardSystem::RewardSourceType Source() const = 0;
  virtual Currencies::CurrencyType Currency() const = 0;
  virtual platform::Vector2 SizeIcon() const = 0;
  virtual platform::Vector2 PositionIcon() const = 0;
  // The offer that grants it; -1 for none.
  virtual int SKU() const = 0;
  // The map scene where it is found; empty without one.
  virtual std::string SceneName() const = 0;
};

// An emotion as the shop lists it; the configuration outlives it.
class EmotionShopItem final : public IShopItem {
 public:
  EmotionShopItem(const Core::Emotions::EmotionDataConfig& config, bool isUnlocked)
      : _config(config), _isUnlocked(isUnlocked) {}

  const std::string& Id() const override;
  const std::string& Name() const override;
  const std::string& Icon() const override;
  SkinType Rarity() const override;
  bool IsUnlocked() const override { return _isUnlocked; }
  void SetIsUnlocked(bool isUnlocked) { _isUnlocked = isUnlocked; }
  bool IsPurchasable() const override;
  int Cost() const override;
  RewardSystem::RewardSourceType Source() const override;
  Currencies::CurrencyType Currency() const override;
  platform::Vector2 SizeIcon() const override;
  platform::Vector2 PositionIcon() const override;
  int SKU() const override;
  std::string SceneName() const override;

 private:
  const Core::Emotions::EmotionDataConfig& _config;
  bool _isUnlocked;
};

}  // namespace Kordel::Script::Meta
