/*
 * Stores the completion callback before firing the scene event list, so if a listener calls
 * Activate or Deactivate again, the final check uses the newer callback.
 */
#include "characters/trigger_animation/trigger_animation.h"

namespace Kordel::Script::Core::TriggerAnimations {

void EventTriggerAnimation::Activate(Callback onComplete) {
  TriggerAnimation::Activate(std::move(onComplete));
  _onActivate.Invoke();
  if (_onComplete) _onComplete();
}

void EventTriggerAnimation::Deactivate(Callback onComplete) {
  TriggerAnimation::Deactivate(std::move(onComplete));
  _onDeactivate.Invoke();
  if (_onComplete) _onComplete();
}

}  // namespace Kordel::Script::Core::TriggerAnimations
