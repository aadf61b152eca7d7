/*
 * Turns a player walking into a map trigger into an opened offer, a taken offer or a soft-currency
 * popup. At start a trigger first decides whether it may be shown, and only then subscribes to
 * scene transitions and to the events that hide it. Later entries must pass ReopenGuard before
 * they act. Offer triggers share this flow through OfferTriggerBase and differ in the final step,
 * while the soft-currency trigger has its own similar flow and recolours its price as the balance
 * changes.
 */
#include "meta/offers/offer_triggers.h"

#include "platform/core/clock.h"
#include "platform/engine/game_object.h"
#include "platform/ui/rect_transform.h"

namespace Offers {

// A refused try leaves the stored time alone, so repeated entries do not lengthen the wait. With a
// delay of 3, a pass at 10 s refuses a try at 12 s and accepts one at 13 s.
bool ReopenGuard::TryPass(double delaySeconds) {
  const double now = platform::Clock::Current().MonotonicSeconds();
  if (_lastOpenTime && now - *_lastOpenTime < delaySeconds) return false;
  _lastOpenTime = now;
  return true;
}

// ---- Offer triggers -----------------------------------------------------------------------------

void OfferTriggerBase::Hide() {
  if (auto* main = _mainObject.Get()) main->SetActive(false);
}

bool OfferTriggerBase::ValidateShow() {
  _offerReactiveImpl = _offerController ? _offerController->GetOffer(_offerSku) : nullptr;
  if (!_offerReactiveImpl || _offerReactiveImpl->State() != OfferState::Active) {
    Hide();
    return false;
  }
  return true;
}

void OfferTriggerBase::Start() {
  if (!ValidateShow()) return;
  // Drops earlier subscriptions, so a repeated Start does not handle the same event twice.
  _disposable.Clear();
  if (_sceneLoadNotifier)
    _disposable.Add(_sceneLoadNotifier->TransitionBegan().Subscribe([this](platform::reactive::Unit) { Dispose(); }));
  _disposable.Add(_offerReactiveImpl->OnStateChanged().Subscribe([this](platform::reactive::Unit) {
    if (!_offerReactiveImpl) return;
    const OfferState state = _offerReactiveImpl->State();
    if (state != OfferState::Purchased && state != OfferState::Restored) return;
    Dispose();
    Hide();
  }));
  OnInitialized();
}

void OfferTriggerBase::OnPlayerEnter(platform::physics::Collider*) {
  if (!_guard.TryPass(_delayToOpenAfterClose)) return;
  TriggerActivated();
}

void OpenOfferTrigger::TriggerActivated() {
  if (_offerController) _offerController->InvokeOpenOffer(_offerSku, OpenDescription());
}

// The base check goes first because it also looks up _offerReactiveImpl, which Start uses as soon
// as this returns true.
bool SkinBuyTrigger::ValidateShow() {
  if (!OfferTriggerBase::ValidateShow()) return false;
  if (_skin && _skinManager && _skinManager->CheckUnlockSkin(_skin->Guid())) {
    Hide();
    return false;
  }
  return true;
}

void SkinBuyTrigger::OnInitialized() {
  if (!_account || !_skin) return;
  LifetimeDisposables().Add(_account->OnCharacterSkinUnlocked.Subscribe([this](const std::string& guid) {
    if (_skin && guid == _skin->Guid()) Hide();
  }));
}

void SkinBuyTrigger::TriggerActivated() {
  if (_offerController) _offerController->PurchaseProvider().TakeOffer(_offerSku);
}

// ---- Soft-currency skin trigger -----------------------------------------------------------------

void OpenOfferSoftValueTrigger::Start() {
  if (!_skin || !_skinManager) return;
  if (_skinManager->CheckUnlockSkin(_skin->Guid())) {
    if (auto* main = _mainObject.Get()) main->SetActive(false);
    return;
  }
  if (auto* price = _price.Get()) price->SetText(std::to_string(_skin->_price));
  for (const auto& layout : _layouts)
    if (auto* rect = layout.Get()) platform::ui::ForceRebuildLayout(*rect);
  _disposable.Add(_skinManager->OnSkinChanged().Subscribe([this](const Kordel::Script::Meta::CharacterSkin* skin) {
    if (skin && _skin && skin->Id() == _skin->Guid() && skin->IsUnlocked())
      if (auto* main = _mainObject.Get()) main->SetActive(false);
  }));
  if (_sceneLoadNotifier)
    _disposable.Add(_sceneLoadNotifier->TransitionBegan().Subscribe([this](platform::reactive::Unit) { _disposable.Clear(); }));
  if (_currencyProvider) {
    try {
      _currency = &_currencyProvider->GetCurrency(_skin->_currencyType);
    } catch (const std::out_of_range& error) {
      // _currency stays null after this, so the price keeps its text but is not coloured by the
      // balance.
      platform::Log::Error(std::string("[OpenOfferSoftValueTrigger] ") + error.what());
    }
  }
  if (_currency) {
    _disposable.Add(_currency->OnCurrencyChanged.Subscribe([this](int balance) { ColourPrice(balance); }));
    // Colours the price for the present balance; the subscription above covers later changes.
    ColourPrice(_currency->Amount());
  }
  if (auto* icon = _currencyIcon.Get()) icon->sprite = _currencyIconConfig.GetSpriteOfType(_skin->_currencyType);
}

// A balance equal to the price is enough: at a price of 100, a balance of 100 gives white and 99
// gives red.
void OpenOfferSoftValueTrigger::ColourPrice(int balance) {
  if (auto* price = _price.Get(); price && _skin)
    price->color = balance >= _skin->_price ? platform::Color(1, 1, 1, 1) : platform::Color(1, 0, 0, 1);
}

void OpenOfferSoftValueTrigger::OnPlayerEnter(platform::physics::Collider*) {
  if (!_guard.TryPass(_delayToOpenAfterClose) || !_skin) return;
  const auto type = Corvane::PanelManager::ScreenSlot<IOfferSkinSoftValuePopup>::PanelType();
  if (!type || !_panelManager) {
    platform::Log::Error("[OpenOfferSoftValueTrigger] No soft-currency skin popup is known");
    return;
  }
  auto controller = _panelManager->LoadPanel(*type);
  // A panel whose controller does not implement the interface is still loaded, but receives no
  // skin.
  if (auto* popup = dynamic_cast<IOfferSkinSoftValuePopup*>(controller.get())) popup->OpenWithSkin(*_skin);
}

}  // namespace Offers
