/*
 * Reads named bindings on the device in use. The shared qInput records the device from each
 * frame's input; GenericInput asks for it at every read, picks one of its three names and queries
 * the input system under that name. A change of device therefore takes effect at the next read,
 * with nothing to rebind.
 */
#include "characters/kit/q_input.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/input/input_system.h"

namespace Pelorn::qCharacterController {

using platform::input::Input;


// The static sits inside a function, so it is built at the first call and does not depend on the
// order of static initialisation.
platform::Ref<qInput>& qInput::Cached() {
  static platform::Ref<qInput> cached;
  return cached;
}

qInput* qInput::instance() {
  auto& cached = Cached();
  if (cached) return cached.Get();
  auto* engine = platform::Engine::CurrentOrNull();
  // Without an engine no manager can be found or made, so callers must accept null; GenericInput
  // then uses its keyboard name.
  if (!engine) return nullptr;
  qInput* found = engine->FindFirstObjectOfType<qInput>(true);
  if (!found) found = &platform::GameObject::Create(kObjectName).AddComponent<qInput>();
  cached.Reset(found);
  return found;
}

void qInput::Update() {
  auto& system = Input::System();
  // Touch is tested first and returns, so mouse signals in the same frame cannot switch the device
  // to MouseKeyboard. A frame without input leaves the last device in place.
  if (system.TouchCount() > 0) {
    inputDevice = InputDevice::Mobile;
    return;
  }
  if (system.AnyKey() || system.GetMouseButton(0) || system.MouseDelta().SqrMagnitude() > 0)
    inputDevice = InputDevice::MouseKeyboard;
}

// The result refers to a string of this binding, so it is valid only while the binding lives.
const std::string& GenericInput::Name() const {
  qInput* manager = qInput::instance();
  InputDevice device = manager ? manager->inputDevice : InputDevice::MouseKeyboard;
  switch (device) {
    case InputDevice::Joystick: return joystick;
    case InputDevice::Mobile: return mobile;
    default: return keyboard;
  }
}

float GenericInput::GetAxis() const {
  auto& system = Input::System();
  const std::string& name = Name();
  return system.HasAxis(name) ? system.GetAxis(name) : 0.0f;
}

float GenericInput::GetAxisRaw() const {
  auto& system = Input::System();
  const std::string& name = Name();
  return system.HasAxis(name) ? system.GetAxisRaw(name) : 0.0f;
}

bool GenericInput::Button(bool (platform::input::InputSystem::*read)(std::string_view) const) const {
  auto& system = Input::System();
  const std::string& name = Name();
  // The known-name test comes first and short-circuits, so an unknown button gives false without
  // being read.
  return system.HasButton(name) && (system.*read)(name);
}

bool GenericInput::GetButton() const { return Button(&platform::input::InputSystem::GetButton); }
bool GenericInput::GetButtonDown() const { return Button(&platform::input::InputSystem::GetButtonDown); }
bool GenericInput::GetButtonUp() const { return Button(&platform::input::InputSystem::GetButtonUp); }

}  // namespace Pelorn::qCharacterController
