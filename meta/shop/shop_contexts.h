#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/account/account_data_controller.h"
#include "foundation/currency/currency.h"
#include "foundation/scenes/scene_manager.h"
#include "meta/shop/shop_item.h"
#include "meta/skin_view/character_skin_viewers.h"
#include "meta/skins/character_skin_manager.h"
#include "platform/content/asset.h"
#include "platform/di/installer.h"
#include "platform/di/object_resolver.h"
#include "platform/engine/component.h"
#include "platform/reactive/disposable.h"
#include "platform/reactive/observable.h"

namespace Offers {
class OfferController;
}

namespace Kordel::Script::Meta::Shop {

using Meta::IShopItem;
using Meta::RewardSystem::RewardSourceType;

// What one shop lists and how it previews, equips and buys.
class IShopContext {
 public:
  virtual ~IShopContext() = default;
  virtual std::string Title() const = 0;
  virtual std::vector<IShopItem*> Items() = 0;
  virtual std::string CurrentItemId() const = 0;
  virtual void SetCharacterSkinViewer(Meta::MenuCharacterSkinViewer* viewer) = 0;
  virtual bool CanEquip(const IShopItem& item) const = 0;
  virtual bool CanBuy(const IShopItem& item) const = 0;
  // Whether its buy button can fetch an item of that source (a map scene, an offer).
  virtual bool CanFetchFrom(Meta::RewardSystem::RewardSourceType source) const = 0;
  virtual void Preview(const IShopItem& item) = 0;
  virtual void Equip(const IShopItem& item) = 0;
  virtual void Buy(const IShopItem& item) = 0;
  // The GUID of each item owned from now.
  virtual platform::reactive::Observable<std::string> ItemUnlockedChanged() const = 0;
};

// The services both contexts buy through; any may be missing in a scene without them.
struct ShopServices {
  Data::AccountDataController* Account = nullptr;
  Currencies::ICurrencyProvider* Currencies = nullptr;
  KV::SomeProject::Infrastructure::SceneManager::ISceneManager* Scenes = nullptr;
  ::Offers::OfferController* Offers = nullptr;

  static ShopServices From(platform::di::IObjectResolver& resolver);
};

// Shared rules: a locked item can be bought for its price, or through its offer when it costs money.
class ShopContextBase : public IShopContext {
 public:
  explicit ShopContextBase(ShopServices services) : _services(services) {}
  bool CanBuy(const IShopItem& item) const override;
  bool CanFetchFrom(Meta::RewardSystem::RewardSourceType source) const override;

 protected:
  // True when the item was routed (its scene, its offer); false when it is bought for currency.
  bool Fetch(const IShopItem& item, bool opensOffers);
  // Spends the price; sends "click_buy_no_currency" when it cannot.
  bool Spend(const IShopItem& item, const std::string& description);
  ShopServices _services;
};

class SkinShopContext final : public ShopContextBase {
 public:
  static constexpr const char* WhereGetting = "Buy in shop";
  static constexpr const char* AnimationForUpgrade = "Happy";
  static constexpr float UpgradeAnimationSeconds = 2.9f;

  using InjectConstructor = platform::di::Constructor<Meta::CharacterSkinManager&, platform::di::IObjectResolver&>;
  SkinShopContext(Meta::CharacterSkinManager& skins, platform::di::IObjectResolver& resolver)
      : SkinShopContext(skins, ShopServices::From(resolver)) {}
  SkinShopContext(Meta::CharacterSkinManager& skins, ShopServices services)
      : ShopContextBase(services), _skins(skins) {}

  std::string Title() const override { return "Skins"; }
  std::vector<IShopItem*> Items() override;
  std::string CurrentItemId() const override;
  void SetCharacterSkinViewer(Meta::MenuCharacterSkinViewer* viewer) override { _viewer = viewer; }
  bool CanEquip(const IShopItem& item) const override;
  bool CanFetchFrom(Meta::RewardSystem::RewardSourceType source) const override;
  void Preview(const IShopItem& item) override { _skins.SetSkinView(item.Id()); }
  void Equip(const IShopItem& item) override { _skins.SetCurrentSkin(item.Id(), true); }
  void Buy(const IShopItem& item) override;
  platform::reactive::Observable<std::string> ItemUnlockedChanged() const override;

 private:
  Meta::CharacterSkinManager& _skins;
  Meta::MenuCharacterSkinViewer* _viewer = nullptr;
};

class EmotionShopContext final : public ShopContextBase, public platform::reactive::IDisposable {
 public:
  static constexpr const char* WhereGetting = "Buy in shop";

  using InjectConstructor = platform::di::Constructor<platform::di::IObjectResolver&>;
  explicit EmotionShopContext(platform::di::IObjectResolver& resolver)
      : EmotionShopContext(ShopServices::From(resolver)) {}
  explicit EmotionShopContext(ShopServices services);
  ~EmotionShopContext() override { Dispose(); }

  std::string Title() const override { return "Emotions"; }
  std::vector<IShopItem*> Items() override;
  std::string CurrentItemId() const override;
  // Builds the items from the viewer's dance configuration.
  void SetCharacterSkinViewer(Meta::MenuCharacterSkinViewer* viewer) override;
  bool CanEquip(const IShopItem& item) const override;
  void Preview(const IShopItem& item) override;
  void Equip(const IShopItem& item) override;
  void Buy(const IShopItem& item) override;
  platform::reactive::Observable<std::string> ItemUnlockedChanged() const override;
  void Dispose() override { _compositeDisposable.Clear(); }
  // The emotions listed when the scene has no viewer to read them from.
  void SetFallbackDances(const Core::Emotions::DanceAnimationConfig* dances) { _fallbackDances = dances; }

 private:
  Meta::MenuCharacterSkinViewer* _viewer = nullptr;
  const Core::Emotions::DanceAnimationConfig* _fallbackDances = nullptr;
  std::vector<std::unique_ptr<Meta::EmotionShopItem>> _items;
  platform::reactive::CompositeDisposable _compositeDisposable;
};

// Binds both contexts under IShopContext, so that the shop gets them both.
class ShopContextInstaller final : public platform::Component, public platform::di::IInstaller {
 public:
  platform::AssetRef<Core::Emotions::DanceAnimationConfig> _danceAnimationConfig;
  void InstallBindings(platform::di::ContainerBuilder& builder) override;
};

}  // namespace Kordel::Script::Meta::Shop
