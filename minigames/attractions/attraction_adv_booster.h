#pragma once

#include <string>

#include "climb/boosters/adv_boosters.h"
#include "climb/triggers/player_trigger_base.h"
#include "climb/triggers/player_trigger_button.h"
#include "platform/content/persistent_event.h"
#include "platform/reactive/event.h"

namespace Kordel::Script::Core::MiniGames::Attractions::Base {
class AttractionControllerBase;
}

namespace Kordel::Script::Core::Ascendo::Boosters {

// The gate in front of a ride: the first ride is free, every later one costs a rewarded ad.
// Hidden for exactly as long as a ride runs.
class AttractionAdvBooster : public Core::Boosters::AdvRewardOverlayActivator {
 public:
  platform::Ref<Triggers::Base::TargetPointer> _targetPointer;
  platform::Ref<MiniGames::Attractions::Base::AttractionControllerBase> _attractionController;
  platform::Ref<Triggers::Base::PlayerTriggerButton> _playerTriggerButton;
  std::string _analyticsEventName;
  bool _startWithAd = false;

  std::string BoosterType() const override { return _analyticsEventName; }
  void StartAttraction();
  void ResetToFree();
  void Dispose() override;
  void OnDestroy() override { Dispose(); }
  bool IsFree() const { return _isFree; }

 protected:
  void StartHook() override;
  void OnClose() override;
  void ApplyReward() override;

 private:
  void OnAttractionStart(bool started);
  // The pointer may show again over walk-in buttons (it stays hidden until one is entered).
  void UnlockPointer();
  platform::Ref<MiniGames::Attractions::Base::AttractionControllerBase> _subscribed;
  platform::reactive::EventToken _startToken;
  bool _isFree = false;
};

}  // namespace Kordel::Script::Core::Ascendo::Boosters

namespace Kordel::Script::Core::MiniGames::Attractions {

// Walking in runs the scene event: a developer shortcut that starts a ride.
class DevActivateAttractionTrigger : public Ascendo::Triggers::Base::PlayerTriggerBase {
 public:
  platform::PersistentEvent<> _onPlayerEnter;

 protected:
  void OnPlayerEnter(platform::physics::Collider* other) override;
};

// A ride's walk-in button: its press runs the scene event (the gate's StartAttraction), and it
// can be pressed again once the player has walked out or the gate has let it go.
class AttractionTriggerButton : public Ascendo::Triggers::Base::PlayerTriggerButton {
 public:
  platform::PersistentEvent<> _onActivated;

 protected:
  void OnTriggerActivated() override { _onActivated.Invoke(); }
  void PlayerExitComplete() override;
};

}  // namespace Kordel::Script::Core::MiniGames::Attractions
