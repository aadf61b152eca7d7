#pragma once

#include <exception>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/core/log.h"
#include "platform/engine/object.h"

namespace platform::ui {

class EventSystem;

// What a pointer handler receives. Positions are screen pixels.
struct PointerEventData {
  int pointerId = -1;  // finger id, or -1 for the left mouse button
  Vector2 position{};
  Vector2 delta{};
  Vector2 pressPosition{};
  Vector2 scrollDelta{};
  Ref<GameObject> pointerEnter;       // topmost hit under the pointer now
  Ref<GameObject> pointerPress;       // the object that took the down (or a click handler)
  Ref<GameObject> rawPointerPress;    // the hit object at the down
  Ref<GameObject> pointerDrag;        // the drag handler found at the down
  bool eligibleForClick = false;
  bool dragging = false;
  bool useDragThreshold = true;
  int clickCount = 0;
  double clickTime = 0;
  bool used = false;  // a handler may mark the event consumed
};

struct IPointerDownHandler {
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& data) = 0;
};
struct IPointerUpHandler {
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& data) = 0;
};
struct IPointerClickHandler {
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& data) = 0;
};
struct IInitializePotentialDragHandler {
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};
struct IBeginDragHandler {
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& data) = 0;
};
struct IDragHandler {
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& data) = 0;
};
struct IEndDragHandler {
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& data) = 0;
};
struct IScrollHandler {
  virtual ~IScrollHandler() = default;
  virtual void OnScroll(PointerEventData& data) = 0;
};

// Sending one event to handler components: only active, enabled components receive it, and
// a fault in one is logged with its type and object and does not stop the others.
namespace ExecuteEvents {

template <typename Handler>
bool CanHandle(const GameObject& object) {
  for (auto* h : object.GetComponents<Handler>()) {
    auto* c = dynamic_cast<Component*>(h);
    if (c && c->IsActiveAndEnabled()) return true;
  }
  return false;
}

template <typename Handler, typename Call>
bool Execute(GameObject* object, Call&& call) {
  if (!object || object->IsDestroyed()) return false;
  bool any = false;
  for (auto* h : object->GetComponents<Handler>()) {
    auto* c = dynamic_cast<Component*>(h);
    if (!c || !c->IsActiveAndEnabled()) continue;
    any = true;
    try {
      call(*h);
    } catch (const std::exception& e) {
      Log::Exception(e, c->ToString());
    }
  }
  return any;
}

// The object itself or its nearest ancestor with an active handler.
template <typename Handler>
GameObject* GetEventHandler(GameObject* object) {
  for (Transform* t = object ? &object->GetTransform() : nullptr; t; t = t->Parent())
    if (CanHandle<Handler>(t->GetGameObject())) return &t->GetGameObject();
  return nullptr;
}

template <typename Handler, typename Call>
GameObject* ExecuteHierarchy(GameObject* object, Call&& call) {
  GameObject* target = GetEventHandler<Handler>(object);
  if (target) Execute<Handler>(target, call);
  return target;
}

inline bool PointerDown(GameObject* go, PointerEventData& d) {
  return Execute<IPointerDownHandler>(go, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
}
inline bool PointerUp(GameObject* go, PointerEventData& d) {
  return Execute<IPointerUpHandler>(go, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
}
inline bool PointerClick(GameObject* go, PointerEventData& d) {
  return Execute<IPointerClickHandler>(go, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
}
inline bool BeginDrag(GameObject* go, PointerEventData& d) {
  return Execute<IBeginDragHandler>(go, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
}
inline bool Drag(GameObject* go, PointerEventData& d) {
  return Execute<IDragHandler>(go, [&](IDragHandler& h) { h.OnDrag(d); });
}
inline bool EndDrag(GameObject* go, PointerEventData& d) {
  return Execute<IEndDragHandler>(go, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
}

}  // namespace ExecuteEvents

// Turns the sampled pointers into pointer events, once per frame before Update
// (Phase::UIEvents), while it is active and enabled.
class EventSystem : public Behaviour {
 public:
  int pixelDragThreshold = 10;

  // The first active and enabled event system, or null.
  static EventSystem* Current();

  void Awake() override;

  // Dispatches this frame's pointer changes (called by the UI system).
  void Process();

  // Starts or ends a drag on an object without a pointer (pointer id -100).
  void BeginDrag(GameObject& target, Vector2 screenPosition);
  void EndDrag(Vector2 screenPosition);

  bool IsPointerOverGameObject(int pointerId = -1) const;
  const PointerEventData* Pointer(int pointerId) const;
  GameObject* CurrentSelected() const { return selected_.Get(); }
  std::string DebugText() const;

 private:
  void Press(PointerEventData& data, Vector2 position);
  void MoveAndDrag(PointerEventData& data, Vector2 position);
  void Release(PointerEventData& data, Vector2 position);

  std::map<int, PointerEventData> pointers_;
  Ref<GameObject> selected_;
};

}  // namespace platform::ui
