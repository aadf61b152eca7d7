#pragma once

#include <functional>

#include "platform/content/persistent_event.h"
#include "platform/engine/component.h"
#include "platform/tween/tween.h"

namespace Kordel::Script::Core::TriggerAnimations {

// An animated scene object a trigger switches on and off (a gate, a lever, a carry action).
// Derived classes play their animation and call the stored callback when it ends.
class TriggerAnimation : public platform::Behaviour {
 public:
  using Callback = std::function<void()>;

  void Activate() { Activate(nullptr); }
  // The plain forms are what scene events call.
  void Deactivate() { Deactivate(nullptr); }
  virtual void Activate(Callback onComplete) { _onComplete = std::move(onComplete); }
  virtual void Deactivate(Callback onComplete) { _onComplete = std::move(onComplete); }
  // Back to the start state without animation.
  virtual void ResetAnimation() {}

 protected:
  platform::tween::Tween _tween;
  Callback _onComplete;
};

// Fires its scene event lists, then the callback, within the same call.
class EventTriggerAnimation : public TriggerAnimation {
 public:
  platform::PersistentEvent<> _onActivate;
  platform::PersistentEvent<> _onDeactivate;
  platform::PersistentEvent<> _onReset;

  using TriggerAnimation::Activate;
  using TriggerAnimation::Deactivate;
  void Activate(Callback onComplete) override;
  void Deactivate(Callback onComplete) override;
  void ResetAnimation() override { _onReset.Invoke(); }
};

}  // namespace Kordel::Script::Core::TriggerAnimations
