#pragma once

#include <map>
#include <memory>
#include <vector>

#include "characters/game_member/i_game_member.h"
#include "foundation/runtime/input_blocker_service.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/transform.h"
#include "platform/reactive/event.h"
#include "platform/tween/tween.h"

namespace Kordel::Script::Core::Car {

enum class CarButtonType { Throttle = 0, Reverse = 1, TurnLeft = 2, TurnRight = 3, Handbrake = 4 };

struct CarInputHandler {
  CarButtonType ButtonType = CarButtonType::Throttle;
  bool IsPressed = false;
};

// Five buttons; the drives read the axes from them.
class CarInputBase {
 public:
  CarInputBase();
  virtual ~CarInputBase() = default;

  // Raised by every button update, changed or not.
  platform::reactive::Event<> OnInputUpdated;

  virtual void UpdateInput() {}
  bool GetButtonPressedValue(CarButtonType buttonType) const;
  // Throttle wins over reverse.
  float GetVerticalInput() const;
  // Left wins over right.
  float GetHorizontalInput() const;
  bool IsInputNoPressed() const { return IsNoThrottleOrReversePressed() && IsNoTurnInput() && IsHandbrakeReleased(); }
  bool IsNoThrottleOrReversePressed() const;
  bool IsNoTurnInput() const;
  bool IsHandbrakeReleased() const;
  void UpdateButtonPressed(CarButtonType buttonType, bool isPressed);

 private:
  std::map<CarButtonType, CarInputHandler> _inputHandlers;
};

// Fed by the on-screen buttons.
class CarInputMobile : public CarInputBase {
 public:
  void SetButtonPressed(CarButtonType buttonType, bool pressed) { UpdateButtonPressed(buttonType, pressed); }
};

// Polls the keyboard each update.
class CarInputPC : public CarInputBase {
 public:
  void UpdateInput() override;
};

// One on-screen car button.
class CarTouchInput : public platform::Behaviour {
 public:
  CarButtonType buttonType = CarButtonType::Throttle;
  platform::reactive::Event<CarButtonType, bool> OnButtonPressed;
  bool changeScaleOnPressed = false;
  float scaleDownMultiplier = 0.85f;

  void Start() override;
  void OnDisable() override { StopPumpAnimation(); }
  void OnDestroy() override { _pumpTween.Kill(); }
  void ButtonDown();
  void ButtonUp();
  // A pulse on unscaled time, so it also runs while the game is paused.
  void StartPumpAnimation();
  void StopPumpAnimation();
  bool IsPumping() const { return _pumpTween.IsActive(); }

 private:
  platform::Vector3 initialScale{1, 1, 1};
  platform::tween::Tween _pumpTween;
};

// The on-screen car controls.
class CarMobileInputHandler : public platform::Behaviour {
 public:
  std::vector<platform::Ref<CarTouchInput>> _carInputButtons;

  void SetInput(CarInputMobile* input);
  void StartPumpAnimation();
  void StopPumpAnimation();
  void OnDestroy() override { SetInput(nullptr); }

 private:
  CarInputMobile* _input = nullptr;
  std::vector<platform::reactive::EventToken> _tokens;
};

// Owns the car input and the idle hint: after two seconds without a press every button pulses.
class CarInputManager : public platform::Behaviour {
 public:
  platform::Ref<CarMobileInputHandler> _mobileInputHandler;
  float _awaitTime = 2;

  // Made on first use.
  CarInputBase* GetInput();
  void InitInput();
  void EnableInputView(bool enable);
  void OnDestroy() override;

 private:
  void InputUpdated();
  std::unique_ptr<CarInputBase> _input;
  platform::reactive::EventToken _updatedToken{};
  platform::tween::Tween _pumpTween;
};

// A drive of the player's car.
class CarBase : public platform::Behaviour {
 public:
  void SetInput(CarInputBase* input) { _input = input; }
  CarInputBase* Input() const { return _input; }
  virtual void Brake() {}

 protected:
  CarInputBase* _input = nullptr;
};

// Gives its car the manager's input when it starts.
class CarInputSetter : public platform::Behaviour {
 public:
  platform::Ref<CarInputManager> _carInputManager;
  platform::Ref<CarBase> _carBase;
  void Awake() override;
};

// The camera following the player's car.
class CarCameraBase : public platform::Behaviour {
 public:
  virtual void SetTarget(platform::Transform* target) { (void)target; }
};

// The player while driving: a member whose teleport moves the car and its camera and whose
// stop brakes; the character-only operations do nothing.
class PlayerCarGameMember : public platform::Behaviour,
                            public GameMember::Interface::IGameMember,
                            public GameMember::Interface::IRagdollModify,
                            public GameMember::Interface::ICharacterMovementModify,
                            public Services::IInputLockable {
 public:
  platform::Ref<CarBase> _carController;
  platform::Ref<platform::Transform> _cameraTarget;

  void SetInput(CarInputBase* input);
  void SetCamera(CarCameraBase* carCamera) { _carCamera = carCamera; }
  CarCameraBase* Camera() const { return _carCamera.Get(); }
  platform::Transform* CameraTarget() const { return _cameraTarget.Get(); }
  CarBase* Car() const { return _carController.Get(); }

  bool IsPlayer() const override { return true; }
  platform::Transform* Transform() override { return &GetTransform(); }
  UI::ICharacterAbilityView* AbilityView() const override { return nullptr; }
  Carry::LightCarryManager* CarryManager() const override { return nullptr; }
  Throw::ThrowComponentBase* ThrowStates() const override { return nullptr; }
  platform::GameObject* SceneObject() const override { return nullptr; }
  // Never raised.
  platform::reactive::Event<IGameMember*>& OnDead() override { return _onDead; }
  Pelorn::qCharacterController::qRagdoll* Ragdoll() const override { return nullptr; }
  void Initialization() override {}
  // Needs the camera set.
  void Teleport(platform::Transform& point, bool resetCamera) override;
  void MoveToPoint(platform::Vector3) override {}
  bool HasReachedDestination() override { return false; }
  void SetChallengePoints(const std::vector<platform::Ref<platform::GameObject>>&) override {}
  void SetFSM(Pelorn::qCharacterController::AI::FSMBehaviour::qFSMBehaviour*) override {}
  void StartDance(float) override {}
  void StopDance() override {}
  void SetCharacteristics(Characteristics::CharacterGameCharacteristics) override {}
  void LockInput(bool) override {}
  void SetAbility(std::shared_ptr<Abilities::ICharacterAbility>) override {}
  void StopCharacter() override;
  void AddHealth(int) override {}
  void EnableHUD(bool) override {}
  void ResetRagdollState() override {}
  void HandleTrigger() override {}
  void EnableRagdoll(bool) override {}
  void ActivateRagdoll(float) override {}
  void SetSpeed(float) override {}
  void ResetSpeed() override {}

 private:
  platform::Ref<CarCameraBase> _carCamera;
  platform::reactive::Event<IGameMember*> _onDead;
};

}  // namespace Kordel::Script::Core::Car
