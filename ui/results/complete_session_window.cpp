/*
 * Presents the result of a finished map, pays its coin reward and leads back to the menu. The
 * controller keeps a snapshot of the progress from SetStartData, and SetCurrentProgress later
 * turns the difference to the account record into animated rows, so the first must run before the
 * new results are recorded and the second after. Opening pays the coins and starts a delay; when
 * that is over, the menu button leads through an interstitial to the menu scene. Closing drops the
 * snapshot, so each session needs a new one.
 */
#include "ui/results/complete_session_window.h"

#include "meta/skin_view/character_skin_viewers.h"
#include "meta/skins/character_skin_manager.h"
#include "platform/engine/game_object.h"
#include "ui/hud/ad_attempt.h"
#include "ui/views/map_progress.h"
#include "ui/views/map_views.h"
#include "ui/views/result_views.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/small_widgets.h"
#include "ui/widgets/texts.h"

namespace Kordel::Script::UI::View::Window {

void CompleteAscendoSessionRewardWindow::SetCoins(int coins) {
  // A count still running would overwrite the fixed amount on its next step.
  _sequence.Kill();
  if (_coinText) _coinText->SetText(std::to_string(coins));
}

void CompleteAscendoSessionRewardWindow::CountCoins(int from, int to, float duration) {
  _sequence.Kill();
  if (_coinText) _sequence = _coinText->DoCounter(from, to, duration, 0);
}

void CompleteAscendoSessionRewardWindow::OnOpen() {
  ReactivePanelBase::OnOpen();
  if (auto* text = _continueText.Get()) text->RefreshColor();
  // Stops a routine left from an earlier opening, so two of them cannot start fades on the same
  // text.
  _blinkRoutine.Stop();
  _blinkRoutine = StartRoutine(StartBlink());
}

platform::Routine CompleteAscendoSessionRewardWindow::StartBlink() {
  co_await platform::WaitForSeconds{kBlinkDelay};
  // The text is looked up after the wait, not before it, because it may be gone by then. The tween
  // is kept so that OnClose can end it.
  if (auto* text = _continueText.Get()) _blinkTween = text->DoFade(kBlinkDuration);
}

void CompleteAscendoSessionRewardWindow::OnClose() {
  ReactivePanelBase::OnClose();
  // Both stops are needed: on an early close the routine is still waiting, while later it has
  // finished and left the tween running.
  _blinkRoutine.Stop();
  _blinkTween.Kill();
  _sequence.Kill();
  if (auto* map = mapView.Get()) map->ClearView();
}

}  // namespace Kordel::Script::UI::View::Window

namespace Kordel::Script::UI::Controller {

using Advertisement::AdsEnum;
using Data::ProgressCollectableItemType;
using platform::reactive::Unit;

// The services are kept as plain pointers, so they must outlive their use here. The skin viewer
// and skin manager are optional and may be null, and the code below checks each service before
// using it.
void CompleteAscendoSessionRewardWindowController::Construct(SceneManager& scenes, SceneLoadNotifier& notifier,
                                                             Advertisement::IAdvertisementManager& ads,
                                                             Data::AccountDataController& account,
                                                             Currencies::ICurrencyProvider& currencies,
                                                             platform::di::IObjectResolver& resolver) {
  SetServices({&scenes, &notifier, &ads, &account, &currencies, resolver.TryResolve<Meta::MenuCharacterSkinViewer>(),
               resolver.TryResolve<Meta::CharacterSkinManager>()});
}

// A type without a snapshot counts from zero, so its whole current amount would appear as gained.
int CompleteAscendoSessionRewardWindowController::StartOf(ProgressCollectableItemType type) const {
  auto it = startProgressForItem.find(type);
  return it == startProgressForItem.end() ? 0 : it->second;
}

// Takes the baseline and puts the same numbers on the map card, so the card starts from the old
// state and the rows can raise it. Without a map or account nothing changes.
void CompleteAscendoSessionRewardWindowController::SetStartData() {
  if (!currentMap || !_services.Account) return;
  record = &_services.Account->GetAscendoLocationData(currentMap->MapName());
  using UI::View::Component::Map::GetQuantityItem;
  startProgressLocation = UI::View::Component::Map::GetLocationProgress(*record, currentMap);
  const auto stars = GetQuantityItem(*record, currentMap, ProgressCollectableItemType::Star);
  const auto chests = GetQuantityItem(*record, currentMap, ProgressCollectableItemType::Chest);
  const int checkpointMax = GetQuantityItem(*record, currentMap, ProgressCollectableItemType::Coin).max;
  startProgressForItem[ProgressCollectableItemType::Chest] = chests.current;
  startProgressForItem[ProgressCollectableItemType::Star] = stars.current;
  // The best id at both ends: the finish resets the current id, so a replay of a finished map
  // would otherwise report checkpoints that add nothing.
  startProgressForItem[ProgressCollectableItemType::Coin] = record->MaxAscendoChallengeId();
  if (auto* card = Panel().mapView.Get()) {
    card->SetMapIcon(currentMap->MapIcon())
        .SetCurrentProgress(startProgressLocation)
        .SetMapName(currentMap->MapViewName())
        .SetLock(currentMap->IsLock())
        .SetComplexity(currentMap->Complexity())
        .SetChestQuantity(chests.current, chests.max, false)
        .SetStarQuantity(stars.current, stars.max, false)
        .SetCheckPointQuantity(record->MaxAscendoChallengeId(), checkpointMax, false);
  }
}

// Builds one hidden row per item type with the gain since the snapshot: 3 stars at the start and 5
// now give a row of 2. The card keeps its old counters until the particles of the matching row
// arrive.
void CompleteAscendoSessionRewardWindowController::SetCurrentProgress() {
  if (!currentMap || !_services.Account) return;
  record = &_services.Account->GetAscendoLocationData(currentMap->MapName());
  View& view = Panel();
  auto* card = view.mapView.Get();
  auto* rows = view.resultOnCompleteSessionViewer.Get();
  if (card) card->SetBestTime(platform::TimeSpan::FromSeconds(record->MaxTimeOnMap));
  if (!rows) return;
  using UI::View::Component::Map::GetQuantityItem;
  const auto stars = GetQuantityItem(*record, currentMap, ProgressCollectableItemType::Star);
  const auto chests = GetQuantityItem(*record, currentMap, ProgressCollectableItemType::Chest);
  const int checkpointMax = GetQuantityItem(*record, currentMap, ProgressCollectableItemType::Coin).max;
  const int best = record->MaxAscendoChallengeId();
  const float progress = UI::View::Component::Map::GetLocationProgress(*record, currentMap);
  const float startProgress = startProgressLocation;
  // Drops the subscriptions of an earlier call, whose callbacks would otherwise update the card a
  // second time.
  _rowDisposable.Clear();

  auto addRow = [&](ProgressCollectableItemType type, int value, platform::Transform* target,
                    std::function<void()> onFirstParticle) {
    auto* row = rows->CreateView();
    if (!row) return;
    row->SetType(type).SetValue(value).ActivateObject(false);
    if (target) row->SetParticleTarget(*target);
    // First() limits the card update to one per row, which matters most for the chest row, as its
    // callback adds to the progress instead of setting it.
    _rowDisposable.Add(row->OnFirstParticleFinished().First().Subscribe([onFirstParticle](Unit) { onFirstParticle(); }));
  };
  // Gives the place on the card where a row's particles fly to, or null if the card or that
  // counter is absent; the row then keeps no target but is still shown.
  auto counter = [card](auto member) -> platform::Transform* {
    auto* view = card ? (card->*member).Get() : nullptr;
    return view ? &view->GetTransform() : nullptr;
  };
  using Card = UI::View::Component::Map::MapView;
  addRow(ProgressCollectableItemType::Star, std::max(0, stars.current - StartOf(ProgressCollectableItemType::Star)),
         counter(&Card::_starQuantityTextView), [card, stars] {
           if (card) card->SetStarQuantity(stars.current, stars.max, true);
         });
  addRow(ProgressCollectableItemType::Coin, std::max(0, best - StartOf(ProgressCollectableItemType::Coin)),
         counter(&Card::_checkPointQuantityTextView), [card, best, checkpointMax] {
           if (card) card->SetCheckPointQuantity(best, checkpointMax, true);
         });
  // The chest row also carries the gain in overall progress for all three types. It is a
  // difference, so going from 0.3 to 0.5 adds 0.2, and adding it in more than one row would
  // overshoot.
  addRow(ProgressCollectableItemType::Chest, std::max(0, chests.current - StartOf(ProgressCollectableItemType::Chest)),
         counter(&Card::_chestQuantityTextView), [card, chests, progress, startProgress] {
           if (!card) return;
           card->SetChestQuantity(chests.current, chests.max, true);
           card->AddProgress(progress - startProgress);
         });
  if (auto* bonus = rows->CreateBonus()) {
    bonus->SetValue(COIN_QUANTITY).ActivateObject(false);
    if (auto* icon = view.coinIconTransform.Get()) bonus->SetParticleTarget(*icon);
  }
  // Subscribed before the animation starts below, so its completion cannot be missed. The balance
  // read here already includes the reward paid on opening, hence the count begins at the balance
  // minus COIN_QUANTITY.
  _rowDisposable.Add(rows->ActivateAnimationCompleteCommand.Subscribe([this, rows](Unit) {
    rows->PlayParticleAnimation();
    if (!_services.Currencies) return;
    const int coins = _services.Currencies->GetCurrency(Currencies::CurrencyType::Coin).Amount();
    Panel().CountCoins(coins - COIN_QUANTITY, coins, kCoinCountSeconds);
  }));
  rows->ActiveObjectAnimation();
}

void CompleteAscendoSessionRewardWindowController::OnOpenPanel() {
  ReactivePanelControllerBase::OnOpenPanel();
  View& view = Panel();
  if (_services.Currencies) {
    auto& coins = _services.Currencies->GetCurrency(Currencies::CurrencyType::Coin);
    // The text is set before the payment, so the window opens with the old balance and the later
    // count-up has something to add.
    view.SetCoins(coins.Amount());
    coins.ChangeCurrency(COIN_QUANTITY, "CompleteMap", "Core", "CompleteMap", true);
  }
  if (_services.SkinViewer && _services.Skins && _services.Skins->CurrentSkin()) {
    _services.SkinViewer->ShowSkin(_services.Skins->CurrentSkin()->Id());
    if (_services.Account) _services.SkinViewer->PlayEmotion(_services.Account->CurrentEmotion(), 0, 0);
  }
  if (auto* menu = view.mainMenuButton.Get())
    _compositeDisposable.Add(menu->OnClick.Subscribe([this](Unit) { ShowInterstitial(); }));
  _timer.StopTimer();
  _timer.ClearTimerSubscribe();
  // Starting clears the timer's subscriptions: subscribe after.
  _timer.StartTimer(DELAY_BEFORE_CLOSE);
  _timer.OnTimerEnded.Subscribe([this] { isDelayOver = true; }).AddTo(_timer.TimerCompositeDisposable);
  // Leaving for the menu does not close the window directly; it closes when the scene load begins,
  // whoever started that load.
  if (_services.Notifier)
    _compositeDisposable.Add(_services.Notifier->ContentLoadBegan().Subscribe([this](Unit) { Close(); }));
}

void CompleteAscendoSessionRewardWindowController::ShowInterstitial() {
  // Presses before the delay is over are ignored, and after the first accepted one the flag blocks
  // repeats until the window closes.
  if (!isDelayOver || isAdsShowed) return;
  isAdsShowed = true;
  auto* interstitial = _services.Ads ? _services.Ads->GetPresenter(AdsEnum::Interstitial) : nullptr;
  if (!interstitial) {
    ToMainMenu();
    return;
  }
  _adsDisposable.Clear();
  // Subscribed before the show, since an attempt may end during the ShowAds call itself, and the
  // way to the menu would then be lost.
  _adsDisposable.Add(AdAttemptEnded(*interstitial).Subscribe([this](Unit) { ToMainMenu(); }));
  interstitial->ShowAds(kPlacement, false);
}

void CompleteAscendoSessionRewardWindowController::ToMainMenu() {
  // Ends the wait for the ad first, so a further signal from it cannot load the scene twice.
  _adsDisposable.Clear();
  if (_services.Scenes) _services.Scenes->LoadScene(kMenuScene, true);
}

void CompleteAscendoSessionRewardWindowController::OnClosePanel() {
  ReactivePanelControllerBase::OnClosePanel();
  ClearView();
  isAdsShowed = false;
  isDelayOver = false;
}

void CompleteAscendoSessionRewardWindowController::ClearView() {
  _timer.StopTimer();
  // The subscriptions go before the rows are stopped, so anything the rows signal while stopping
  // no longer reaches the card or the coin text.
  _rowDisposable.Clear();
  if (auto* rows = Panel().resultOnCompleteSessionViewer.Get()) {
    rows->StopAnimation();
    rows->ClearView();
  }
  startProgressForItem.clear();
}

}  // namespace Kordel::Script::UI::Controller
