#include "platform/input/input_system.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"

namespace platform::input {

InputSystem::InputSystem(Engine& engine) : engine_(engine) {
  devices_.push_back(&device_);
  engine_.AddPhaseHandler(Phase::Input, [this] { Sample(engine_.GetTime().unscaledDeltaTime); });

  auto keys = [](std::string name, KeyCode pos, KeyCode neg, KeyCode altPos, KeyCode altNeg) {
    AxisDefinition d;
    d.name = std::move(name);
    d.positiveKey = pos;
    d.negativeKey = neg;
    d.altPositiveKey = altPos;
    d.altNegativeKey = altNeg;
    return d;
  };
  RegisterAxis(keys("Horizontal", KeyCode::D, KeyCode::A, KeyCode::RightArrow, KeyCode::LeftArrow));
  RegisterAxis(keys("Vertical", KeyCode::W, KeyCode::S, KeyCode::UpArrow, KeyCode::DownArrow));
  auto source = [](std::string name, AxisSource s, float sensitivity) {
    AxisDefinition d;
    d.name = std::move(name);
    d.source = s;
    d.sensitivity = sensitivity;
    d.dead = 0;
    return d;
  };
  RegisterAxis(source("Mouse X", AxisSource::MouseX, 0.1f));
  RegisterAxis(source("Mouse Y", AxisSource::MouseY, 0.1f));
  RegisterAxis(source("Mouse ScrollWheel", AxisSource::MouseScroll, 0.1f));
  for (const char* name : {"LeftAnalogHorizontal", "LeftAnalogVertical", "RightAnalogHorizontal",
                           "RightAnalogVertical"})
    RegisterAxis(source(name, AxisSource::External, 1));
  RegisterButton({"Jump", KeyCode::Space, KeyCode::None, -1});
  RegisterButton({"Fire1", KeyCode::LeftControl, KeyCode::None, 0});
  RegisterButton({"Submit", KeyCode::Return, KeyCode::None, -1});
  RegisterButton({"Cancel", KeyCode::Escape, KeyCode::None, -1});
}

void InputSystem::AddDevice(IInputDevice& device) {
  if (std::find(devices_.begin(), devices_.end(), &device) == devices_.end()) devices_.push_back(&device);
}
void InputSystem::RemoveDevice(IInputDevice& device) {
  devices_.erase(std::remove(devices_.begin(), devices_.end(), &device), devices_.end());
}

std::size_t InputSystem::Index(KeyCode key) {
  auto i = static_cast<std::size_t>(key);
  return i < static_cast<std::size_t>(KeyCode::Count) ? i : 0;
}

bool InputSystem::AnyKey() const {
  return std::any_of(keys_.begin() + 1, keys_.end(), [](const KeyState& k) { return k.held; });
}

bool InputSystem::GetMouseButton(int b) const { return b >= 0 && b < 3 && mouseButtons_[b].held; }
bool InputSystem::GetMouseButtonDown(int b) const { return b >= 0 && b < 3 && mouseButtons_[b].down; }
bool InputSystem::GetMouseButtonUp(int b) const { return b >= 0 && b < 3 && mouseButtons_[b].up; }

void InputSystem::Sample(float dt) {
  for (auto& k : keys_) k.down = k.up = false;
  for (auto& b : mouseButtons_) b.down = b.up = false;
  mouseDelta_ = {};
  scrollDelta_ = {};
  touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }),
                 touches_.end());
  for (auto& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
    t.downThisFrame = t.upThisFrame = false;
  }
  events_.clear();
  for (IInputDevice* device : std::vector<IInputDevice*>(devices_)) device->Drain(events_);
  for (const auto& e : events_) Apply(e);
  UpdateButtons();
  UpdateAxes(dt);
}

void InputSystem::Apply(const InputEvent& e) {
  using K = InputEvent::Kind;
  auto findTouch = [this](int id) -> Touch* {
    for (auto& t : touches_)
      if (t.fingerId == id && t.phase != TouchPhase::Ended) return &t;
    return nullptr;
  };
  switch (e.kind) {
    case K::TouchDown: {
      if (findTouch(e.id)) break;  // already down
      Touch t;
      t.fingerId = e.id;
      t.position = t.pressPosition = e.position;
      t.phase = TouchPhase::Began;
      t.downThisFrame = true;
      touches_.push_back(t);
      break;
    }
    case K::TouchMove:
      if (Touch* t = findTouch(e.id)) {
        t->deltaPosition += e.position - t->position;
        t->position = e.position;
        if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
      }
      break;
    case K::TouchUp:
      if (Touch* t = findTouch(e.id)) {
        t->deltaPosition += e.position - t->position;
        t->position = e.position;
        t->phase = TouchPhase::Ended;
        t->upThisFrame = true;
      }
      break;
    case K::MouseMove:
      mouseDelta_ += e.position - mousePosition_;
      mousePosition_ = e.position;
      break;
    case K::MouseButton:
      if (e.id < 0 || e.id >= 3) break;
      if (e.pressed && !mouseButtons_[e.id].held) {
        mouseButtons_[e.id].held = mouseButtons_[e.id].down = true;
        if (e.id == 0) mousePressPosition_ = mousePosition_;
      } else if (!e.pressed && mouseButtons_[e.id].held) {
        mouseButtons_[e.id].held = false;
        mouseButtons_[e.id].up = true;
      }
      break;
    case K::Scroll:
      scrollDelta_ += e.position;
      break;
    case K::Key: {
      KeyState& k = keys_[Index(e.key)];
      if (e.pressed && !k.held) k.held = k.down = true;
      else if (!e.pressed && k.held) {
        k.held = false;
        k.up = true;
      }
      break;
    }
    case K::Axis:
      SetAxis(e.name, e.value);
      break;
    case K::Button:
      SetButton(e.name, e.pressed);
      break;
  }
}

float InputSystem::KeyTarget(const AxisDefinition& d) const {
  auto held = [this](KeyCode k) { return k != KeyCode::None && keys_[Index(k)].held; };
  float v = 0;
  if (held(d.positiveKey) || held(d.altPositiveKey)) v += 1;
  if (held(d.negativeKey) || held(d.altNegativeKey)) v -= 1;
  return d.invert ? -v : v;
}

void InputSystem::UpdateAxes(float dt) {
  for (auto& a : axes_) {
    const auto& d = a.def;
    switch (d.source) {
      case AxisSource::Keys: {
        float target = KeyTarget(d);
        if (d.snap && target != 0 && a.smoothed != 0 && Mathf::Sign(target) != Mathf::Sign(a.smoothed)) a.smoothed = 0;
        a.smoothed = target != 0 ? Mathf::MoveTowards(a.smoothed, target, d.sensitivity * dt)
                                 : Mathf::MoveTowards(a.smoothed, 0, d.gravity * dt);
        a.raw = target;
        break;
      }
      case AxisSource::MouseX:
      case AxisSource::MouseY:
      case AxisSource::MouseScroll: {
        float v = d.source == AxisSource::MouseX   ? mouseDelta_.x
                  : d.source == AxisSource::MouseY ? mouseDelta_.y
                                                   : scrollDelta_.y;
        a.raw = a.smoothed = (d.invert ? -v : v) * d.sensitivity;
        break;
      }
      case AxisSource::External:
        a.raw = a.smoothed = 0;
        break;
    }
  }
}

void InputSystem::UpdateButtons() {
  for (auto& b : buttons_) {
    bool now = b.codeHeld || (b.def.key != KeyCode::None && keys_[Index(b.def.key)].held) ||
               (b.def.altKey != KeyCode::None && keys_[Index(b.def.altKey)].held) ||
               (b.def.mouseButton >= 0 && GetMouseButton(b.def.mouseButton));
    b.down = now && !b.held;
    b.up = !now && b.held;
    b.held = now;
  }
}

PrimaryPointer InputSystem::Primary() const {
  PrimaryPointer p;
  if (!touches_.empty()) {
    const Touch& t = touches_.front();
    p.position = t.position;
    p.down = t.downThisFrame;
    p.up = t.upThisFrame;
    p.held = t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
    p.isTouch = true;
    return p;
  }
  p.position = mousePosition_;
  p.held = mouseButtons_[0].held;
  p.down = mouseButtons_[0].down;
  p.up = mouseButtons_[0].up;
  return p;
}

std::vector<PointerSample> InputSystem::Pointers() const {
  std::vector<PointerSample> out;
  for (const auto& t : touches_) {
    PointerSample s;
    s.pointerId = t.fingerId;
    s.position = t.position;
    s.delta = t.deltaPosition;
    s.held = t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
    s.downThisFrame = t.downThisFrame;
    s.upThisFrame = t.upThisFrame;
    s.pressPosition = t.pressPosition;
    out.push_back(s);
  }
  PointerSample m;
  m.pointerId = -1;
  m.position = mousePosition_;
  m.delta = mouseDelta_;
  m.held = mouseButtons_[0].held;
  m.downThisFrame = mouseButtons_[0].down;
  m.upThisFrame = mouseButtons_[0].up;
  m.pressPosition = mousePressPosition_;
  out.push_back(m);
  return out;
}

void InputSystem::RegisterAxis(AxisDefinition definition) {
  if (FindAxis(definition.name)) return;
  axes_.push_back({std::move(definition)});
}
void InputSystem::RegisterButton(ButtonDefinition definition) {
  if (FindButton(definition.name)) return;
  buttons_.push_back({std::move(definition)});
}

const InputSystem::AxisState* InputSystem::FindAxis(std::string_view name) const {
  for (const auto& a : axes_)
    if (a.def.name == name) return &a;
  return nullptr;
}
InputSystem::AxisState* InputSystem::FindAxis(std::string_view name) {
  return const_cast<AxisState*>(std::as_const(*this).FindAxis(name));
}
const InputSystem::ButtonState* InputSystem::FindButton(std::string_view name) const {
  for (const auto& b : buttons_)
    if (b.def.name == name) return &b;
  return nullptr;
}
InputSystem::ButtonState* InputSystem::FindButton(std::string_view name) {
  return const_cast<ButtonState*>(std::as_const(*this).FindButton(name));
}

void InputSystem::WarnUnknown(std::string_view what, std::string_view name) const {
  std::string key = std::string(what) + ":" + std::string(name);
  if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) return;
  warned_.push_back(key);
  Log::Error("Input " + std::string(what) + " " + std::string(name) + " is not set up.");
}

namespace {
float DeadZone(float v, float dead) { return std::fabs(v) < dead ? 0.0f : v; }
}  // namespace

float InputSystem::GetAxis(std::string_view name) const {
  const AxisState* a = FindAxis(name);
  if (!a) {
    WarnUnknown("axis", name);
    return 0;
  }
  float v = a->smoothed + a->external;
  if (a->def.source == AxisSource::Keys || a->def.source == AxisSource::External) v = Mathf::Clamp(v, -1.0f, 1.0f);
  return DeadZone(v, a->def.dead);
}

float InputSystem::GetAxisRaw(std::string_view name) const {
  const AxisState* a = FindAxis(name);
  if (!a) {
    WarnUnknown("axis", name);
    return 0;
  }
  float v = a->raw + a->external;
  if (a->def.source == AxisSource::Keys || a->def.source == AxisSource::External) v = Mathf::Clamp(v, -1.0f, 1.0f);
  return v;
}

void InputSystem::SetAxis(std::string_view name, float value) {
  AxisState* a = FindAxis(name);
  if (!a) {
    // Code-driven axes need no setup: a value from code registers the name.
    AxisDefinition d;
    d.name = std::string(name);
    d.source = AxisSource::External;
    d.dead = 0;
    axes_.push_back({d});
    a = &axes_.back();
  }
  a->external = value;
}

bool InputSystem::GetButton(std::string_view name) const {
  const ButtonState* b = FindButton(name);
  if (!b) WarnUnknown("button", name);
  return b && b->held;
}
bool InputSystem::GetButtonDown(std::string_view name) const {
  const ButtonState* b = FindButton(name);
  if (!b) WarnUnknown("button", name);
  return b && b->down;
}
bool InputSystem::GetButtonUp(std::string_view name) const {
  const ButtonState* b = FindButton(name);
  if (!b) WarnUnknown("button", name);
  return b && b->up;
}
void InputSystem::SetButton(std::string_view name, bool held) {
  ButtonState* b = FindButton(name);
  if (!b) {
    buttons_.push_back({ButtonDefinition{std::string(name)}});
    b = &buttons_.back();
  }
  b->codeHeld = held;
}

InputSystem& Input::System() { return Engine::Current().Subsystem<InputSystem>(); }

}  // namespace platform::input
