/*
 * Carries an offer popup from its content to its purchase and close. The views pass values to
 * widgets that may be absent, and the controllers fill them from the current offer. A purchase
 * runs through the store and its answer may come late, so it is matched against a counter of
 * openings before it touches the popup. Closing wipes the offer, so events and the close callback
 * have to go out before it.
 */
#include "ui/offers/offer_overlays.h"

#include "platform/content/instantiate.h"
#include "platform/engine/game_object.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/texts.h"

namespace Kordel::Script::UI::View::Overlay {

namespace {
// A missing button yields a stream that never fires, so callers can subscribe without a null
// check.
OfferOverlayBase::Clicks ClicksOf(const platform::Ref<OfferOverlayBase::Button>& button) {
  return button ? button->OnClick.AsObservable() : platform::reactive::Never<platform::reactive::Unit>();
}
}  // namespace

void OfferPriceView::SetDiscount(const ::Offers::OfferDiscount& discount) {
  if (auto* label = _discountLabelView.Get()) label->SetDiscount(discount);
}

OfferOverlayBase::Clicks OfferOverlayBase::OnBuyClick() const { return ClicksOf(_buyButton); }
OfferOverlayBase::Clicks OfferOverlayBase::OnCloseClick() const { return ClicksOf(_closeButton); }

void OfferOverlayBase::SetTitle(const std::string& text) {
  if (auto* title = _title.Get()) title->SetText(text);
}

void IslandOfferOverlay::CreateContent() {
  // Removes an earlier copy first, so that calling this twice does not leave two contents in the
  // popup.
  DiscardContent();
  auto* source = _offerContentTemplate.Get();
  if (!source) return;
  _content = platform::Instantiate(*source, &GetTransform(), false);
  // The copy is switched on explicitly, so it does not matter whether the template is kept
  // inactive.
  if (auto* made = _content.Get()) made->SetActive(true);
}

// Clearing the reference makes a second call harmless: it finds nothing to destroy.
void IslandOfferOverlay::DiscardContent() {
  if (auto* made = _content.Get()) platform::Object::Destroy(*made);
  _content = nullptr;
}

void OneSkinOfferOverlay::SetCurrencyAmount(int amount) {
  if (auto* text = _currencyAmount.Get()) text->SetText(std::to_string(amount));
}

}  // namespace Kordel::Script::UI::View::Overlay

namespace Kordel::Script::UI::Controller {

using Meta::League::Config::CurrencyConfig;
using Meta::League::Config::SkinRewardConfigBase;

std::string OfferOverlayControllerCore::SkuName() const {
  return _currentOffer ? ::Offers::ToString(_currentOffer->Sku()) : std::string();
}

// Needs the offer and its open description, so it must run before OnClose clears them; without an
// offer no event is sent.
void OfferOverlayControllerCore::ReportClose(const std::string& closeDescription) {
  if (_currentOffer) Meta::IMetaAnalytics::Current().SendOfferCloseEvent(SkuName(), _openDescription, closeDescription);
}

void OfferOverlayControllerCore::CallCloseCallback(bool bought) {
  // The callback is taken out and the member cleared before the call, so it runs at most once per
  // SetCloseCallback, and a new callback set from inside it is not overwritten. The explicit
  // nullptr is needed because a moved-from std::function has no specified content.
  auto callback = std::move(OnCloseCallback);
  OnCloseCallback = nullptr;
  if (callback) callback(bought);
}

// A second tap while the store is still working is ignored, so one opening has at most one
// purchase under way.
void OfferOverlayControllerCore::Take(std::function<void()> close) {
  if (!_currentOffer || _purchasePending) return;
  if (!_offerController) {
    platform::Log::Error("[OfferOverlay] No offer controller: " + SkuName() + " cannot be bought");
    return;
  }
  // The offer is paid with real money: nothing is granted or reported until the store says so.
  _purchasePending = true;
  // The weak pointer tells whether the controller still exists, the number whether it is still the
  // same opening. If a purchase starts at 1, closing makes it 2 and reopening 3, so the late
  // answer finds 3 instead of 1 and is dropped.
  const std::weak_ptr<int> opening = _opening;
  const int at = *_opening;
  // Name and description are copied now, so the event tells of the offer that was bought even if
  // SetOfferConfig has since set another.
  const std::string name = SkuName();
  const std::string description = _openDescription;
  _offerController->PurchaseProvider().BuyOffer(
      _currentOffer->Sku(), [this, opening, at, name, description, close = std::move(close)](bool taken) {
        auto alive = opening.lock();
        // Closed (or gone) meanwhile: what was paid is granted by the offers all the same.
        if (!alive || *alive != at) return;
        // Cleared only after the check above: on a stale answer the flag may belong to a newer
        // purchase.
        _purchasePending = false;
        // A failed or cancelled purchase leaves the popup open, and the buy button works again.
        if (!taken) return;
        Meta::IMetaAnalytics::Current().SendOfferCloseEvent(name, description, "buy");
        CallCloseCallback(true);
        close();
      });
}

// Without a viewer or a skin nothing happens; without an account the skin is shown but no emotion
// is played.
void OfferSkinPreview::Show(const SkinRewardConfigBase& reward) {
  if (!_viewer || !reward.characterSkin) return;
  _viewer->ShowSkin(reward.characterSkin->Guid());
  if (_account) _viewer->PlayEmotion(_account->CurrentEmotion(), 0, -1);
}

void OfferSkinPreview::Hide() {
  if (_viewer) _viewer->HideSkin();
}

// ---- no ads ---------------------------------------------------------------------------------------

void NoAdsOfferOverlayController::Construct(platform::di::IObjectResolver& resolver) {
  SetServices(resolver.TryResolve<Meta::OfferCharacterSkinViewer>(), resolver.TryResolve<Data::AccountDataController>());
}

void NoAdsOfferOverlayController::InitRewards() {
  // Both flags are reset first, because the lambda does not run for an offer without a skin.
  _viewerWasActive = true;
  _skinShown = false;
  InitRewardsWithSkins([this](const SkinRewardConfigBase& skin) {
    _skinShown = true;
    if (_viewer) {
      auto& object = _viewer->GetGameObject();
      _viewerWasActive = object.ActiveSelf();
      // The viewer is switched on before Show uses it; if it was off, OnClose switches it off
      // again.
      if (!_viewerWasActive) object.SetActive(true);
    }
    Show(skin);
  });
}

void NoAdsOfferOverlayController::OnClose() {
  OfferOverlayControllerBase::OnClose();
  if (!_viewerWasActive && _viewer) _viewer->GetGameObject().SetActive(false);
  // Back to the defaults, since an opening without an offer never reaches InitRewards to reset
  // them.
  _viewerWasActive = true;
  // Hiding switches the viewer off too; a popup that showed no skin leaves it as it found it.
  if (_skinShown) Hide();
  _skinShown = false;
}

// ---- skin and any ---------------------------------------------------------------------------------

void SkinAndAnyOfferOverlayController::Construct(platform::di::IObjectResolver& resolver) {
  SetServices(resolver.TryResolve<Meta::OfferCharacterSkinViewer>(), resolver.TryResolve<Data::AccountDataController>());
  _skinManager = resolver.TryResolve<Meta::CharacterSkinManager>();
}

// Skins go to the preview and take up no slot; the other rewards fill the slots.
void SkinAndAnyOfferOverlayController::InitRewards() {
  InitRewardsWithSkins([this](const SkinRewardConfigBase& skin) { Show(skin); });
}

void SkinAndAnyOfferOverlayController::OnClosePanel() {
  Hide();
  OfferOverlayControllerBase::OnClosePanel();
}

// ---- one skin -------------------------------------------------------------------------------------

void OneSkinOfferOverlayController::Construct(platform::di::IObjectResolver& resolver) {
  SetServices(resolver.TryResolve<Meta::OfferCharacterSkinViewer>(), resolver.TryResolve<Data::AccountDataController>());
}

void OneSkinOfferOverlayController::InitRewards() {
  // The base puts all rewards, the skin included, into slots; the loop below then picks out the
  // skin and the amount once more for their own places.
  OfferOverlayControllerBase::InitRewards();
  int amount = -1;
  for (const auto* reward : Rewards()) {
    // A null reward fails both casts and is skipped. With several currencies the last one counts:
    // 100 followed by 500 shows 500.
    if (const auto* currency = dynamic_cast<const CurrencyConfig*>(reward)) amount = currency->CurrencyAmount();
    if (const auto* skin = dynamic_cast<const SkinRewardConfigBase*>(reward)) Show(*skin);
  }
  Panel().SetCurrencyAmount(amount);
}

void OneSkinOfferOverlayController::OnClosePanel() {
  Hide();
  OfferOverlayControllerBase::OnClosePanel();
}

// ---- island ---------------------------------------------------------------------------------------

void IslandOfferOverlayController::OnOpen() {
  // The content must exist before the base fills in the title, rewards and price.
  Panel().CreateContent();
  OfferOverlayControllerBase::OnOpen();
}

void IslandOfferOverlayController::OnClose() {
  OfferOverlayControllerBase::OnClose();
  // Runs last, so the base can still clear the rewards while the content is there.
  Panel().DiscardContent();
}

}  // namespace Kordel::Script::UI::Controller
