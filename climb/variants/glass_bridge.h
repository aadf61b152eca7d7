#pragma once

// Race objects the climb maps place (a catcher that teleports fallen characters, breakable
// tiles in rows) and the glass-bridge map that keeps one solid tile per row.

#include <vector>

#include "climb/course/ascendo_location.h"
#include "foundation/runtime/timer/tween_timer.h"
#include "platform/content/asset.h"
#include "platform/engine/component.h"
#include "platform/navigation/nav_mesh_obstacle.h"
#include "platform/physics/collider.h"
#include "platform/reactive/disposable.h"
#include "platform/reactive/reactive_command.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"

namespace Kordel::Script::Core::Challenge {

using Ascendo::IGameMember;

// Puts whatever character enters at one of its points.
class CharacterTeleportTrigger : public platform::Behaviour {
 public:
  std::vector<platform::Ref<platform::Transform>> _teleportPoints;
  void OnTriggerEnter(platform::physics::Collider& other) override;
};

// A tile that cracks when a character steps on it, breaks a moment later and may come back.
class FallingPlatform : public platform::Behaviour {
 public:
  static constexpr const char* TRIGGER_TAG = "PlatformTrigger";

  platform::Ref<platform::render::Renderer> _renderer;
  platform::Ref<platform::physics::Collider> _colliderTrigger;
  platform::Ref<platform::physics::Collider> _colliderGround;
  float _delayForDestroy = 0.2f;
  bool _canBeRestored = false;
  float _delayForRestore = 30;
  platform::AssetRef<platform::render::Material> _materialDefault;
  platform::AssetRef<platform::render::Material> _materialDestoyed;
  platform::Ref<platform::navigation::NavMeshObstacle> _destroyedObstacle;
  bool _canBeFalling = true;

  platform::reactive::ReactiveCommand<bool> StateChanged;
  platform::reactive::ReactiveCommand<> PlatformDisabled;

  bool IsDeactivate() const { return _isDeactivate; }
  bool IsFalling() const { return _isFalling; }
  bool CanBeFalling() const { return _canBeFalling; }
  void SetFalling(bool canBeFalling) { _canBeFalling = canBeFalling; }
  bool CanBeRestored() const { return _canBeRestored; }
  void SetCanBeRestored(bool value) { _canBeRestored = value; }
  void RestoreTime(float time) { _delayForRestore = time; }

  void DeactivatePlate();
  virtual void Deactivate(bool isDeactivate);
  void DestroyPlate();
  void RestorePlate();

  void OnTriggerEnter(platform::physics::Collider& other) override;
  void OnDestroy() override { _tweenTimer.StopTimer(); }

 private:
  void ShowMaterial(const platform::AssetRef<platform::render::Material>& material);
  bool _isDeactivate = false;
  bool _isFalling = false;
  Services::Timer::TweenTimer _tweenTimer;
};

class FallingPlatformWithAnyRenderer : public FallingPlatform {
 public:
  std::vector<platform::Ref<platform::render::Renderer>> _renderers;
  void Deactivate(bool isDeactivate) override;
};

// A row of tiles.
class FallingPlatformSector : public platform::Behaviour {
 public:
  std::vector<platform::Ref<FallingPlatform>> _platforms;
  platform::reactive::ReactiveCommand<FallingPlatform*> OnPlatformFalling;

  void SetPlatformsFalling(bool canBeFalling);
  void DeactivateAllPlate();
  // One tile drawn at random stays solid.
  void SetRandomPlatformsFalling();
  void SubscribeDeactivatePlatforms();
  void UnsubscribeDeactivatePlatforms() { _compositeDisposable.Clear(); }
  // The nearest intact tile (the first of equal ones), or none.
  FallingPlatform* FindClosestPlatform(const platform::Transform& t) const;
  FallingPlatform* GetClosestPlatform(const platform::Transform& t) const { return FindClosestPlatform(t); }
  void OnDestroy() override { _compositeDisposable.Clear(); }

 private:
  platform::reactive::CompositeDisposable _compositeDisposable;
};

class FallingPlatformSectorController : public platform::Behaviour {
 public:
  std::vector<platform::Ref<FallingPlatformSector>> _fallingPlatformSector;
  void Initialization();
};

// Sends the bots entering it to the nearest intact tile of its row, and again whenever that
// tile starts to break.
class SetFallingPlatformsTrigger : public platform::Behaviour {
 public:
  struct PlatformMovingData {
    IGameMember* GameMember = nullptr;
    FallingPlatform* Platform = nullptr;
  };

  platform::Ref<FallingPlatformSector> _fallingPlatformSector;

  void Initialise();
  void RegisterBot(IGameMember* member);
  void UnregisterBot(IGameMember*) {}
  void DisposeSetFallingSectorTrigger();
  const std::vector<PlatformMovingData>& MovingData() const { return _movingData; }

  void OnTriggerEnter(platform::physics::Collider& other) override;
  void OnDestroy() override { DisposeSetFallingSectorTrigger(); }

 private:
  void SetMove(IGameMember* member, FallingPlatform* tile);
  void ChangeMovingPlatform(FallingPlatform* tile);
  bool _initialised = false;
  std::vector<PlatformMovingData> _movingData;
  platform::reactive::CompositeDisposable _compositeDisposable;
};

}  // namespace Kordel::Script::Core::Challenge

namespace Kordel::Script::Core::Ascendo::GlassBridge {

class GlassBridgeLocation : public AscendoLocation {
 public:
  platform::Ref<Challenge::FallingPlatformSectorController> _fallingPlatformController;

  void Initialize(Data::AccountDataController* dataController, Corvane::PanelManager::IPanelManager* panelManager,
                  Player::PlayerManager* playerManager, Advertisement::IAdvertisementManager* advManager) override;
};

}  // namespace Kordel::Script::Core::Ascendo::GlassBridge
