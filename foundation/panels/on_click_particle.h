#pragma once

#include <functional>

#include "foundation/analytics/screen_tap_tracker.h"
#include "platform/di/installer.h"
#include "platform/engine/callback_list.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace platform {
class Transform;
namespace ui {
class UIParticleEffect;
}
}  // namespace platform

namespace Kordel::Script::UI::View::Component::ParticleOnClickSpawner {

// Whether the tap particles follow the finger.
class OnClickParticleController {
 public:
  bool IsSpawnParticle() const { return _isSpawnParticle; }
  void SetIsSpawnParticle(bool value);
  platform::CallbackList<bool> OnIsSpawnParticleChanged;
  // The older name of the same event.
  platform::CallbackList<bool>& OnShowGameLogoChanged() { return OnIsSpawnParticleChanged; }

 private:
  bool _isSpawnParticle = true;
};

// Raises OnScreenClick on every press and keeps the particle effect under the held pointer; the
// run's screen-tap tracker counts its taps.
class OnClickParticleSpawner : public platform::Behaviour, public Analytics::IScreenTapHandler {
 public:
  platform::Ref<platform::Transform> _parentTransform;
  platform::Ref<platform::ui::UIParticleEffect> _particleSystem;

  void Construct(OnClickParticleController& controller, Analytics::IScreenTapTracker& tracker);
  static inline const platform::di::Members<&OnClickParticleSpawner::Construct> InjectMembers{};

  platform::CallbackList<>& OnScreenClick() override { return _onScreenClick; }
  bool IsPressed() const { return _isPressed; }
  void Update() override;
  void OnDestroy() override;

 private:
  OnClickParticleController* _onClickParticleController = nullptr;
  Analytics::IScreenTapTracker* _screenTapTracker = nullptr;
  platform::CallbackList<bool>::Token _subscription{};
  platform::CallbackList<> _onScreenClick;
  bool _isPressed = false;
  bool _isSpawnParticle = true;
};

// Binds the run's one ScreenTapTracker (also as IScreenTapTracker) and one
// OnClickParticleController.
class OnClickParticleControllerInstaller : public platform::Behaviour, public platform::di::IInstaller {
 public:
  void InstallBindings(platform::di::ContainerBuilder& builder) override;
};

}  // namespace Kordel::Script::UI::View::Component::ParticleOnClickSpawner
