#pragma once

#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "climb/course/ascendo_trigger.h"
#include "climb/triggers/player_trigger_base.h"
#include "platform/content/persistent_event.h"
#include "platform/di/object_resolver.h"
#include "platform/engine/transform.h"
#include "platform/reactive/event.h"
#include "platform/reactive/reactive_command.h"
#include "platform/tween/tween.h"

namespace platform::physics {
class Rigidbody;
class BoxCollider;
}
namespace Kordel::Script::Advertisement {
class IAdvertisementManager;
}

namespace Kordel::Script::Core::Ascendo {
class AscendoLocation;
}
namespace Kordel::Script::Core::GameMember {
class PlayerGameMemberBase;
}
namespace Corvane::PanelManager {
class IPanelManager;
}

namespace Kordel::Script::Core::Ascendo::Triggers {

using Base::GameMemberTriggerBase;
using Base::PlayerTriggerBase;

// Shows one interstitial a short delay after the player first walks in. Used from the first
// entry: leaving and coming back within the delay does not ask twice.
struct InterstitialRequest {
  float _delayBeforeAds = 0.25f;
  bool _isActivated = false;
  platform::tween::Tween _delay;
  void Request(Advertisement::IAdvertisementManager* ads, platform::GameObject& owner);
};

class InterstitialTrigger : public PlayerTriggerBase, public InterstitialRequest {
 public:
  Advertisement::IAdvertisementManager* _advertisementManager = nullptr;

 protected:
  void OnPlayerEnter(platform::physics::Collider* other) override;
};

class TriggerServiceBase : public platform::Behaviour {
 public:
  virtual void OnPlayerEnter() {}
};

class InterstitialTriggerService : public TriggerServiceBase, public InterstitialRequest {
 public:
  Advertisement::IAdvertisementManager* _advertisementManager = nullptr;
  void OnPlayerEnter() override;
};

// Makes a fixed point the location's current save point, so the next respawn lands there.
// The jump-rope course holds it; any course will do.
class SetSavePointTriggerService : public TriggerServiceBase {
 public:
  platform::Ref<AscendoLocation> _jumpRopeLocation;
  platform::Ref<platform::Transform> _point;
  int _id = 0;
  void Start() override;
  void OnPlayerEnter() override;

 private:
  AscendoChallengeSavePointInfo _savePointInfo;
};

// Puts the respawn point back at the course's first challenge (the jump-rope course's restart).
class ResetSavePointTriggerService : public TriggerServiceBase {
 public:
  platform::Ref<AscendoLocation> _jumpRopeLocation;
  void OnPlayerEnter() override;
};

// A walk-in booster spot: hands the player member that walked in to its booster.
class BoosterTrigger : public PlayerTriggerBase {
 public:
  platform::reactive::ReactiveCommand<GameMember::PlayerGameMemberBase*> OnBoosterTriggered;

 protected:
  void OnPlayerEnter(platform::physics::Collider* other) override;
};

// Closes the boss health overlay when anything passes.
class CloseBossUITrigger : public platform::Behaviour {
 public:
  Corvane::PanelManager::IPanelManager* _panelManager = nullptr;
  static inline const platform::di::Members<&CloseBossUITrigger::_panelManager> InjectMembers{};
  void OnTriggerEnter(platform::physics::Collider& other) override;
};

// Editor drawing only; nothing in the running game.
class ColliderDraw : public platform::Behaviour {
 public:
  platform::Ref<platform::physics::BoxCollider> _collider;
  platform::Color _color{1, 0, 0, 1};
  bool _drawGizmos = true;
};

class ServiceNotifierTrigger : public PlayerTriggerBase {
 public:
  std::vector<platform::Ref<TriggerServiceBase>> _triggerService;

 protected:
  void OnPlayerEnter(platform::physics::Collider* other) override;
};

// Runs the scene's event lists as the player comes and goes.
class PlayerSandboxTrigger : public PlayerTriggerBase {
 public:
  platform::PersistentEvent<> _entered;
  platform::PersistentEvent<> _exited;

 protected:
  void OnPlayerEnter(platform::physics::Collider* other) override;
  void OnPlayerExit(platform::physics::Collider* other) override;
};

// Carries the player with a moving platform while it stands on it.
class SetParentTrigger : public PlayerTriggerBase {
 public:
  platform::Ref<platform::Transform> _parent;

 protected:
  void OnPlayerEnter(platform::physics::Collider* other) override;
  void OnPlayerExit(platform::physics::Collider* other) override;

 private:
  // One remembered scale per carried collider, so a second one does not overwrite the first's.
  std::vector<std::pair<platform::Ref<platform::Transform>, platform::Vector3>> _scales;
};

// Throws a member into ragdoll, pushed away from the trigger, at most once per cooldown.
class RagdollPlayerTrigger : public GameMemberTriggerBase {
 public:
  float _forceMultiplier = 10;
  bool _useCustomImpulseDirection = false;
  platform::Vector3Int _customImpulseDirection{};
  float _impulseCooldown = 0.5f;

 protected:
  void OnGameMemberEnter(platform::physics::Collider& other) override;

 private:
  double _lastImpulseTime = -std::numeric_limits<double>::infinity();
};

class CannonPlayerTrigger : public PlayerTriggerBase {
 public:
  float _forceMultiplier = 10;
  platform::reactive::Event<> OnPlayerEnterEvent;

 protected:
  void OnPlayerEnter(platform::physics::Collider* other) override;
};

class DestroyObjectOnThrowableTrigger : public platform::Behaviour {
 public:
  // The tag as the scenes spell it.
  static constexpr const char* ThrowableTag = "Thorwable";
  platform::Ref<platform::GameObject> _destroyedObject;
  platform::Ref<platform::GameObject> _activateObject;
  platform::Ref<platform::GameObject> _particleSystem;
  void OnTriggerEnter(platform::physics::Collider& other) override;
};

class RigidbodyChangeTrigger : public platform::Behaviour {
 public:
  platform::Ref<platform::physics::Rigidbody> _rigidbody;
  bool _isKinematic = false;
  platform::Ref<platform::Behaviour> _destroyDelay;
  void OnTriggerEnter(platform::physics::Collider& other) override;
};

// A course trigger that hides an object when the player passes.
class AscendoDisableObjectTrigger : public AscendoTriggerBase {
 public:
  platform::Ref<platform::GameObject> _disableObject;
  void CharacterTriggered(IGameMember* member) override;
};

}  // namespace Kordel::Script::Core::Ascendo::Triggers
