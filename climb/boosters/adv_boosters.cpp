/*
 * Turns an offer popup into an in-game effect. ShowOverlay fills and opens the popup, its start
 * button leads to ShowReward, and UseBooster applies the effect when the ad pays out, or at once
 * for the free first speed-up. The derived kinds differ in ApplyReward, while AdvBoosterBase adds
 * the walk-in trigger and finds the player to act on. SpeedUpBoosterManager listens for speed-up
 * activations and runs one shared countdown, whose end expires the speed-ups gathered so far.
 * Construct must come before Start, which uses the panel manager to load the popup that
 * ShowOverlay needs.
 */
#include "climb/boosters/adv_boosters.h"

#include <charconv>

#include "characters/player/player_game_member_base.h"
#include "characters/player/player_manager.h"
#include "climb/triggers/climb_triggers.h"
#include "foundation/contracts/advertisement.h"
#include "foundation/contracts/character_skins.h"
#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/physics/collider.h"
#include "services/advertisement/advertisement_presenters.h"
#include "services/analytics/analytics_manager.h"

namespace Kordel::Script::Core::Boosters {

using Analytics::AnalyticsManager;
using PlayerGameMemberBase = Core::GameMember::PlayerGameMemberBase;

namespace {
// The number's shortest text: 2, 20, 1.5.
std::string NumberText(float value) {
  // to_chars writes no terminating zero, so the string is built from the range up to end. The
  // shortest text of a float fits well within 32 characters, and the output ignores the locale, so
  // 1.5 cannot turn into 1,5.
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}
}  // namespace

// ---- AdvRewardOverlayActivator -----------------------------------------------------------------

void AdvRewardOverlayActivator::Construct(Advertisement::IAdvertisementManager& advertisementManager,
                                          Corvane::PanelManager::IPanelManager& panelManager) {
  _advertisementManager = &advertisementManager;
  _panelManager = &panelManager;
}

// StartHook comes last so that an override finds the overlay already set. UnlockSkinAdvBooster
// uses it to hide its object when the skin is already unlocked.
void AdvRewardOverlayActivator::Start() {
  _screens = std::make_unique<Screens::ClimbScreens>(_panelManager);
  _overlay = _screens->Get<Screens::IAdvBoosterOverlay>();
  StartHook();
}

void AdvRewardOverlayActivator::Dispose() { ClearDisposable(); }

Advertisement::RewardAdsPresenter* AdvRewardOverlayActivator::RewardPresenter() const {
  return _advertisementManager ? _advertisementManager->GetPresenter<Advertisement::RewardAdsPresenter>() : nullptr;
}

// Without effect data the text reads 0, so a description built from it keeps its shape.
std::string AdvRewardOverlayActivator::CalcBoosterDuration() const {
  return NumberText(_boosterEffectData ? _boosterEffectData->Duration() : 0.0f);
}

void AdvRewardOverlayActivator::ShowOverlay() {
  // The overlay is null until Start has run, so an earlier call does nothing.
  if (!_overlay) return;
  auto* rewarded = RewardPresenter();
  auto* analytics = AnalyticsManager::Instance();
  // Decided at each opening and kept for ShowReward, so the press follows what the popup promised
  // even if the analytics flag changes while it is open.
  _isFirstSpeedUpBooster = analytics && analytics->IsFirstSpeedUpBooster() && BoosterType() == SPEED_UP;
  // The free first speed-up needs no ad, so it can be taken offline.
  _overlay->EnableAdsButton(_isFirstSpeedUpBooster || (rewarded && rewarded->IsAdsReady()));
  _overlay->SetIcon(_icon);
  _overlay->SetTitle(_boosterEffectData ? _boosterEffectData->Title() : std::string());
  _overlay->SetDescription(CombineDescription());
  _overlay->SetFreeAdsButton(_isFirstSpeedUpBooster);
  // A second walk-in can reopen a popup that was never answered. Without this clearing, both sets
  // of handlers would stay and one press would run ShowReward twice.
  _disposable.Clear();
  _disposable.Add(_overlay->OnStartAds().Subscribe([this] { ShowReward(); }));
  _disposable.Add(_overlay->OnCancel().Subscribe([this] { ClearDisposable(); }));
  // Opened last, with its content set and both buttons already handled.
  _overlay->Open();
}

void AdvRewardOverlayActivator::ShowReward() {
  // Drops the popup's button handlers before the ad handlers go into the same group, so a second
  // press starts no second ad. It also resets _adPending, which is why the flag is set further
  // down.
  ClearDisposable();
  if (_isFirstSpeedUpBooster) {
    UseBooster();
    if (auto* analytics = AnalyticsManager::Instance()) analytics->SetIsFirstSpeedUpBooster(false);
    _isFirstSpeedUpBooster = false;
    return;
  }
  auto* rewarded = RewardPresenter();
  if (!rewarded) return;
  // The offer ends with its ad: on a load failure at once, on a close without reward one frame
  // later, so no later reward of another placement applies this booster.
  const int request = ++_requests;
  // Set before ShowAds, because a result reported from inside that call must find the offer
  // pending. The number taken above ties a close to its own ad: a close of request 1 is ignored
  // once request 2 has begun.
  _adPending = true;
  _disposable.Add(rewarded->OnRewardedAdReceivedRewardCommand().Subscribe([this] { UseBooster(); }));
  _disposable.Add(rewarded->OnAdsLoadFail().Subscribe([this] { ClearDisposable(); }));
  // If the close is reported just before the reward, ending the offer here would lose a reward the
  // player earned. The routine's one frame leaves room for it.
  _disposable.Add(rewarded->OnAdsClosed().Subscribe([this, request](const std::string&) {
    if (_adPending && _requests == request) StartRoutine(EndOfferAfterGrace(request));
  }));
  rewarded->ShowAds(BoosterType(), false);
}

platform::Routine AdvRewardOverlayActivator::EndOfferAfterGrace(int request) {
  co_await platform::NextFrame{};
  // A reward in the waited frame has already run UseBooster, which reset _adPending, so nothing is
  // left to end. A newer request keeps its own handlers because the numbers differ.
  if (_adPending && _requests == request) ClearDisposable();
}

void AdvRewardOverlayActivator::UseBooster() {
  // Drops the reward handler before anything is applied, so a reward reported twice applies once.
  ClearDisposable();
  // Checked before the event, the interval restart and the deactivation, so an offer that cannot
  // apply leaves no trace and its object stays active.
  if (!CanApply()) return;
  if (auto* analytics = AnalyticsManager::Instance()) analytics->SendActivationBoosterEvent(BoosterType(), _boosterId);
  if (_advertisementManager) _advertisementManager->RestartInterstitialInterval();
  ApplyReward();
  // Last, because for a walk-in booster deactivation leads to OnDisable, which drops the trigger
  // subscription and so closes the spot.
  GetGameObject().SetActive(false);
}

// Ends whatever stage the offer is in. OnClose can run more than once for one offer: a press
// followed by a reward calls it from ShowReward and again from UseBooster, so an override must
// bear repeated calls.
void AdvRewardOverlayActivator::ClearDisposable() {
  OnClose();
  _disposable.Clear();
  _adPending = false;
}

// ---- AdvBoosterBase ------------------------------------------------------------------------------

void AdvBoosterBase::OnEnable() {
  // Enabling replaces the command and with it the listeners of the old one, so a listener has to
  // subscribe after the booster was enabled.
  _onBoosterActivated = std::make_unique<platform::reactive::ReactiveCommand<AdvBoosterBase*>>();
  if (_trigger)
    _triggerSubscription = _trigger->OnBoosterTriggered.Subscribe(
        [this](PlayerGameMemberBase* member) { OnBoosterTriggered(member); });
}

// The respawn subscription is left running here. It ends at the next walk-in or on destroy, so
// _player goes on following respawns while the object is inactive.
void AdvBoosterBase::OnDisable() { _triggerSubscription.Dispose(); }

void AdvBoosterBase::OnDestroy() {
  Dispose();
  _respawnSubscription.Dispose();
}

void AdvBoosterBase::Dispose() {
  AdvRewardOverlayActivator::Dispose();
  _triggerSubscription.Dispose();
}

void AdvBoosterBase::OnBoosterTriggered(PlayerGameMemberBase* gameMember) {
  _player = platform::Ref<PlayerGameMemberBase>(gameMember);
  // A repeated walk-in replaces the earlier subscription, so one respawn updates _player once.
  _respawnSubscription.Dispose();
  if (_playerManager)
    _respawnSubscription = _playerManager->OnPlayerRespawned.Subscribe(
        [this](GameMember::Interface::IGameMember* member) {
          // A respawned member of another kind casts to null, which empties _player and makes
          // TargetPlayer fall back on the player manager.
          _player = platform::Ref<PlayerGameMemberBase>(dynamic_cast<PlayerGameMemberBase*>(member));
        });
  ShowOverlay();
}

// The fallback serves offers opened directly through ShowOverlay, where nobody walked in. It
// yields null if the manager's member is not a PlayerGameMemberBase.
PlayerGameMemberBase* AdvBoosterBase::TargetPlayer() const {
  if (auto* player = _player.Get()) return player;
  return _playerManager ? dynamic_cast<PlayerGameMemberBase*>(_playerManager->Player()) : nullptr;
}

bool AdvBoosterBase::CanApply() const {
  if (TargetPlayer()) return true;
  platform::Log::Error("Player is null in " + BoosterType() + " booster; it stays for a later walk-in");
  return false;
}

// ---- The kinds -----------------------------------------------------------------------------------

void SpeedUpAdsBooster::ApplyReward() {
  // Announced before the speed changes, so a listening SpeedUpBoosterManager has listed this
  // booster and restarted its countdown by the time the effect begins.
  OnBoosterActivated().Execute(this);
  PlayerGameMemberBase* player = TargetPlayer();
  if (!player) {
    platform::Log::Error("Player is null in SpeedUpAdsBooster");
    return;
  }
  player->SetSpeed(_mult);
  player->SetJumpSpeed(_mult);
  // Kept apart from _player, which may move on to a respawned member before the effect ends.
  _boosted = platform::Ref<PlayerGameMemberBase>(player);
  // Without a speed-up manager the effect still ends after the duration its text names.
  if (_selfTimed && _boosterEffectData && _boosterEffectData->Duration() > 0) {
    // Taken at 0 s and again at 5 s with a duration of 20 s, the effect ends at 25 s; without the
    // kill, the first call would end it at 20 s.
    _expiry.Kill();
    _expiry = platform::tween::Tween::DelayedCall(_boosterEffectData->Duration(), [this] { OnBoosterExpired(); });
  }
}

void SpeedUpAdsBooster::OnBoosterExpired() {
  // Resets the member that was sped up, and falls back on the current player when that one is
  // gone.
  PlayerGameMemberBase* player = _boosted ? _boosted.Get() : TargetPlayer();
  if (!player) return;
  player->ResetSpeed();
  player->ResetJumpSpeed(_mult);
}

// The factor is the booster's own _mult and the time comes from the effect data: 2 and 20 give
// "SPEED 2X FOR 20 SEC".
std::string SpeedUpAdsBooster::CombineDescription() const {
  return "SPEED " + NumberText(_mult) + "X FOR " + CalcBoosterDuration() + " SEC";
}

void DoubleJumpAdvBooster::ApplyReward() {
  if (PlayerGameMemberBase* player = TargetPlayer()) player->SetDoubleJump(true);
}

void ZiplineAdvBooster::ApplyReward() {
  PlayerGameMemberBase* player = TargetPlayer();
  // The two halves are independent: without a player or a teleport point the zipline is still
  // enabled.
  if (player && _teleportPoint) player->Teleport(*_teleportPoint, true);
  if (_zipline) _zipline->SetEnabled(true);
}

// Relies on UseBooster having asked CanApply, which is false without a skin manager; a direct call
// needs the manager set.
void UnlockSkinAdvBooster::ApplyReward() {
  if (!_isPermanent) {
    _skinManager->ApplyTemporarySkin(_skin);
    return;
  }
  _skinManager->OpenSkin(AnalyticsDescription, _skin);
  _skinManager->SetCurrentSkin(_skin, true);
}

void UnlockSkinAdvBooster::OnBoosterTriggered(PlayerGameMemberBase* gameMember) {
  // Set before the base call opens the popup, so the popup carries the skin's name from the moment
  // it shows.
  if (_overlay) _overlay->SetAnalyticsDescription(_skinName);
  AdvBoosterBase::OnBoosterTriggered(gameMember);
}

void UnlockSkinAdvBooster::ActivateBooster() {
  // Without a skin manager the object stays visible, but CanApply then keeps the offer from being
  // used up.
  GetGameObject().SetActive(!_skinManager || !_skinManager->CheckUnlockSkin(_skin));
}

// ---- SpeedUpBoosterManager -------------------------------------------------------------------------

void SpeedUpBoosterManager::Init(Corvane::PanelManager::IPanelManager* panelManager, PlayerGameMemberBase*) {
  // Call once the booster list is filled and the boosters are enabled. One added later is not
  // listened to and goes on timing itself.
  _timer = std::make_unique<Services::Timer::TweenTimer>();
  _screens = std::make_unique<Screens::ClimbScreens>(panelManager);
  _effectWindow = _screens->Get<Screens::IBoosterEffectWindow>();
  _effectWindow->Open();
  _effectWindow->SetIcon(_boosterEffectData ? _boosterEffectData->EffectIcon() : std::string());
  _effectWindow->SetTimerDuration(0);
  _effectWindow->SetTitle(_boosterEffectData ? _boosterEffectData->Title() : std::string());
  _effectWindow->SetAdsButtonActive(true);
  // Empty references are skipped. A booster listed twice would be subscribed twice and restart the
  // countdown twice per activation, so list each one once.
  std::vector<SpeedUpAdsBooster*> all;
  for (const auto& booster : _boosters)
    if (booster) all.push_back(booster.Get());
  if (_fakeBooster) all.push_back(_fakeBooster.Get());
  for (SpeedUpAdsBooster* booster : all) {
    // From here the shared countdown ends the effect; a booster's own timer would cut it short
    // after a later one extended the time.
    booster->SetSelfTimed(false);
    _subscriptions.Add(booster->OnBoosterActivated().Subscribe([this](AdvBoosterBase* activated) {
      if (auto* speedUp = dynamic_cast<SpeedUpAdsBooster*>(activated)) HandleBooster(speedUp);
    }));
  }
  _subscriptions.Add(_effectWindow->BindAdsButtonClick([this] {
    if (_fakeBooster) _fakeBooster->ShowOverlay();
  }));
  // Outside the timer's own group, which every restart clears: each booster started before the
  // end expires with it, then the list is empty again.
  _subscriptions.Add(_timer->OnTimerEnded.Subscribe([this] {
    // The list is emptied before the loop, so a booster activated from within an expiry call waits
    // for the next countdown.
    auto expiring = std::move(_expiring);
    _expiring.clear();
    for (auto& booster : expiring)
      if (booster) booster->OnBoosterExpired();
  }));
}

void SpeedUpBoosterManager::HandleBooster(SpeedUpAdsBooster* booster) {
  // There is no timer before Init, so an activation handed over earlier is ignored.
  if (!_timer || !booster) return;
  const float duration = _boosterEffectData ? _boosterEffectData->Duration() : 0.0f;
  _effectWindow->SetTimerDuration(duration);
  _effectWindow->StartTimer();
  // Stopping first discards the running countdown without expiring its boosters. With 20 s,
  // boosters taken at 0 s and 12 s both end at 32 s.
  _timer->StopTimer();
  // Listed before the timer starts, so this booster is part of the countdown it begins. One taken
  // twice has two entries and is reset twice.
  _expiring.emplace_back(booster);
  _timer->StartTimer(duration);
}

void SpeedUpBoosterManager::Dispose() {
  // There is no window before Init. A countdown still running is not stopped by this.
  if (_effectWindow) _effectWindow->Close();
}

}  // namespace Kordel::Script::Core::Boosters
