#pragma once

#include <string>

#include "characters/input/move_camera.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/reactive/reactive_command.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"

namespace Kordel::Script::Core::Throw {

// The HUD's throw button. Presses are also handed to the camera pad, so a drag that starts
// on the button turns the camera too.
class ThrowButton : public platform::Behaviour,
                    public platform::ui::IPointerDownHandler,
                    public platform::ui::IPointerUpHandler {
 public:
  platform::Ref<MoveCamera> _touchPad;
  platform::Ref<platform::ui::Image> _buttonIcon;
  platform::reactive::ReactiveCommand<> OnPointerDownCommand;
  platform::reactive::ReactiveCommand<> OnPointerUpCommand;

  void SetIcon(const std::string& sprite);
  void OnPointerDown(platform::ui::PointerEventData& data) override;
  void OnPointerUp(platform::ui::PointerEventData& data) override;
};

}  // namespace Kordel::Script::Core::Throw
