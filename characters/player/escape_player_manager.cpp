/*
 * The player is either an on-foot member or a car, and _isCar decides which one Player returns:
 * CreateCar sets it and CreatePlayer clears it for the on-foot case. Each switch builds the new
 * member before it removes the old one. Both run as routines held in one handle, so a new switch
 * stops one that is still pending.
 */
#include "characters/player/escape_player_manager.h"

#include "characters/player/player_views.h"
#include "platform/content/instantiate.h"
#include "platform/core/log.h"
#include "platform/engine/game_object.h"

namespace Kordel::Script::Core::Player {

EscapePlayerManager::IGameMember* EscapePlayerManager::Player() const {
  if (_isCar) return _carGameMember.Get();
  return PlayerManager::Player();
}

EscapePlayerManager::IGameMember* EscapePlayerManager::CreatePlayer(platform::Transform& parent, bool isCar) {
  if (isCar) return CreateCar(parent);
  // Cleared before the creation, so a call to Player made during it no longer gets the car.
  _isCar = false;
  return CreateOnFootPlayer(parent);
}

Car::PlayerCarGameMember* EscapePlayerManager::CreateCar(platform::Transform& parent) {
  if (!_carGameMemberTemplate || !_cameraTemplate) {
    platform::Log::Error("EscapePlayerManager: the car or its camera template is missing");
    return nullptr;
  }
  auto carObject = platform::Instantiate(*_carGameMemberTemplate, &parent, false);
  auto* car = carObject ? carObject->GetComponent<Car::PlayerCarGameMember>() : nullptr;
  if (!car) {
    platform::Log::Error("EscapePlayerManager: the car template has no car member");
    if (carObject) platform::Object::Destroy(carObject.Get());
    return nullptr;
  }
  auto cameraObject = platform::Instantiate(*_cameraTemplate, &carObject->GetTransform(), false);
  auto* camera = cameraObject ? cameraObject->GetComponent<Car::CarCameraBase>() : nullptr;
  // The parents serve to place the new objects; from here car and camera are separate roots. That
  // is why SwitchToPlayerRoutine destroys each of them by itself.
  carObject->GetTransform().SetParent(nullptr, true);
  if (cameraObject) cameraObject->GetTransform().SetParent(nullptr, true);
  // A missing camera component is logged but does not stop the creation: the car is still
  // returned, with a null camera.
  if (camera) camera->SetTarget(car->CameraTarget());
  else platform::Log::Error("EscapePlayerManager: the car camera template has no car camera");
  if (auto* inputs = _carInputManager.Get()) {
    car->SetInput(inputs->GetInput());
    inputs->EnableInputView(true);
  }
  car->SetCamera(camera);
  _carGameMember = car;
  _carCamera = camera;
  _isCar = true;
  if (_inputBlockerService) _inputBlockerService->Initialize(car);
  EnableJoystick(false);
  return car;
}

void EscapePlayerManager::EnableJoystick(bool enable) {
  const auto hudType = HudPanelType();
  if (!_panelManager || !hudType) return;
  auto panel = _panelManager->LoadPanel(*hudType);
  // A HUD panel without a joystick fails the cast and is left as it is.
  if (auto* hud = dynamic_cast<UI::IJoystickHud*>(panel.get())) hud->EnableJoystick(enable);
}

void EscapePlayerManager::SwitchToCar(platform::Transform& parent) {
  _switchRoutine.Stop();
  // The routine gets a Ref and not a plain reference, so it can test whether the parent still
  // exists when it runs.
  _switchRoutine = StartRoutine(SwitchToCarRoutine(platform::Ref<platform::Transform>(&parent)));
}

void EscapePlayerManager::SwitchToPlayer(platform::Transform& parent) {
  _switchRoutine.Stop();
  _switchRoutine = StartRoutine(SwitchToPlayerRoutine(platform::Ref<platform::Transform>(&parent)));
}

platform::Routine EscapePlayerManager::SwitchToCarRoutine(platform::Ref<platform::Transform> parent) {
  if (!parent) co_return;
  // When the car can't be made, the on-foot player stays and _isCar keeps its value.
  if (!CreateCar(*parent)) co_return;
  DestroyPlayer();
  co_await platform::EndOfFrame{};
}

platform::Routine EscapePlayerManager::SwitchToPlayerRoutine(platform::Ref<platform::Transform> parent) {
  if (!parent) co_return;
  auto* member = CreatePlayer(*parent, false);
  // Listeners run while the car and its camera still exist.
  if (member) OnPlayerRespawned.Execute(member);
  if (_carInputManager) _carInputManager->EnableInputView(false);
  if (auto* camera = _carCamera.Get()) platform::Object::Destroy(&camera->GetGameObject());
  if (auto* car = _carGameMember.Get()) platform::Object::Destroy(&car->GetGameObject());
  _carCamera = nullptr;
  _carGameMember = nullptr;
  co_await platform::EndOfFrame{};
}

}  // namespace Kordel::Script::Core::Player
