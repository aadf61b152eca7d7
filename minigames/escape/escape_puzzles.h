/*
 * Scene components for escape puzzles, driven by scene events and triggers. Levers work as a
 * group: each LeverPuzzleItem applies its state through switchers and raises OnLeverStateChanged,
 * and LeverPuzzleController listens to them all and plays the gate and arrow animations once. The
 * other components stand alone and hold their own state.
 */
#pragma once

#include <memory>
#include <vector>

#include "climb/triggers/climb_triggers.h"
#include "foundation/panels/panel_manager.h"
#include "foundation/scenes/scene_manager.h"
#include "platform/content/asset.h"
#include "platform/content/persistent_event.h"
#include "platform/core/math.h"
#include "platform/di/object_resolver.h"
#include "platform/engine/component.h"
#include "platform/engine/transform.h"
#include "platform/reactive/disposable.h"
#include "platform/reactive/event.h"
#include "platform/reactive/reactive_property.h"
#include "platform/tween/tween.h"

namespace platform::render {
class Material;
class MeshRenderer;
}  // namespace platform::render

namespace Kordel::Script::Core::TriggerAnimations {
class MoveTriggerAnimation;
}

namespace Kordel::Script::Core::Escape::Puzzle {

// The on and off look of a puzzle item.
class PuzzleItemSwitcherBase : public platform::Behaviour {
 public:
  virtual void ChangeState(bool isActive) = 0;
};

class PuzzleItemMaterialSwitcher : public PuzzleItemSwitcherBase {
 public:
  platform::Ref<platform::render::MeshRenderer> _mesh;
  platform::AssetRef<platform::render::Material> _enableMaterial;
  platform::AssetRef<platform::render::Material> _disableMaterial;
  void ChangeState(bool isActive) override;
};

// Sets fixed local angles for on and off instead of turning by an amount, so repeated calls do not
// add up.
class PuzzleItemRotationSwitcher : public PuzzleItemSwitcherBase {
 public:
  platform::Ref<platform::Transform> _rotationObject;
  platform::Vector3 _enableRotation{};
  platform::Vector3 _disableRotation{};
  void ChangeState(bool isActive) override;
};

class LeverPuzzleItem : public platform::Behaviour {
 public:
  // The position this lever must be in for the puzzle to count as solved. The current state starts
  // false, so a lever with a false target matches until it is moved.
  bool _targetState = false;
  std::vector<platform::Ref<PuzzleItemSwitcherBase>> _switchers;
  // Carries no value; listeners read CurrentState, which is already up to date when it fires.
  platform::reactive::Event<> OnLeverStateChanged;

  // Called from scene events (a lever's activation and deactivation).
  void ChangeState(bool isActivate);
  bool TargetState() const { return _targetState; }
  bool CurrentState() const { return _currentState; }

 private:
  bool _currentState = false;
};

// Opens the gate once every lever is in its target position; solved once.
class LeverPuzzleController : public platform::Behaviour {
 public:
  std::vector<platform::Ref<LeverPuzzleItem>> _leverPuzzleItems;
  platform::Ref<TriggerAnimations::MoveTriggerAnimation> _gateAnimation;
  platform::Ref<TriggerAnimations::MoveTriggerAnimation> _arrowsAnimation;

  void Start() override;
  void OnDestroy() override { Unsubscribe(); }
  bool CheckComplete() const;
  bool IsSolved() const { return _solved; }

 private:
  void LeverStateChanged();
  void Unsubscribe();
  // Pairs each lever with its token, so Unsubscribe can remove the listener from the right event.
  std::vector<std::pair<platform::Ref<LeverPuzzleItem>, platform::reactive::EventToken>> _tokens;
  // Never goes back to false, so moving the levers again does not replay the gate.
  bool _solved = false;
};

// Fires its scene event once enough sub-triggers have reported.
class TriggerCombiner : public platform::Behaviour {
 public:
  platform::PersistentEvent<> _action;
  int _subTriggersCount = 2;

  void Start() override;
  void OnDestroy() override { Dispose(); }
  void IncreaseTriggeredChildCount();
  // Ends the counting for good; runs after the event has fired and again from OnDestroy.
  void Dispose();
  int Count() const { return _activatedSubTriggersCount.Value(); }

 private:
  void Check(int count);
  platform::reactive::ReactiveProperty<int> _activatedSubTriggersCount{0};
  platform::reactive::Disposable _subscription;
  bool _disposed = false;
};

// Pillars rise one after another from the start point outwards.
class PillarsBridgeController : public platform::Behaviour {
 public:
  platform::Ref<platform::Transform> _startPoint;
  std::vector<platform::Ref<platform::Transform>> _pillars;
  float _animationDuration = 0.5f;

  void Awake() override;
  void AnimateBuilding();
  const std::vector<platform::Ref<platform::Transform>>& Pillars() const { return _pillars; }

 private:
  // Height of the start point, taken in Awake, which must run before AnimateBuilding.
  float _targetY = 0;
  platform::tween::Tween _sequence;
};

// A hint that pulses its glow from the moment the player first comes near.
class MaterialFadeOutIndicator : public Ascendo::Triggers::TriggerServiceBase {
 public:
  // May stay null; the pulse then runs until Stop or destruction.
  KV::SomeProject::Infrastructure::SceneManager::ISceneLoadNotifier* _sceneLoadNotifier = nullptr;
  static inline const platform::di::Members<&MaterialFadeOutIndicator::_sceneLoadNotifier> InjectMembers{};

  platform::Ref<platform::render::MeshRenderer> _mesh;
  float _fadeDuration = 0.75f;
  // The glow rises from its current value to _targetIntensity, then swings between the two: 3.0
  // and 1.5 with these defaults, 0.75 seconds each way.
  float _defaultIntensity = 1.5f;
  float _targetIntensity = 3.0f;
  static constexpr const char* _colorIntensity = "_ColorIntensity";

  void OnPlayerEnter() override;
  void Stop();
  void OnDestroy() override;
  bool IsActive() const { return _isActive; }

 private:
  void ChangeColorIntensity(float value);
  float ColorIntensity() const;
  // Fetched when the pulse starts; until then ColorIntensity answers with _defaultIntensity.
  std::shared_ptr<platform::render::Material> _fadeOutMaterial;
  platform::tween::Tween _fadeTween;
  bool _isActive = false;
  platform::reactive::CompositeDisposable _disposables;
};

// Shows or hides a fire object to match one flag, which can be set in advance for a brazier that
// starts lit.
class BrazierController : public platform::Behaviour {
 public:
  platform::Ref<platform::GameObject> _fireVFX;
  bool _isFireActive = false;

  // Brings the fire object in line with the starting flag, which nothing else does before the
  // first toggle.
  void Awake() override { UpdateFire(); }
  void ToggleFire();
  void UpdateFire();
};

}  // namespace Kordel::Script::Core::Escape::Puzzle
