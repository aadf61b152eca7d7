/*
 * Runs the offers from showing to purchase. OfferController::Init builds the reactive offers from
 * the config and hands them to the event handler, the purchase provider and the icon controller,
 * which share its list and its bus. Show signals go through the event handler to the panel shower,
 * which opens the popup and counts the showing. A purchase goes through the store, then TakeOffer,
 * which grants the rewards, changes the states, signals the icons and saves. Services have to be
 * set before Init, since that is where they are passed on.
 */
#include "meta/offers/offer_controller.h"

#include <utility>

#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "services/analytics/analytics_manager.h"

namespace Offers {

using OfferSignals::ShowOfferCheatSignal;
using OfferSignals::ShowOfferSignal;
using OfferSignals::UpdateIconsSignal;

namespace {
// Any other SKU opens no popup.
bool HasPopup(SKU sku) {
  return sku == SKU::NoAds || sku == SKU::MemePack || sku == SKU::PlushSkin || sku == SKU::NovaSkin;
}
}  // namespace

// ---- Panel shower -------------------------------------------------------------------------------

void OfferPanelShower::ShowOffer(OfferReactiveImpl& offer, const std::string& description) {
  // Kept even when no popup opens, so LastDescription tells of the latest request to show an
  // offer.
  _description = description;
  const auto type =
      HasPopup(offer.Sku()) ? Corvane::PanelManager::ScreenSlot<IOfferPopup, SKU>::PanelType(offer.Sku()) : std::nullopt;
  if (type && _panelManager) {
    auto controller = _panelManager->LoadPanel(*type);
    if (auto* popup = dynamic_cast<IOfferPopup*>(controller.get())) {
      // The popup gets its offer before it opens, so that it never opens without one.
      popup->SetOfferConfig(offer, description);
      popup->Open();
    } else {
      platform::Log::Error("[OfferPanelShower] The popup of " + ToString(offer.Sku()) + " is no offer popup");
    }
  }
  // Counts the request whether or not a popup was opened, so an SKU without a popup or a run
  // without a panel manager still adds to ShowCount.
  ++_offerSaveDataProvider.Record(offer.Sku()).ShowCount;
}

// ---- Event handler ------------------------------------------------------------------------------

void OfferEventHandler::Init(IOfferPanelShower* panelShower, EventBus* eventBus) {
  // Reset has to come first, while _eventBus still points to the old bus; otherwise a second Init
  // would leave the old subscriptions in place and signals would arrive twice. With a null bus the
  // handler simply stays idle.
  Reset();
  _panelShower = panelShower;
  _eventBus = eventBus;
  if (!_eventBus) return;
  _eventBus->Subscribe<ShowOfferSignal>(this, &OfferEventHandler::OnShowOffer, 0);
  _eventBus->Subscribe<ShowOfferCheatSignal>(this, &OfferEventHandler::OnShowOfferCheat, 0);
}

// Clearing _eventBus at the end turns a repeated Reset into a no-op and lets Init call this on a
// handler that was never set up.
void OfferEventHandler::Reset() {
  if (!_eventBus) return;
  _eventBus->Unsubscribe<ShowOfferSignal>(this, &OfferEventHandler::OnShowOffer);
  _eventBus->Unsubscribe<ShowOfferCheatSignal>(this, &OfferEventHandler::OnShowOfferCheat);
  _eventBus = nullptr;
  platform::Log::Info("[OfferEventHandler] Состояние сброшено к начальному.");
}

void OfferEventHandler::OnShowOffer(const ShowOfferSignal& signal) {
  if (!signal.Offer || !_panelShower) return;
  platform::Log::Info("[OfferEventHandler] ShowOffer: " + signal.Offer->ToString());
  _panelShower->ShowOffer(*signal.Offer, signal.OpenDescription);
}

// The cheat goes through the same shower as a normal request, so it raises ShowCount too and
// leaves "cheat" as the last description.
void OfferEventHandler::OnShowOfferCheat(const ShowOfferCheatSignal& signal) {
  if (signal.Offer && _panelShower) _panelShower->ShowOffer(*signal.Offer, "cheat");
}

// ---- Purchases ----------------------------------------------------------------------------------

void OfferPurchaseProvider::Init(const OfferList* offers, EventBus* eventBus, Services services) {
  // Keeps a pointer to the list, not a copy, so offers the controller adds or clears later are
  // seen here; the list has to outlive the provider's use of it.
  _offers = offers;
  _eventBus = eventBus;
  _services = services;
}

// Returns null when there is no list or no match; if two offers share an SKU, the first one wins.
OfferReactiveImpl* OfferPurchaseProvider::Find(SKU sku) const {
  if (!_offers) return nullptr;
  for (const auto& offer : *_offers)
    if (offer->Sku() == sku) return offer.get();
  return nullptr;
}

// Asks for both a reactive offer and a config entry, then for a state that may change to
// Purchased. offer is set even when the answer is false, so callers go by the return value.
bool OfferPurchaseProvider::CanBePurchased(SKU sku, OfferReactiveImpl*& offer) const {
  offer = Find(sku);
  if (!offer || !_services.Config || !_services.Config->GetOffer(sku)) {
    platform::Log::Error("[OfferPurchaseProvider] Offer with SKU " + OfferSKUExtensions::GetSKUString(sku) +
                         " not found");
    return false;
  }
  // Checked before anything is granted: a taken or suspended offer gives nothing again.
  if (!IsOfferStateChangeAllowed(offer->State(), OfferState::Purchased)) {
    platform::Log::Error("[OfferReactiveImpl]: Wrong state change: " + Offers::ToString(offer->State()) + " → " +
                         ToString(OfferState::Purchased));
    return false;
  }
  return true;
}

// Grants the contents without asking for payment; BuyOffer calls it after the store reports
// success, and walk-in gifts can use it directly. The order is check, rewards, states, save, so
// the saved file already holds the Purchased state.
bool OfferPurchaseProvider::TakeOffer(SKU sku) {
  OfferReactiveImpl* offer = nullptr;
  if (!CanBePurchased(sku, offer)) return false;
  if (auto rewards = _services.Config->TryGetRewardsBySku(sku)) {
    if (!_services.Rewards) {
      platform::Log::Error("[OfferPurchaseProvider] No reward controller: " + Offers::ToString(sku) + " grants nothing");
    } else if (!_services.Rewards->ApplyRewards(*rewards, "Offer")) {
      platform::Log::Error("[OfferPurchaseProvider] Not every content of " + OfferSKUExtensions::GetSKUString(sku) +
                           " was granted");
    }
  }
  OnOfferBuy(sku);
  // A taken offer must not reopen after a crash: the account was saved with its contents.
  if (_services.OffersFile) _services.OffersFile->Save();
  return true;
}

// Returns before the store has answered. finished gets false at once if the offer cannot be bought
// or a purchase of the same SKU is running, and otherwise the outcome once the store is done.
void OfferPurchaseProvider::BuyOffer(SKU sku, std::function<void(bool)> finished) {
  // Capturing by reference works because done is called just before BuyOffer returns; the store
  // callback further down holds its own copy of finished.
  auto done = [&finished](bool taken) {
    if (finished) finished(taken);
  };
  OfferReactiveImpl* offer = nullptr;
  if (!CanBePurchased(sku, offer)) return done(false);
  const std::string productId = OfferSKUExtensions::GetSKUString(sku);
  if (_pending.count(sku)) {
    platform::Log::Warning("[OfferPurchaseProvider] A purchase of " + productId + " is already running");
    return done(false);
  }
  platform::sdk::IStorePurchases& store = _services.Store ? *_services.Store : platform::sdk::StorePurchases();
  // Marked before the store is called, so that a purchase completing within that call still finds
  // its entry to erase.
  _pending.insert(sku);
  // The callback may run after the provider is gone. It holds a weak pointer, and if that has
  // expired it returns without touching the provider or calling finished.
  std::weak_ptr<OfferPurchaseProvider*> alive = _alive;
  store.Purchase(productId).OnCompleted(
      [alive, sku, productId, finished](const platform::AsyncOp<platform::sdk::PurchaseResult>& op) {
        auto self = alive.lock();
        if (!self) return;
        OfferPurchaseProvider& provider = **self;
        // Erased whatever the outcome, and ahead of finished, so a cancelled purchase can be
        // retried, even from inside that callback.
        provider._pending.erase(sku);
        const bool paid = op.Succeeded() && op.Result() == platform::sdk::PurchaseResult::Done;
        if (!paid)
          platform::Log::Warning("[OfferPurchaseProvider] Purchase of " + productId + " ended without payment: " +
                                 (op.Succeeded() ? platform::sdk::PurchaseResultName(op.Result()) : op.Error()));
        // TakeOffer runs just for a paid purchase, and it checks the state again, which may have
        // changed while the store was busy.
        const bool taken = paid && provider.TakeOffer(sku);
        if (finished) finished(taken);
      });
}

void OfferPurchaseProvider::OnOfferBuy(SKU sku) {
  platform::Log::Warning("[[OfferPurchaseProvider]] Offer: " + OfferSKUExtensions::GetSKUString(sku) + " purchased");
  ProcessOfferPurchase(sku, OfferState::Purchased);
}

void OfferPurchaseProvider::ProcessOfferPurchase(SKU sku, OfferState state) {
  OfferReactiveImpl* offer = Find(sku);
  if (!offer) {
    platform::Log::Error("[OfferPurchaseProvider] Offer with SKU " + OfferSKUExtensions::GetSKUString(sku) +
                         " not found");
    return;
  }
  // Conditions are dropped before the state changes, so none of them can act on the bought offer
  // while others react to its new state.
  offer->UnsubscribeConditions();
  offer->SetState(state);
  // _offers cannot be null here, since Find returned an offer from it. Each suspended offer sends
  // its own icon update and one more follows the loop: two suspended offers make three signals.
  for (const auto& other : *_offers) {
    const auto& suspend = offer->Offer().SuspendOffers();
    if (std::find(suspend.begin(), suspend.end(), other->Sku()) == suspend.end()) continue;
    other->SetState(OfferState::Suspend);
    other->UnsubscribeConditions();
    if (_eventBus) _eventBus->Invoke(UpdateIconsSignal{});
  }
  if (_eventBus) _eventBus->Invoke(UpdateIconsSignal{});
}

// ---- Controller ---------------------------------------------------------------------------------

void OfferController::Construct(platform::di::IObjectResolver& resolver) {
  _panelManager = resolver.TryResolve<Corvane::PanelManager::IPanelManager>();
  _rewards = resolver.TryResolve<Kordel::Script::Meta::Reward::IRewardController>();
  _store = resolver.TryResolve<platform::sdk::IStorePurchases>();
}

// Has no effect on the shower and the purchase provider until the next Init, which passes the
// services on.
void OfferController::SetServices(Corvane::PanelManager::IPanelManager* panelManager,
                                  Kordel::Script::Meta::Reward::IRewardController* rewards,
                                  platform::sdk::IStorePurchases* store) {
  _panelManager = panelManager;
  _rewards = rewards;
  _store = store;
}

// The old offers go first because they were built on the save data provider replaced on the next
// line; the new provider then has to exist before the shower and the offers that take it. Pointers
// into config and data stay in use, so both must outlive the controller.
void OfferController::Init(const InAppPurchaserConfig& config, OffersData& data) {
  _iapConfig = &config;
  _offerProducts.clear();
  _offerSaveDataProvider = std::make_unique<OfferSaveDataProvider>(config, data);
  _offerPanelShower = std::make_unique<OfferPanelShower>(_panelManager, *_offerSaveDataProvider);
  // Empty config entries are skipped, so the list can be shorter than the config and positions in
  // the two need not match.
  for (const auto& offer : config.Offers)
    if (offer) _offerProducts.push_back(std::make_unique<OfferReactiveImpl>(*offer, _eventBus.Get(), *_offerSaveDataProvider));
  if (!_offerEventHandler) _offerEventHandler = &GetGameObject().GetOrAddComponent<OfferEventHandler>();
  _offerEventHandler->Init(_offerPanelShower.get(), _eventBus.Get());
  _offerEventHandler->GetGameObject().SetActive(true);
  _offerPurchaseProvider.Init(&_offerProducts, _eventBus.Get(), {&config, _rewards, _offersFile, _store});
  if (!_offerIconController) _offerIconController = &GetGameObject().GetOrAddComponent<OfferIconController>();
  if (_eventBus) _offerIconController->Init(_eventBus.Get(), &_offerProducts, _offerPanelShower.get());
  else platform::Log::Error("[OfferController] No event bus: the offer icons stay as they are");
}

// Unlike the provider's Find, a miss is logged as an error, so this is meant for SKUs that are
// expected to exist.
OfferReactiveImpl* OfferController::GetOffer(SKU sku) const {
  for (const auto& offer : _offerProducts)
    if (offer->Sku() == sku) return offer.get();
  platform::Log::Error("[OfferController] Offer with SKU " + Offers::ToString(sku) + " not found.");
  return nullptr;
}

void OfferController::InvokeOpenOffer(SKU sku, const std::string& description) {
  OfferReactiveImpl* offer = GetOffer(sku);
  if (offer && _offerPanelShower) _offerPanelShower->ShowOffer(*offer, description);
}

// An unknown name and SKU::None both answer false without a log line; a valid SKU with no offer
// also answers false, but GetOffer logs it.
bool OfferController::IsOfferActive(const std::string& sku) {
  SKU parsed = SKU::None;
  if (!TryParseSku(sku, parsed) || parsed == SKU::None) return false;
  const OfferReactiveImpl* offer = GetOffer(parsed);
  return offer && offer->State() == OfferState::Active;
}

void OfferController::InvokeOpenOffer(const std::string& sku, const std::string& description) {
  SKU parsed = SKU::None;
  if (TryParseSku(sku, parsed) && parsed != SKU::None) InvokeOpenOffer(parsed, description);
  else platform::Log::Error("[OfferController] No offer is named " + sku);
}

// Leaves no offers and no signal subscriptions, so lookups return null until Init runs again.
// Before the first Init there is no save data or handler, and the checks skip them.
void OfferController::ResetState() {
  _offerProducts.clear();
  if (_offerSaveDataProvider) _offerSaveDataProvider->Data().ResetSave();
  if (auto* handler = _offerEventHandler.Get()) handler->Reset();
  platform::Log::Info("[OffersController] Состояние сброшено к начальному состоянию.");
}

void OfferController::DebugOffers() const {
  for (const auto& offer : _offerProducts)
    if (offer->Sku() == SKU::NoAds)
      platform::Log::Info("[OfferController] SKU: " + Offers::ToString(offer->Sku()) + ", State: " + Offers::ToString(offer->State()));
}

// Answers false before Init, when there is no save data to ask.
bool OfferController::PurchasedOfferExists() const {
  return _offerSaveDataProvider && _offerSaveDataProvider->Data().PlayerIsBuyOneOfferInSession();
}

std::optional<std::string> OfferController::OpenOfferDescription() const {
  return _offerPanelShower ? _offerPanelShower->LastDescription() : std::nullopt;
}

void OfferController::OnDestroy() {
  // The hub reads the offers through this controller; it must not outlive it.
  if (auto* analytics = Kordel::Script::Analytics::AnalyticsManager::Instance()) analytics->SetOfferPurchaseInfo(nullptr);
  // The icon controller was given a pointer to _offerProducts, so it is disposed before the offers
  // are destroyed.
  if (auto* icons = _offerIconController.Get()) icons->Dispose();
  _offerProducts.clear();
}

}  // namespace Offers
