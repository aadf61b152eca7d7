/*
 * Runs an arena fight from the player's entry to the boss's death. Start resets the spots and
 * hooks the death event; entry opens the health bar, disables the HUD's character buttons, plays
 * the entry animations and brings up the first spots. Death leads to CompleteChallenge, which
 * undoes the display through ResetState, while a scene transition after entry calls ResetState
 * alone.
 */
#include "minigames/escape/escape_boss_fight.h"

#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "ui/hud/game_window_ascendo.h"
#include "ui/overlays/gameplay_overlays.h"

namespace Kordel::Script::Core::Escape {

using UI::Controller::BossHealthOverlayController;

void EscapeBossFightTrigger::Start() {
  _spots.Reset(_throwTriggers);
  if (auto* boss = _bossAI.Get()) {
    // Kept apart from _bossAI so that OnDestroy removes the listener from the boss it was added
    // to, even if _bossAI has changed since.
    _listenedBoss = _bossAI;
    _deathListener = boss->onDead.AddListener([this](platform::GameObject* dead) { CompleteChallenge(dead); });
  }
}

void EscapeBossFightTrigger::OnDestroy() {
  _disposables.Clear();
  if (auto* boss = _listenedBoss.Get()) boss->onDead.RemoveListener(_deathListener);
}

void EscapeBossFightTrigger::OnPlayerEnter(platform::physics::Collider* other) {
  PlayerTriggerBase::OnPlayerEnter(other);
  if (auto* volume = _trigger.Get()) volume->SetEnabled(false);
  if (_panelManager) {
    if (auto bar = _panelManager->LoadPanel<BossHealthOverlayController>()) {
      if (auto* boss = _bossAI.Get()) bar->SetHealth(*boss, true);
      bar->Open();
    }
  } else {
    platform::Log::Error("PanelManager is null");
  }
  EnableCharacterButtons(false);
  for (const auto& animation : _enterAnimations)
    if (animation) animation->Activate(nullptr);
  // Stops early when nothing is left to bring up: with three required and two spots, the third
  // call ends the loop.
  for (int i = 0; i < _requiredTriggers; ++i)
    if (!_spots.ActivateRandom()) break;
  if (_sceneLoadNotifier)
    _disposables.Add(_sceneLoadNotifier->TransitionBegan().Subscribe([this](platform::reactive::Unit) { ResetState(); }));
}

void EscapeBossFightTrigger::EnableCharacterButtons(bool enable) {
  if (!_panelManager) return;
  if (auto hud = _panelManager->LoadPanel<UI::Controller::GameWindowAscendoController>())
    hud->EnableCharacterSettingButtons(enable);
}

void EscapeBossFightTrigger::ResetState() {
  if (_panelManager)
    if (auto bar = _panelManager->LoadPanel<BossHealthOverlayController>()) bar->Close();
  EnableCharacterButtons(true);
}

void EscapeBossFightTrigger::CompleteChallenge(platform::GameObject*) {
  ResetState();
  for (const auto& animation : _exitAnimations)
    if (animation) animation->Activate(nullptr);
  _spots.DeactivateAll();
  // Comes last, so listeners find the bar closed and the spots already off.
  _onComplete.Invoke();
}

}  // namespace Kordel::Script::Core::Escape
