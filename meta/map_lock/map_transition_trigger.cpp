/*
 * Runs a map portal from two inputs: lock updates from the lock service and the player's walk-in
 * and walk-out. Both can lead to LoadScene, and the flags they share decide which one gets there.
 * Until the first update arrives the portal counts as locked, so entering asks the service for the
 * unlock action.
 */
#include "meta/map_lock/map_transition_trigger.h"

#include "foundation/utility/map_id_extensions.h"
#include "platform/core/log.h"

namespace Kordel::Script::Meta {

std::string MapTransitionTrigger::MapId() const {
  return Core::Extensions::MapIdExtensions::AsString(_mapConfig->MapId());
}

void MapTransitionTrigger::Initialize(const MapViewDataConfig* mapConfig) {
  if (!mapConfig) return;
  // Set before ObserveLockState because MapId() dereferences it.
  _mapConfig = mapConfig;
  if (!_mapLockService) return;
  platform::Ref<MapTransitionTrigger> self(this);
  _mapLockService->ObserveLockState(MapId())
      .Subscribe([self](bool locked) {
        if (!self) return;
        self->_isLocked = locked;
        if (!locked && self->_isPlayerEntered && !self->_isSceneLoaded) self->LoadScene(" entered");
      })
      .AddTo(*this);
}

void MapTransitionTrigger::LoadScene(const char* logSuffix) {
  // Raised before the scene manager call, so an update or entry during that call starts no second
  // load.
  _isSceneLoaded = true;
  platform::Log::Info("Player " + MapId() + logSuffix);
  if (_sceneManager) _sceneManager->LoadScene(_mapConfig->SceneName(), true);
}

void MapTransitionTrigger::OnPlayerEnter(platform::physics::Collider*) {
  _isPlayerEntered = true;
  if (!_mapConfig || !_mapLockService || !_sceneManager) return;
  if (_isLocked) {
    platform::Log::Info("Player " + MapId() + " entered and is locked");
    _mapLockService->PerformAction(MapId());
  } else if (!_isSceneLoaded) {
    LoadScene(" entered and is not locked");
  }
}

void MapTransitionTrigger::OnPlayerExit(platform::physics::Collider*) { _isPlayerEntered = false; }

}  // namespace Kordel::Script::Meta
