/*
 * Runs a course from resume to finish. Initialize restores the stored save point and subscribes to
 * the challenges, whose falls and save point entries then drive the rest. A fall marks the member
 * as pending and starts a delayed routine that respawns the player or reports a bot; a new save
 * point stores progress and leads to a stage overlay, a rating window or an interstitial. Skip
 * offers hang on the fall count and share _currentSavePointInfo and the pending list with the
 * respawn code, so a skip can cancel a running respawn. Dispose drops the subscriptions and any
 * waiting skip.
 */
#include "climb/course/ascendo_location.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "characters/carry/light_carry_manager.h"
#include "characters/game_member/i_game_member.h"
#include "characters/player/player_manager.h"
#include "climb/bots/ascendo_bots_manager.h"
#include "foundation/account/account_data_controller.h"
#include "foundation/account/ascendo_data_provider.h"
#include "foundation/currency/currency.h"
#include "foundation/panels/panel_manager.h"
#include "platform/content/instantiate.h"
#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "services/advertisement/advertisement_presenters.h"
#include "services/analytics/analytics_manager.h"
#include "services/rate_us/rate_us_controller.h"

namespace Kordel::Script::Core::Ascendo {

void AscendoLocation::Initialize(Data::AccountDataController* dataController,
                                 Corvane::PanelManager::IPanelManager* panelManager,
                                 Player::PlayerManager* playerManager,
                                 Advertisement::IAdvertisementManager* advManager) {
  // An id below two challenges would leave no save point to resume at and no finish.
  if (_challenges.size() < 2)
    throw std::logic_error("AscendoLocation: " + GetGameObject().Name() + " has " +
                           std::to_string(_challenges.size()) + " challenge(s); a course needs at least 2");
  _dataController = dataController;
  _playerManager = playerManager;
  _advManager = advManager;
  _panelManager = panelManager;
  // Screens given through SetScreens must arrive before this point; otherwise the course builds
  // and owns a set over the panel manager.
  if (!_screens) {
    _ownScreens = std::make_unique<Screens::ClimbScreens>(panelManager);
    _screens = _ownScreens.get();
  }
  if (Corvane::PanelManager::ScreenSlot<Screens::ILevelCheatPanel>::PanelType())
    if (auto panel = Corvane::PanelManager::ScreenSlot<Screens::ILevelCheatPanel>::Load(panelManager, "[AscendoLocation]",
                                                                                         "level cheat panel"))
      panel->SetAscendoLocation(this);
  if (_progressCollectableItemManager)
    _progressCollectableItemManager->Initialize(Id(), panelManager, dataController, _currencyProvider);
  // The member is ignored, so the course completes for whichever member the trigger reports.
  if (_completeRaceTrigger)
    _disposable.Add(_completeRaceTrigger->OnMemberCompleteRace.Subscribe([this](IGameMember*) { CompleteAscendo(); }));
  if (_mapFallPoint) _mapFallPoint->Init(this);

  // Settled before the loop, because the stored id may be corrected and each challenge is compared
  // with the result.
  const int currentId = ResumeChallengeId();
  for (const auto& challengeRef : _challenges) {
    AscendoChallenge* challenge = challengeRef.Get();
    if (!challenge) continue;
    _disposable.Add(challenge->OnGameMemberFall.Subscribe([this](IGameMember* member) { GameMemberFall(member); }));
    _disposable.Add(challenge->OnSavePointActivated.Subscribe(
        [this](const AscendoChallengeSavePointInfo& info) { SavePointActivated(info); }));
    // Initialize builds the challenge's save point info, so the copy into _currentSavePointInfo
    // below has to come after it.
    challenge->Initialize();
    // Save points up to the resumed one appear as already reached: resuming at 3 activates 1, 2
    // and 3, without their animation.
    if (currentId >= challenge->Id()) challenge->SetActivatedSavePoint();
    if (currentId == challenge->Id()) _currentSavePointInfo = challenge->SavePointInfo();
  }
  // Started after the loop, when the challenges are initialized and the current save point is
  // known.
  if (auto* bots = _botsManager.Get()) bots->Initialize(this);
  _startCheckPointTime = platform::Time::GameTime();
  SetUpAds();
}

// The stored id, 1 on a fresh run; an id that names no challenge (a shortened course) is moved
// to the highest challenge id below it, so the player always has a save point to stand on.
int AscendoLocation::ResumeChallengeId() {
  // Without account data there is nothing to resume from, so the run starts at challenge 1 and
  // nothing is stored.
  if (!_dataController) return 1;
  const std::string map = Id();
  int stored = _dataController->GetAscendoLocationData(map).CurrentAscendoChallengeId;
  if (stored == 0) {
    _dataController->UpdateAscendoLocationCurrentPointId(map, 1);
    return 1;
  }
  for (const auto& challenge : _challenges)
    if (challenge && challenge->Id() == stored) return stored;
  // With challenges 1 to 6 and a stored 9, the loop ends at 6. If no id lies at or below the
  // stored one, the result stays 0 and becomes 1.
  int clamped = 0;
  for (const auto& challenge : _challenges)
    if (challenge && challenge->Id() <= stored) clamped = std::max(clamped, challenge->Id());
  if (clamped == 0) clamped = 1;
  platform::Log::Warning("AscendoLocation: stored challenge " + std::to_string(stored) + " of " + map +
                         " names no challenge; resuming at " + std::to_string(clamped));
  // Written straight to the record: a correction is no new progress and earns no league point.
  _dataController->GetAscendoLocationData(map).CurrentAscendoChallengeId = clamped;
  return clamped;
}

void AscendoLocation::CompleteAscendo() { OnPlayerFinished.Execute(); }

// Clearing _pendingSkip also ends a grace routine still waiting for its frame: request numbers
// start at 1, so none matches 0.
void AscendoLocation::Dispose() {
  _disposable.Clear();
  _rewardDisposable.Clear();
  _adsDisposable.Clear();
  _skipPopupSubscription.Dispose();
  _pendingSkip = 0;
  _tweenTimer.StopTimer();
  if (_progressCollectableItemManager) _progressCollectableItemManager->Dispose();
}

// A member is pending from its fall until the respawn routine, a teleport to the save point or a
// skip takes it off the list. Whoever removes it first decides where it goes.
bool AscendoLocation::IsPending(const IGameMember* member) const {
  return std::find(_teleportingGameMembers.begin(), _teleportingGameMembers.end(), member) !=
         _teleportingGameMembers.end();
}

void AscendoLocation::RemovePending(const IGameMember* member) { std::erase(_teleportingGameMembers, member); }

void AscendoLocation::GameMemberFall(IGameMember* member) {
  // Further fall reports during the delay are dropped, so one fall is counted once and starts one
  // routine.
  if (!member || IsPending(member)) return;
  // The respawn point is fixed at the moment of the fall; a save point change during the delay
  // does not redirect this respawn.
  platform::Ref<platform::Transform> point(_currentSavePointInfo.SpawnPoint);
  if (member->IsPlayer()) {
    if (auto* analytics = Analytics::AnalyticsManager::Instance()) {
      analytics->SendPlayerFallEvent(member->Transform()->Position());
      analytics->AddPlayerFallCount();
    }
    ++_playerFallCount;
  }
  _teleportingGameMembers.push_back(member);
  if (auto* ragdoll = dynamic_cast<GameMember::Interface::IRagdollModify*>(member))
    ragdoll->ActivateRagdoll(RAGDOLL_TIME);
  platform::Ref<platform::GameObject> particle;
  if (_fallParticleSystem) {
    particle = platform::Instantiate(*_fallParticleSystem, member->Transform(), false);
    if (particle) {
      auto& t = particle->GetTransform();
      // Raises the effect one unit above the position it was created at.
      t.SetPosition(t.Position() + platform::Vector3{0, 1, 0});
    }
  }
  // The routine gets a reference to the scene object besides the raw member pointer, so that it
  // can check the object before touching the member.
  StartRoutine(FallRoutine(member, platform::Ref<platform::GameObject>(member->SceneObject()), particle, point));
  // Comes after the count was raised, so the second fall already brings up the button.
  if (member->IsPlayer()) TryShowSkipHudButton();
}

platform::Routine AscendoLocation::FallRoutine(IGameMember* member, platform::Ref<platform::GameObject> memberObject,
                                               platform::Ref<platform::GameObject> particle,
                                               platform::Ref<platform::Transform> point) {
  co_await platform::WaitForSeconds{FALL_DELAY};
  // On every branch: a back press or a skip meanwhile must not leave the effect on the character.
  if (particle) platform::Object::Destroy(particle.Get());
  // No longer pending means that a teleport or a skip has already moved the member; respawning now
  // would pull it back.
  if (!IsPending(member)) co_return;
  // Taken off the list before the object check, so a member that is gone does not stay pending.
  RemovePending(member);
  if (!memberObject) co_return;
  if (member->IsPlayer()) {
    if (point) member->Teleport(*point, true);
    // The time spent falling and waiting is left out: the clock for the current attempt restarts
    // at the respawn.
    _startCheckPointTime = platform::Time::GameTime();
    TryShowSkipPopup();
  } else {
    // Bots are not teleported here; subscribers to the command decide what happens to them.
    OnGameMemberFall.Execute(member);
  }
}

void AscendoLocation::TeleportOnCurrentSavePoint(IGameMember* member) {
  // Cancels a waiting fall respawn, whose routine then finds the member no longer pending and
  // stops after removing its effect.
  RemovePending(member);
  if (_currentSavePointInfo.SpawnPoint) member->Teleport(*_currentSavePointInfo.SpawnPoint, true);
  OnTeleportOnCurrentSavePoint.Execute(member);
}

// Moves the respawn point along with the player, but leaves the stored progress alone. An unknown
// id keeps the current save point and teleports there.
void AscendoLocation::TeleportPlayerOnLevel(int id, IGameMember* member) {
  for (const auto& challenge : _challenges)
    if (challenge && challenge->SavePointInfo().Id == id) {
      _currentSavePointInfo = challenge->SavePointInfo();
      break;
    }
  if (member && _currentSavePointInfo.SpawnPoint) member->Teleport(*_currentSavePointInfo.SpawnPoint, true);
}

platform::Transform* AscendoLocation::GetChallengeSavePoint(int id) const {
  for (const auto& challenge : _challenges)
    if (challenge && challenge->Id() == id) return challenge->StartPoint();
  return nullptr;
}

// The last list entry is the finish, so the one before it holds the last save point: with ids 1 to
// 8 in order the result is 7. The size check also keeps the unsigned subtraction from wrapping on
// a short list.
int AscendoLocation::MaxSavePointId() const {
  if (_challenges.size() < 2) return 0;
  const auto& last = _challenges[_challenges.size() - 2];
  return last ? last->Id() : 0;
}

// Searches by id rather than list position and treats the highest id as the finish. With ids 1 to
// 8, 6 leads to challenge 7, while 7 gives null because 8 is the finish.
AscendoChallenge* AscendoLocation::GetNextChallenge(int currentChallengeId) const {
  int highest = 0;
  for (const auto& challenge : _challenges)
    if (challenge) highest = std::max(highest, challenge->Id());
  for (const auto& challenge : _challenges)
    if (challenge && challenge->Id() == currentChallengeId + 1)
      return challenge->Id() == highest ? nullptr : challenge.Get();
  return nullptr;
}

AscendoChallengeSavePointInfo AscendoLocation::GetNextChallengeSavePointInfo(
    const AscendoChallengeSavePointInfo& info) const {
  // The finish is no skip target, so the caller gets its own info back: with _finishChallengeId 8,
  // info 7 returns 7. An id without a successor ends the same way below.
  if (info.Id + 1 == _finishChallengeId) return info;
  for (const auto& challenge : _challenges)
    if (challenge && challenge->Id() == info.Id + 1) return challenge->SavePointInfo();
  return info;
}

void AscendoLocation::SavePointActivated(const AscendoChallengeSavePointInfo& info) {
  // Entries by bots, or without a member, are only passed on; they change no progress, fall count
  // or reward.
  if (!info.GameMember || !info.GameMember->IsPlayer()) {
    OnSavePointActivated.Execute(info);
    return;
  }
  // Only forward progress counts. Touching the current or an earlier save point again stores
  // nothing, pays no coins and opens no ad.
  if (info.Id <= _currentSavePointInfo.Id) return;
  const double now = platform::Time::GameTime();
  // Falls and time are read before both are reset, since the checkpoint event further down reports
  // the attempt that just ended. The seconds are rounded down, so 12.9 is reported as 12.
  const int falls = _playerFallCount;
  const int seconds = static_cast<int>(std::floor(now - _startCheckPointTime));
  _startCheckPointTime = now;
  _playerFallCount = 0;
  if (auto* hud = _screens ? _screens->Get<Screens::IGameWindowAscendo>() : nullptr) hud->HideSkipButton();
  info.GameMember->StartDance(-1);
  _currentSavePointInfo = info;
  if (_dataController) _dataController->UpdateAscendoLocationCurrentPointId(Id(), info.Id);
  if (info.Trigger) info.Trigger->Activate();
  OnTriggerCheckPoint.Execute(std::make_tuple(info.Id, falls, seconds));
  TakePreviousCoins(info.Id);
  // At most one follow-up is chosen: stage data comes first, then a due rating window, then an
  // interstitial. A save point with stage data therefore shows no ad from here, even if the
  // overlay is unavailable.
  if (info.MapStageData) {
    OpenCompleteStage(*info.MapStageData);
  } else if (_needShowRateUs && !info.IgnoreRateUs && _rateUsController && _rateUsController->NeedShowRateUs()) {
    _rateUsController->ShowRateUsWindow();
    info.GameMember->StopCharacter();
  } else if (!info.IgnoreAdv) {
    ShowInterstitial();
  }
}

void AscendoLocation::OpenCompleteStage(const MapStageData& data) {
  auto* overlay = _screens ? _screens->Get<Screens::ICompleteStageOverlay>() : nullptr;
  if (!overlay) return;
  overlay->SetData(data);
  overlay->Open();
}

void AscendoLocation::TakePreviousCoins(int challengeId) {
  if (!_progressCollectableItemManager) return;
  // Asks for the challenge just left: reaching save point 5 pays out what is still uncollected for
  // 4.
  const int amount = _progressCollectableItemManager->GetNotCollectedCoins(challengeId - 1);
  if (amount > 0 && _currencyProvider)
    _currencyProvider->GetCurrency(Currencies::CurrencyType::Coin)
        .ChangeCurrency(amount, "TakePreviousCoins", "Core", "PreviousCoins", false);
}

void AscendoLocation::SetRateUs(RateUs::RateUsController* controller) {
  _rateUsController = controller;
  _needShowRateUs = true;
}

// ---- Skip offers and interstitial pacing ----------------------------------------------------

Advertisement::RewardAdsPresenter* AscendoLocation::RewardPresenter() const {
  // Null without an ad manager; callers take that as a course without rewarded ads.
  return _advManager ? _advManager->GetPresenter<Advertisement::RewardAdsPresenter>() : nullptr;
}

Advertisement::InterstitialAdsPresenter* AscendoLocation::InterstitialPresenter() const {
  return _advManager ? _advManager->GetPresenter<Advertisement::InterstitialAdsPresenter>() : nullptr;
}

// Needs _screens, which Initialize has set by now. The subscriptions go into _adsDisposable, so
// Dispose detaches the HUD and ad callbacks together.
void AscendoLocation::SetUpAds() {
  auto* hud = _screens->Get<Screens::IGameWindowAscendo>();
  hud->HideSkipButton();
  if (auto* rewarded = RewardPresenter())
    _adsDisposable.Add(rewarded->OnAdsLoad().Subscribe([hud, rewarded] {
      // Loading can finish while the button is already visible, so its enabled state follows the
      // event instead of staying as first shown.
      hud->SetSkipButtonEnable(rewarded->IsAdsReady());
    }));
  _adsDisposable.Add(hud->OnSkipButtonClick().Subscribe([this] { ClickSkipHudButton(); }));
  if (auto* interstitial = InterstitialPresenter()) {
    _adsDisposable.Add(interstitial->OnAdsClosed().Subscribe([this](const std::string&) {
      StartInterstitialRewardInterval();
    }));
    // A failed load restarts the wait just as a closed ad does.
    _adsDisposable.Add(interstitial->OnAdsLoadFail().Subscribe([this] { StartInterstitialRewardInterval(); }));
    StartInterstitialRewardInterval();
  }
}

// Starts the pause between interstitials over. The old timer is stopped first, so its end cannot
// lift the block early, and the flag stays false until the new one ends.
void AscendoLocation::StartInterstitialRewardInterval() {
  if (!InterstitialPresenter()) return;
  _tweenTimer.StopTimer();
  _isInterstitialDelayOver = false;
  _tweenTimer.StartTimer(INTTERSTITIAL_INTERVAL_TIMER);
  _tweenTimer.TimerCompositeDisposable.Add(_tweenTimer.OnTimerEnded.Subscribe([this] { _isInterstitialDelayOver = true; }));
}

bool AscendoLocation::CanShowInterstitial() const {
  auto* interstitial = InterstitialPresenter();
  return _isInterstitialDelayOver && interstitial && interstitial->IsAdsReady();
}

void AscendoLocation::ShowInterstitial() {
  auto* interstitial = InterstitialPresenter();
  // The offer check stands last because it has a side effect: it may open the offer, and should do
  // so only when an ad could really have been shown.
  if (!interstitial || !CanShowInterstitial() || ShowNoAdsOfferBeforeInterstitial()) return;
  if (IGameMember* player = Player()) player->StopCharacter();
  interstitial->ShowAds(COFFEE_BREAK_PLACEMENT, false);
}

// Returns true when the offer has taken the place of the ad, in which case the caller must not
// show one. The count has to equal the target: with a target of 2, counts of 1 or 3 open nothing.
bool AscendoLocation::ShowNoAdsOfferBeforeInterstitial() {
  auto* interstitial = InterstitialPresenter();
  if (!interstitial || interstitial->InterstitialAdCount() != _showBeforeInterSkuTargetCount) return false;
  // Once a run: a declined offer whose interstitial was refused keeps the count where it was.
  bool& shown = _runData ? _runData->NoAdsOfferShown : _noAdsOfferShown;
  if (shown || !_offerController || !_offerController->IsOfferActive(_noAdsSku)) return false;
  shown = true;
  // The callback is set before the offer opens, so that closing it continues in
  // ShowNoAdsOfferPanel.
  if (auto* overlay = _screens->Get<Screens::INoAdsOfferOverlay>())
    overlay->SetCloseCallback([this](bool result) { ShowNoAdsOfferPanel(result); });
  if (IGameMember* player = Player()) player->StopCharacter();
  _offerController->InvokeOpenOffer(_noAdsSku, NO_ADS_OFFER_DESCRIPTION);
  return true;
}

// On a false result the interstitial that the offer held back is requested after all; on true
// nothing follows.
void AscendoLocation::ShowNoAdsOfferPanel(bool result) {
  if (result) return;
  if (auto* interstitial = InterstitialPresenter()) interstitial->ShowAds(COFFEE_BREAK_PLACEMENT, false);
}

// Car sections never offer a skip, and no skip lands on the finish or on a car section.
bool AscendoLocation::SkipAllowedHere() const {
  if (_currentSavePointInfo.PlayerIsCar) return false;
  AscendoChallenge* next = GetNextChallenge(_currentSavePointInfo.Id);
  return next && !next->SavePointInfo().PlayerIsCar;
}

void AscendoLocation::TryShowSkipHudButton() {
  // The button needs an interstitial presenter, at least two falls since the count was last reset,
  // and a place where skipping is allowed.
  if (!InterstitialPresenter() || _playerFallCount < COUNT_FALL_FOR_ACTIVATE_SKIP || !SkipAllowedHere()) return;
  auto* hud = _screens->Get<Screens::IGameWindowAscendo>();
  hud->ShowSkipButton();
  auto* rewarded = RewardPresenter();
  hud->SetSkipButtonEnable(rewarded && rewarded->IsAdsReady());
}

void AscendoLocation::ClickSkipHudButton() {
  // Without rewarded ads the skip is granted at once.
  if (!RewardPresenter()) {
    SkipLocation();
    return;
  }
  // The fall count is kept until the skip is granted, so a failed ad keeps the popup's cadence.
  _screens->Get<Screens::IGameWindowAscendo>()->HideSkipButton();
  RequestRewardedSkip();
}

void AscendoLocation::TryShowSkipPopup() {
  if (!SkipAllowedHere()) return;
  // True on falls 5, 10, 15 and so on. The test for more than zero is needed because 0 % 5 is also
  // 0.
  const bool fallTurn = _playerFallCount > 0 && _playerFallCount % SKIP_POPUP_FALL_PERIOD == 0;
  // Between those falls the popup still opens when an interstitial is due, since declining it
  // leads to one.
  if (!fallTurn && !CanShowInterstitial()) return;
  auto* popup = _screens->Get<Screens::ISkipLocationOverlay>();
  // The overlay can be the same object each time, so the previous handler is dropped first;
  // otherwise one click would be answered twice.
  _skipPopupSubscription.Dispose();
  _skipPopupSubscription = popup->OnSkipClick().Subscribe([this](bool isSkip) { SkipLocation(isSkip); });
  popup->Open();
}

void AscendoLocation::SkipLocation(bool isSkip) {
  _skipPopupSubscription.Dispose();
  if (isSkip) {
    if (RewardPresenter())
      RequestRewardedSkip();
    else
      SkipLocation();
    return;
  }
  // Declining comes here: the no-ads offer takes precedence, and an interstitial is requested only
  // if it did not open.
  if (ShowNoAdsOfferBeforeInterstitial()) return;
  if (auto* interstitial = InterstitialPresenter()) interstitial->ShowAds(SKIP_CANCELED_PLACEMENT, false);
}

// The request ends with its ad: on a load failure at once, on a close without reward one frame
// later (some networks reward just after closing), so no later reward of another placement skips.
void AscendoLocation::RequestRewardedSkip() {
  auto* rewarded = RewardPresenter();
  // Handlers of an earlier request go first, so one reward cannot trigger two skips.
  _rewardDisposable.Clear();
  const int request = ++_skipRequests;
  _pendingSkip = request;
  _rewardDisposable.Add(rewarded->OnRewardedAdReceivedRewardCommand().Subscribe([this] { ApplySkipReward(); }));
  _rewardDisposable.Add(rewarded->OnAdsLoadFail().Subscribe([this] {
    _pendingSkip = 0;
    _rewardDisposable.Clear();
  }));
  _rewardDisposable.Add(rewarded->OnAdsClosed().Subscribe([this, request](const std::string&) {
    if (_pendingSkip == request) StartRoutine(EndSkipAfterGrace(request));
  }));
  // Called after the subscriptions are in place, so a failure reported during the call is not
  // missed.
  rewarded->ShowAds(SKIP_PLACEMENT, false);
}

platform::Routine AscendoLocation::EndSkipAfterGrace(int request) {
  co_await platform::NextFrame{};
  // A reward has set the number to 0 and a newer request has raised it. If request 3 closes and 4
  // starts within the frame, 4 is not 3, so the handlers of 4 survive.
  if (_pendingSkip != request) co_return;
  _pendingSkip = 0;
  _rewardDisposable.Clear();
}

// Ends the request before skipping, so a repeated reward event finds no handler. The fall count
// restarts only here, once the skip has been earned.
void AscendoLocation::ApplySkipReward() {
  if (_advManager) _advManager->RestartInterstitialInterval();
  _pendingSkip = 0;
  _rewardDisposable.Clear();
  _playerFallCount = 0;
  SkipLocation();
}

// Moves the player to the next save point's trigger without changing _currentSavePointInfo or the
// stored progress; those advance in SavePointActivated.
void AscendoLocation::SkipLocation() {
  const AscendoChallengeSavePointInfo next = GetNextChallengeSavePointInfo(_currentSavePointInfo);
  IGameMember* player = Player();
  // Cancels a respawn still waiting from the last fall, which would otherwise bring the player
  // back to the old save point.
  if (player) RemovePending(player);
  if (auto* analytics = Analytics::AnalyticsManager::Instance())
    analytics->SendSkipLocationEvent(Id(), _currentSavePointInfo.Id);
  // Carrying ends before the teleport.
  if (auto* carry = player ? player->CarryManager() : nullptr) carry->StopCarry();
  if (player && next.Trigger) player->Teleport(*next.Trigger->Transform(), true);
  // A skip also starts the interstitial pause over, so no ad is due right after it.
  StartInterstitialRewardInterval();
}

IGameMember* AscendoLocation::Player() const { return _playerManager ? _playerManager->Player() : nullptr; }

// Falls back to default values when no config is assigned.
Characteristics::CharacterGameCharacteristics AscendoLocation::CharacterCharacteristics() const {
  return _characterCharacteristicConfig ? _characterCharacteristicConfig->CharacterCharacteristics()
                                        : Characteristics::CharacterGameCharacteristics{};
}

std::vector<ProgressItems::ProgressCollectableItemType> AscendoLocation::RespawnItemTypes() const {
  return _progressCollectableItemManager ? _progressCollectableItemManager->RespawnItemTypes()
                                         : std::vector<ProgressItems::ProgressCollectableItemType>{};
}

}  // namespace Kordel::Script::Core::Ascendo
