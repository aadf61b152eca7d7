/*
 * Runs the escape puzzles: levers that open a gate, a counter that fires an event, a bridge of
 * moving pillars, a pulsing glow and a brazier. A lever records its state, passes it to its
 * switchers and raises an event, on which the controller compares the levers with their targets.
 * The counter and the glow react to calls from triggers and end their own subscriptions.
 */
#include "minigames/escape/escape_puzzles.h"

#include <algorithm>

#include "minigames/escape/trigger_animations.h"
#include "platform/engine/game_object.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/tween/transform_tweens.h"

namespace Kordel::Script::Core::Escape::Puzzle {

using platform::tween::Ease;
using platform::tween::Tween;

void PuzzleItemMaterialSwitcher::ChangeState(bool isActive) {
  if (!_mesh) return;
  const auto& material = isActive ? _enableMaterial : _disableMaterial;
  // Replaces the whole material list with one entry, whatever the number of slots before.
  _mesh->SetSharedMaterials({material.Shared()});
}

void PuzzleItemRotationSwitcher::ChangeState(bool isActive) {
  if (_rotationObject) _rotationObject->SetLocalEulerAngles(isActive ? _enableRotation : _disableRotation);
}

void LeverPuzzleItem::ChangeState(bool isActivate) {
  // Set before the event goes out, because the controller reads CurrentState while handling it.
  _currentState = isActivate;
  for (const auto& switcher : _switchers)
    if (switcher) switcher->ChangeState(isActivate);
  OnLeverStateChanged.Invoke();
}

void LeverPuzzleController::Start() {
  for (const auto& item : _leverPuzzleItems)
    if (item) _tokens.emplace_back(item, item->OnLeverStateChanged.Add([this] { LeverStateChanged(); }));
}

// Empty references are passed over, so they cannot block the solution, and an empty list counts as
// complete.
bool LeverPuzzleController::CheckComplete() const {
  for (const auto& item : _leverPuzzleItems)
    if (item && item->CurrentState() != item->TargetState()) return false;
  return true;
}

void LeverPuzzleController::LeverStateChanged() {
  // Checked only when a lever reports, so levers that start on their targets solve nothing until
  // one of them is operated.
  if (_solved || !CheckComplete()) return;
  _solved = true;
  if (_gateAnimation) _gateAnimation->Activate(nullptr);
  if (_arrowsAnimation) _arrowsAnimation->Activate(nullptr);
  Unsubscribe();
}

void LeverPuzzleController::Unsubscribe() {
  for (auto& [item, token] : _tokens)
    if (item) item->OnLeverStateChanged.Remove(token);
  _tokens.clear();
}

void TriggerCombiner::Start() {
  _subscription = _activatedSubTriggersCount.Subscribe([this](int count) { Check(count); });
}

void TriggerCombiner::IncreaseTriggeredChildCount() {
  // Reports after the combiner has fired are dropped. Before that each call counts, even two from
  // the same child.
  if (_disposed) return;
  _activatedSubTriggersCount.SetValue(_activatedSubTriggersCount.Value() + 1);
}

void TriggerCombiner::Check(int count) {
  // With _subTriggersCount at 2, a count of 1 returns here and 2 fires the event.
  if (_disposed || count < _subTriggersCount) return;
  _action.Invoke();
  Dispose();
}

void TriggerCombiner::Dispose() {
  _disposed = true;
  _subscription.Dispose();
  _activatedSubTriggersCount.Dispose();
}

// Sorts the pillars by distance from the start point and takes its height as _targetY. Without a
// start point the list keeps its order and _targetY stays 0.
void PillarsBridgeController::Awake() {
  if (!_startPoint) return;
  const platform::Vector3 start = _startPoint->Position();
  auto flat = [start](const platform::Ref<platform::Transform>& pillar) {
    if (!pillar) return 0.0f;
    const platform::Vector3 d = pillar->Position() - start;
    // Height is left out, and ordering needs no square root: offsets of 3 and 4 give 9 + 16 = 25.
    return d.x * d.x + d.z * d.z;
  };
  std::stable_sort(_pillars.begin(), _pillars.end(),
                   [&](const auto& a, const auto& b) { return flat(a) < flat(b); });
  _targetY = start.y;
}

void PillarsBridgeController::AnimateBuilding() {
  _sequence.Kill();
  _sequence = Tween::Sequence().SetLink(GetGameObject());
  for (const auto& pillar : _pillars) {
    if (!pillar) continue;
    const auto* renderer = pillar->GetGameObject().GetComponent<platform::render::Renderer>();
    const float height = renderer ? renderer->GetBounds().extents.y * 2.0f : 0.0f;
    // Extents are half sizes, so a target of 10 and an extent of 2 give 10 - 4 = 6. Each move
    // waits for the one before: four pillars at 0.5 seconds take 2 seconds.
    _sequence.Append(
        platform::tween::MoveY(*pillar, _targetY - height, _animationDuration).SetEase(Ease::OutCubic));
  }
}

void MaterialFadeOutIndicator::OnPlayerEnter() {
  if (_isActive) return;
  _isActive = true;
  if (_mesh) _fadeOutMaterial = _mesh->GetMaterial();
  _fadeTween.Kill();
  auto getter = [this] { return ColorIntensity(); };
  auto setter = [this](float value) { ChangeColorIntensity(value); };
  // A sequence holds no endless tween: the rise hands over to the endless pulse.
  _fadeTween = Tween::ToValue(getter, setter, _targetIntensity, _fadeDuration)
                   .SetEase(Ease::InOutSine)
                   .OnComplete([this, getter, setter] {
                     // Stored in the same handle, so Stop and OnDestroy can kill the pulse as well
                     // as the rise.
                     _fadeTween = Tween::ToValue(getter, setter, _defaultIntensity, _fadeDuration)
                                      .SetEase(Ease::InOutSine)
                                      .SetLoops(-1, platform::tween::LoopType::Yoyo)
                                      .OnKill([this] { ChangeColorIntensity(_defaultIntensity); });
                   });
  if (_sceneLoadNotifier)
    _disposables.Add(_sceneLoadNotifier->TransitionBegan().Subscribe([this](platform::reactive::Unit) { Stop(); }));
}

void MaterialFadeOutIndicator::Stop() {
  if (!_isActive) return;
  _isActive = false;
  _fadeTween.Kill();
  _fadeTween = {};
  // Needed when the rise is cut short, since only the pulse resets the glow from OnKill.
  ChangeColorIntensity(_defaultIntensity);
  _disposables.Clear();
}

// The tween callbacks and the scene subscription capture this, so both must be released before the
// object goes.
void MaterialFadeOutIndicator::OnDestroy() {
  _fadeTween.Kill();
  _disposables.Clear();
}

void MaterialFadeOutIndicator::ChangeColorIntensity(float value) {
  if (_fadeOutMaterial) _fadeOutMaterial->SetFloat(_colorIntensity, value);
}

float MaterialFadeOutIndicator::ColorIntensity() const {
  return _fadeOutMaterial ? _fadeOutMaterial->GetFloat(_colorIntensity) : _defaultIntensity;
}

void BrazierController::ToggleFire() {
  _isFireActive = !_isFireActive;
  UpdateFire();
}

void BrazierController::UpdateFire() {
  if (_fireVFX) _fireVFX->SetActive(_isFireActive);
}

}  // namespace Kordel::Script::Core::Escape::Puzzle
