/*
 * Decides whether a map is locked and what its lock shows, by a countdown, by a rewarded ad, or by
 * a chain that combines such conditions. The timer and ad handlers write the map's account record
 * when their condition is met, and that record is what they share: a chain reads it back and lets
 * it overrule its conditions. State leaves a handler either as a snapshot from IsLocked or as a
 * stream. The handlers keep references to the account, the timer service and the ad manager, so
 * those must outlive the handlers and the streams taken from them.
 */
#include "meta/map_lock/lock_condition_handlers.h"

#include <algorithm>

#include "foundation/account/account_data_controller.h"
#include "foundation/contracts/advertisement.h"
#include "foundation/runtime/timer/timer_service.h"
#include "foundation/utility/time_span_extensions.h"
#include "meta/map_lock/lock_conditions.h"
#include "platform/core/log.h"

namespace Kordel::Script::Meta {

namespace rx = platform::reactive;
using Services::Timer::TimerStatePtr;

namespace {

// Marks the map unlocked and writes the account at once, so the unlock survives a crash.
void UnlockAndSave(Data::AccountDataController& account, const std::string& mapName) {
  // An already unlocked record returns early, so a condition that is met later neither announces
  // the map again nor saves again.
  if (account.GetAscendoLocationData(mapName).IsUnlocked) return;
  account.UnlockMap(mapName);
  account.Save();
}

}  // namespace

// The lambda runs per subscription, so a subscriber first gets the record as it stands at that
// moment. An unlock of another map also arrives here: its name is ignored, this map's record is
// read again, and DistinctUntilChanged drops the unchanged answer.
rx::Observable<bool> ObserveMapRecordUnlocked(Data::AccountDataController& account, const std::string& mapName) {
  Data::AccountDataController* owner = &account;
  return rx::Create<bool>([owner, mapName](rx::ObserverPtr<bool> observer) {
           observer->OnNext(owner->GetAscendoLocationData(mapName).IsUnlocked);
           return owner->OnMapUnlocked
               .Select([owner, mapName](const std::string&) { return owner->GetAscendoLocationData(mapName).IsUnlocked; })
               .Subscribe(observer);
         })
      .DistinctUntilChanged();
}

LockConditionHandler::LockConditionHandler(LockConditionContext context) : _context(std::move(context)) {}

// ---- Always unlocked ------------------------------------------------------------------------

rx::Observable<bool> AlwaysUnlockedHandler::ObserveLockState() { return rx::Return(false); }
rx::Observable<LockDisplayInfoPtr> AlwaysUnlockedHandler::ObserveDisplayInfo() {
  return rx::Return(LockDisplayInfoPtr());
}

// ---- Timer ----------------------------------------------------------------------------------

TimerLockHandler::TimerLockHandler(LockConditionContext context, Services::Timer::ITimerService& timers,
                                   Data::AccountDataController& account, platform::TimeSpan duration)
    : LockConditionHandler(std::move(context)),
      _timerService(timers),
      _account(account),
      _timerId(TimerId(_context.MapId())) {
  // Comes before AddTimer, so that a countdown saved under the bare number already runs under the
  // prefixed id. AddTimer keeps a timer it finds there; in the other order the map would begin a
  // full new countdown.
  MoveBareTimer();
  if (_account.GetAscendoLocationData(_context.MapName()).IsUnlocked) return;
  _timerService.AddTimer(_timerId, duration);
  Data::AccountDataController* owner = &_account;
  const std::string mapName = _context.MapName();
  // A timer that has already run out publishes false on subscription, so the map can be unlocked
  // inside this constructor. Take(1) ends the watch after that one unlock.
  _unlockWatch = ObserveLockState()
                     .Where([](bool locked) { return !locked; })
                     .Take(1)
                     .Subscribe([owner, mapName](bool) { UnlockAndSave(*owner, mapName); });
}

TimerLockHandler::~TimerLockHandler() { Dispose(); }

void TimerLockHandler::MoveBareTimer() {
  auto& saved = _account.PersistentTimers();
  const std::string& bareId = _context.MapId();
  auto bare = std::find_if(saved.begin(), saved.end(), [&](const auto& entry) { return entry.Id == bareId; });
  if (bare == saved.end()) return;
  // A copy, because removing the timer below may erase the entry that the iterator points to.
  const Data::TimerPersistenceData old = *bare;
  // A countdown already saved under the prefixed id wins; the bare one is then just removed.
  const bool moved = std::any_of(saved.begin(), saved.end(), [&](const auto& entry) { return entry.Id == _timerId; });
  // Restoring passes the old start time on, so elapsed time still counts: 3600 s started 600 s ago
  // goes on with 3000 s left.
  _timerService.RemoveTimer(bareId);
  // Restoring saves the account, with the bare entry already gone.
  if (!moved) _timerService.RestoreTimer(_timerId, old.StartTime, old.Duration);
  else _account.Save();
}

void TimerLockHandler::PerformAction() {
  platform::Log::Info("Performing action for timer lock: " + _context.MapId());
}

bool TimerLockHandler::IsLocked() { return _timerService.IsTimerActive(_timerId); }

// The timer stream also fires as the time left changes; DistinctUntilChanged reduces that to
// changes of the active flag.
rx::Observable<bool> TimerLockHandler::ObserveLockState() {
  return _timerService.ObserveTimer(_timerId)
      .Select([](const TimerStatePtr& state) { return state->IsActive; })
      .DistinctUntilChanged();
}

rx::Observable<LockDisplayInfoPtr> TimerLockHandler::ObserveDisplayInfo() {
  auto info = DisplayInfo;
  // Each update rewrites the one shared info object, so a pointer received earlier shows the
  // newest text too. Read the text on arrival if the old value matters.
  return _timerService.ObserveTimer(_timerId).Select([info](const TimerStatePtr& state) {
    info->SetStatusText(Core::Extensions::TimeSpanExtensions::ToClockFormat(state->TimeLeft));
    return LockDisplayInfoPtr(info);
  });
}

// Ends the unlock watch but leaves the countdown in the timer service, so a map registered again
// picks it up where it stands.
void TimerLockHandler::Dispose() { _unlockWatch.Dispose(); }

// ---- Rewarded ad ----------------------------------------------------------------------------

RewardAdsLockHandler::RewardAdsLockHandler(LockConditionContext context, Data::AccountDataController& account,
                                           Advertisement::IAdvertisementManager& advertisementManager)
    : LockConditionHandler(std::move(context)), _account(account), _advertisementManager(advertisementManager) {
  _account.GetAscendoLocationData(_context.MapName());
  DisplayInfo->SetStatusText(kStatusText);
}

RewardAdsLockHandler::~RewardAdsLockHandler() { Dispose(); }

// The account record is this condition's whole state, so an unlock by another condition of the
// same map opens it too.
bool RewardAdsLockHandler::IsLocked() { return !_account.GetAscendoLocationData(_context.MapName()).IsUnlocked; }

rx::Observable<bool> RewardAdsLockHandler::ObserveLockState() {
  return ObserveMapRecordUnlocked(_account, _context.MapName()).Select([](bool unlocked) { return !unlocked; });
}

rx::Observable<LockDisplayInfoPtr> RewardAdsLockHandler::ObserveDisplayInfo() {
  return rx::Return(LockDisplayInfoPtr(DisplayInfo));
}

void RewardAdsLockHandler::PerformAction() {
  // Looked up on the first tap and kept; while none is found, a later tap asks again.
  if (!_rewardAdsPresenter) _rewardAdsPresenter = _advertisementManager.GetPresenter(Advertisement::AdsEnum::Rewarded);
  Advertisement::IAdsPresenter* presenter = _rewardAdsPresenter;
  if (!presenter || !presenter->IsAdsReady()) return;
  // A tap while an ad runs replaces the wait instead of adding one; the wait ends with the
  // attempt, so a later ad for something else never opens the map.
  _adWait.Clear();
  // The reward ends the wait, restarts the interstitial interval and then unlocks, so code that
  // reacts to the unlock finds the interval already restarted.
  _adWait.Add(presenter->OnRewardedAdReceivedRewardCommand().Take(1).Subscribe([this] {
    _adWait.Clear();
    _advertisementManager.RestartInterstitialInterval();
    UnlockAndSave(_account, _context.MapName());
  }));
  // Closing ends the attempt, so a reward has to be reported before the close to count.
  _adWait.Add(presenter->OnAdsClosed().Subscribe([this](const std::string&) { _adWait.Clear(); }));
  _adWait.Add(presenter->OnAdsLoadFail().Subscribe([this] { _adWait.Clear(); }));
  // Called after the subscriptions are in place, so an event raised during the call is not missed.
  // For Tsunami the placement is unlock_map_Tsunami.
  presenter->ShowAds(kPlacementPrefix + _context.MapName(), false);
}

void RewardAdsLockHandler::Dispose() { _adWait.Clear(); }

// ---- Chain ----------------------------------------------------------------------------------

LockChainHandler::LockChainHandler(LockConditionContext context,
                                   std::vector<std::shared_ptr<LockConditionHandler>> handlers,
                                   std::vector<LockConditionRole> roles,
                                   std::shared_ptr<const ILockAggregation> aggregation,
                                   Data::AccountDataController& account)
    : LockConditionHandler(std::move(context)),
      _handlers(std::move(handlers)),
      _roles(std::move(roles)),
      _aggregation(std::move(aggregation)),
      _account(account) {}

LockChainHandler::~LockChainHandler() { Dispose(); }

bool LockChainHandler::RecordUnlocked() const { return _account.GetAscendoLocationData(_context.MapName()).IsUnlocked; }

bool LockChainHandler::IsLocked() {
  // The record is asked first because the rule alone may still say locked. After a watched ad with
  // the timer still running the snapshot is {true, false}, which AnyLockedAggregation calls
  // locked, yet the map is open.
  if (RecordUnlocked()) return false;
  std::vector<bool> snapshot;
  snapshot.reserve(_handlers.size());
  for (const auto& handler : _handlers) snapshot.push_back(handler->IsLocked());
  return _aggregation->Aggregate(snapshot);
}

// Nothing here filters repeats, so a subscriber may get the same value twice in a row when a
// condition and the record change one after the other.
rx::Observable<bool> LockChainHandler::ObserveLockState() {
  std::vector<rx::Observable<bool>> streams;
  for (const auto& handler : _handlers) streams.push_back(handler->ObserveLockState());
  return rx::CombineLatest(_aggregation->Aggregate(streams), ObserveMapRecordUnlocked(_account, _context.MapName()),
                           [](bool locked, bool unlocked) { return locked && !unlocked; });
}

rx::Observable<LockDisplayInfoPtr> LockChainHandler::ObserveDisplayInfo() {
  std::vector<rx::Observable<bool>> states;
  std::vector<rx::Observable<LockDisplayInfoPtr>> displays;
  for (const auto& handler : _handlers) {
    states.push_back(handler->ObserveLockState());
    displays.push_back(handler->ObserveDisplayInfo());
  }
  auto aggregation = _aggregation;
  auto roles = _roles;
  auto choose = [aggregation, roles, displays](const std::vector<bool>& locked, bool unlocked) {
    if (!unlocked && aggregation->Aggregate(locked)) {
      // The first locked entry with the Display role, in chain order, supplies the text. With a
      // timer of role None and an ad of role Both, the timer is passed over and the ad's text
      // shows.
      for (std::size_t i = 0; i < locked.size(); ++i)
        if (locked[i] && HasRole(roles[i], LockConditionRole::Display)) return displays[i];
    }
    // A null info stands for no status text: the map is open, or no locked entry has the Display
    // role.
    return rx::Return(LockDisplayInfoPtr());
  };
  // choose returns a stream, and Switch follows the newest one, so the text of an entry that has
  // just opened stops arriving.
  return rx::CombineLatest(rx::CombineLatest(states), ObserveMapRecordUnlocked(_account, _context.MapName()), choose)
      .Switch();
}

void LockChainHandler::PerformAction() {
  if (RecordUnlocked()) return;
  for (std::size_t i = 0; i < _handlers.size(); ++i) {
    // _roles[i] belongs to _handlers[i], so both lists must match in length and order. One tap
    // runs one action at most, and an entry that is already open passes the tap on to the next.
    if (HasRole(_roles[i], LockConditionRole::Action) && _handlers[i]->IsLocked()) {
      _handlers[i]->PerformAction();
      return;
    }
  }
}

// Can run twice for one chain, from the service and again from the destructor, so the handlers'
// own Dispose must bear repeated calls.
void LockChainHandler::Dispose() {
  for (const auto& handler : _handlers) handler->Dispose();
}

}  // namespace Kordel::Script::Meta
