#pragma once

#include <string>
#include <vector>

#include "climb/triggers/player_trigger_base.h"
#include "foundation/panels/panel_manager.h"
#include "foundation/panels/reactive_panel_base.h"
#include "foundation/scenes/scene_manager.h"
#include "platform/di/object_resolver.h"
#include "platform/engine/transform.h"
#include "platform/reactive/disposable.h"
#include "platform/reactive/event.h"
#include "platform/tween/tween.h"

namespace platform::ui {
class Button;
}
namespace platform::render {
class Camera;
}

namespace Kordel::Script::Core::Ascendo::Triggers::Base {

// The one on-screen pointer of a scene: it follows the last target a button gave it, and its
// click presses the buttons subscribed at that moment. A lock keeps it hidden for every button.
class TargetPointer : public platform::Behaviour {
 public:
  Corvane::PanelManager::IPanelManager* _panelManager = nullptr;
  KV::SomeProject::Infrastructure::SceneManager::ISceneLoadNotifier* _sceneLoadNotifier = nullptr;
  static inline const platform::di::Members<&TargetPointer::_panelManager, &TargetPointer::_sceneLoadNotifier>
      InjectMembers{};

  platform::reactive::Event<> OnButtonPressed;
  platform::Ref<platform::Transform> _pointer;
  platform::Ref<platform::ui::Button> _button;
  platform::Ref<platform::GameObject> _advObject;
  // Screens that hide the pointer while they are open.
  std::vector<platform::Ref<UI::View::Base::ReactivePanelBase>> _overridesPanelList;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  void SetTarget(platform::Transform* target, bool advTarget);
  void RemoveTarget();
  void Show(bool unlockShow);
  void Hide(bool lockShow);
  void Dispose();
  bool IsLocked() const { return _showLocked; }
  platform::Transform* Target() const { return _target.Get(); }

 private:
  void Init();
  platform::render::Camera* _mainCamera = nullptr;
  platform::Ref<platform::Transform> _target;
  bool _isInit = false;
  bool _targetEnable = false;
  bool _showLocked = false;
  platform::reactive::CompositeDisposable _compositeDisposable;
};

// Walking in shows the pointer (or, auto-activating, presses after a short gesture); pressed at
// most once until ResetTrigger.
class PlayerTriggerButton : public PlayerTriggerBase {
 public:
  platform::Ref<TargetPointer> _targetPointer;
  std::string _id;
  platform::Ref<platform::Transform> _pointerTarget;
  bool _autoActivate = false;
  float _animationDelay = 0.2f;
  bool _isAdvTarget = false;

  void Start() override;
  void Init(TargetPointer* pointer) { _targetPointer = platform::Ref<TargetPointer>(pointer); }
  void SetAdvTarget(bool value) { _isAdvTarget = value; }
  // Runs the exit step without a collider.
  void PlayerExit() { OnPlayerExit(nullptr); }
  virtual void ResetTrigger();
  void Dispose();
  bool IsButtonPressed() const { return _isButtonPressed; }
  bool IsPlayerInside() const { return _isPlayerInside; }

 protected:
  void OnPlayerEnter(platform::physics::Collider* other) override;
  void OnPlayerExit(platform::physics::Collider* other) override;
  virtual void PlayerExitComplete() {}
  virtual void OnTriggerActivated() {}

 private:
  void Press();
  void Subscribe();
  void Unsubscribe();
  platform::Ref<platform::physics::Collider> _collider;
  platform::reactive::EventToken _pointerToken;
  platform::tween::Tween _autoPress;
  bool _isPlayerInside = false;
  bool _isButtonPressed = false;
};

}  // namespace Kordel::Script::Core::Ascendo::Triggers::Base
