/*
 * Builds lock handlers from a map's configured chain and serves them by map id. Register looks at
 * the account record first and, for a map still locked, has the factory walk the chain's entries;
 * the visitor turns a condition into a function, which is called at once with the map's context.
 * Queries and taps then look the handler up and pass the call on.
 */
#include "meta/map_lock/map_lock_service.h"

#include "foundation/account/account_data_controller.h"
#include "foundation/utility/map_id_extensions.h"
#include "platform/core/log.h"

namespace Kordel::Script::Meta {

namespace rx = platform::reactive;

LockHandlerFactory LockHandlerFactoryVisitor::Visit(const TimerLockCondition& condition) {
  // The returned function captures the services and not the visitor, so it stays usable after the
  // visitor is gone. The duration is read from the condition now, not when the function runs.
  auto* timers = &_timerService;
  auto* account = &_account;
  const auto duration = platform::TimeSpan::FromSeconds(condition.TimerDurationSeconds);
  return [timers, account, duration](const LockConditionContext& context) -> std::shared_ptr<LockConditionHandler> {
    return std::make_shared<TimerLockHandler>(context, *timers, *account, duration);
  };
}

LockHandlerFactory LockHandlerFactoryVisitor::Visit(const RewardAdsLockCondition&) {
  auto* account = &_account;
  auto* ads = &_advertisementManager;
  return [account, ads](const LockConditionContext& context) -> std::shared_ptr<LockConditionHandler> {
    return std::make_shared<RewardAdsLockHandler>(context, *account, *ads);
  };
}

std::shared_ptr<LockConditionHandler> LockChainFactory::Build(const MapLockChain& chain,
                                                              const LockConditionContext& context) {
  std::vector<std::shared_ptr<LockConditionHandler>> handlers;
  std::vector<LockConditionRole> roles;
  for (const MapLockConditionEntry& entry : chain.Entries) {
    if (!entry.Condition) {
      platform::Log::Error("[MapLock] A lock entry of map " + context.MapName() + " names no condition");
      continue;
    }
    // Handler and role are added together, so the two lists keep matching indexes even when an
    // entry was skipped above.
    handlers.push_back(entry.Condition->Accept(_visitor)(context));
    roles.push_back(entry.Role);
  }
  std::shared_ptr<const ILockAggregation> aggregation = chain.Aggregation.Shared();
  if (!aggregation) {
    // The stricter rule: every condition must open for the map to open.
    platform::Log::Error("[MapLock] The lock chain of map " + context.MapName() + " names no aggregation");
    aggregation = std::make_shared<AnyLockedAggregation>();
  }
  return std::make_shared<LockChainHandler>(context, std::move(handlers), std::move(roles), std::move(aggregation),
                                            _account);
}

MapLockService::~MapLockService() {
  for (auto& [id, handler] : _handlers) handler->Dispose();
}

void MapLockService::Register(const MapViewDataConfig& config) {
  LockConditionContext context(Core::Extensions::MapIdExtensions::AsString(config.MapId()), config.MapName(),
                               config.MapIcon());
  std::shared_ptr<LockConditionHandler> handler;
  // An unlocked map builds no chain, so registering it starts no countdown.
  if (_account.GetAscendoLocationData(context.MapName()).IsUnlocked) {
    handler = std::make_shared<AlwaysUnlockedHandler>(context);
  } else if (const MapLockChain* chain = config.LockChain().Get()) {
    handler = _factory.Build(*chain, context);
  } else {
    // Returns without touching the slot, so a handler registered earlier for this map stays in
    // use.
    platform::Log::Error("[MapLock] Map " + context.MapName() + " has no lock chain to register");
    return;
  }
  auto& slot = _handlers[context.MapId()];
  // The new handler is already built here. The old one ends its watches, while a countdown that
  // both use stays in the timer service.
  if (slot) slot->Dispose();
  slot = std::move(handler);
}

void MapLockService::Register(const std::vector<const MapViewDataConfig*>& configs) {
  for (const MapViewDataConfig* config : configs)
    if (config) Register(*config);
}

void MapLockService::Unregister(const std::string& mapId) {
  auto it = _handlers.find(mapId);
  if (it == _handlers.end()) return;
  // Leaves the account record and the countdown alone, though the id answers as unlocked from here
  // on.
  it->second->Dispose();
  _handlers.erase(it);
}

LockConditionHandler* MapLockService::Handler(const std::string& mapId) const {
  auto it = _handlers.find(mapId);
  return it == _handlers.end() ? nullptr : it->second.get();
}

bool MapLockService::IsLocked(const std::string& mapId) {
  auto* handler = Handler(mapId);
  return handler && handler->IsLocked();
}

void MapLockService::PerformAction(const std::string& mapId) {
  if (auto* handler = Handler(mapId)) handler->PerformAction();
}

rx::Observable<bool> MapLockService::ObserveLockState(const std::string& mapId) {
  auto* handler = Handler(mapId);
  // The stream belongs to the handler registered at this moment; a later Register does not move
  // existing subscribers to the new one.
  return handler ? handler->ObserveLockState() : rx::Return(false);
}

rx::Observable<LockDisplayInfoPtr> MapLockService::ObserveDisplayInfo(const std::string& mapId) {
  auto* handler = Handler(mapId);
  return handler ? handler->ObserveDisplayInfo() : rx::Return(LockDisplayInfoPtr());
}

}  // namespace Kordel::Script::Meta
