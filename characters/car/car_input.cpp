/*
 * Turns keyboard or on-screen presses into five button flags, from which throttle and steering
 * axes are read. A touch passes from the button through the handler's subscription into the input,
 * whose update event reaches the manager within the same call. The manager owns that input and
 * uses the event to start or cancel the idle countdown behind the pulsing buttons. Cars and
 * subscriptions hold only raw pointers to it.
 */
#include "characters/car/car_input.h"

#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/input/input_system.h"
#include "platform/tween/ease.h"
#include "platform/tween/transform_tweens.h"

namespace Kordel::Script::Core::Car {

using platform::input::Input;
using platform::input::KeyCode;

CarInputBase::CarInputBase() {
  for (auto type : {CarButtonType::Throttle, CarButtonType::Reverse, CarButtonType::TurnLeft, CarButtonType::TurnRight,
                    CarButtonType::Handbrake})
    _inputHandlers[type] = CarInputHandler{type, false};
}

bool CarInputBase::GetButtonPressedValue(CarButtonType buttonType) const {
  auto found = _inputHandlers.find(buttonType);
  return found != _inputHandlers.end() && found->second.IsPressed;
}

float CarInputBase::GetVerticalInput() const {
  if (GetButtonPressedValue(CarButtonType::Throttle)) return 1;
  if (GetButtonPressedValue(CarButtonType::Reverse)) return -1;
  return 0;
}

float CarInputBase::GetHorizontalInput() const {
  if (GetButtonPressedValue(CarButtonType::TurnLeft)) return -1;
  if (GetButtonPressedValue(CarButtonType::TurnRight)) return 1;
  return 0;
}

bool CarInputBase::IsNoThrottleOrReversePressed() const {
  return !GetButtonPressedValue(CarButtonType::Throttle) && !GetButtonPressedValue(CarButtonType::Reverse);
}

bool CarInputBase::IsNoTurnInput() const {
  return !GetButtonPressedValue(CarButtonType::TurnLeft) && !GetButtonPressedValue(CarButtonType::TurnRight);
}

bool CarInputBase::IsHandbrakeReleased() const { return !GetButtonPressedValue(CarButtonType::Handbrake); }

// The flag is stored before the event goes out, so listeners already read the new state. An
// unknown type stores nothing but still raises the event.
void CarInputBase::UpdateButtonPressed(CarButtonType buttonType, bool isPressed) {
  auto found = _inputHandlers.find(buttonType);
  if (found != _inputHandlers.end()) found->second.IsPressed = isPressed;
  OnInputUpdated.Invoke();
}

// Listeners run between these updates and can see a half-polled state: when W gives way to S
// between two polls, the first update clears throttle while reverse is still up, so the input
// briefly looks idle.
void CarInputPC::UpdateInput() {
  UpdateButtonPressed(CarButtonType::Throttle, Input::GetKey(KeyCode::W) || Input::GetKey(KeyCode::UpArrow));
  UpdateButtonPressed(CarButtonType::Reverse, Input::GetKey(KeyCode::S) || Input::GetKey(KeyCode::DownArrow));
  UpdateButtonPressed(CarButtonType::TurnLeft, Input::GetKey(KeyCode::A) || Input::GetKey(KeyCode::LeftArrow));
  UpdateButtonPressed(CarButtonType::TurnRight, Input::GetKey(KeyCode::D) || Input::GetKey(KeyCode::RightArrow));
  UpdateButtonPressed(CarButtonType::Handbrake, Input::GetKey(KeyCode::Space));
}

// ---- Touch buttons ---------------------------------------------------------------------------

void CarTouchInput::Start() { initialScale = GetTransform().LocalScale(); }

void CarTouchInput::ButtonDown() {
  // The event goes first because it can make the manager stop the pulse, which sets the scale to
  // 1. In the other order that would wipe out the pressed scale.
  OnButtonPressed.Invoke(buttonType, true);
  if (changeScaleOnPressed) GetTransform().SetLocalScale(initialScale * scaleDownMultiplier);
}

void CarTouchInput::ButtonUp() {
  OnButtonPressed.Invoke(buttonType, false);
  if (changeScaleOnPressed) GetTransform().SetLocalScale(initialScale);
}

void CarTouchInput::StartPumpAnimation() {
  // A second start would otherwise leave two endless sequences writing the same scale.
  _pumpTween.Kill();
  namespace tween = platform::tween;
  _pumpTween = tween::Tween::Sequence();
  _pumpTween.Append(tween::Scale(GetTransform(), 1.1f, 0.5f).SetEase(tween::Ease::OutBack))
      .Append(tween::Scale(GetTransform(), 1.0f, 0.5f).SetEase(tween::Ease::InBack))
      .SetLoops(-1, tween::LoopType::Restart)
      .SetUpdate(true);
}

void CarTouchInput::StopPumpAnimation() {
  _pumpTween.Kill();
  GetTransform().SetLocalScale({1, 1, 1});
}

void CarMobileInputHandler::SetInput(CarInputMobile* input) {
  // Tokens match buttons by index; both sizes are checked because the public button list may have
  // changed since subscribing.
  for (std::size_t i = 0; i < _tokens.size() && i < _carInputButtons.size(); ++i)
    if (auto* button = _carInputButtons[i].Get()) button->OnButtonPressed.Remove(_tokens[i]);
  _tokens.clear();
  _input = input;
  if (!input) return;
  for (auto& ref : _carInputButtons) {
    auto* button = ref.Get();
    // A missing button still takes an empty token, so later tokens keep their button's index.
    _tokens.push_back(button ? button->OnButtonPressed.Add([input](CarButtonType type, bool pressed) {
      input->SetButtonPressed(type, pressed);
    })
                             : platform::reactive::EventToken{});
  }
}

void CarMobileInputHandler::StartPumpAnimation() {
  for (auto& ref : _carInputButtons)
    if (auto* button = ref.Get()) button->StartPumpAnimation();
}

void CarMobileInputHandler::StopPumpAnimation() {
  for (auto& ref : _carInputButtons)
    if (auto* button = ref.Get()) button->StopPumpAnimation();
}

// ---- Manager ---------------------------------------------------------------------------------

CarInputBase* CarInputManager::GetInput() {
  if (!_input) InitInput();
  return _input.get();
}

// The handler is rebound before the assignment to _input destroys the old input, so no button
// keeps calling into a dead object. The closing InputUpdated starts the idle countdown without
// waiting for a first press.
void CarInputManager::InitInput() {
  if (_input) _input->OnInputUpdated.Remove(_updatedToken);
  auto input = std::make_unique<CarInputMobile>();
  if (auto* handler = _mobileInputHandler.Get()) handler->SetInput(input.get());
  _updatedToken = input->OnInputUpdated.Add([this] { InputUpdated(); });
  _input = std::move(input);
  InputUpdated();
}

void CarInputManager::InputUpdated() {
  if (!_input) return;
  auto* handler = _mobileInputHandler.Get();
  if (!_input->IsInputNoPressed()) {
    // This also drops a countdown still running, so the next idle spell waits the full time again.
    _pumpTween.Kill();
    _pumpTween = {};
    if (handler) handler->StopPumpAnimation();
    return;
  }
  // Repeated idle updates must not push a running countdown back.
  if (_pumpTween.IsActive()) return;
  // Unscaled like the pulse itself, so a paused game shows the hint too.
  _pumpTween = platform::tween::Tween::DelayedCall(
      _awaitTime,
      [this] {
        if (auto* buttons = _mobileInputHandler.Get()) buttons->StartPumpAnimation();
      },
      true);
}

void CarInputManager::EnableInputView(bool enable) {
  if (auto* handler = _mobileInputHandler.Get()) handler->GetGameObject().SetActive(enable);
}

// The delayed call captures this manager and the buttons' callbacks point at its input, so both
// ties are cut here.
void CarInputManager::OnDestroy() {
  _pumpTween.Kill();
  if (auto* handler = _mobileInputHandler.Get()) handler->SetInput(nullptr);
}

void CarInputSetter::Awake() {
  // GetInput makes the input if needed, so no earlier InitInput call is required. Ownership stays
  // with the manager.
  auto* manager = _carInputManager.Get();
  if (auto* car = _carBase.Get(); car && manager) car->SetInput(manager->GetInput());
}

// ---- Car member ------------------------------------------------------------------------------

void PlayerCarGameMember::SetInput(CarInputBase* input) {
  if (auto* car = _carController.Get()) car->SetInput(input);
}

void PlayerCarGameMember::Teleport(platform::Transform& point, bool) {
  GetTransform().SetPositionAndRotation(point.Position(), point.Rotation());
  // The camera gets the car's exact position and rotation, with no follow offset. Without a camera
  // the car has still moved.
  if (auto* camera = _carCamera.Get()) camera->GetTransform().SetPositionAndRotation(point.Position(), point.Rotation());
  else platform::Log::Error("PlayerCarGameMember: no car camera set");
}

void PlayerCarGameMember::StopCharacter() {
  if (auto* car = _carController.Get()) car->Brake();
}

}  // namespace Kordel::Script::Core::Car
