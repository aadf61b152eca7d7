#pragma once

#include "climb/triggers/player_trigger_base.h"
#include "foundation/contracts/map_catalogue.h"
#include "foundation/contracts/meta_services.h"
#include "foundation/scenes/scene_manager.h"
#include "platform/di/object_resolver.h"

namespace Kordel::Script::Meta {

// A map portal's walk-in volume: a locked map runs its unlock action, an open one loads its
// scene, at most once; a map that opens while the player stands inside loads at once.
class MapTransitionTrigger final : public Core::Ascendo::Triggers::Base::PlayerTriggerBase {
 public:
  void Construct(IMapLockService& mapLockService,
                 KV::SomeProject::Infrastructure::SceneManager::ISceneManager& sceneManager) {
    _mapLockService = &mapLockService;
    _sceneManager = &sceneManager;
  }
  static inline const platform::di::Members<&MapTransitionTrigger::Construct> InjectMembers{};

  // Without a config the trigger stays inert.
  void Initialize(const MapViewDataConfig* mapConfig);

  bool IsLocked() const { return _isLocked; }
  bool IsSceneLoaded() const { return _isSceneLoaded; }

 protected:
  void OnPlayerEnter(platform::physics::Collider* other) override;
  void OnPlayerExit(platform::physics::Collider* other) override;

 private:
  std::string MapId() const;
  void LoadScene(const char* logSuffix);

  IMapLockService* _mapLockService = nullptr;
  KV::SomeProject::Infrastructure::SceneManager::ISceneManager* _sceneManager = nullptr;
  const MapViewDataConfig* _mapConfig = nullptr;
  bool _isLocked = true;
  bool _isPlayerEntered = false;
  bool _isSceneLoaded = false;
};

}  // namespace Kordel::Script::Meta
