#pragma once

#include "characters/game_member/i_game_member.h"
#include "platform/engine/component.h"
#include "platform/reactive/subject.h"

namespace platform::physics {
class Collider;
}

namespace Kordel::Script::Core::Ascendo::Bots::RouteManager {

// One point of a bot route: a trigger volume that reports every bot walking in, whatever
// manager owns it (subscribers pick their own bot).
class RoutePointTrigger : public platform::Behaviour {
 public:
  using IGameMember = GameMember::Interface::IGameMember;

  platform::Ref<platform::physics::Collider> _collider;

  platform::reactive::Observable<IGameMember*> OnBotEnter() const { return _onBotEnter.AsObservable(); }

  void Awake() override;
  void OnTriggerEnter(platform::physics::Collider& other) override;
  void OnDestroy() override;

 private:
  platform::reactive::Subject<IGameMember*> _onBotEnter;
};

}  // namespace Kordel::Script::Core::Ascendo::Bots::RouteManager
