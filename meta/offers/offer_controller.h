#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

#include "foundation/contracts/meta_services.h"
#include "foundation/panels/panel_manager.h"
#include "foundation/panels/screen_slot.h"
#include "meta/offers/offer_icons.h"
#include "meta/offers/offer_reactive_impl.h"
#include "meta/rewards/reward_controller.h"
#include "foundation/contracts/meta_services.h"
#include "platform/di/object_resolver.h"
#include "platform/engine/component.h"
#include "platform/sdk/store_purchases.h"
#include "services/analytics/ads_revenue_tracker.h"

namespace Offers {

// An offer popup as the offers open it. The screens layer implements it on its popup
// controllers and names their types per SKU in ScreenSlot<IOfferPopup, SKU>.
class IOfferPopup {
 public:
  virtual ~IOfferPopup() = default;
  virtual void SetOfferConfig(OfferReactiveImpl& offer, const std::string& description) = 0;
  virtual void Open() = 0;
};

class IOfferPanelShower {
 public:
  virtual ~IOfferPanelShower() = default;
  virtual void ShowOffer(OfferReactiveImpl& offer, const std::string& description) = 0;
};

// Opens the popup chosen by the offer's SKU and counts the show, popup or not.
class OfferPanelShower final : public IOfferPanelShower {
 public:
  OfferPanelShower(Corvane::PanelManager::IPanelManager* panelManager, OfferSaveDataProvider& provider)
      : _panelManager(panelManager), _offerSaveDataProvider(provider) {}

  void ShowOffer(OfferReactiveImpl& offer, const std::string& description) override;
  const std::optional<std::string>& LastDescription() const { return _description; }

 private:
  Corvane::PanelManager::IPanelManager* _panelManager;
  OfferSaveDataProvider& _offerSaveDataProvider;
  std::optional<std::string> _description;
};

// Opens the popups that the offers' show signals ask for.
class OfferEventHandler final : public platform::Behaviour {
 public:
  void Init(IOfferPanelShower* panelShower, EventBus* eventBus);
  void Reset();
  void OnDestroy() override { Reset(); }

 private:
  void OnShowOffer(const OfferSignals::ShowOfferSignal& signal);
  void OnShowOfferCheat(const OfferSignals::ShowOfferCheatSignal& signal);
  IOfferPanelShower* _panelShower = nullptr;
  platform::Ref<EventBus> _eventBus;
};

// Takes offers: grants their contents, marks them Purchased, suspends the offers they name and
// saves at once. Offers paid with real money are taken only once the store reports them done.
class OfferPurchaseProvider {
 public:
  struct Services {
    const InAppPurchaserConfig* Config = nullptr;
    Kordel::Script::Meta::Reward::IRewardController* Rewards = nullptr;
    KV::Lumo::SaveSystem::IDataController* OffersFile = nullptr;
    platform::sdk::IStorePurchases* Store = nullptr;
  };

  void Init(const OfferList* offers, EventBus* eventBus, Services services);

  // Grants the offer now (a map trigger's skin, a soft-currency popup). False, with nothing
  // granted, when the offer is missing or its state does not allow the purchase.
  bool TakeOffer(SKU sku);
  // Buys the offer in the store and takes it when the purchase is done; a cancelled, failed or
  // unanswered purchase grants nothing. `finished` gets whether the offer was taken.
  void BuyOffer(SKU sku, std::function<void(bool)> finished = {});
  bool IsPurchasePending(SKU sku) const { return _pending.count(sku) != 0; }

  void OnOfferBuy(SKU sku);

 private:
  OfferReactiveImpl* Find(SKU sku) const;
  bool CanBePurchased(SKU sku, OfferReactiveImpl*& offer) const;
  void ProcessOfferPurchase(SKU sku, OfferState state);

  const OfferList* _offers = nullptr;
  platform::Ref<EventBus> _eventBus;
  Services _services;
  std::set<SKU> _pending;
  // Store answers may come after this provider is gone.
  std::shared_ptr<OfferPurchaseProvider*> _alive = std::make_shared<OfferPurchaseProvider*>(this);
};

// The entry point of the offers for the rest of the game.
class OfferController final : public platform::Behaviour,
                              public Kordel::Script::Analytics::IOfferPurchaseInfo,
                              public Kordel::Script::Meta::IOfferController {
 public:
  platform::Ref<EventBus> _eventBus;
  platform::Ref<OfferEventHandler> _offerEventHandler;
  platform::Ref<OfferIconController> _offerIconController;

  void Construct(platform::di::IObjectResolver& resolver);
  static inline const platform::di::Members<&OfferController::Construct> InjectMembers{};

  // Services the container does not give (tests, or before injection).
  void SetServices(Corvane::PanelManager::IPanelManager* panelManager,
                   Kordel::Script::Meta::Reward::IRewardController* rewards, platform::sdk::IStorePurchases* store);
  void SetOffersFile(KV::Lumo::SaveSystem::IDataController* offersFile) { _offersFile = offersFile; }

  void Init(const InAppPurchaserConfig& config, OffersData& data);
  OfferReactiveImpl* GetOffer(SKU sku) const;
  void InvokeOpenOffer(SKU sku, const std::string& description);
  // The climb's view, by SKU name ("NoAds"); an unknown name is no offer.
  bool IsOfferActive(const std::string& sku) override;
  void InvokeOpenOffer(const std::string& sku, const std::string& description) override;
  void ResetState();
  void DebugOffers() const;

  OfferIconController* GetOfferIconController() const { return _offerIconController.Get(); }
  OfferPurchaseProvider& PurchaseProvider() { return _offerPurchaseProvider; }
  IOfferPanelShower* PanelShower() const { return _offerPanelShower.get(); }
  const OfferList& RuntimeOffers() const { return _offerProducts; }
  const InAppPurchaserConfig* Config() const { return _iapConfig; }

  bool PurchasedOfferExists() const override;
  std::optional<std::string> OpenOfferDescription() const override;

  void OnDestroy() override;

 private:
  Corvane::PanelManager::IPanelManager* _panelManager = nullptr;
  Kordel::Script::Meta::Reward::IRewardController* _rewards = nullptr;
  platform::sdk::IStorePurchases* _store = nullptr;
  KV::Lumo::SaveSystem::IDataController* _offersFile = nullptr;
  OfferPurchaseProvider _offerPurchaseProvider;
  OfferList _offerProducts;
  std::unique_ptr<OfferPanelShower> _offerPanelShower;
  std::unique_ptr<OfferSaveDataProvider> _offerSaveDataProvider;
  const InAppPurchaserConfig* _iapConfig = nullptr;
};

}  // namespace Offers
