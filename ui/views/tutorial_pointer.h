#pragma once

#include <functional>

#include "platform/core/math.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/reactive/event.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas.h"
#include "platform/ui/selectable.h"

namespace Kordel::Script::UI::View::Component::Map {
class MapViewItem;
}

namespace Kordel::Script::UI::View::Component {

// The hand over the first map card of the main menu: the card is raised above the darkened
// background, and a tap on the background goes to the caller.
class TutorialPointer : public platform::Behaviour {
 public:
  platform::Ref<platform::Transform> _pointer;
  platform::Ref<platform::ui::CanvasGroup> _canvasGroup;
  platform::Ref<platform::ui::Button> _backgroundgButton;
  float _delayBeforeTutorial = 0;
  float _appearDuration = 0.5f;
  float _clickScaleAmount = 0.8f;
  float _clickRotateAmount = 15;
  float _clickAnimationDuration = 1;
  float _clickIntervalDuration = 0.7f;

  float DelayBeforeTutorial() const { return _delayBeforeTutorial; }
  void Init();
  void Show(Map::MapViewItem& card, std::function<void()> callback);
  void Hide();
  bool IsClicking() const { return _clickAnimationSequence.IsActive(); }

  void OnDestroy() override;

 private:
  void StartClickLoop();
  void StopClickLoop();
  void RemoveCardCanvas();
  void RemoveBackgroundClick();

  platform::Ref<platform::ui::Canvas> _mapCanvas;
  platform::tween::Tween _clickAnimationSequence;
  platform::tween::Tween _fadeTween;
  platform::Vector3 _initScale{1, 1, 1};
  platform::Quaternion _initRotation{};
  bool _clickPoseSaved = false;
  platform::reactive::EventToken _backgroundClick;
};

}  // namespace Kordel::Script::UI::View::Component
