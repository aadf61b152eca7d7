#include "climb/session/switch_car_to_player.h"

#include "platform/core/log.h"
#include "platform/engine/game_object.h"

namespace Kordel::Script::Core::Ascendo {

void SwitchCarToPlayer::Switch() {
  auto* manager = _playerManager.Get();
  auto* car = manager ? manager->Player() : nullptr;
  auto* carTransform = car ? car->Transform() : nullptr;
  if (!carTransform) {
    platform::Log::Error("SwitchCarToPlayer: no player manager or no player to switch");
    return;
  }
  auto& point = platform::GameObject::Create("SwitchCarToPlayerPoint");
  point.GetTransform().SetPosition(carTransform->Position());
  // The routine's first step makes the on-foot player under the point and reports the respawn.
  manager->SwitchToPlayer(point.GetTransform());
  if (auto* player = manager->Player(); player && player->Transform()) player->Transform()->SetParent(nullptr, true);
  platform::Object::Destroy(point);
}

}  // namespace Kordel::Script::Core::Ascendo
