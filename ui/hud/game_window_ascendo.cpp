/*
 * Runs the heads-up display of a climb. The view turns its buttons into click streams and writes
 * numbers into its texts, tolerating widgets that are not set. The controller receives its
 * services, then the current map, and on opening connects clicks, the run timer, the counters and
 * the banner ad to that view. The saved record of the map feeds both the timer and the counters,
 * so services must be set before the map, and the map before the panel opens. Close stops the
 * timer, hides the banner and puts the controls back for the next opening.
 */
#include "ui/hud/game_window_ascendo.h"

#include "foundation/panels/screen_slot.h"
#include "meta/offers/offer_controller.h"
#include "meta/skin_view/character_skin_viewers.h"
#include "meta/skins/character_skin_manager.h"
#include "platform/engine/game_object.h"
#include "ui/views/currency_view.h"
#include "ui/views/map_progress.h"
#include "ui/views/map_views.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/small_widgets.h"
#include "ui/widgets/texts.h"

namespace Kordel::Script::UI::Controller {

void OpenShopFrom(Corvane::PanelManager::IPanelManager* panels, std::type_index back,
                  Meta::MenuCharacterSkinViewer* viewer, ShopContextKind context) {
  // The slot supplies whichever controller type is registered for the interface, so this code
  // needs no knowledge of the concrete shop.
  auto shop = Corvane::PanelManager::ScreenSlot<ISkinsShopWindow>::Load(panels, "[GameWindowAscendo]", "skins shop");
  // Leaving here keeps the skin preview inactive when there is no shop to display it.
  if (!shop) return;
  shop->SetCharacterSkinViewer(viewer);
  // The viewer and the return type are handed over before OpenFor, so the shop already has both
  // when it builds its content.
  shop->SetBackWindowType(back);
  if (viewer) viewer->GetGameObject().SetActive(true);
  shop->OpenFor(context);
}

}  // namespace Kordel::Script::UI::Controller

namespace Kordel::Script::UI::View::Window {

namespace {
using Clicks = GameWindowAscendo::Clicks;
// A missing button gives a stream that never emits, so callers can subscribe without a null check.
Clicks ClicksOf(const platform::Ref<GameWindowAscendo::Button>& button) {
  return button ? button->OnClick.AsObservable() : platform::reactive::Never<platform::reactive::Unit>();
}
// Writes plain decimal digits without grouping, so 1200 becomes "1200". A text that is not set is
// skipped.
void Write(const platform::Ref<GameWindowAscendo::TextWrapper>& text, int value) {
  if (text) text->SetText(std::to_string(value));
}
void Activate(const platform::Ref<GameWindowAscendo::Button>& button, bool active) {
  if (button) button->GetGameObject().SetActive(active);
}
}  // namespace

Clicks GameWindowAscendo::OnPauseButtonClick() const { return ClicksOf(_pauseButton); }
// Long presses come from a separate stream of the same pause button, which lets the cheat panel
// share the button with the ordinary pause click.
Clicks GameWindowAscendo::OnLongPauseButtonClick() const {
  return _pauseButton ? _pauseButton->OnLongClick.AsObservable() : platform::reactive::Never<platform::reactive::Unit>();
}
Clicks GameWindowAscendo::OnTeleportOnBackButtonClick() const { return ClicksOf(_teleportOnBackButton); }
Clicks GameWindowAscendo::OnSkinButtonClick() const { return ClicksOf(_skinButton); }
Clicks GameWindowAscendo::OnEmotionButtonClick() const { return ClicksOf(_emotionButton); }
Clicks GameWindowAscendo::LeagueButtonClick() const { return ClicksOf(_leagueButton); }

void GameWindowAscendo::SetTime(platform::TimeSpan time) {
  if (_timerText) _timerText->SetText(UI::View::Component::Map::BestTimeText(time));
}
void GameWindowAscendo::SetCurrentCheckPoint(int value) { Write(_currentCheckPointText, value); }
void GameWindowAscendo::SetMaxCheckPointCount(int value) { Write(_maxCheckPointCountText, value); }
void GameWindowAscendo::SetCurrentChest(int value) { Write(_currentChestText, value); }
void GameWindowAscendo::SetMaxChestCount(int value) { Write(_maxChestCountText, value); }
void GameWindowAscendo::ShowSkipButton() {
  if (_skipButton) _skipButton->GetGameObject().SetActive(true);
}
void GameWindowAscendo::HideSkipButton() {
  if (_skipButton) _skipButton->GetGameObject().SetActive(false);
}
void GameWindowAscendo::EnableJoystick(bool enable) {
  if (auto* joystick = _joystickMovement.Get()) joystick->SetActive(enable);
}
// Switches whole game objects, so a disabled button disappears instead of turning grey. The pause
// and league buttons are left as they are.
void GameWindowAscendo::EnableCharacterSettingButton(bool enable) {
  Activate(_skinButton, enable);
  Activate(_emotionButton, enable);
  Activate(_teleportOnBackButton, enable);
}

}  // namespace Kordel::Script::UI::View::Window

namespace Kordel::Script::UI::Controller {

using Advertisement::AdsEnum;
using Data::ProgressCollectableItemType;
using platform::reactive::Unit;

// Relays clicks into commands owned by the controller, so listeners can hold a command without
// touching the view. The subscriptions go into their own set, which Close leaves alone.
GameWindowAscendoController::GameWindowAscendoController(View& view) : ReactivePanelControllerBase(view) {
  // The climb subscribes to these before the HUD first opens, so they outlive open and close.
  _skipClicks.Add(view.OnTeleportOnBackButtonClick().Subscribe([this](Unit) { _onTeleportOnBack.Execute(); }));
  // A view without a skip button is accepted; the skip command then never fires from a click.
  if (auto* skip = view.SkipButton()) _skipClicks.Add(skip->OnClick().Subscribe([this](Unit) { _onSkipClick.Execute(); }));
}

void GameWindowAscendoController::Construct(Data::AccountDataController& account,
                                            Advertisement::IAdvertisementManager& ads,
                                            Currencies::ICurrencyProvider& currencies,
                                            platform::di::IObjectResolver& resolver) {
  // The two optional services go through TryResolve instead of being parameters, so a scope that
  // lacks them can still construct the HUD.
  SetServices(&account, &ads, &currencies, resolver.TryResolve<Offers::OfferController>(),
              resolver.TryResolve<IGameCheatSettings>());
}

// Stores borrowed pointers, and null is allowed for any of them because their uses are guarded. It
// does not recompute the record: if the account arrives after SetCurrentMap, that method must be
// called again.
void GameWindowAscendoController::SetServices(Data::AccountDataController* account,
                                              Advertisement::IAdvertisementManager* ads,
                                              Currencies::ICurrencyProvider* currencies,
                                              Offers::OfferController* offers, IGameCheatSettings* cheats) {
  _accountDataController = account;
  _advertisementManager = ads;
  _currencyProvider = currencies;
  _offerController = offers;
  _cheatSettings = cheats;
}

void GameWindowAscendoController::SetCurrentMap(const Core::Ascendo::MapViewDataConfig* map) {
  _currentMap = map;
  // Keeps the address of the account's own record instead of a copy, so the record must stay in
  // place while the HUD uses it. With no map or no account it is null: the timer then starts at 0
  // and the counters are not written.
  _record = map && _accountDataController ? &_accountDataController->GetAscendoLocationData(map->MapName()) : nullptr;
}

void GameWindowAscendoController::SetCharacterSkinViewer(platform::Component* viewer) {
  // The cast gives null both for a null argument and for another component type, and the code that
  // shows or hides the preview tests for that.
  _menuCharacterSkinViewer = dynamic_cast<Meta::MenuCharacterSkinViewer*>(viewer);
}

void GameWindowAscendoController::OnOpenPanel() {
  ReactivePanelControllerBase::OnOpenPanel();
  View& view = Panel();
  // The overlay pointer is tested at the click, not at subscription, so the pause overlay may be
  // supplied after the HUD has opened.
  _compositeDisposable.Add(view.OnPauseButtonClick().Subscribe([this](Unit) {
    if (_pauseOverlayController) _pauseOverlayController->Open();
  }));
  // The cheat switch is read once per opening; turning it on while the HUD is up takes effect the
  // next time it opens.
  if (_cheatSettings && _cheatSettings->Enabled())
    _compositeDisposable.Add(view.OnLongPauseButtonClick().Subscribe([this](Unit) {
      // The panel type is looked up at the press. An empty slot or an absent panel manager makes
      // the long press do nothing.
      if (auto type = Corvane::PanelManager::ScreenSlot<IGameCheatPanel>::PanelType(); type && GetPanelManager())
        GetPanelManager()->OpenPanels({*type});
    }));
  BindNoAdsButton();
  if (_currencyProvider)
    for (const auto& ref : view.CurrencyViews())
      if (auto* counter = ref.Get()) {
        // The counter picks its currency by its own type, so a view can hold several counters in
        // any order.
        counter->Init(_currencyProvider->GetCurrency(counter->Type()), true);
        // Captures the reference, not the raw pointer, so that disposal can skip a counter that no
        // longer exists.
        _compositeDisposable.Add(platform::reactive::Disposable::Create([ref] {
          if (auto* alive = ref.Get()) alive->Dispose();
        }));
      }
  StartRunTimer();
  BindCounters();
  if (_advertisementManager)
    if (auto* banner = _advertisementManager->GetPresenter(AdsEnum::Banner)) banner->ShowAds("CoreGameBanner", false);
  // The preview stays off during the climb; OpenShopFrom turns it back on when the shop opens.
  if (_menuCharacterSkinViewer) _menuCharacterSkinViewer->GetGameObject().SetActive(false);

  const std::type_index self = typeid(GameWindowAscendoController);
  // Shared by the skin and emotion buttons. It captures by value because the handlers run after
  // this function has returned.
  auto openShop = [this, self](ShopContextKind context) {
    // Closing first stops the run timer and hides the banner before the shop takes over the
    // screen.
    Close();
    OpenShopFrom(GetPanelManager(), self, _menuCharacterSkinViewer, context);
  };
  _compositeDisposable.Add(view.OnSkinButtonClick().Subscribe([openShop](Unit) { openShop(ShopContextKind::Skins); }));
  _compositeDisposable.Add(
      view.OnEmotionButtonClick().Subscribe([openShop](Unit) { openShop(ShopContextKind::Emotions); }));
  _compositeDisposable.Add(view.LeagueButtonClick().Subscribe([this](Unit) { OpenLeague(); }));
}

// Follows the same close, load, set return type and open sequence as the shop, but without a skin
// preview.
void GameWindowAscendoController::OpenLeague() {
  Close();
  auto league =
      Corvane::PanelManager::ScreenSlot<ILeagueWindowFromGame>::Load(GetPanelManager(), "[GameWindowAscendo]", "league window");
  if (!league) return;
  league->SetBackWindowType(typeid(GameWindowAscendoController));
  league->Open();
}

void GameWindowAscendoController::BindNoAdsButton() {
  View& view = Panel();
  auto* button = view.NoAdsButton();
  if (!button) return;
  // Starts hidden and stays so for an account without ads, which returns on the next check before
  // anything is subscribed.
  button->GetGameObject().SetActive(false);
  if (_accountDataController && _accountDataController->AdsStatus() == Data::AdsStatus::NoAds) return;
  // The button shows after the first interstitial of the run.
  if (auto* interstitial = _advertisementManager ? _advertisementManager->GetPresenter(AdsEnum::Interstitial) : nullptr)
    _compositeDisposable.Add(interstitial->OnAdsOpen().AsObservable().First().Subscribe(
        [button = platform::Ref<View::Button>(button)](const std::string&) {
          if (auto* alive = button.Get()) alive->GetGameObject().SetActive(true);
        }));
  const Offers::SKU sku = view.OfferSku();
  // Joins the view's text and the SKU string with a space. The default text "Core" therefore gives
  // "Core " followed by the SKU string. The result is copied into the click handler.
  const std::string description = view.OpenOfferDescription() + " " + Offers::OfferSKUExtensions::GetSKUString(sku);
  _compositeDisposable.Add(button->OnClick.Subscribe([this, sku, description](Unit) {
    if (_offerController) _offerController->InvokeOpenOffer(sku, description);
  }));
  auto* offer = _offerController ? _offerController->GetOffer(sku) : nullptr;
  if (!offer) return;
  // Kept apart from the other subscriptions so that Close can clear it explicitly.
  _offerNoAdsButton.Add(offer->OnStateChanged().AsObservable().First().Subscribe(
      [offer, button = platform::Ref<View::Button>(button)](Unit) {
        // The event carries no value, so the state is read from the offer itself. A restored
        // purchase hides the button just as a new one does.
        const auto state = offer->State();
        if (state == Offers::OfferState::Purchased || state == Offers::OfferState::Restored)
          if (auto* alive = button.Get()) alive->GetGameObject().SetActive(false);
      }));
}

// Resumes from the seconds saved in the record, so a climb left at 125 continues from 125.
void GameWindowAscendoController::StartRunTimer() {
  const int start = _record ? _record->CurrentTimeOnMap : 0;
  _tweenTimer.StopTimer();
  // Drops the handler of an earlier opening; without this, reopening the HUD would run ShowTime
  // twice for each change.
  _tweenTimer.ClearTimerSubscribe();
  _tweenTimer.TimeChanged.Subscribe([this](int seconds) { ShowTime(seconds); }).AddTo(_tweenTimer.TimerCompositeDisposable);
  _tweenTimer.StartInfiniteTimer(start);
  // Paints the starting value directly, so the text does not wait for the first change of the
  // timer.
  ShowTime(start);
}

void GameWindowAscendoController::ShowTime(int seconds) {
  // With a step of 3, second 125 leaves remainder 2 and is only displayed, while 126 leaves 0 and
  // is also saved. Zero passes too, so a fresh run saves at once.
  if (seconds % kStoreTimeEvery == 0 && _accountDataController && _currentMap)
    _accountDataController->UpdateAscendoLocationCurrentTime(_currentMap->MapName(), seconds);
  Panel().SetTime(platform::TimeSpan::FromSeconds(seconds));
}

void GameWindowAscendoController::BindCounters() {
  View& view = Panel();
  if (!_record) return;
  using UI::View::Component::Map::GetQuantityItem;
  // The checkpoint total is the maximum of the Coin item type, while the current checkpoint comes
  // from the challenge id in the record.
  view.SetMaxCheckPointCount(GetQuantityItem(*_record, _currentMap, ProgressCollectableItemType::Coin).max);
  view.SetCurrentCheckPoint(_record->CurrentAscendoChallengeId);
  const auto chests = GetQuantityItem(*_record, _currentMap, ProgressCollectableItemType::Chest);
  view.SetCurrentChest(chests.current);
  view.SetMaxChestCount(chests.max);
  if (!_accountDataController) return;
  // From here on only the current values follow the account; the two totals are written once per
  // opening.
  _compositeDisposable.Add(
      _accountDataController->OnAscendoChallengeIdChanged.Subscribe([this](int id) { Panel().SetCurrentCheckPoint(id); }));
  _compositeDisposable.Add(_accountDataController->OnProgressItemCollected.Subscribe(
      [this](const std::pair<int, ProgressCollectableItemType>& collected) {
        // The first number of the pair is displayed as the new count, not added to the old one:
        // (4, Chest) shows 4, and a Coin event changes nothing here.
        if (collected.second == ProgressCollectableItemType::Chest) Panel().SetCurrentChest(collected.first);
      }));
}

void GameWindowAscendoController::Close() {
  _offerNoAdsButton.Clear();
  _tweenTimer.StopTimer();
  ReactivePanelControllerBase::Close();
  if (_advertisementManager)
    if (auto* banner = _advertisementManager->GetPresenter(AdsEnum::Banner)) banner->HideAds();
  // Undoes whatever the climb switched off, so the next opening starts with working controls. This
  // runs after the base Close, so the panel must still be reachable then.
  EnableJoystick(true);
  EnableCharacterSettingButtons(true);
}

void GameWindowAscendoController::ShowSkipButton() {
  auto* rewarded = _advertisementManager ? _advertisementManager->GetPresenter(AdsEnum::Rewarded) : nullptr;
  // Readiness is sampled at this call. With no rewarded presenter the button still appears, but
  // disabled.
  SetSkipButtonEnable(rewarded && rewarded->IsAdsReady());
  Panel().ShowSkipButton();
}

void GameWindowAscendoController::HideSkipButton() { Panel().HideSkipButton(); }

// Changes whether the button can be used, not whether it is visible.
void GameWindowAscendoController::SetSkipButtonEnable(bool enable) {
  if (auto* skip = Panel().SkipButton()) skip->SetEnable(enable);
}

// Skips references that are not set and returns null when no coin counter exists. The result
// belongs to the view, so callers must not delete it.
Services::GamePlayMonitoring::ICoinCounter* GameWindowAscendoController::CoinCounter() {
  for (const auto& ref : Panel().CurrencyViews())
    if (auto* counter = ref.Get(); counter && counter->Type() == Currencies::CurrencyType::Coin) return counter;
  return nullptr;
}

}  // namespace Kordel::Script::UI::Controller
