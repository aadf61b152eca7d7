#pragma once

#include <string>

#include "platform/engine/callback_list.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "services/analytics/analytics_sources.h"

namespace Kordel::Script::Analytics {

// On the HUD: reports the first press of the jump button, once per installation.
class JumpAnalyticsSender final : public platform::Behaviour {
 public:
  platform::Ref<IButtonDownUpAnimation> _jumpButton;

  void Start() override;
  void OnDestroy() override;

 private:
  void OnJumpClick();
  void Unsubscribe();

  platform::CallbackList<>::Token _token{};
};

// Bound to a button's click in the scene: reports a tap on a location that is not there yet.
class AnalyticsButton final : public platform::Behaviour {
 public:
  std::string _eventName;
  void SendEvent();
};

// A trigger volume that reports the player walking in, under its object's name.
class AnalyticsLocationPlayerTrigger final : public platform::Behaviour {
 public:
  void OnTriggerEnter(platform::physics::Collider& other) override;
};

}  // namespace Kordel::Script::Analytics
