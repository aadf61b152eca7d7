/*
 * Declares the map triggers that react to a player entering them, and the guard that spaces out
 * their reactions. OfferTriggerBase fixes the order: injection, then Start with ValidateShow and
 * OnInitialized, then TriggerActivated on each entry the guard lets through. Its subclasses supply
 * the action and may tighten the check. OpenOfferSoftValueTrigger stands apart from that base, as
 * it depends on a skin and a currency balance instead of an offer's state. Injected services are
 * held as plain pointers and are not owned here.
 */
#pragma once

#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "climb/triggers/player_trigger_base.h"
#include "foundation/account/account_data_controller.h"
#include "foundation/currency/currency.h"
#include "foundation/panels/panel_manager.h"
#include "foundation/scenes/scene_manager.h"
#include "meta/offers/offer_controller.h"
#include "meta/skins/character_skin_asset_data.h"
#include "meta/skins/character_skin_manager.h"
#include "platform/reactive/disposable.h"
#include "platform/ui/graphic.h"

namespace Offers {

using PlayerTriggerBase = Kordel::Script::Core::Ascendo::Triggers::Base::PlayerTriggerBase;

// Re-entry guard of the map triggers, on the monotonic clock.
class ReopenGuard {
 public:
  // False while fewer than `delaySeconds` have passed since the last pass.
  bool TryPass(double delaySeconds);

 private:
  // Empty until the first pass, so the first entry is accepted whatever the delay.
  std::optional<double> _lastOpenTime;
};

// A map trigger for an active offer: hidden otherwise, and once the offer is taken.
class OfferTriggerBase : public PlayerTriggerBase {
 public:
  // The object that Hide switches off; when unset, hiding does nothing.
  platform::Ref<platform::GameObject> _mainObject;
  SKU _offerSku = SKU::None;
  // In seconds, counted from the last accepted entry, not from the moment a popup closes.
  std::int32_t _delayToOpenAfterClose = 3;

  // Must run before Start: without the controller ValidateShow finds no offer and hides the
  // trigger.
  void ConstructBase(OfferController& offerController,
                     KV::SomeProject::Infrastructure::SceneManager::ISceneLoadNotifier& sceneLoadNotifier) {
    _offerController = &offerController;
    _sceneLoadNotifier = &sceneLoadNotifier;
  }
  static inline const platform::di::Members<&OfferTriggerBase::ConstructBase> InjectMembers{};

  void Start() override;
  void OnDestroy() override { Dispose(); }
  virtual void Dispose() { _disposable.Clear(); }

 protected:
  void OnPlayerEnter(platform::physics::Collider* collider) override;
  // Has side effects: it refreshes _offerReactiveImpl and hides the object on failure. An override
  // should call the base version first, as SkinBuyTrigger does.
  virtual bool ValidateShow();
  // Called at the end of Start, only when ValidateShow succeeded, so an override can rely on an
  // offer that was Active at that check.
  virtual void OnInitialized() {}
  // Runs after the reopen guard has accepted the entry, so an implementation needs no delay of its
  // own.
  virtual void TriggerActivated() = 0;
  void Hide();

  OfferController* _offerController = nullptr;
  KV::SomeProject::Infrastructure::SceneManager::ISceneLoadNotifier* _sceneLoadNotifier = nullptr;
  // Not owned; looked up again by each ValidateShow and null when the controller has no offer for
  // the SKU.
  OfferReactiveImpl* _offerReactiveImpl = nullptr;
  platform::reactive::CompositeDisposable _disposable;
  ReopenGuard _guard;
};

// Asks the controller to open the offer and leaves the choice of popup to it.
class OpenOfferTrigger final : public OfferTriggerBase {
 public:
  std::string _openOfferDescription = "Core";
  // Joins the text and the product id with a space: with the application identifier "app" and SKU
  // NoAds, the result is "Core app_noads".
  std::string OpenDescription() const { return _openOfferDescription + " " + OfferSKUExtensions::GetSKUString(_offerSku); }

 protected:
  void TriggerActivated() override;
};

// Gives its skin offer on walk-in; hidden once the skin is owned.
class SkinBuyTrigger final : public OfferTriggerBase {
 public:
  platform::AssetRef<Kordel::Script::Meta::CharacterSkinAssetData> _skin;

  void Construct(Kordel::Script::Data::AccountDataController& account, Kordel::Script::Meta::CharacterSkinManager& skins) {
    _account = &account;
    _skinManager = &skins;
  }
  // Names the base as well, so that ConstructBase is injected along with this class's own
  // Construct.
  static inline const platform::di::Members<platform::di::base<OfferTriggerBase>, &SkinBuyTrigger::Construct>
      InjectMembers{};

 protected:
  bool ValidateShow() override;
  void OnInitialized() override;
  void TriggerActivated() override;

 private:
  Kordel::Script::Data::AccountDataController* _account = nullptr;
  Kordel::Script::Meta::CharacterSkinManager* _skinManager = nullptr;
};

// The popup that sells one skin for soft currency. The screens layer implements it and names
// its controller type in its ScreenSlot.
class IOfferSkinSoftValuePopup {
 public:
  virtual ~IOfferSkinSoftValuePopup() = default;
  virtual void OpenWithSkin(const Kordel::Script::Meta::CharacterSkinAssetData& skin) = 0;
};

// Shows a skin's soft-currency price, red while the balance is short, and opens its popup.
class OpenOfferSoftValueTrigger final : public PlayerTriggerBase {
 public:
  platform::AssetRef<Kordel::Script::Meta::CharacterSkinAssetData> _skin;
  platform::Ref<platform::GameObject> _mainObject;
  std::int32_t _delayToOpenAfterClose = 3;
  platform::Ref<platform::ui::Text> _price;
  // Rebuilt once in Start, after the price text is set, because the new text can change the width
  // they must fit.
  std::vector<platform::Ref<platform::ui::RectTransform>> _layouts;
  platform::Ref<platform::ui::Image> _currencyIcon;
  Kordel::Script::Currencies::CurrencyIconConfig _currencyIconConfig;

  void Construct(Kordel::Script::Meta::CharacterSkinManager& skins,
                 KV::SomeProject::Infrastructure::SceneManager::ISceneLoadNotifier& sceneLoadNotifier,
                 OfferController& offerController, Kordel::Script::Currencies::ICurrencyProvider& currencyProvider,
                 Corvane::PanelManager::IPanelManager& panelManager) {
    _skinManager = &skins;
    _sceneLoadNotifier = &sceneLoadNotifier;
    _offerController = &offerController;
    _currencyProvider = &currencyProvider;
    _panelManager = &panelManager;
  }
  static inline const platform::di::Members<&OpenOfferSoftValueTrigger::Construct> InjectMembers{};

  void Start() override;
  void OnDestroy() override { _disposable.Clear(); }

 protected:
  void OnPlayerEnter(platform::physics::Collider* collider) override;

 private:
  void ColourPrice(int balance);

  Kordel::Script::Meta::CharacterSkinManager* _skinManager = nullptr;
  KV::SomeProject::Infrastructure::SceneManager::ISceneLoadNotifier* _sceneLoadNotifier = nullptr;
  OfferController* _offerController = nullptr;
  Kordel::Script::Currencies::ICurrencyProvider* _currencyProvider = nullptr;
  Corvane::PanelManager::IPanelManager* _panelManager = nullptr;
  // Points into the provider's currencies and is not owned; null until Start finds the skin's
  // currency type.
  Kordel::Script::Currencies::Currency* _currency = nullptr;
  platform::reactive::CompositeDisposable _disposable;
  ReopenGuard _guard;
};

}  // namespace Offers
