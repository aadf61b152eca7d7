/*
 * Makes characters dance when an explosive damages them: Start subscribes to its damage event, the
 * handler looks for a member on the receiver's own object, and OnDestroy removes the subscription
 * because the handler captures this.
 */
#include "characters/throw/dance_activator.h"

#include "characters/game_member/i_game_member.h"
#include "platform/engine/game_object.h"

namespace Kordel::Script::Core::Throw {

void DanceActivator::Start() {
  auto* explosive = _explosive.Get();
  if (!explosive) return;
  _damageToken = explosive->onPassDamage.Add([this](const Pelorn::qCharacterController::qDamage& damage) {
    auto* receiver = damage.receiver.Get();
    auto* member = receiver ? receiver->GetGameObject().GetComponent<GameMember::Interface::IGameMember>() : nullptr;
    if (member) member->StartDance(_time);
  });
}

void DanceActivator::OnDestroy() {
  if (auto* explosive = _explosive.Get()) explosive->onPassDamage.Remove(_damageToken);
}

}  // namespace Kordel::Script::Core::Throw
