#include "platform/ui/event_system.h"

#include "platform/engine/engine.h"
#include "platform/engine/time.h"
#include "platform/input/input_system.h"
#include "platform/ui/ui_system.h"

namespace platform::ui {

namespace {
constexpr int kProgrammaticPointer = -100;

std::string NameOf(const Ref<GameObject>& go) { return go ? go->Name() : std::string("none"); }
std::string Format(Vector2 v) {
  return "(" + std::to_string(static_cast<int>(v.x)) + ", " + std::to_string(static_cast<int>(v.y)) + ")";
}
}  // namespace

EventSystem* EventSystem::Current() {
  Engine* engine = Engine::CurrentOrNull();
  if (!engine) return nullptr;
  for (EventSystem* es : engine->FindObjectsOfType<EventSystem>())
    if (es->IsActiveAndEnabled()) return es;
  return nullptr;
}

void EventSystem::Awake() {
  UISystem::Get();
  input::Input::System();
}

void EventSystem::Process() {
  auto& in = input::Input::System();
  auto samples = in.Pointers();
  bool active = in.MouseScrollDelta() != Vector2{};
  for (const auto& s : samples)
    if (s.downThisFrame || s.upThisFrame || (s.held && s.delta != Vector2{})) active = true;
  if (!active) return;
  // Hits always see the latest layout.
  UISystem::Get().RebuildLayout();

  for (const auto& s : samples) {
    auto& d = pointers_[s.pointerId];
    d.pointerId = s.pointerId;
    if (s.downThisFrame) Press(d, s.pressPosition);
    if (s.held || s.upThisFrame) MoveAndDrag(d, s.position);
    else {
      d.delta = s.position - d.position;
      d.position = s.position;
    }
    if (s.upThisFrame) Release(d, s.position);
  }
  // Fingers that left are forgotten; the mouse stays.
  for (auto it = pointers_.begin(); it != pointers_.end();) {
    bool present = false;
    for (const auto& s : samples)
      if (s.pointerId == it->first && (s.held || it->first < 0)) present = true;
    if (!present && it->first != kProgrammaticPointer) it = pointers_.erase(it);
    else ++it;
  }

  Vector2 scroll = in.MouseScrollDelta();
  if (scroll != Vector2{}) {
    PointerEventData d;
    d.pointerId = -1;
    d.position = in.MousePosition();
    d.scrollDelta = scroll;
    GameObject* over = UISystem::Get().Raycast(d.position);
    ExecuteEvents::ExecuteHierarchy<IScrollHandler>(over, [&](IScrollHandler& h) { h.OnScroll(d); });
  }
}

void EventSystem::Press(PointerEventData& d, Vector2 position) {
  d.position = d.pressPosition = position;
  d.delta = {};
  d.eligibleForClick = true;
  d.dragging = false;
  d.useDragThreshold = true;
  d.used = false;
  GameObject* over = UISystem::Get().Raycast(position);
  d.pointerEnter = over;
  GameObject* pressed =
      ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(over, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
  if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
  d.pointerPress = pressed;
  d.rawPointerPress = over;
  d.clickTime = Time::UnscaledTime();
  d.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
  if (d.pointerDrag)
    ExecuteEvents::Execute<IInitializePotentialDragHandler>(
        d.pointerDrag.Get(), [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
  selected_ = pressed;
}

void EventSystem::MoveAndDrag(PointerEventData& d, Vector2 position) {
  d.delta = position - d.position;
  d.position = position;
  if (d.delta == Vector2{}) return;
  d.pointerEnter = UISystem::Get().Raycast(position);
  if (!d.pointerDrag) return;
  if (!d.dragging) {
    float threshold = static_cast<float>(pixelDragThreshold);
    if (!d.useDragThreshold || (d.pressPosition - position).SqrMagnitude() >= threshold * threshold) {
      ExecuteEvents::BeginDrag(d.pointerDrag.Get(), d);
      d.dragging = true;
    }
  }
  if (!d.dragging) return;
  if (d.pointerPress.Get() != d.pointerDrag.Get()) {
    // A drag takes the pointer away from what was pressed: no click there.
    ExecuteEvents::PointerUp(d.pointerPress.Get(), d);
    d.eligibleForClick = false;
    d.pointerPress = nullptr;
    d.rawPointerPress = nullptr;
  }
  ExecuteEvents::Drag(d.pointerDrag.Get(), d);
}

void EventSystem::Release(PointerEventData& d, Vector2 position) {
  d.position = position;
  GameObject* over = UISystem::Get().Raycast(position);
  d.pointerEnter = over;
  ExecuteEvents::PointerUp(d.pointerPress.Get(), d);
  GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
  if (d.pointerPress && d.pointerPress.Get() == clickHandler && d.eligibleForClick) {
    d.clickCount = 1;
    ExecuteEvents::PointerClick(d.pointerPress.Get(), d);
  }
  if (d.pointerDrag && d.dragging) ExecuteEvents::EndDrag(d.pointerDrag.Get(), d);
  d.eligibleForClick = false;
  d.pointerPress = nullptr;
  d.rawPointerPress = nullptr;
  d.pointerDrag = nullptr;
  d.dragging = false;
}

void EventSystem::BeginDrag(GameObject& target, Vector2 screenPosition) {
  auto& d = pointers_[kProgrammaticPointer];
  d = PointerEventData{};
  d.pointerId = kProgrammaticPointer;
  d.position = d.pressPosition = screenPosition;
  d.pointerDrag = &target;
  d.dragging = true;
  ExecuteEvents::BeginDrag(&target, d);
}

void EventSystem::EndDrag(Vector2 screenPosition) {
  auto it = pointers_.find(kProgrammaticPointer);
  if (it == pointers_.end()) return;
  auto d = it->second;
  pointers_.erase(it);
  d.position = screenPosition;
  ExecuteEvents::EndDrag(d.pointerDrag.Get(), d);
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  auto it = pointers_.find(pointerId);
  if (it != pointers_.end()) return static_cast<bool>(it->second.pointerEnter);
  if (pointerId == -1) return UISystem::Get().Raycast(input::Input::MousePosition()) != nullptr;
  return false;
}

const PointerEventData* EventSystem::Pointer(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it == pointers_.end() ? nullptr : &it->second;
}

std::string EventSystem::DebugText() const {
  std::string out = "EventSystem '" + Name() + "'" + (IsActiveAndEnabled() ? "" : " (inactive)") + "\n";
  out += "Selected: " + NameOf(selected_) + "\n";
  for (const auto& [id, d] : pointers_) {
    out += "Pointer " + std::to_string(id) + ": position " + Format(d.position) + " delta " + Format(d.delta) +
           " press " + Format(d.pressPosition) + (d.dragging ? " dragging" : "") +
           (d.eligibleForClick ? " eligibleForClick" : "") + "\n";
    out += "  over: " + NameOf(d.pointerEnter) + "\n";
    out += "  press: " + NameOf(d.pointerPress) + "\n";
    out += "  drag: " + NameOf(d.pointerDrag) + "\n";
  }
  return out;
}

}  // namespace platform::ui
