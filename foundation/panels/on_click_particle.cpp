#include "foundation/panels/on_click_particle.h"

#include "platform/engine/transform.h"
#include "platform/input/input_system.h"
#include "platform/ui/ui_particle_effect.h"

namespace Kordel::Script::UI::View::Component::ParticleOnClickSpawner {

void OnClickParticleController::SetIsSpawnParticle(bool value) {
  _isSpawnParticle = value;
  OnIsSpawnParticleChanged.Invoke(value);
}

void OnClickParticleSpawner::Construct(OnClickParticleController& controller, Analytics::IScreenTapTracker& tracker) {
  if (_onClickParticleController) _onClickParticleController->OnIsSpawnParticleChanged.Remove(_subscription);
  _onClickParticleController = &controller;
  _screenTapTracker = &tracker;
  _isSpawnParticle = controller.IsSpawnParticle();
  _subscription = controller.OnIsSpawnParticleChanged.Add([this](bool value) { _isSpawnParticle = value; });
  tracker.SetScreenTapHandler(this);
}

void OnClickParticleSpawner::Update() {
  auto pointer = platform::input::Input::Primary();
  if (pointer.down) {
    _isPressed = true;
    _onScreenClick.Invoke();
  } else if (pointer.up) {
    _isPressed = false;
  }
  if (!_particleSystem) return;
  if (!_isPressed || !_isSpawnParticle) {
    if (_particleSystem->IsPlaying()) _particleSystem->Stop();
    return;
  }
  _particleSystem->GetTransform().SetPosition({pointer.position.x, pointer.position.y, 0});
  if (!_particleSystem->IsPlaying()) _particleSystem->Play();
}

void OnClickParticleSpawner::OnDestroy() {
  if (_onClickParticleController) _onClickParticleController->OnIsSpawnParticleChanged.Remove(_subscription);
  if (_screenTapTracker && _screenTapTracker->ScreenTapHandler() == this) _screenTapTracker->SetScreenTapHandler(nullptr);
}

void OnClickParticleControllerInstaller::InstallBindings(platform::di::ContainerBuilder& builder) {
  builder.Register<Analytics::ScreenTapTracker>(platform::di::Lifetime::Singleton)
      .As<Analytics::IScreenTapTracker>()
      .AsSelf();
  builder.Register<OnClickParticleController>(platform::di::Lifetime::Singleton);
}

}  // namespace Kordel::Script::UI::View::Component::ParticleOnClickSpawner
