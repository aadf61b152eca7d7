/*
 * Runs the main menu: player panel, currencies, map cards, first-map tutorial, rewarded chest
 * button and the ways into other windows. Opening sets up the cards and their tap handlers, picks
 * one card and then lets the tutorial take over that card's tap. A tap passes the lock service,
 * then the price, and ends in StartSession, which lets one start through per opening. Card taps
 * live in _cardTaps and a pending ad reward in _adsDisposable, apart from the other subscriptions,
 * because they are replaced while the menu is open.
 */
#include "ui/main_menu/main_menu_window.h"

#include <algorithm>

#include "foundation/contracts/chest_window.h"
#include "foundation/panels/screen_slot.h"
#include "foundation/utility/map_id_extensions.h"
#include "meta/offers/offer_activation_controller.h"
#include "meta/offers/offer_controller.h"
#include "meta/offers/offer_icons.h"
#include "meta/offers/offer_signals.h"
#include "platform/content/instantiate.h"
#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/reactive/observable.h"
#include "platform/ui/rect_transform.h"
#include "services/analytics/analytics_manager.h"
#include "ui/menu_popups/menu_popups.h"
#include "ui/shop/menu_exits.h"
#include "ui/views/map_progress.h"
#include "ui/widgets/ui_streams.h"

namespace Kordel::Script::UI::View {

// This and the setters below return the window so that calls can be chained, and skip a widget
// that is not assigned.
MainMenuWindow& MainMenuWindow::SetPlayerName(const std::string& name) {
  if (auto* text = _accountNameText.Get()) text->SetText(name);
  return *this;
}
MainMenuWindow& MainMenuWindow::SetLeagueNumber(int number) {
  if (auto* text = _leagueNumber.Get()) text->SetText(std::to_string(number));
  return *this;
}
MainMenuWindow& MainMenuWindow::SetPlaceOnLeague(int place) {
  if (auto* text = _placeOnLeague.Get()) text->SetText(std::to_string(place));
  return *this;
}
MainMenuWindow& MainMenuWindow::SetLeagueIcon(const std::string& sprite) {
  if (auto* icon = _leagueIcon.Get()) icon->sprite = sprite;
  return *this;
}
// Sets the slider's upper end; the player's own points go in through SetLeaguePoint.
MainMenuWindow& MainMenuWindow::SetLeaguePintOnNextReward(int points) {
  if (auto* slider = _leagueSlider.Get()) slider->SetMaxValue(static_cast<float>(points));
  return *this;
}
MainMenuWindow& MainMenuWindow::SetLeaguePoint(int points) {
  if (auto* slider = _leagueSlider.Get()) slider->SetValue(static_cast<float>(points));
  return *this;
}
MainMenuWindow& MainMenuWindow::ActiveAdsRewardChestButton(bool active) {
  if (auto* button = _chestForAdsButton.Get()) button->GetGameObject().SetActive(active);
  return *this;
}

// Adds a card for each config entry that has no card in the layout yet. Entries are matched by the
// address of their config, and null entries are skipped. Without the list, the template or the
// holder, the authored cards stay as they are.
void MainMenuWindow::Awake() {
  if (!_mapViewList || !_mapViewItemTemplate || !_mapViewItemHolder) return;
  std::vector<platform::AssetRef<Meta::MapViewDataConfig>> missing;
  for (const auto& entry : _mapViewList->MapViewDataConfigs()) {
    if (!entry) continue;
    const bool authored = std::any_of(_mapViewItems.begin(), _mapViewItems.end(), [&](const auto& card) {
      return card && card->MapViewDataConfig() == entry.Get();
    });
    if (!authored) missing.push_back(entry);
  }
  for (std::size_t i = 0; i < missing.size(); ++i) {
    auto made = platform::Instantiate(*_mapViewItemTemplate, _mapViewItemHolder.Get(), false);
    auto* card = made ? made->GetComponent<MapViewItem>() : nullptr;
    if (!card) continue;
    card->_mapViewDataConfig = missing[i];
    if (auto* name = made->GetComponentInChildren<UIC::Texts::ShadowedText>()) name->SetText(missing[i]->MapViewName());
    if (auto* rect = dynamic_cast<platform::ui::RectTransform*>(&made->GetTransform())) {
      // Centres the new cards around 0. With a spacing of 100, three cards stand at -100, 0 and
      // 100, and two at -50 and 50. The subtraction cannot wrap, since the loop body runs only
      // when missing is not empty.
      const float offset = (static_cast<float>(i) - static_cast<float>(missing.size() - 1) / 2) * _mapViewItemSpacing;
      rect->SetAnchoredPosition({offset, 0});
    }
    // Added to the same list as the authored cards, so SetUpCards and SelectCard treat both alike.
    _mapViewItems.emplace_back(card);
  }
}

}  // namespace Kordel::Script::UI::View

namespace Kordel::Script::UI::Controller {

using platform::reactive::Unit;
using ButtonOnFeel = View::Component::ButtonExtension::ButtonOnFeel;

// A null service switches off its own part of the menu: without _remoteConfig no card is picked,
// and without _advertisementManager the chest button is hidden.
void MainMenuWindowController::Construct(platform::di::IObjectResolver& resolver) {
  _account = resolver.TryResolve<Data::AccountDataController>();
  _currencyProvider = resolver.TryResolve<Currencies::ICurrencyProvider>();
  _advertisementManager = resolver.TryResolve<Advertisement::IAdvertisementManager>();
  _logo = resolver.TryResolve<View::Component::GameLogo::IGameLogo>();
  _sceneManager = resolver.TryResolve<KV::SomeProject::Infrastructure::SceneManager::ISceneManager>();
  _sceneLoadNotifier = resolver.TryResolve<KV::SomeProject::Infrastructure::SceneManager::ISceneLoadNotifier>();
  _rateUsController = resolver.TryResolve<RateUs::RateUsController>();
  _offerActivationController = resolver.TryResolve<::Offers::OfferActivationController>();
  _offerController = resolver.TryResolve<::Offers::OfferController>();
  _remoteConfig = resolver.TryResolve<RemoteConfig::Interfaces::IRemoteConfig>();
  _mapLockService = resolver.TryResolve<Meta::IMapLockService>();
  _dataProvider = resolver.TryResolve<Core::Ascendo::AscendoDataProvider>();
  _cheatSettings = resolver.TryResolve<IGameCheatSettings>();
}

// SetUpCards must come before RunTutorial, whose timer later replaces one of the taps made there,
// and SelectCard must come before it too, because the tutorial needs the chosen card.
void MainMenuWindowController::OnOpenPanel() {
  // StartSession sets this and ignores further starts, so it has to be cleared on opening or the
  // menu could start just one session.
  _sessionStarted = false;
  if (_rateUsController) {
    // The controller gets the panel manager before it may be asked to show its window.
    _rateUsController->SetPanelManager(GetPanelManager());
    _rateUsController->SetAutoShowRateUs(true);
    if (_rateUsController->NeedShowRateUs()) _rateUsController->ShowRateUsWindow();
  }
  SetGameLogo(_logo);
  ReactivePanelControllerBase::OnOpenPanel();
  SetUpPlayerPanel();
  SetUpCurrencies();
  SubscribeButtons();
  SetUpCards();
  SelectCard();
  RunTutorial();
  if (_sceneLoadNotifier) {
    // The menu closes itself when a scene's content starts to load, so StartSession does not have
    // to close it.
    _compositeDisposable.Add(_sceneLoadNotifier->ContentLoadBegan().Subscribe([this](Unit) { Close(); }));
    _compositeDisposable.Add(_sceneLoadNotifier->TransitionCompleted().Subscribe([this](Unit) {
      auto* analytics = Analytics::AnalyticsManager::Instance();
      // While the player is on the first map, no open-window signal goes to the offers.
      if (analytics && analytics->IsFirstMap()) return;
      if (_offerActivationController)
        _offerActivationController->SendSignal(
            simple_offers::Scipts::EventBus::Signal::OpenWindowSignal{typeid(MainMenuWindowController),
                                                                      "Open Main Menu Window"},
            typeid(MainMenuWindowController));
    }));
  }
  SetUpChestButton();
  CreateOfferIcons();
  // Players never reach the developer panel: the long press is wired only while cheats are on.
  if (auto* settings = Panel()._settingsButton.Get(); settings && CheatsEnabled())
    _compositeDisposable.Add(settings->OnLongClick.Subscribe([this](Unit) { OpenDebug(); }));
}

// Needs the icon controller, a holder and at least one SKU; otherwise no icons are made.
// OnClosePanel removes them, so they are created anew at the next opening.
void MainMenuWindowController::CreateOfferIcons() {
  auto& view = Panel();
  auto* icons = _offerController ? _offerController->GetOfferIconController() : nullptr;
  if (!icons || !view._offerIconHolder || view._offerIconSkus.empty()) return;
  icons->CreateIcons(view._offerIconSkus, view._offerIconHolder.Get());
}

void MainMenuWindowController::RemoveOfferIcons() {
  if (auto* icons = _offerController ? _offerController->GetOfferIconController() : nullptr) icons->RemoveIcons();
}

// Asks about cheats again at the moment of the press, since the answer may have changed since the
// button was wired.
void MainMenuWindowController::OpenDebug() {
  if (!CheatsEnabled()) return;
  auto* manager = GetPanelManager();
  auto type = Corvane::PanelManager::ScreenSlot<IMetaCheatPanel>::PanelType();
  // The slot may have no panel type registered, in which case there is nothing to open but a
  // warning to log.
  if (!manager || !type) {
    platform::Log::Warning("[MainMenu] No developer panel to open");
    return;
  }
  manager->OpenPanels({*type});
}

// Without an account the panel shows an empty name and 0 points. Without a league config the
// league labels keep what they showed before.
void MainMenuWindowController::SetUpPlayerPanel() {
  auto& view = Panel();
  const int point = _account ? _account->LeaguePoint() : 0;
  view.SetPlayerName(_account ? _account->AccountName() : std::string());
  if (const auto* league = _leagueRewardsConfig) {
    view.SetLeagueNumber(league->GetNumberLeague(point))
        .SetPlaceOnLeague(league->GetPlaceOnLeague(point))
        .SetLeagueIcon(league->GetSpriteOnNextReward(point))
        .SetLeaguePintOnNextReward(league->GetNextRewardOnPoint(point));
  }
  // Set after the slider's maximum, and also when there is no league config.
  view.SetLeaguePoint(point);
}

// Binds the currency views to the provider's currencies and queues their release with the
// opening's other subscriptions.
void MainMenuWindowController::SetUpCurrencies() {
  if (!_currencyProvider) return;
  for (const auto& ref : Panel()._currencyViews) {
    auto* currencyView = ref.Get();
    if (!currencyView) continue;
    currencyView->Init(_currencyProvider->GetCurrency(currencyView->Type()), false);
    // The reference is captured and tested, because the view may be destroyed before the
    // subscriptions are cleared.
    _compositeDisposable.Add(platform::reactive::Disposable::Create([ref] {
      if (ref) ref->Dispose();
    }));
  }
}

void MainMenuWindowController::SubscribeButtons() {
  auto& view = Panel();
  // Skips buttons that are not assigned and ties the rest to _compositeDisposable. The action is
  // copied into the handler, so it does not depend on this helper's lifetime.
  auto on = [this](const platform::Ref<ButtonOnFeel>& button, std::function<void()> action) {
    if (auto* target = button.Get()) _compositeDisposable.Add(target->OnClick.Subscribe([action](Unit) { action(); }));
  };
  // The menu closes before the next window is asked for. The settings and coming-soon overlays
  // further down open without closing it.
  on(view._fortuneWheel, [this] {
    Close();
    OpenWheelOfFortuneWindow(GetPanelManager());
  });
  on(view._leagueButton, [this] {
    Close();
    // The menu's own type is passed along as the window to go back to.
    OpenLeagueRewardWindow(GetPanelManager(), typeid(MainMenuWindowController));
  });
  on(view._skinButton, [this] {
    Close();
    OpenSkinShopWindow(GetPanelManager(), _menuCharacterSkinViewer, typeid(MainMenuWindowController));
  });
  on(view._emotionButton, [this] {
    Close();
    OpenEmotionShopWindow(GetPanelManager(), _menuCharacterSkinViewer, typeid(MainMenuWindowController));
  });
  on(view._settingsButton, [this] { OpenSettingsOverlay(); });
  if (auto* comingSoon = view._comingSoonButton.Get())
    _compositeDisposable.Add(View::Component::OnClickAsObservable(*comingSoon).Subscribe([this](Unit) { OpenComingSoon(); }));
}

void MainMenuWindowController::OpenMissingWindow(const char* window) {
  platform::Log::Warning(std::string("[MainMenu] The ") + window + " window is not in the game yet");
}

void MainMenuWindowController::OpenSettingsOverlay() {
  if (auto* manager = GetPanelManager()) manager->OpenPanels({typeid(SettingsOverlayController)});
}

void MainMenuWindowController::OpenComingSoon() {
  if (auto* manager = GetPanelManager()) manager->LoadPanel(typeid(ComingSoonMapOverlayController))->Open();
}

// Gives the id in the form the lock service takes. The fallback \"0\" stands for a card without a
// config; OnCardTap has ruled that out before it calls this.
std::string MainMenuWindowController::MapIdOf(const MapViewItem& card) const {
  const auto* entry = card.MapViewDataConfig();
  return entry ? Core::Extensions::MapIdExtensions::AsString(entry->MapId()) : std::string("0");
}

// Brings the saved unlocks up to date before the cards are drawn. Cards without a config are left
// alone, and without an account none is set up.
void MainMenuWindowController::SetUpCards() {
  for (const auto& ref : Panel()._mapViewItems) {
    auto* card = ref.Get();
    const auto* entry = card ? card->MapViewDataConfig() : nullptr;
    if (!card || !entry || !_account) continue;
    const Data::AscendoMapData* record = &_account->GetAscendoLocationData(entry->MapName());
    // Progress on a map counts as proof that it was open: a record with a challenge id above 0
    // that is still marked locked is unlocked here.
    if (!record->IsUnlocked && record->CurrentAscendoChallengeId > 0) {
      _account->UnlockMap(entry->MapName());
      // Read again so that the card is set up from the record as it stands after the unlock.
      record = &_account->GetAscendoLocationData(entry->MapName());
    }
    // A map with neither a price nor a lock chain has nothing to wait for, so it is unlocked
    // straight away.
    if (entry->CurrencyType() == Currencies::CurrencyType::None && !entry->LockChain())
      _account->UnlockMap(entry->MapName());
    SetUpPlayableCard(*card, *record);
    // Bound after SetUpPlayableCard, which puts the card into the Unlocked state and could
    // otherwise cover the lock's display.
    if (_mapLockService) card->BindLockDisplay(*_mapLockService);
  }
}

// Shows the saved progress and wires the tap. The Unlocked state is given without looking at the
// record; whether the map may be played is decided in OnCardTap.
void MainMenuWindowController::SetUpPlayableCard(MapViewItem& card, const Data::AscendoMapData& record) {
  card.SetState(View::Component::Map::MapViewItemState::Unlocked);
  card.SetBestTime(platform::TimeSpan::FromSeconds(record.MaxTimeOnMap));
  if (const auto* entry = card.MapViewDataConfig()) card.SetCurrentProgress(GetLocationProgress(record, *entry));
  if (card.UseCheckPointProgress()) card.SetCheckPointProgress(record.CurrentAscendoChallengeId);
  auto& taps = _cardTaps[&card];
  // The card may have been set up before, for example before its purchase. Dropping the old
  // handler keeps one tap from running twice.
  taps.Clear();
  MapViewItem* target = &card;
  // Holds the card by plain pointer; OnClosePanel drops these handlers with _cardTaps.
  taps.Add(card.OnClick().Subscribe([this, target](Unit) { OnCardTap(*target); }));
}

// Decides in a fixed order: a lock held by the service comes first, then an unpaid price, and only
// then does the map start.
void MainMenuWindowController::OnCardTap(MapViewItem& card) {
  const auto* entry = card.MapViewDataConfig();
  if (!entry || !_account) return;
  const std::string id = MapIdOf(card);
  if (_mapLockService && _mapLockService->IsLocked(id)) {
    // A locked card leaves the reaction to the lock service, and the tap ends here.
    _mapLockService->PerformAction(id);
    return;
  }
  const auto& record = _account->GetAscendoLocationData(entry->MapName());
  // A map without a currency has nothing to sell, so it goes on to the start even if its record is
  // not marked unlocked.
  if (!record.IsUnlocked && entry->CurrencyType() != Currencies::CurrencyType::None) {
    OpenBuyMapPopup(card);
    return;
  }
  // A record without a map id falls back to the config's map name.
  StartSession(entry->SceneName(), record.MapId.empty() ? entry->MapName() : record.MapId);
}

float MainMenuWindowController::GetLocationProgress(const Data::AscendoMapData& record,
                                                    const Meta::MapViewDataConfig& entry) {
  return View::Component::Map::GetLocationProgress(record, &entry);
}

void MainMenuWindowController::StartSession(const std::string& sceneName, const std::string& mapName) {
  // One start per opening: the card and the tutorial's background may both report one tap.
  if (_sessionStarted) return;
  // Set before the scene load is requested, so a second call arriving during it returns at once.
  _sessionStarted = true;
  if (auto* analytics = Analytics::AnalyticsManager::Instance()) {
    analytics->GameType = "Core";
    // The tutorial event belongs to the first map; later starts do not send it.
    if (analytics->IsFirstMap()) analytics->SendFTUEEvent(Analytics::FTUEEventStatus::main_menu_click_prison);
  }
  if (_sceneManager) _sceneManager->LoadScene(sceneName, true);
  if (_dataProvider) _dataProvider->CurrentLocation = mapName;
}

// The choice is made at the first opening and kept for later ones. When no card has the configured
// id, the selection is left as it was.
void MainMenuWindowController::SelectCard() {
  if (_selectionMade) return;
  _selectionMade = true;
  if (!_remoteConfig) return;
  const int wanted = _remoteConfig->GetConfig().SelectedMapId;
  for (const auto& ref : Panel()._mapViewItems)
    if (ref && ref->MapViewDataConfig() && static_cast<int>(ref->MapViewDataConfig()->MapId()) == wanted) {
      _selectedMapItem = ref;
      return;
    }
}

// On the first map this hides the extra components and guides the player to the chosen card with
// two timers: one for the highlight and the new tap handler, one for the pointer. On later maps it
// only shows those components again.
void MainMenuWindowController::RunTutorial() {
  auto& view = Panel();
  auto* analytics = Analytics::AnalyticsManager::Instance();
  const bool firstMap = analytics && analytics->IsFirstMap();
  if (!firstMap) {
    // Undoes the hiding from an earlier opening, when the first map was still being played.
    for (const auto& object : view._uiComponentsToHide)
      if (object) object->SetActive(true);
    return;
  }
  if (auto* pointer = view._tutorialPointer.Get()) pointer->Init();
  for (const auto& object : view._uiComponentsToHide)
    if (object) object->SetActive(false);
  auto* card = _selectedMapItem.Get();
  if (!card) return;
  // The timers belong to the opening's subscriptions. The card is looked up again when they fire,
  // because it may be gone by then.
  _compositeDisposable.Add(platform::reactive::Timer(view._delayBeforePumpEffect).Subscribe([this](Unit) {
    auto* selected = _selectedMapItem.Get();
    if (!selected) return;
    selected->InitEffects();
    selected->SetHighlight(true);
    // The tutorial's tap replaces the plain start.
    auto& taps = _cardTaps[selected];
    // Until this moment the tap from SetUpPlayableCard still works. Without the clearing, both
    // handlers would answer one tap.
    taps.Clear();
    taps.Add(selected->OnClick().Subscribe([this](Unit) { MapClickedCallback(); }));
  }));
  // Without a pointer the delay is 0 and the timer finds nothing to show.
  const float pointerDelay = view._tutorialPointer ? view._tutorialPointer->DelayBeforeTutorial() : 0.0f;
  _compositeDisposable.Add(platform::reactive::Timer(pointerDelay).Subscribe([this](Unit) {
    auto* pointer = Panel()._tutorialPointer.Get();
    auto* selected = _selectedMapItem.Get();
    // The pointer reports to the same callback as the card's tap. If both fire, _sessionStarted
    // stops the second start.
    if (pointer && selected) pointer->Show(*selected, [this] { MapClickedCallback(); });
  }));
}

// Ends the tutorial's visuals and starts the map directly. Unlike OnCardTap it asks neither the
// lock service nor the price, so the selected map should be one the player may enter.
void MainMenuWindowController::MapClickedCallback() {
  auto* card = _selectedMapItem.Get();
  if (!card) return;
  card->SetHighlight(false);
  if (auto* pointer = Panel()._tutorialPointer.Get()) pointer->Hide();
  const auto* entry = card->MapViewDataConfig();
  if (!entry || !_account) return;
  const auto& record = _account->GetAscendoLocationData(entry->MapName());
  StartSession(entry->SceneName(), record.MapId.empty() ? entry->MapName() : record.MapId);
}

// Shows the button only if there is a presenter for rewarded ads, and enables it only while an ad
// is ready.
void MainMenuWindowController::SetUpChestButton() {
  auto& view = Panel();
  // A reward subscription left from earlier would still open a chest, so it goes before the
  // presenter is fetched again.
  _adsDisposable.Clear();
  _rewardAdsPresenter =
      _advertisementManager ? _advertisementManager->GetPresenter(Advertisement::AdsEnum::Rewarded) : nullptr;
  view.ActiveAdsRewardChestButton(_rewardAdsPresenter != nullptr);
  auto* button = view._chestForAdsButton.Get();
  if (!_rewardAdsPresenter || !button) return;
  // Read once now, for an ad that is already loaded; the subscription below follows the loads to
  // come.
  button->SetEnable(_rewardAdsPresenter->IsAdsReady());
  platform::Ref<View::Component::Shop::AdsButton> ref(button);
  _compositeDisposable.Add(_rewardAdsPresenter->OnAdsLoad().Subscribe([this, ref](Unit) {
    if (ref && _rewardAdsPresenter) ref->SetEnable(_rewardAdsPresenter->IsAdsReady());
  }));
  _compositeDisposable.Add(button->OnClick().Subscribe([this](Unit) { ShowRewardVideoOnChest(); }));
}

// Shows the ad and waits for its reward. A repeated press replaces the waiting subscription, so
// one reward cannot open two chests.
void MainMenuWindowController::ShowRewardVideoOnChest() {
  if (!_rewardAdsPresenter) return;
  _adsDisposable.Clear();
  // Subscribed before ShowAds, so that a reward reported during that call is not missed. First
  // ends the subscription after one reward.
  _adsDisposable.Add(_rewardAdsPresenter->OnRewardedAdReceivedRewardCommand().First().Subscribe(
      [this](Unit) { OpenChestWidow(Meta::RewardSystem::RewardSourceType::Ads); }));
  _rewardAdsPresenter->ShowAds("MainMenuChest", false);
}

// Runs once the ad's reward has come in: restarts the interval for interstitials, refreshes the
// button and opens the chest window.
void MainMenuWindowController::OpenChestWidow(Meta::RewardSystem::RewardSourceType source) {
  _adsDisposable.Clear();
  if (_advertisementManager) _advertisementManager->RestartInterstitialInterval();
  // The ad has just been used, so the button goes by the presenter's state now; the load
  // subscription enables it again later.
  if (auto* button = Panel()._chestForAdsButton.Get(); button && _rewardAdsPresenter)
    button->SetEnable(_rewardAdsPresenter->IsAdsReady());
  auto chest = Corvane::PanelManager::ScreenSlot<Meta::IChestWindowController>::Load(GetPanelManager(), "[MainMenu]",
                                                                                   "chest window");
  if (!chest) return;
  // The window is configured before it opens, so that it opens with the right source and without
  // banner or interstitial.
  chest->SetRewardSourceType(source).SetIsActiveBanner(false).SetNeedInterstitial(false);
  chest.Open();
}

// Offers a map for sale. The balance decides just the popup's look here; BuyMap checks it again
// when the player confirms.
void MainMenuWindowController::OpenBuyMapPopup(MapViewItem& card) {
  auto* manager = GetPanelManager();
  const auto* entry = card.MapViewDataConfig();
  if (!manager || !entry || !_currencyProvider) return;
  auto popup = std::static_pointer_cast<BuyMapOverlayController>(manager->LoadPanel(typeid(BuyMapOverlayController)));
  const bool affordable = _currencyProvider->GetCurrency(entry->CurrencyType()).HasCurrency(entry->CurrencyAmount());
  popup->SetMapViewItem(card, affordable ? View::BuyMapOverlayState::Buy : View::BuyMapOverlayState::NoMoney, "");
  // Handlers from an earlier opening are removed before new ones are added, so that one press
  // cannot buy twice.
  popup->OnBuy.Remove(_buyToken);
  popup->OnCancel.Remove(_cancelToken);
  _buyToken = popup->OnBuy.Add([this](BuyMapOverlayController& from) { BuyMap(from); });
  _cancelToken = popup->OnCancel.Add([this](BuyMapOverlayController& from) { CloseBuyMapPopup(from); });
  popup->Open();
}

// Takes the price first and unlocks the map only if that worked. On failure it returns with the
// popup still open and the map unchanged.
void MainMenuWindowController::BuyMap(BuyMapOverlayController& popup) {
  auto* card = popup.MapViewItem();
  const auto* entry = card ? card->MapViewDataConfig() : nullptr;
  if (!entry || !_currencyProvider || !_account) return;
  auto& currency = _currencyProvider->GetCurrency(entry->CurrencyType());
  if (!currency.HasCurrency(entry->CurrencyAmount()) ||
      !currency.TryRemoveCurrency(entry->CurrencyAmount(), "buy map", "meta", entry->MapName(), true))
    return;
  _account->UnlockMap(entry->MapName());
  // The card is set up again to show the map's record after the purchase.
  SetUpPlayableCard(*card, _account->GetAscendoLocationData(entry->MapName()));
  CloseBuyMapPopup(popup);
}

// Serves both cancelling and a finished purchase. The tokens are reset after removal, so the next
// OpenBuyMapPopup does not remove by a used one.
void MainMenuWindowController::CloseBuyMapPopup(BuyMapOverlayController& popup) {
  popup.OnBuy.Remove(_buyToken);
  popup.OnCancel.Remove(_cancelToken);
  _buyToken = {};
  _cancelToken = {};
  popup.Close();
}

// Drops the icons, the card taps and a pending ad reward before the base closes the panel.
// SetUpCards and CreateOfferIcons build their share again at the next opening.
void MainMenuWindowController::OnClosePanel() {
  RemoveOfferIcons();
  _cardTaps.clear();
  _adsDisposable.Clear();
  ReactivePanelControllerBase::OnClosePanel();
}

}  // namespace Kordel::Script::UI::Controller
