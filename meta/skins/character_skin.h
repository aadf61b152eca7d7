/*
 * Joins a skin's fixed configuration with the one thing that changes at run time, whether the
 * player owns it. The getters read the asset directly, so the same object serves the shop as an
 * item and the game as a character skin. Ownership starts from the constructor argument and is
 * then set by Unlock or MarkUnlocked.
 */
#pragma once

#include <string>

#include "foundation/contracts/character_skins.h"
#include "meta/shop/shop_item.h"
#include "meta/skins/character_skin_asset_data.h"
#include "platform/reactive/reactive_command.h"

namespace Kordel::Script::Meta {

// The run-time skin: one per asset, owned by the skin manager.
class CharacterSkin final : public ICharacterSkin, public IShopItem {
 public:
  // The asset is held by reference and must outlive the skin, as must strings and templates
  // returned from it.
  CharacterSkin(const CharacterSkinAssetData& asset, bool isUnlocked) : asset_(asset), isUnlocked_(isUnlocked) {}

  platform::reactive::ReactiveCommand<bool> OnIsUnlockedChanged;
  // Listeners hear of later changes only; the present state comes from IsUnlocked.
  platform::reactive::Observable<bool> IsUnlockedChanged() const { return OnIsUnlockedChanged.AsObservable(); }

  const std::string& Id() const override { return asset_.Guid(); }
  const std::string& Name() const override { return asset_.NameSkin(); }
  const std::string& Icon() const override { return asset_._skinIcon; }
  SkinType Rarity() const override { return asset_._skinType; }
  bool IsUnlocked() const override { return isUnlocked_; }
  bool IsPurchasable() const override { return asset_._isPurchasable; }
  int Cost() const override { return asset_._price; }
  RewardSystem::RewardSourceType Source() const override { return asset_._skinSource; }
  Currencies::CurrencyType Currency() const override { return asset_._currencyType; }
  platform::Vector2 SizeIcon() const override { return asset_._sizeIcon; }
  platform::Vector2 PositionIcon() const override { return asset_._positionIcon; }
  int SKU() const override { return asset_._sku; }
  // Returned by value, because the asset builds the string on each call.
  std::string SceneName() const override { return asset_.MapSceneName(); }
  const platform::AssetRef<platform::Template>& CharacterShooterControllerTemplate() const override {
    return asset_._characterShooterControllerTemplate;
  }
  const platform::AssetRef<platform::Template>& ViewTemplate() const { return asset_._viewTemplate; }
  const CharacterSkinAssetData& Asset() const { return asset_; }

  // Owned from now; "open_skin" when sendEvent is set, then OnIsUnlockedChanged(true).
  void Unlock(const std::string& whereGetting, bool sendEvent);
  // Owned from now, with no report and no event.
  void MarkUnlocked() { isUnlocked_ = true; }

 private:
  const CharacterSkinAssetData& asset_;
  bool isUnlocked_;
};

}  // namespace Kordel::Script::Meta
