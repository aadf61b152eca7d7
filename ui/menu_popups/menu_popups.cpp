/*
 * Runs the menu's popups: views write texts, sprites and active flags, and controllers connect
 * buttons to services. Services arrive through Construct and may be null, so they are tested
 * before use. On opening, a controller subscribes to its view's buttons and keeps the
 * subscriptions in its inherited group. Several buttons end by closing their popup, while the map
 * purchase popup only raises events. Rating from the settings and from the rating prompt goes
 * through one shared function that also saves the account flags.
 */
#include "ui/menu_popups/menu_popups.h"

#include "foundation/runtime/runtime_constants.h"
#include "platform/core/log.h"
#include "platform/core/text_format.h"
#include "platform/engine/game_object.h"
#include "services/analytics/analytics_manager.h"
#include "ui/main_menu/main_menu_window.h"
#include "ui/widgets/ui_streams.h"

namespace Kordel::Script::UI::View {

std::string SettingsOverlay::VersionText() {
  return platform::Format("{0} ({1})", RuntimeConstants::AppVersion::Version(),
                          RuntimeConstants::AppVersion::BundleVersion());
}

void SettingsOverlay::OnOpen() {
  // The toggle is initialised ahead of the base open step, and OnClose mirrors this by disposing
  // it ahead of the base close step.
  if (auto* toggle = _toggleSound.Get()) toggle->Initialize();
  ReactivePanelBase::OnOpen();
  if (auto* version = _gameVersion.Get()) version->SetText(VersionText());
}

void SettingsOverlay::OnClose() {
  if (auto* toggle = _toggleSound.Get()) toggle->Dispose();
  ReactivePanelBase::OnClose();
}

namespace {
void Show(const platform::Ref<platform::GameObject>& object, bool shown) {
  if (auto* target = object.Get()) target->SetActive(shown);
}
// Switches the whole object that carries the text, not just the text component.
void ShowText(const platform::Ref<platform::ui::Text>& text, bool shown) {
  if (auto* target = text.Get()) target->GetGameObject().SetActive(shown);
}
}  // namespace

// Without a record the view stays as it is, so it relies on ResetView having cleared the previous
// map. For a record with amount 300 and state NoMoney, both price labels receive "300", then the
// red one is shown, the white one hidden and the buy button disabled.
void BuyMapOverlay::Apply(const std::optional<MapViewDataForBuyOverlay>& record) {
  if (!record) return;
  if (auto* icon = _mapIcon.Get()) icon->sprite = record->MapIcon;
  if (auto* name = _mapName.Get()) name->SetText(record->MapName);
  // Tests that the values are present, not what they are: an amount of 0 still counts as a price
  // and shows "0".
  const bool priced = record->CurrencyType && record->CurrencyAmount;
  if (priced) {
    if (auto* icon = _currencyIcon.Get()) {
      icon->sprite = _currencyConfig.GetSpriteOfType(*record->CurrencyType);
      icon->GetGameObject().SetActive(true);
    }
    const std::string price = std::to_string(*record->CurrencyAmount);
    // Both labels get the price, so the switch below only has to choose which one is visible.
    for (auto* text : {_whiteCurrency.Get(), _redCurrency.Get()})
      if (text) text->SetText(price);
  }
  // Each case sets both halves of the view, so going from one state to the other needs no reset in
  // between.
  switch (record->State) {
    case BuyMapOverlayState::Buy:
      Show(_buy, true);
      Show(_noMoney, false);
      if (auto* button = _buyButton.Get()) button->SetEnable(true);
      ShowText(_whiteCurrency, true);
      ShowText(_redCurrency, false);
      return;
    case BuyMapOverlayState::NoMoney:
      Show(_noMoney, true);
      Show(_buy, false);
      if (auto* button = _buyButton.Get()) button->SetEnable(false);
      ShowText(_redCurrency, true);
      ShowText(_whiteCurrency, false);
      return;
  }
  // Reached only by a value outside the two enumerators, since both cases return. The icon, name
  // and price have already been written by then.
  platform::Log::Warning(platform::Format("Unknown BuyMapOverlayState: {0}", static_cast<int>(record->State)));
}

// Leaves neither state visible: both groups and both price labels are hidden and the buy button is
// disabled. The currency icon is hidden but keeps its sprite, which Apply replaces before showing
// it again.
void BuyMapOverlay::ResetView() {
  if (auto* icon = _mapIcon.Get()) icon->sprite.clear();
  if (auto* name = _mapName.Get()) name->SetText("");
  for (const auto* text : {&_whiteCurrency, &_redCurrency}) {
    if (auto* target = text->Get()) target->SetText("");
    ShowText(*text, false);
  }
  if (auto* button = _buyButton.Get()) button->SetEnable(false);
  Show(_buy, false);
  Show(_noMoney, false);
  if (auto* icon = _currencyIcon.Get()) icon->GetGameObject().SetActive(false);
}

}  // namespace Kordel::Script::UI::View

namespace Kordel::Script::UI::Controller {

using platform::reactive::Unit;

namespace {

// Serves any button type with an OnClick stream. The callback keeps a reference to the popup, so
// the group must not outlive it; callers here pass the popup's own group.
template <typename Button>
void CloseOnClick(Button* button, PM::IPanelController& popup, platform::reactive::CompositeDisposable& group) {
  if (!button) return;
  group.Add(button->OnClick.Subscribe([&popup](Unit) { popup.Close(); }));
}

// The plain platform button goes through OnClickAsObservable instead of an OnClick stream; the
// lifetime rule of CloseOnClick holds here too.
void CloseOnPlainClick(platform::ui::Button* button, PM::IPanelController& popup,
                       platform::reactive::CompositeDisposable& group) {
  if (!button) return;
  group.Add(View::Component::OnClickAsObservable(*button).Subscribe([&popup](Unit) { popup.Close(); }));
}

}  // namespace

void CollectIdleTicketsOverlayController::OnOpenPanel() {
  ReactivePanelControllerBase::OnOpenPanel();
  auto& view = Panel();
  CloseOnClick(view._closeButton.Get(), *this, _compositeDisposable);
  if (auto* wheel = view._toFortuneCircleButton.Get())
    _compositeDisposable.Add(wheel->OnClick.Subscribe([this](Unit) { OpenFortuneWheel(); }));
}

void CollectIdleTicketsOverlayController::OpenFortuneWheel() {
  Close();
  auto* manager = GetPanelManager();
  if (!manager) return;
  // Only the windows that are open are closed; the others are left unloaded.
  if (manager->IsLoaded(typeid(MainMenuWindowController))) {
    // Loaded does not mean open, so the state is checked as well and a menu that is loaded but not
    // open is left alone.
    auto menu = manager->LoadPanel(typeid(MainMenuWindowController));
    if (menu->GetPanel().State() == PM::PanelState::OPENED) menu->Close();
  }
  platform::Log::Warning("[CollectIdleTicketsOverlay] The wheel of fortune window is not built");
}

void SettingsOverlayController::Construct(platform::di::IObjectResolver& resolver) {
  _account = resolver.TryResolve<Data::AccountDataController>();
  _soundManager = resolver.TryResolve<Core::Sounds::ISoundManager>();
  _rateUsController = resolver.TryResolve<RateUs::RateUsController>();
  _pauseService = resolver.TryResolve<Services::IPauseService>();
}

void SettingsOverlayController::OnOpenPanel() {
  auto& view = Panel();
  if (auto* toggle = view._toggleSound.Get()) {
    // The current setting is put into the toggle before the subscription is made, so a change
    // raised by SetToggle itself does not reach the handler.
    if (_soundManager) toggle->SetToggle(_soundManager->IsSoundEnabled());
    _compositeDisposable.Add(toggle->OnToggleChanged.Subscribe([this](bool on) {
      if (_soundManager) _soundManager->EnableSound(on);
    }));
  }
  if (auto* rate = view._rateUsButton.Get()) {
    // The button appears only while the account's canceled flag is set. The rating prompt sets it
    // when the player declines, and RateFromPopup clears it, so the button is hidden the next time
    // the settings open.
    const bool shown = _account && _account->RateUsCanceled();
    rate->GetGameObject().SetActive(shown);
    if (shown) _compositeDisposable.Add(rate->OnClick.Subscribe([this](Unit) { RateUs(); }));
  }
  ReactivePanelControllerBase::OnOpenPanel();
  // Counted, so that closing this popup does not unfreeze the game under another pause.
  if (_pauseService && !_pauseHeld) {
    _pauseService->AddPause();
    _pauseHeld = true;
  }
  CloseOnClick(view._closePauseOverlay.Get(), *this, _compositeDisposable);
}

void SettingsOverlayController::RateUs() {
  RateFromPopup("SettingsOverlayController", _account, _rateUsController);
  Close();
}

// Gives back only a pause this popup took, so a repeated close cannot release one held by someone
// else.
void SettingsOverlayController::OnClosePanel() {
  ReactivePanelControllerBase::OnClosePanel();
  if (_pauseService && _pauseHeld) _pauseService->RemovePause();
  _pauseHeld = false;
}

// Each dependency is checked separately: without an account the event is still sent and the review
// flow still launched, but no flag changes.
void RateFromPopup(const char* sender, Data::AccountDataController* account, RateUs::RateUsController* rateUs) {
  if (auto* analytics = Analytics::AnalyticsManager::Instance()) analytics->SendRateUsEvent(sender, true);
  // The outcome of the flow is ignored, so the flags below are cleared whether or not the player
  // leaves a review.
  if (rateUs) rateUs->LaunchReviewFlow([](RateUs::RateUsController::RateUsState) {});
  if (!account) return;
  account->SetShowRateUsPopup(false);
  account->SetRateUsCanceled(false);
  // Saved at once: the flags must survive a process that dies before the next pause save.
  account->Save();
  // Comes after the setters, so that the rating controller is told the account's updated value.
  if (rateUs) rateUs->SetNeedRateUs(account->ShowRateUsPopup());
}

void RateUsOverlayController::Construct(platform::di::IObjectResolver& resolver) {
  _account = resolver.TryResolve<Data::AccountDataController>();
  _rateUsController = resolver.TryResolve<RateUs::RateUsController>();
}

void RateUsOverlayController::OnOpenPanel() {
  auto& view = Panel();
  if (auto* rate = view._rateUsButton.Get())
    _compositeDisposable.Add(rate->OnClick.Subscribe([this](Unit) {
      RateFromPopup("RateUsOverlayController", _account, _rateUsController);
      Close();
    }));
  // Declining also turns the prompt off, but sets the canceled flag where rating clears it. That
  // flag is what makes the settings popup offer its rate button later.
  if (auto* close = view._closeButton.Get())
    _compositeDisposable.Add(close->OnClick.Subscribe([this](Unit) {
      if (auto* analytics = Analytics::AnalyticsManager::Instance())
        analytics->SendRateUsEvent("RateUsOverlayController", false);
      if (_account) {
        _account->SetShowRateUsPopup(false);
        _account->SetRateUsCanceled(true);
        _account->Save();
        if (_rateUsController) _rateUsController->SetNeedRateUs(_account->ShowRateUsPopup());
      }
      Close();
    }));
  ReactivePanelControllerBase::OnOpenPanel();
}

void ComingSoonMapOverlayController::OnOpenPanel() {
  // Without the base open step, as this popup always was.
  if (auto* analytics = Analytics::AnalyticsManager::Instance())
    analytics->SendComingSoonLocationClickEvent("Animal Farm");
  auto& view = Panel();
  CloseOnPlainClick(view._closeButton.Get(), *this, _compositeDisposable);
  CloseOnPlainClick(view._emptyAreaCloseButton.Get(), *this, _compositeDisposable);
}

// Only stores the record; the view receives it in OnOpenPanel, so a call while the popup is open
// shows nothing new until the next opening. A card without a map entry gives a record with empty
// name and icon and no price, but still with the chosen state.
void BuyMapOverlayController::SetMapViewItem(View::Component::Map::MapViewItem& card, View::BuyMapOverlayState state,
                                             const std::string& priceText) {
  _mapViewItem = platform::Ref<View::Component::Map::MapViewItem>(&card);
  View::MapViewDataForBuyOverlay record;
  if (const auto* entry = card.MapViewDataConfig()) {
    record.MapIcon = entry->MapIcon();
    record.MapName = entry->MapViewName();
    record.CurrencyType = entry->CurrencyType();
    record.CurrencyAmount = entry->CurrencyAmount();
  }
  if (!priceText.empty()) record.PriceText = priceText;
  record.State = state;
  _customData = std::move(record);
}

void BuyMapOverlayController::SetMapData(View::MapViewDataForBuyOverlay record) {
  // Drops a card left by an earlier SetMapViewItem, so that MapViewItem() cannot return one that
  // does not belong to this record.
  _mapViewItem = {};
  _customData = std::move(record);
}

void BuyMapOverlayController::OnOpenPanel() {
  ReactivePanelControllerBase::OnOpenPanel();
  auto& view = Panel();
  view.Apply(_customData);
  // Both the shop button and the platform button inside it may be missing; the click is taken from
  // the inner one.
  if (auto* buy = view._buyButton.Get(); buy && buy->_button)
    _compositeDisposable.Add(View::Component::OnClickAsObservable(*buy->_button).Subscribe([this](Unit) {
      OnBuy.Invoke(*this);
    }));
  if (auto* close = view._closeButton.Get())
    _compositeDisposable.Add(close->OnClick.Subscribe([this](Unit) { OnCancel.Invoke(*this); }));
  if (auto* empty = view._emptyAreaCloseButton.Get())
    _compositeDisposable.Add(View::Component::OnClickAsObservable(*empty).Subscribe([this](Unit) {
      OnCancel.Invoke(*this);
    }));
}

// The view is reset along with the data, because Apply ignores an empty record and would otherwise
// leave the previous map on show at the next opening.
void BuyMapOverlayController::OnClosePanel() {
  ReactivePanelControllerBase::OnClosePanel();
  _mapViewItem = {};
  _customData.reset();
  Panel().ResetView();
}

void NoTicketsOverlayController::OnOpenPanel() {
  ReactivePanelControllerBase::OnOpenPanel();
  CloseOnClick(Panel()._toMainMenuButton.Get(), *this, _compositeDisposable);
}

// The caller splits the time: 245 seconds must come as 4 and 5 to read "Wait 4m 5s to get 1
// ticket". Nothing is carried over here, so 0 and 245 would read "Wait 0m 245s".
void NoTicketsOverlayController::SetTime(int minutes, int seconds) {
  if (auto* text = Panel()._timerText.Get())
    text->SetText(platform::Format("Wait {0}m {1}s to get 1 ticket", minutes, seconds));
}

void ShopWindowController::Construct(platform::di::IObjectResolver& resolver) {
  _advertisementManager = resolver.TryResolve<Advertisement::IAdvertisementManager>();
  _logo = resolver.TryResolve<View::Component::GameLogo::IGameLogo>();
  _currencyProvider = resolver.TryResolve<Currencies::ICurrencyProvider>();
}

void ShopWindowController::OnOpenPanel() {
  SetGameLogo(_logo);
  ReactivePanelControllerBase::OnOpenPanel();
  auto& view = Panel();
  if (auto* counter = view._currencyView.Get(); counter && _currencyProvider) {
    counter->Init(_currencyProvider->GetCurrency(Currencies::CurrencyType::Coin), false);
    platform::Ref<View::Component::CurrencyView> ref(counter);
    // Puts the counter's disposal into the same group as the button subscriptions, so that they
    // are released together. The reference is checked because the counter may be gone by then.
    _compositeDisposable.Add(platform::reactive::Disposable::Create([ref] {
      if (auto* alive = ref.Get()) alive->Dispose();
    }));
  }
  if (auto* back = view._backButton.Get())
    _compositeDisposable.Add(back->OnClick.Subscribe([this](Unit) {
      Close();
      if (auto* manager = GetPanelManager()) manager->OpenPanels({typeid(MainMenuWindowController)});
    }));
  if (auto* test = view._testRewardButton.Get())
    _compositeDisposable.Add(test->OnClick.Subscribe([this](Unit) { TestReward(); }));
}

// Without a rewarded presenter or a currency provider it returns before touching the current
// subscription.
void ShopWindowController::TestReward() {
  auto* rewarded =
      _advertisementManager ? _advertisementManager->GetPresenter(Advertisement::AdsEnum::Rewarded) : nullptr;
  if (!rewarded || !_currencyProvider) return;
  // The ads interface takes a placement ("TestRewardAdsForCurrency") only with a show request,
  // which this window leaves to others; it listens for the next reward.
  _rewardDisposable.Clear();
  // The old subscription was dropped just above, so after three presses a reward still adds 500
  // coins, not 1500.
  _rewardDisposable.Add(rewarded->OnRewardedAdReceivedRewardCommand().Subscribe([this](Unit) {
    if (_currencyProvider)
      _currencyProvider->GetCurrency(Currencies::CurrencyType::Coin)
          .ChangeCurrency(_currencyForRewardAds, "Shop RewardAds", "RewardVideo", "", true);
  }));
}

void ShopWindowController::OnClosePanel() {
  // The reward subscription lives in its own group so that a new press can replace it without
  // dropping the button subscriptions; it therefore has to be cleared here by hand.
  _rewardDisposable.Clear();
  ReactivePanelControllerBase::OnClosePanel();
}

}  // namespace Kordel::Script::UI::Controller
