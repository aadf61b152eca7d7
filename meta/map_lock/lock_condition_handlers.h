#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/contracts/map_catalogue.h"
#include "foundation/contracts/meta_services.h"
#include "platform/core/date_time.h"
#include "platform/reactive/disposable.h"
#include "platform/reactive/observable.h"

namespace Kordel::Script::Data {
class AccountDataController;
}
namespace Kordel::Script::Services::Timer {
class ITimerService;
}
namespace Kordel::Script::Advertisement {
class IAdvertisementManager;
class IAdsPresenter;
}  // namespace Kordel::Script::Advertisement

namespace Kordel::Script::Meta {

class ILockAggregation;

// Which map a handler locks; fixed once made.
class LockConditionContext {
 public:
  LockConditionContext(std::string mapId, std::string mapName, std::string mapIcon)
      : mapId_(std::move(mapId)), mapName_(std::move(mapName)), mapIcon_(std::move(mapIcon)) {}
  // The map number as decimal text: the service's key.
  const std::string& MapId() const { return mapId_; }
  // The key of the map's account record and the name in ad placements.
  const std::string& MapName() const { return mapName_; }
  const std::string& MapIcon() const { return mapIcon_; }

 private:
  std::string mapId_, mapName_, mapIcon_;
};

class LockDisplayInfo final : public ILockDisplayInfo {
 public:
  std::string StatusText() const override { return statusText_; }
  void SetStatusText(std::string text) { statusText_ = std::move(text); }

 private:
  std::string statusText_;
};

using LockDisplayInfoPtr = std::shared_ptr<const ILockDisplayInfo>;

// One lock condition of one map at run time.
class LockConditionHandler {
 public:
  explicit LockConditionHandler(LockConditionContext context);
  virtual ~LockConditionHandler() = default;
  LockConditionHandler(const LockConditionHandler&) = delete;
  LockConditionHandler& operator=(const LockConditionHandler&) = delete;

  virtual void PerformAction() {}
  virtual bool IsLocked() = 0;
  virtual platform::reactive::Observable<bool> ObserveLockState() = 0;
  virtual platform::reactive::Observable<LockDisplayInfoPtr> ObserveDisplayInfo() = 0;
  // Ends what the handler keeps running on its own; called when the service lets it go.
  virtual void Dispose() {}

  const LockConditionContext& Context() const { return _context; }

 protected:
  // One object, reused for every value the handler publishes.
  std::shared_ptr<LockDisplayInfo> DisplayInfo = std::make_shared<LockDisplayInfo>();
  LockConditionContext _context;
};

class AlwaysUnlockedHandler final : public LockConditionHandler {
 public:
  using LockConditionHandler::LockConditionHandler;
  bool IsLocked() override { return false; }
  platform::reactive::Observable<bool> ObserveLockState() override;
  platform::reactive::Observable<LockDisplayInfoPtr> ObserveDisplayInfo() override;
};

// Locked while a wall-clock countdown runs; the countdown starts at the first registration and
// is kept in the account, so it goes on across restarts and while the game is closed.
class TimerLockHandler final : public LockConditionHandler {
 public:
  static constexpr const char* kTimerIdPrefix = "map_lock_";

  TimerLockHandler(LockConditionContext context, Services::Timer::ITimerService& timers,
                   Data::AccountDataController& account, platform::TimeSpan duration);
  ~TimerLockHandler() override;

  // The map's timer in the shared timer service.
  static std::string TimerId(const std::string& mapId) { return kTimerIdPrefix + mapId; }

  void PerformAction() override;
  bool IsLocked() override;
  platform::reactive::Observable<bool> ObserveLockState() override;
  platform::reactive::Observable<LockDisplayInfoPtr> ObserveDisplayInfo() override;
  void Dispose() override;

 private:
  // A countdown saved under the bare map number by older versions moves to the prefixed id.
  void MoveBareTimer();

  Services::Timer::ITimerService& _timerService;
  Data::AccountDataController& _account;
  std::string _timerId;
  platform::reactive::Disposable _unlockWatch;
};

// Locked until a rewarded ad for the map has given its reward.
class RewardAdsLockHandler final : public LockConditionHandler {
 public:
  static constexpr const char* kStatusText = "Unlock with ad";
  static constexpr const char* kPlacementPrefix = "unlock_map_";

  RewardAdsLockHandler(LockConditionContext context, Data::AccountDataController& account,
                       Advertisement::IAdvertisementManager& advertisementManager);
  ~RewardAdsLockHandler() override;

  void PerformAction() override;
  bool IsLocked() override;
  platform::reactive::Observable<bool> ObserveLockState() override;
  platform::reactive::Observable<LockDisplayInfoPtr> ObserveDisplayInfo() override;
  void Dispose() override;

 private:
  Data::AccountDataController& _account;
  Advertisement::IAdvertisementManager& _advertisementManager;
  Advertisement::IAdsPresenter* _rewardAdsPresenter = nullptr;
  // The running ad's wait for its reward: one at most, ended with the attempt.
  platform::reactive::CompositeDisposable _adWait;
};

// A map's conditions combined by its chain's rule. A saved unlocked record wins over the
// conditions, so a map opened during the run stays open whatever the rule.
class LockChainHandler final : public LockConditionHandler {
 public:
  LockChainHandler(LockConditionContext context, std::vector<std::shared_ptr<LockConditionHandler>> handlers,
                   std::vector<LockConditionRole> roles, std::shared_ptr<const ILockAggregation> aggregation,
                   Data::AccountDataController& account);
  ~LockChainHandler() override;

  void PerformAction() override;
  bool IsLocked() override;
  platform::reactive::Observable<bool> ObserveLockState() override;
  platform::reactive::Observable<LockDisplayInfoPtr> ObserveDisplayInfo() override;
  void Dispose() override;

  const std::vector<std::shared_ptr<LockConditionHandler>>& Handlers() const { return _handlers; }

 private:
  bool RecordUnlocked() const;

  std::vector<std::shared_ptr<LockConditionHandler>> _handlers;
  std::vector<LockConditionRole> _roles;
  std::shared_ptr<const ILockAggregation> _aggregation;
  Data::AccountDataController& _account;
};

// Whether the map's account record is unlocked: the current answer, then every change.
platform::reactive::Observable<bool> ObserveMapRecordUnlocked(Data::AccountDataController& account,
                                                              const std::string& mapName);

}  // namespace Kordel::Script::Meta
