#pragma once

#include "characters/kit/pelorn_joystick.h"
#include "platform/core/math.h"
#include "platform/engine/callback_list.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/ui/event_system.h"
#include "services/analytics/analytics_sources.h"

namespace Dev::Scripts {

// The floating stick: the stick's root jumps under the finger, the kit stick steers from there,
// and it goes back to its place when the finger lifts.
class JoystickMovement : public platform::Behaviour,
                         public Kordel::Script::Analytics::IAnalyticsMoveSender,
                         public platform::ui::IPointerDownHandler,
                         public platform::ui::IBeginDragHandler,
                         public platform::ui::IDragHandler,
                         public platform::ui::IEndDragHandler,
                         public platform::ui::IPointerUpHandler {
 public:
  // The stick's root.
  platform::Ref<platform::Transform> _joystick;
  platform::Ref<PelornJoystick> _onScreenStick;

  void Start() override;
  void OnDisable() override;
  void OnPointerDown(platform::ui::PointerEventData& data) override;
  void OnBeginDrag(platform::ui::PointerEventData& data) override;
  void OnDrag(platform::ui::PointerEventData& data) override;
  void OnEndDrag(platform::ui::PointerEventData& data) override;
  void OnPointerUp(platform::ui::PointerEventData& data) override;

  // Raised when a drag begins.
  platform::CallbackList<>& OnMove() override { return _onMove; }

 private:
  void ResetStick();

  platform::CallbackList<> _onMove;
  platform::Vector3 _defaultPos{};
  bool _started = false;
};

}  // namespace Dev::Scripts
