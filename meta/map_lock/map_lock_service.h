/*
 * Declares the route from lock configuration to a lock that can be queried per map. The service
 * asks the chain factory for the handler of a locked map, and that factory uses the visitor to
 * turn each condition into a function that makes its handler, so the service needs no knowledge of
 * the condition kinds. A map has to be registered before its lock has an effect. The classes hold
 * plain references to one another and to the services, so whatever is passed to a constructor must
 * outlive the object.
 */
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/contracts/map_catalogue.h"
#include "foundation/contracts/meta_services.h"
#include "meta/map_lock/lock_condition_handlers.h"
#include "meta/map_lock/lock_conditions.h"
#include "platform/di/object_resolver.h"

namespace Kordel::Script::Meta {

using LockHandlerFactory = std::function<std::shared_ptr<LockConditionHandler>(const LockConditionContext&)>;

// Turns each condition asset into the factory of its handler.
class LockHandlerFactoryVisitor final : public ILockConditionVisitor<LockHandlerFactory> {
 public:
  using InjectConstructor = platform::di::Constructor<Services::Timer::ITimerService&, Data::AccountDataController&,
                                                      Advertisement::IAdvertisementManager&>;
  LockHandlerFactoryVisitor(Services::Timer::ITimerService& timerService, Data::AccountDataController& account,
                            Advertisement::IAdvertisementManager& advertisementManager)
      : _timerService(timerService), _account(account), _advertisementManager(advertisementManager) {}

  LockHandlerFactory Visit(const TimerLockCondition& condition) override;
  LockHandlerFactory Visit(const RewardAdsLockCondition& condition) override;

 private:
  Services::Timer::ITimerService& _timerService;
  Data::AccountDataController& _account;
  Advertisement::IAdvertisementManager& _advertisementManager;
};

// The service depends on this interface and not on LockChainFactory, so chains can be made another
// way without changing it.
class ILockChainFactory {
 public:
  virtual ~ILockChainFactory() = default;
  // Must not return null, because the service disposes the stored handler without a check.
  virtual std::shared_ptr<LockConditionHandler> Build(const MapLockChain& chain, const LockConditionContext& context) = 0;
};

// Makes every entry's handler at once (so each timer of the chain starts now) and combines them.
class LockChainFactory final : public ILockChainFactory {
 public:
  using InjectConstructor =
      platform::di::Constructor<ILockConditionVisitor<LockHandlerFactory>&, Data::AccountDataController&>;
  LockChainFactory(ILockConditionVisitor<LockHandlerFactory>& visitor, Data::AccountDataController& account)
      : _visitor(visitor), _account(account) {}

  std::shared_ptr<LockConditionHandler> Build(const MapLockChain& chain, const LockConditionContext& context) override;

 private:
  ILockConditionVisitor<LockHandlerFactory>& _visitor;
  Data::AccountDataController& _account;
};

// The map locks by map id. An id never registered answers as unlocked, without status text,
// and ignores taps.
class MapLockService final : public IMapLockService {
 public:
  using InjectConstructor = platform::di::Constructor<ILockChainFactory&, Data::AccountDataController&>;
  MapLockService(ILockChainFactory& factory, Data::AccountDataController& account)
      : _factory(factory), _account(account) {}
  ~MapLockService() override;

  // Replaces an earlier handler of the same map.
  void Register(const MapViewDataConfig& config);
  // Null entries in the list are skipped.
  void Register(const std::vector<const MapViewDataConfig*>& configs) override;
  // Ends and drops the map's handler; an unknown id is ignored.
  void Unregister(const std::string& mapId);
  bool IsLocked(const std::string& mapId) override;
  void PerformAction(const std::string& mapId) override;
  platform::reactive::Observable<bool> ObserveLockState(const std::string& mapId) override;
  platform::reactive::Observable<LockDisplayInfoPtr> ObserveDisplayInfo(const std::string& mapId) override;

  // Null for an unknown id. The service keeps ownership, so do not hold the pointer beyond the
  // map's next Register or Unregister.
  LockConditionHandler* Handler(const std::string& mapId) const;

 private:
  ILockChainFactory& _factory;
  Data::AccountDataController& _account;
  // Keyed by the map number as text, such as 3, not by the map name.
  std::map<std::string, std::shared_ptr<LockConditionHandler>> _handlers;
};

}  // namespace Kordel::Script::Meta
