/*
 * Makes the raft, dive platform, stage effects and mark known to the content type registry under
 * text names, and adds a check that rejects rafts without a positive speed. The names and keys are
 * plain strings, so renaming a C++ member does not change what content must use.
 */
#include "minigames/raft/raft_types.h"

#include <string>

#include "climb/course/ascendo_location.h"
#include "climb/course/ascendo_trigger.h"
#include "climb/props/prop_animations.h"
#include "minigames/raft/raft.h"
#include "platform/content/content_validator.h"
#include "platform/content/type_registry.h"
#include "platform/engine/game_object.h"
#include "platform/render/material.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"
#include "platform/splines/spline_container.h"

namespace Kordel::Script::Core::MiniGames::Attractions::Raft {

// A raft without speed would never reach the end of its spline.
void CheckRafts(const std::string& file, const std::vector<platform::GameObject*>& roots,
                platform::ContentErrors& errors) {
  // Null roots are skipped. A controller on an object named RaftController with speed 0 is
  // reported at "RaftController:speed", with the value printed as 0.000000.
  for (platform::GameObject* root : roots) {
    if (!root) continue;
    // The true argument includes inactive objects, so a raft that is switched on later is checked
    // as well. The test is written as not above 0, which also catches NaN.
    for (auto* controller : root->GetComponentsInChildren<RaftController>(true))
      if (!(controller->speed > 0))
        errors.Add(file, controller->GetGameObject().Name() + ":speed",
                   "the raft's speed is " + std::to_string(controller->speed) + "; it must be above 0");
  }
}

void RegisterRaftTypes() {
  using platform::Behaviour;
  using platform::TypeRegistry;
  namespace Trig = Ascendo::Triggers::Base;
  const std::string ns = "_Kordel.Script.Core.MiniGames.Attractions.";
  // Has no content fields: its spline and speed arrive through StartMove.
  TypeRegistry::Component<Raft>(ns + "Raft.Raft").Base<Behaviour>();
  // _playerManager is absent because it is injected, not read from content. The two operations let
  // content board or release the player by name.
  TypeRegistry::Component<RaftController>(ns + "Raft.RaftController")
      .Base<Behaviour>()
      .Field("_raft", &RaftController::_raft)
      .Field("_activateTrigger", &RaftController::_activateTrigger)
      .Field("_deactivateTrigger", &RaftController::_deactivateTrigger)
      .Field("_spline", &RaftController::_spline)
      .Field("_water", &RaftController::_water)
      .Field("_location", &RaftController::_location)
      .Field("speed", &RaftController::speed)
      .Field("delayBeforeStart", &RaftController::delayBeforeStart)
      .Field("delayBeforeRaftReturning", &RaftController::delayBeforeRaftReturning)
      .Operation("StartFloating", &RaftController::StartFloating)
      .Operation("PlayerOutRaft", &RaftController::PlayerOutRaft);
  using D = DivePlatformPlayerTrigger;
  // The key says speed, but the value of _endSpeed is the length of the settling move in seconds.
  TypeRegistry::Component<D>(ns + "DivePlatformPlayerTrigger")
      .Base<Trig::PlayerTriggerBase>()
      .Field("_divePlatform", &D::_divePlatform)
      .Field("_divePlatformStart", &D::_divePlatformStart)
      .Field("_divePlatformEnd", &D::_divePlatformEnd)
      .Field("_speed", &D::_speed)
      .Field("_waterObjectAnimation", &D::_waterObjectAnimation)
      .Field("_endOffset", &D::_endOffset)
      .Field("_endSpeed", &D::_endSpeed);
  using St = StageCheckpointTrigger;
  // Content may set _canBeTriggered to false, and the class itself does not turn it on again.
  TypeRegistry::Component<St>(ns + "StageCheckpointTrigger")
      .Base<Trig::PlayerTriggerBase>()
      .Field("_selfDestoyedVFXList", &St::_selfDestoyedVFXList)
      .Field("_continuousVFXList", &St::_continuousVFXList)
      .Field("_continuousVFXLifetime", &St::_continuousVFXLifetime)
      .Field("_canBeTriggered", &St::_canBeTriggered);
  TypeRegistry::Component<InteractiveMark>(ns + "InteractiveMark")
      .Base<Behaviour>()
      .Field("_newMaterial", &InteractiveMark::_newMaterial)
      .Field("_lines", &InteractiveMark::_lines)
      .Operation("ChangeMaterial", &InteractiveMark::ChangeMaterial);
  // Registers the rule by function, so it sees whatever roots the content check passes in.
  platform::AddContentObjectCheck(CheckRafts);
}

}  // namespace Kordel::Script::Core::MiniGames::Attractions::Raft
