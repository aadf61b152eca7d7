/*
 * Defines a phased fan hazard: the settings of a phase, the warning lights, the stream and shelter
 * volumes, the phases themselves and the controller that ties them together. The controller owns
 * the state machine and the machine owns its states, while both point back up by plain reference
 * and so must not outlive their owner. States ask the controller whether the player is in the
 * stream or sheltered, and tell it how to set blades, particles and lights.
 */
#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "climb/triggers/player_trigger_base.h"
#include "platform/content/asset.h"
#include "platform/core/math.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/reactive/event.h"
#include "platform/tween/tween.h"

namespace platform::render {
// Forward declarations are enough for the references and pointers below; air_stream.cpp includes
// the full types.
class Material;
class MeshRenderer;
class ParticleSystem;
}  // namespace platform::render
namespace Pelorn::qCharacterController {
class qThirdPersonController;
}

namespace Kordel::Script::Core::MiniGames::Attractions::AirStream {

// Green is also the colour the lights get when the hazard is switched off.
enum class FlashLightIndicatorColor { Green = 0, Yellow = 1, Red = 2 };

// One phase of the stream.
struct AirStreamSettings {
  // The small phase passes it on as the strength of the resistance, the big phase multiplies the
  // direction by it; the normal phase does not use it.
  float _force = 0;
  platform::Vector3 _direction{};
  // Seconds until the next phase starts.
  float _duration = 0;
  float _bladesSpeed = 0;  // seconds per turn of the blades
  // Simulation speed of the particle systems; 0 stops them.
  float _particleSpeed = 0;
  FlashLightIndicatorColor _flashLightIndicatorColor = FlashLightIndicatorColor::Green;
  FlashLightIndicatorColor _nextFlashLightIndicatorColor = FlashLightIndicatorColor::Green;
  // Seconds from the start of the phase until the lights change to the next colour; it must be
  // shorter than the duration for the change to show.
  float _flashLightIndicatorDuration = 0;

  float Force() const { return _force; }
  platform::Vector3 Direction() const { return _direction; }
  float Duration() const { return _duration; }
  float BladesSpeed() const { return _bladesSpeed; }
  float ParticleSpeed() const { return _particleSpeed; }
  FlashLightIndicatorColor GetFlashLightIndicatorColor() const { return _flashLightIndicatorColor; }
  FlashLightIndicatorColor NextFlashLightIndicatorColor() const { return _nextFlashLightIndicatorColor; }
  float FlashLightIndicatorDuration() const { return _flashLightIndicatorDuration; }
};

// Pairs a colour with the material that displays it.
struct FlashLightAirStreamIndicator {
  platform::AssetRef<platform::render::Material> _flashLight;
  FlashLightIndicatorColor _flashLightIndicatorColor = FlashLightIndicatorColor::Green;
  const platform::AssetRef<platform::render::Material>& FlashLight() const { return _flashLight; }
};

// A warning light: one material slot of a renderer shows the phase's colour.
class FlashLightAirStreamController : public platform::Behaviour {
 public:
  platform::Ref<platform::render::MeshRenderer> _flashLightMeshRenderer;
  // Index into the renderer's material list; outside its range SetColor changes nothing.
  int _materialId = 0;
  std::vector<FlashLightAirStreamIndicator> _flashLightAirStreamIndicators;
  void SetColor(FlashLightIndicatorColor color);
};

// The stream's volume; it holds the player's controller while the player is inside.
class AirStreamTrigger : public Ascendo::Triggers::Base::PlayerEventTrigger {
 public:
  // Null while no player is recorded, and also once the character object is gone.
  Pelorn::qCharacterController::qThirdPersonController* Player() const { return _player.Get(); }
  bool IsPlayerInside() const { return PlayerEntered(); }

 protected:
  void OnPlayerEnter(platform::physics::Collider* other) override;
  void OnPlayerExit(platform::physics::Collider* other) override;

 private:
  platform::Ref<Pelorn::qCharacterController::qThirdPersonController> _player;
};

// A shelter volume: it merely reports entries and exits, and the controller counts them across its
// zones.
class AirStreamSafeZone : public Ascendo::Triggers::Base::PlayerTriggerBase {
 public:
  platform::reactive::Event<> OnPlayerEnterEvent;
  platform::reactive::Event<> OnPlayerExitEvent;

 protected:
  void OnPlayerEnter(platform::physics::Collider*) override { OnPlayerEnterEvent.Invoke(); }
  void OnPlayerExit(platform::physics::Collider*) override { OnPlayerExitEvent.Invoke(); }
};

// Declared ahead because states refer to the machine and the controller, while the machine owns
// the states.
class AirStreamController;
class AirStreamStateMachine;

// Base of the phases: Enter applies the settings and schedules the end, DelayEnd picks the
// successor, and Exit cancels what is still scheduled. An override of Enter or Exit must call the
// base version to keep this.
class AirStreamStateBase {
 public:
  AirStreamStateBase(AirStreamStateMachine& stateMachine, const AirStreamSettings& settings)
      : _stateMachine(stateMachine), Settings(settings) {}
  virtual ~AirStreamStateBase() = default;
  virtual void Enter();
  // Empty by default, so a phase that does not override it leaves the player alone.
  virtual void UpdateAirState() {}
  virtual void Exit();
  virtual void DelayEnd() = 0;

 protected:
  AirStreamController& Controller() const;
  AirStreamStateMachine& _stateMachine;
  // A copy taken at construction: changing the controller's list later does not reach a machine
  // that already exists.
  AirStreamSettings Settings;
  // Its callback captures this state, so it must be killed before the state is destroyed.
  platform::tween::Tween _delayTween;
  platform::tween::Tween _flashLightTween;
};

// The calm phase: it has effects and a timer but no action on the player.
class AirStreamNormalState final : public AirStreamStateBase {
 public:
  using AirStreamStateBase::AirStreamStateBase;
  void DelayEnd() override;
};

// Slows the player while in the stream and unsheltered, and takes the resistance off again on
// leaving the phase.
class AirStreamSmallState final : public AirStreamStateBase {
 public:
  using AirStreamStateBase::AirStreamStateBase;
  void UpdateAirState() override;
  void Exit() override;
  void DelayEnd() override;

 private:
  void ReleasePlayer();
};

// Throws the player once per phase, at its start or on the first unsheltered contact during it.
class AirStreamBigState final : public AirStreamStateBase {
 public:
  using AirStreamStateBase::AirStreamStateBase;
  void Enter() override;
  void UpdateAirState() override;
  void DelayEnd() override;

 private:
  // True once this phase has made its push attempt; cleared on each Enter.
  bool _isPushed = false;
};

// Calm, small and big phase in a loop; made with the controller, it enters the calm phase.
class AirStreamStateMachine {
 public:
  // Needs at least three settings in the controller's list, and calls back into the controller
  // before it returns.
  explicit AirStreamStateMachine(AirStreamController& controller);
  template <class State>
  void ChangeState() {
    ChangeState(std::type_index(typeid(State)));
  }
  void UpdateAirState();
  void Dispose();
  AirStreamController& Controller() const { return _airStreamController; }
  // Null after Dispose.
  AirStreamStateBase* CurrentState() const { return _currentState; }

 private:
  // Expects one of the three types registered in the constructor.
  void ChangeState(std::type_index type);
  // The states are built once and reused in each round, so what they remember from a round must be
  // reset in Enter.
  std::unordered_map<std::type_index, std::unique_ptr<AirStreamStateBase>> _states;
  AirStreamStateBase* _currentState = nullptr;
  AirStreamController& _airStreamController;
};

// A fan blowing across the course in phases; on at the activate trigger, off for good at the
// deactivate trigger.
class AirStreamController : public platform::Behaviour {
 public:
  platform::Ref<AirStreamTrigger> _airStreamTrigger;
  platform::Ref<Ascendo::Triggers::Base::PlayerEventTrigger> _activateTrigger;
  platform::Ref<Ascendo::Triggers::Base::PlayerEventTrigger> _deactivateTrigger;
  std::vector<platform::Ref<AirStreamSafeZone>> _safeZones;
  // One entry per phase in the order normal, small, big.
  std::vector<AirStreamSettings> _airStreamSettings;
  platform::Ref<platform::Transform> _airStreamBlades;
  std::vector<platform::Ref<platform::render::ParticleSystem>> _airStreamParticles;
  std::vector<platform::Ref<FlashLightAirStreamController>> _flashLightAirStreamControllers;

  void Start() override { Initialize(); }
  void OnDestroy() override;
  void Initialize();
  // Meant to run once per controller: it removes its own subscription and switches the activate
  // trigger off.
  void Activate();
  void Deactivate();
  void UpdateAirStream();
  void PlayerInSafeZoneEnter();
  void PlayerOutSafeZoneExit();
  void RotateBlades(float speed);
  void ActivateParticles(float speed);
  void ActivateFlashLight(FlashLightIndicatorColor color);

  bool PlayerInAirStream() const { return _airStreamTrigger && _airStreamTrigger->IsPlayerInside(); }
  // With two overlapping zones the count goes 1, 2, 1, 0, so walking from one into the other keeps
  // the player sheltered until the last is left.
  bool PlayerInSafeZone() const { return _safeZoneCount > 0; }
  const std::vector<AirStreamSettings>& AirStreamSettingsList() const { return _airStreamSettings; }
  Pelorn::qCharacterController::qThirdPersonController* Player() const {
    return _airStreamTrigger ? _airStreamTrigger->Player() : nullptr;
  }
  // Null before activation and again after deactivation.
  AirStreamStateMachine* StateMachine() const { return _stateMachine.get(); }

 private:
  // What is needed to undo one event registration: the token names the handler, and the owner
  // tells whether the event still exists.
  struct Subscription {
    platform::Ref<platform::Component> owner;  // the event's component: it may go first
    platform::reactive::Event<>* event;
    platform::reactive::EventToken token;
  };
  void Follow(platform::Component& owner, platform::reactive::Event<>& event, std::function<void()> handler,
              std::vector<Subscription>& into);
  static void Drop(std::vector<Subscription>& subscriptions);

  // Zones may overlap: the player is sheltered while inside any of them.
  int _safeZoneCount = 0;
  std::unique_ptr<AirStreamStateMachine> _stateMachine;
  platform::tween::Tween _bladesTween;
  // Kept apart because they end at different times: the first goes on activation, while the other
  // two last until deactivation or destruction.
  std::vector<Subscription> _activateSubscriptions, _deactivateSubscriptions, _streamSubscriptions;
};

}  // namespace Kordel::Script::Core::MiniGames::Attractions::AirStream
