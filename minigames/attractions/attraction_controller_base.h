#pragma once

#include <memory>
#include <string>

#include "minigames/attractions/attraction_base.h"
#include "minigames/character_states/character_custom_state.h"
#include "platform/core/math.h"
#include "platform/di/object_resolver.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/reactive/event.h"
#include "platform/tween/tween.h"

namespace Corvane::PanelManager {
class IPanelManager;
}
namespace Kordel::Script::Core::Player {
class PlayerManager;
}
namespace Kordel::Script::Core::GameMember::Interface {
class IGameMember;
}
namespace Pelorn::qCharacterController {
class qThirdPersonInput;
}

namespace Kordel::Script::Core::MiniGames::Attractions::Base {

// Every ride: started once by its gate, ended by itself as a success (stop) or a failure
// (fail). While it runs the player's HUD, joystick and character buttons are off.
class AttractionControllerBase : public platform::Behaviour {
 public:
  using IGameMember = GameMember::Interface::IGameMember;

  Corvane::PanelManager::IPanelManager* _panelManager = nullptr;
  Player::PlayerManager* _playerManager = nullptr;
  static inline const platform::di::Members<&AttractionControllerBase::_panelManager,
                                            &AttractionControllerBase::_playerManager>
      InjectMembers{};

  // True when a ride has started, false when it has ended by stop or by fail.
  platform::reactive::Event<bool> OnAttractionStart;

  void StartAttraction();
  void StopAttraction();
  void FailAttraction();

  bool IsStarted() const { return _isStarted; }
  IGameMember* GameMember() const;
  Pelorn::qCharacterController::qThirdPersonInput* PersonInput() const { return _personInput.Get(); }

 protected:
  virtual void OnAttractionStarted() {}
  virtual void OnAttractionStopped() {}
  virtual void OnAttractionFailed() {}

  // Teleports the player onto the seat with the camera reset and parents it there.
  void SeatPlayer(platform::Transform& place);
  // Unparents the player and teleports it to `point` with the camera reset.
  void PutDownPlayer(platform::Transform* point);

 private:
  void EnableHUD(bool flag);
  platform::Ref<Pelorn::qCharacterController::qThirdPersonInput> _personInput;
  bool _isStarted = false;
};

// A ride that turns a part for a number of laps of one revolution each.
class RotationAttractionControllerBase : public AttractionControllerBase {
 public:
  float _rotationTime = 10;  // seconds per revolution and per lap
  platform::Ref<platform::Transform> _rotationObject;
  platform::Vector3 _rotationAxis{0, 1, 0};
  int _circleCount = 2;
  platform::Ref<AttractionBase> _attraction;
  platform::Ref<platform::Transform> _playerStartPoint;
  platform::Ref<platform::Transform> _playerEndPoint;

  void Start() override;
  void FixedUpdate() override;

  CharacterStates::CharacterCustomState* CharacterState() const { return _characterState.get(); }
  int CurrentCircleCount() const { return _currentCircleCount; }
  AttractionPlace* CurrentPlace() const { return _currentPlace; }
  float Speed() const { return _speed; }

 protected:
  void OnAttractionStarted() override;
  void OnAttractionStopped() override;
  virtual std::string SittingAnimationName() const { return "Sitting"; }
  virtual void RotationFixedUpdate();

  std::unique_ptr<CharacterStates::CharacterCustomState> _characterState;
  int _currentCircleCount = 0;
  float _currentTime = 0;
  float _speed = 0;
  AttractionPlace* _currentPlace = nullptr;
};

}  // namespace Kordel::Script::Core::MiniGames::Attractions::Base

namespace Kordel::Script::Core::MiniGames::Attractions::Carousel {

// The carousel also carries an object to an end point over the ride's length.
class CarouselRotationAttractionController : public Base::RotationAttractionControllerBase {
 public:
  platform::Ref<platform::Transform> _movementObject;
  platform::Ref<platform::Transform> _movementEndPoint;

  void Start() override;

 protected:
  void OnAttractionStarted() override;
  void OnAttractionStopped() override;
  std::string SittingAnimationName() const override { return "Horse Riding"; }

 private:
  platform::tween::Tween _tween;
  platform::Vector3 _movementStart{};
  bool _hasMovementStart = false;
};

}  // namespace Kordel::Script::Core::MiniGames::Attractions::Carousel
