#pragma once

#include <vector>

#include "characters/kit/ai/q_simple_melee_ai_controller.h"
#include "characters/trigger_animation/trigger_animation.h"
#include "climb/characters/throw_trigger.h"
#include "climb/triggers/player_trigger_base.h"
#include "foundation/panels/panel_manager.h"
#include "foundation/scenes/scene_manager.h"
#include "minigames/escape/throw_spots.h"
#include "platform/content/persistent_event.h"
#include "platform/di/object_resolver.h"
#include "platform/reactive/disposable.h"

namespace platform::physics {
class Collider;
}

namespace Kordel::Script::Core::Escape {

// The player walks into the arena; throwables wait at a few live spots, a collected spot is
// replaced by a hidden one, and the boss's death opens the way out.
class EscapeBossFightTrigger : public Ascendo::Triggers::Base::PlayerTriggerBase {
 public:
  Corvane::PanelManager::IPanelManager* _panelManager = nullptr;
  KV::SomeProject::Infrastructure::SceneManager::ISceneLoadNotifier* _sceneLoadNotifier = nullptr;
  static inline const platform::di::Members<&EscapeBossFightTrigger::_panelManager,
                                            &EscapeBossFightTrigger::_sceneLoadNotifier>
      InjectMembers{};

  platform::Ref<platform::physics::Collider> _trigger;
  platform::Ref<Pelorn::qCharacterController::AI::qSimpleMeleeAI_Controller> _bossAI;
  std::vector<platform::Ref<TriggerAnimations::TriggerAnimation>> _enterAnimations;
  std::vector<platform::Ref<TriggerAnimations::TriggerAnimation>> _exitAnimations;
  std::vector<platform::Ref<Throw::ThrowTrigger>> _throwTriggers;
  int _requiredTriggers = 3;
  platform::PersistentEvent<> _onComplete;

  void Start() override;
  void OnDestroy() override;
  void CompleteChallenge(platform::GameObject* boss);
  // Closes the boss bar and brings the HUD's character buttons back.
  void ResetState();
  const ThrowSpots& Spots() const { return _spots; }

 protected:
  void OnPlayerEnter(platform::physics::Collider* other) override;

 private:
  void EnableCharacterButtons(bool enable);
  ThrowSpots _spots;
  platform::reactive::CompositeDisposable _disposables;
  platform::Ref<Pelorn::qCharacterController::AI::qSimpleMeleeAI_Controller> _listenedBoss;
  std::size_t _deathListener = 0;
};

}  // namespace Kordel::Script::Core::Escape
