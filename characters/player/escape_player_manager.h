#pragma once

#include "characters/car/car_input.h"
#include "characters/player/player_manager.h"
#include "platform/content/asset.h"

namespace Kordel::Script::Core::Player {

// The player manager of maps where the player also drives: the player is the car or the
// on-foot member, whichever is driven now, and the switches swap one for the other.
class EscapePlayerManager : public PlayerManager {
 public:
  platform::AssetRef<platform::Template> _carGameMemberTemplate;
  platform::AssetRef<platform::Template> _cameraTemplate;
  platform::Ref<Car::CarInputManager> _carInputManager;

  // The car while driving.
  IGameMember* Player() const override;
  IGameMember* CreatePlayer(platform::Transform& parent) override { return CreatePlayer(parent, false); }
  IGameMember* CreatePlayer(platform::Transform& parent, bool isCar);
  // The car is made first, then the on-foot player goes; no respawn is reported.
  void SwitchToCar(platform::Transform& parent);
  // The on-foot player is made and reported, then the car goes.
  void SwitchToPlayer(platform::Transform& parent);

  Car::PlayerCarGameMember* CarMember() const { return _carGameMember.Get(); }
  bool IsDriving() const { return _isCar; }

 protected:
  // The on-foot member of a switch back or a plain creation.
  virtual IGameMember* CreateOnFootPlayer(platform::Transform& parent) { return PlayerManager::CreatePlayer(parent); }

 private:
  Car::PlayerCarGameMember* CreateCar(platform::Transform& parent);
  void EnableJoystick(bool enable);
  platform::Routine SwitchToCarRoutine(platform::Ref<platform::Transform> parent);
  platform::Routine SwitchToPlayerRoutine(platform::Ref<platform::Transform> parent);

  platform::Ref<Car::PlayerCarGameMember> _carGameMember;
  platform::Ref<Car::CarCameraBase> _carCamera;
  bool _isCar = false;
  platform::RoutineHandle _switchRoutine;
};

}  // namespace Kordel::Script::Core::Player
