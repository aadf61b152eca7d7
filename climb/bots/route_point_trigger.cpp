#include "climb/bots/route_point_trigger.h"

#include "characters/bots/bot_game_member_base.h"
#include "platform/engine/game_object.h"
#include "platform/physics/collider.h"

namespace Kordel::Script::Core::Ascendo::Bots::RouteManager {

void RoutePointTrigger::Awake() {
  if (!_collider) _collider = platform::Ref<platform::physics::Collider>(GetComponent<platform::physics::Collider>());
  if (auto* collider = _collider.Get()) collider->SetIsTrigger(true);
}

void RoutePointTrigger::OnTriggerEnter(platform::physics::Collider& other) {
  // The collider's own object, not its body's root: a bot's capsule sits on the bot.
  if (auto* bot = other.GetGameObject().GetComponent<GameMember::BotGameMemberBase>()) _onBotEnter.OnNext(bot);
}

void RoutePointTrigger::OnDestroy() {
  _onBotEnter.OnCompleted();
  _onBotEnter.Dispose();
}

}  // namespace Kordel::Script::Core::Ascendo::Bots::RouteManager
