/*
 * Runs an on-screen pointer that walk-in buttons share. An entry gives the pointer its target,
 * subscribes the button and shows the pointer; a click then travels through OnButtonPressed to
 * Press, which lets go of the pointer and runs the derived activation. Auto-activating buttons
 * skip the pointer and press through a delayed call. The inside and pressed flags decide whether
 * an entry counts, and the pointer's lock decides whether it may appear.
 */
#include "climb/triggers/player_trigger_button.h"

#include "characters/game_member/i_game_member.h"
#include "foundation/scenes/scene_manager.h"
#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/ui/selectable.h"
#include "services/analytics/analytics_manager.h"

namespace Kordel::Script::Core::Ascendo::Triggers::Base {

void TargetPointer::Start() {
  Init();
  GetGameObject().SetActive(false);  // hidden until a button shows it
}

void TargetPointer::Init() {
  _mainCamera = platform::render::Camera::Main();
  if (_button)
    _button->onClick.Add([this] {
      platform::Log::Info("Button Pressed");
      OnButtonPressed.Invoke();
    });
  for (const auto& panel : _overridesPanelList) {
    if (!panel) continue;
    // Panels hide the pointer without locking it, and only while it has a target. Closing a panel
    // therefore neither reveals an idle pointer nor overrides a lock.
    _compositeDisposable.Add(panel->OnOpenCommand.Subscribe([this] {
      if (_targetEnable) Hide(false);
    }));
    _compositeDisposable.Add(panel->OnCloseCommand.Subscribe([this] {
      if (_targetEnable) Show(false);
    }));
  }
  if (_sceneLoadNotifier)
    _compositeDisposable.Add(_sceneLoadNotifier->TransitionBegan().Subscribe([this](platform::reactive::Unit) { Dispose(); }));
  _isInit = true;
}

// Does nothing before Init has run. Later it brings back the graphic that OnDisable or
// RemoveTarget switched off, once Show activates the object.
void TargetPointer::OnEnable() {
  if (_isInit && _pointer) _pointer->GetGameObject().SetActive(true);
}

void TargetPointer::OnDisable() {
  if (_pointer) _pointer->GetGameObject().SetActive(false);
}

void TargetPointer::LateUpdate() {
  if (!_isInit || !_target) return;
  // The cached camera can be destroyed while the pointer lives on, so the main one is looked up
  // again.
  if (!_mainCamera || _mainCamera->IsDestroyed()) _mainCamera = platform::render::Camera::Main();
  if (!_mainCamera || !_pointer) return;
  const platform::Vector3 screen = _mainCamera->WorldToScreenPoint(_target->Position());
  _pointer->SetPosition({screen.x, screen.y, 0});
}

void TargetPointer::SetTarget(platform::Transform* target, bool advTarget) {
  _target = platform::Ref<platform::Transform>(target);
  if (_advObject) _advObject->SetActive(advTarget);
  _targetEnable = true;
}

void TargetPointer::RemoveTarget() {
  if (_pointer) _pointer->GetGameObject().SetActive(false);
  _target = {};
  _targetEnable = false;
}

// Show(true) clears the lock and shows; Show(false) gives way to a lock set by Hide(true).
void TargetPointer::Show(bool unlockShow) {
  if (unlockShow) _showLocked = false;
  else if (_showLocked) return;
  GetGameObject().SetActive(true);
}

void TargetPointer::Hide(bool lockShow) {
  if (lockShow) _showLocked = true;
  GetGameObject().SetActive(false);
}

// Hiding with the lock keeps later Show(false) calls from buttons without effect. Clearing the
// click handlers also stops OnButtonPressed from being raised.
void TargetPointer::Dispose() {
  Hide(true);
  if (_button) _button->onClick.Clear();
  _compositeDisposable.Clear();
}

void PlayerTriggerButton::Start() {
  _collider = platform::Ref<platform::physics::Collider>(GetComponent<platform::physics::Collider>());
}

void PlayerTriggerButton::Subscribe() {
  // Dropping the old token first leaves one handler at most, so a single click cannot press twice.
  Unsubscribe();
  if (_targetPointer) _pointerToken = _targetPointer->OnButtonPressed.Add([this] { Press(); });
}

void PlayerTriggerButton::Unsubscribe() {
  if (_targetPointer && _pointerToken) _targetPointer->OnButtonPressed.Remove(_pointerToken);
  _pointerToken = {};
}

void PlayerTriggerButton::OnPlayerEnter(platform::physics::Collider* other) {
  PlayerTriggerBase::OnPlayerEnter(other);
  // Ignores a second entry while the player is inside, and any entry after a press until
  // ResetTrigger.
  if (_isPlayerInside || _isButtonPressed) return;
  _isPlayerInside = true;
  if (!_autoActivate) {
    if (_targetPointer) {
      _targetPointer->SetTarget(_pointerTarget.Get(), _isAdvTarget);
      Subscribe();
      _targetPointer->Show(false);
    }
    return;
  }
  if (other)
    if (auto* member = other->GetGameObject().GetComponent<GameMember::Interface::IGameMember>()) member->HandleTrigger();
  // Leaving does not cancel the pending press. Coming back before it fires restarts the wait: with
  // 0.2 s, a return at 0.1 presses once, at 0.3.
  _autoPress.Kill();
  _autoPress = platform::tween::Tween::DelayedCall(_animationDelay, [this] { Press(); }).SetLink(GetGameObject());
}

void PlayerTriggerButton::OnPlayerExit(platform::physics::Collider* other) {
  PlayerTriggerBase::OnPlayerExit(other);
  PlayerExitComplete();
  // After a press the subscription and the pointer have already been released, so only the derived
  // exit hook above runs.
  if (_isButtonPressed) return;
  Unsubscribe();
  _isPlayerInside = false;
  if (!_autoActivate && _targetPointer) {
    _targetPointer->Hide(false);
    _targetPointer->RemoveTarget();
  }
}

void PlayerTriggerButton::Press() {
  // Set before the derived activation, so a ResetTrigger called from OnTriggerActivated is not
  // overwritten afterwards.
  _isButtonPressed = true;
  if (!_autoActivate) {
    Unsubscribe();
    if (_targetPointer) {
      _targetPointer->GetGameObject().SetActive(false);
      _targetPointer->RemoveTarget();
    }
  }
  if (auto* analytics = Analytics::AnalyticsManager::Instance()) analytics->SendTriggerButtonPressedEvent(_id);
  OnTriggerActivated();
}

void PlayerTriggerButton::ResetTrigger() {
  // Off and on again: a player standing inside is reported as entering anew.
  if (_collider) _collider->SetEnabled(false);
  // Both flags are cleared before the collider comes back, otherwise OnPlayerEnter would turn the
  // fresh entry away.
  _isPlayerInside = false;
  _isButtonPressed = false;
  if (_collider) _collider->SetEnabled(true);
}

void PlayerTriggerButton::Dispose() { Unsubscribe(); }

}  // namespace Kordel::Script::Core::Ascendo::Triggers::Base
