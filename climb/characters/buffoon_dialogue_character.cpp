/*
 * Drives one interaction character from two player triggers, one on each side. Start subscribes to
 * both; entering a trigger turns the character to that side's yaw and starts its loop, and leaving
 * one sends it back to idle. Dispose ends the subscriptions, and destruction calls it too.
 */
#include "climb/characters/buffoon_dialogue_character.h"

#include "platform/engine/game_object.h"

namespace Kordel::Script::Core::Npc {

using Ascendo::Triggers::Base::PlayerEventTrigger;

namespace {
constexpr float kForegroundYaw = 180;
constexpr float kBackgroundYaw = 0;
}  // namespace

void BuffoonDialogueCharacter::Start() {
  // The character is initialised before anything below can ask it to change state.
  if (auto* character = _interactionCharacter.Get()) character->Init();
  auto* foreground = _foregroundTrigger.Get();
  auto* background = _backgroundTrigger.Get();
  // A player already inside has had its enter event before the handlers exist, so the current
  // state is read first. With both volumes occupied the background comes last and the yaw ends at
  // 0.
  if (foreground && foreground->PlayerEntered()) React(kForegroundYaw);
  if (background && background->PlayerEntered()) React(kBackgroundYaw);
  if (foreground) {
    _foreground.enter = foreground->OnPlayerEnterEvent.Add([this] { React(kForegroundYaw); });
    _foreground.exit = foreground->OnPlayerExitEvent.Add([this] { Idle(); });
  }
  if (background) {
    _background.enter = background->OnPlayerEnterEvent.Add([this] { React(kBackgroundYaw); });
    _background.exit = background->OnPlayerExitEvent.Add([this] { Idle(); });
  }
}

void BuffoonDialogueCharacter::React(float yaw) {
  auto* character = _interactionCharacter.Get();
  if (!character) return;
  auto& transform = character->GetTransform();
  platform::Vector3 euler = transform.EulerAngles();
  // Only the yaw is replaced; the other two angles keep what the scene gave them.
  transform.SetEulerAngles({euler.x, yaw, euler.z});
  auto settings = std::make_shared<LoopStateSettings>();
  settings->AnimationName = _animation;
  character->ChangeState<LoopState>(settings);
}

void BuffoonDialogueCharacter::Idle() {
  if (auto* character = _interactionCharacter.Get()) character->ChangeState<IdleState>();
}

void BuffoonDialogueCharacter::Dispose() {
  auto leave = [](PlayerEventTrigger* trigger, Subscription& subscription) {
    if (trigger) {
      trigger->OnPlayerEnterEvent.Remove(subscription.enter);
      trigger->OnPlayerExitEvent.Remove(subscription.exit);
    }
    // Clears the spent tokens, so that a second call, such as OnDestroy after an explicit Dispose,
    // does not hand them in again.
    subscription = {};
  };
  leave(_foregroundTrigger.Get(), _foreground);
  leave(_backgroundTrigger.Get(), _background);
}

}  // namespace Kordel::Script::Core::Npc
