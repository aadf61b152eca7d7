/*
 * Turns a list of offer SKUs into clickable icons and keeps their visibility in step with offer
 * state. The controller builds one shared data object per icon and the shower clones a view for
 * each one that needs to be shown. Both layers hold the same objects, so a flag changed in the
 * controller reaches the views on their next update. Init has to come before CreateIcons, because
 * offers are looked up in the list it receives. After that, the update signal recomputes
 * visibility, and a click travels back from the view through the stored callback to the panel
 * shower.
 */
#include "meta/offers/offer_icons.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "meta/offers/offer_controller.h"
#include "platform/content/instantiate.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/engine/game_object.h"

namespace Offers {

// ---- Badge --------------------------------------------------------------------------------------

void InfoIndicator::Show(InfoIndicatorType type, InfoIndicatorScale scale) {
  // The size is chosen before anything is touched, so an unknown scale throws and leaves the badge
  // as it was. The parts are then switched by type: Icon, for example, turns on the container and
  // the icon object and turns off the foreground and the count.
  platform::Vector2 size;
  switch (scale) {
    case InfoIndicatorScale::Small35px: size = _scaleSmall; break;
    case InfoIndicatorScale::Medium50px: size = _scaleMedium; break;
    case InfoIndicatorScale::Large70px: size = _scaleLarge; break;
    default: throw std::out_of_range("InfoIndicatorScale " + std::to_string(static_cast<int>(scale)));
  }
  if (auto* rect = _rectTransform.Get()) rect->SetSizeDelta(size);
  const bool container = type == InfoIndicatorType::Count || type == InfoIndicatorType::Icon;
  if (auto* o = _container.Get()) o->SetActive(container);
  if (auto* o = _foreground.Get()) o->SetActive(type == InfoIndicatorType::Foreground);
  if (auto* o = _iconObject.Get()) o->SetActive(type == InfoIndicatorType::Icon);
  if (auto* text = _countText.Get()) text->GetGameObject().SetActive(type == InfoIndicatorType::Count);
}

// Changes the text only. The number becomes visible through Show with the Count type.
void InfoIndicator::SetCount(int count) {
  if (auto* text = _countText.Get()) text->SetText(std::to_string(count));
}

// ---- Countdown ----------------------------------------------------------------------------------

std::string OfferTimer::Format(const std::string& description, double secondsLeft) {
  // A negative time is clamped to zero and fractions are dropped, so 59.9 seconds reads 00:00:59.
  // Hours are not wrapped at a day: 356277 seconds gives 98:57:57.
  const long long total = secondsLeft <= 0 ? 0 : static_cast<long long>(std::floor(secondsLeft));
  char time[48];
  std::snprintf(time, sizeof time, "%02lld:%02lld:%02lld", total / 3600, total / 60 % 60, total % 60);
  return description + " " + time;
}

void OfferTimer::StartTimer(platform::DateTime endTime) {
  if (!GetGameObject().ActiveInHierarchy()) return;
  // One countdown per timer: a second start replaces the first.
  StopTimer();
  // The default writer is installed only when none is set, so a writer assigned before the start
  // is kept.
  if (!UpdateText)
    UpdateText = [this](const std::string& text) {
      if (auto* t = _timerText.Get()) t->SetText(text);
    };
  _routine = StartRoutine(Countdown(endTime));
}

void OfferTimer::StopTimer() { StopRoutine(_routine); }

platform::Routine OfferTimer::Countdown(platform::DateTime endTime) {
  while (true) {
    // The time left is compared with zero before any text is written, so an end time already past
    // switches the object off without a last update. Time comes from the clock rather than from
    // summed frame times, so skipped frames cost nothing.
    const double left = (endTime - platform::Clock::Current().LocalNow()).TotalSeconds();
    if (left <= 0) {
      GetGameObject().SetActive(false);
      co_return;
    }
    UpdateText(Format(_description, left));
    co_await platform::NextFrame{};
  }
}

void DiscountLabelView::SetDiscount(const OfferDiscount& discount) {
  // The label can be hidden here but is not switched on again. Whoever reuses a hidden label must
  // activate its object.
  if (!discount.NeedShowPanelLabel()) {
    GetGameObject().SetActive(false);
    return;
  }
  if (auto* label = _discountLabel.Get()) label->SetText("-" + std::to_string(discount.DiscountPercent()) + "%");
}

// ---- Icon view ----------------------------------------------------------------------------------

void OfferIconView::Init(std::shared_ptr<OfferIconData> data, IndicatorStatus* indicatorStatus,
                         std::function<void(SKU)> showPanel) {
  OnIconClicked = std::move(showPanel);
  // The data must not be null and has to be stored before Show runs, because Show takes the
  // countdown's end time from it.
  _data = std::move(data);
  _indicatorStatus = indicatorStatus;
  if (auto* image = _icon.Get(); image && _data->IconData) image->sprite = _data->IconData->Icon();
  _data->IsVisible ? Show() : Hide();
  if (!_data->IconData || !_data->IconData->NeedIconShow() || !_indicatorStatus) return;
  auto entry = _indicatorStatus->find(_data->Sku);
  // An SKU with no entry in the status map leaves the badge object as the template had it; an
  // entry of false switches it off.
  if (entry == _indicatorStatus->end()) return;
  if (auto* indicator = _indicator.Get()) {
    indicator->GetGameObject().SetActive(entry->second);
    if (entry->second) indicator->Show(InfoIndicatorType::Icon, InfoIndicatorScale::Medium50px);
  }
}

void OfferIconView::UpdateVisibility() {
  if (!_data || !_data->IconData || !_data->IconData->NeedIconShow()) return;
  if (_data->IsVisible) {
    platform::Log::Warning("[OfferIconView]: icon for sku: " + Offers::ToString(_data->Sku) + " was shown");
    Show();
  } else {
    Hide();
  }
}

void OfferIconView::Show() {
  // The object is activated first because StartTimer does nothing on an inactive one. Calling Show
  // on an icon already visible restarts its countdown.
  GetGameObject().SetActive(true);
  if (auto* timer = _timer.Get(); timer && _data) timer->StartTimer(_data->EndTime);
}

void OfferIconView::Hide() { GetGameObject().SetActive(false); }

void OfferIconView::Click() {
  // The badge is cleared both on screen and in the shared status map, so an icon built later for
  // the same SKU starts without it. This happens before the callback, which may open a panel. An
  // SKU missing from the map is not added.
  if (auto* indicator = _indicator.Get()) indicator->GetGameObject().SetActive(false);
  if (_data && _indicatorStatus) {
    auto entry = _indicatorStatus->find(_data->Sku);
    if (entry != _indicatorStatus->end()) entry->second = false;
  }
  if (OnIconClicked && _data) OnIconClicked(_data->Sku);
}

void OfferIconView::OnEnable() {
  // The flag pairs one Add with one Remove, so repeated enabling cannot make a single click fire
  // twice.
  if (auto* button = _showPanelButton.Get(); button && !_clickWired) {
    _clickToken = button->onClick.Add([this] { Click(); });
    _clickWired = true;
  }
}

void OfferIconView::OnDisable() {
  if (auto* button = _showPanelButton.Get(); button && _clickWired) button->onClick.Remove(_clickToken);
  _clickWired = false;
  if (auto* timer = _timer.Get()) timer->StopTimer();
}

// ---- Shower -------------------------------------------------------------------------------------

void OfferIconShower::ShowIcons(std::vector<std::shared_ptr<OfferIconData>> data, platform::ui::RectTransform* holder,
                                std::function<void(SKU)> showPanel) {
  _offerIconData = std::move(data);
  _iconHolder = holder;
  _showPanelEvent = std::move(showPanel);
  // Only the list is emptied; the objects stay in the scene. RemoveIcons has to run first when
  // earlier icons should disappear.
  _offerIconViews.clear();
  for (const auto& icon : _offerIconData) {
    // A skipped icon stays in the data list, so that list can be longer than the list of views and
    // their indexes need not match.
    if (!icon->IconData || !icon->IconData->NeedIconShow()) continue;
    const auto& iconTemplate = icon->IconData->IconTemplate();
    if (!iconTemplate) {
      platform::Log::Error("[OfferIconController] The icon of " + Offers::ToString(icon->Sku) + " has no template");
      continue;
    }
    auto copy = platform::Instantiate(*iconTemplate, holder, false);
    auto* view = copy ? copy->GetComponent<OfferIconView>() : nullptr;
    if (!view) {
      platform::Log::Error("[OfferIconController] The icon template of " + Offers::ToString(icon->Sku) + " has no OfferIconView");
      continue;
    }
    // The view keeps a raw pointer to this shower's status map, so the shower must outlive its
    // views.
    view->Init(icon, &_offerIconIndicatorStatus, _showPanelEvent);
    _offerIconViews.emplace_back(view);
  }
}

void OfferIconShower::UpdateViews() {
  for (const auto& view : _offerIconViews)
    if (auto* v = view.Get()) v->UpdateVisibility();
}

void OfferIconShower::RemoveIcons() {
  for (const auto& view : _offerIconViews)
    if (auto* v = view.Get()) platform::Object::Destroy(v->GetGameObject());
  _offerIconViews.clear();
  _offerIconData.clear();
}

// ---- Controller ---------------------------------------------------------------------------------

void OfferIconController::Init(EventBus* eventBus, const OfferList* offers, IOfferPanelShower* panelShower) {
  // Arguments are checked before Dispose, so a refused call leaves an earlier subscription
  // working. Dispose then makes a repeated Init replace that subscription instead of adding a
  // second.
  if (!eventBus) throw std::invalid_argument("eventBus");
  if (!offers) throw std::invalid_argument("offers");
  if (!panelShower) throw std::invalid_argument("panelShower");
  Dispose();
  _eventBus = eventBus;
  _offers = offers;
  _panelShower = panelShower;
  _eventBus->Subscribe<OfferSignals::UpdateIconsSignal>(this, &OfferIconController::OnUpdateIcons, 0);
}

OfferReactiveImpl* OfferIconController::Find(SKU sku) const {
  if (!_offers) return nullptr;
  for (const auto& offer : *_offers)
    if (offer->Sku() == sku) return offer.get();
  return nullptr;
}

// Unknown SKUs are logged and skipped, so the result can be shorter than the request. A repeated
// SKU gets its own data object each time.
void OfferIconController::CreateIcons(const std::vector<SKU>& skus, platform::ui::RectTransform* holder) {
  std::vector<std::shared_ptr<OfferIconData>> data;
  for (SKU sku : skus) {
    OfferReactiveImpl* offer = Find(sku);
    if (!offer) {
      platform::Log::Error("[OfferIconController] Offer with SKU " + Offers::ToString(sku) + " not found.");
      continue;
    }
    auto icon = std::make_shared<OfferIconData>();
    icon->IconData = offer->Offer().IconData();
    icon->Sku = sku;
    icon->IsVisible = icon->IconData && icon->IconData->NeedIconShow();
    icon->EndTime = offer->EndTime();
    data.push_back(std::move(icon));
  }
  // This copies the pointers, not the objects, which is how later visibility changes reach the
  // views.
  _offerIconData = data;
  if (auto* shower = _offerIconShower.Get()) shower->ShowIcons(std::move(data), holder, [this](SKU sku) { ShowPanel(sku); });
  UpdateIconsVisibility();
}

void OfferIconController::RemoveIcons() {
  if (auto* shower = _offerIconShower.Get()) shower->RemoveIcons();
  _offerIconData.clear();
}

void OfferIconController::UpdateIconsVisibility() {
  // Suspension is rebuilt from scratch on each pass. Without this reset, sub-icons would stay
  // hidden after their composite offer stopped being active.
  for (const auto& icon : _offerIconData) icon->SuspendByComposite = false;
  for (const auto& icon : _offerIconData) {
    if (!icon->IsComposite()) continue;
    OfferReactiveImpl* offer = Find(icon->Sku);
    if (!offer || offer->State() != OfferState::Active) continue;
    const auto& subIcons = static_cast<const OfferIconDataCompositeSO*>(icon->IconData)->_subIcons;
    for (const auto& other : _offerIconData)
      for (const auto& sub : subIcons)
        if (sub.Get() && sub.Get() == other->IconData) other->SuspendByComposite = true;
  }
  if (_offers)
    for (const auto& offer : *_offers)
      for (const auto& icon : _offerIconData)
        if (icon->Sku == offer->Sku()) {
          // An offer updates the first entry with its SKU and then stops, so a duplicate entry
          // keeps the visibility it was created with.
          icon->IsVisible = offer->State() == OfferState::Active && !icon->SuspendByComposite;
          break;
        }
  if (auto* shower = _offerIconShower.Get()) shower->UpdateViews();
}

void OfferIconController::ShowPanel(SKU sku) {
  if (OfferReactiveImpl* offer = Find(sku); offer && _panelShower) _panelShower->ShowOffer(*offer, "main_menu_icon");
}

void OfferIconController::Dispose() {
  // Clearing the bus afterwards makes a second call harmless, which matters because both Init and
  // OnDestroy come through here.
  if (_eventBus) _eventBus->Unsubscribe<OfferSignals::UpdateIconsSignal>(this, &OfferIconController::OnUpdateIcons);
  _eventBus = nullptr;
}

}  // namespace Offers
