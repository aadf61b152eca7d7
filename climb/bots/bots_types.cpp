/*
 * Makes the climb bot classes known to the platform's type registry, each under the string by
 * which content refers to it. A registration ties that string to a C++ class, names the base whose
 * fields it shares, and binds each content field to a member through a member pointer. Managers,
 * route records, behaviours and developer tools go through the same single function, which does
 * its work once per process. The strings are the link to stored content: they stay as they are
 * when a C++ name changes, or the content changes with them.
 */
#include "climb/bots/bots_types.h"

#include "climb/bots/ascendo_bots_manager.h"
#include "climb/bots/ascendo_bots_route_manager.h"
#include "climb/bots/bot_behaviors.h"
#include "climb/bots/bot_dev_tools.h"
#include "climb/bots/route_point_trigger.h"
#include "climb/session/ascendo_manager.h"
#include "platform/content/type_registry.h"

namespace Kordel::Script::Core::Ascendo::Bots {

// Can be called from several start-up paths or tests, since calls after the first do nothing.
void RegisterClimbBotTypes() {
  // The registrations run as the initialiser of a local static. The language runs it on the first
  // call only and makes a concurrent first caller wait for it to finish.
  static const bool once = [] {
    using platform::Behaviour;
    using platform::TypeRegistry;
    // The route manager further down names this class as its base and lists just the three fields
    // it adds, so a field shared by both managers belongs here.
    TypeRegistry::Component<AscendoBotsManager>("_Kordel.Script.Core.Ascendo.Bots.AscendoBotsManager")
        .Base<Behaviour>()
        .Field("_botsConfig", &AscendoBotsManager::_botsConfig)
        .Field("_botNameViewConfig", &AscendoBotsManager::_botNameViewConfig)
        .Field("_characteristic", &AscendoBotsManager::_characteristic)
        .Field("_aiBrain", &AscendoBotsManager::_aiBrain)
        .Field("_maxBotsCount", &AscendoBotsManager::_maxBotsCount);

    namespace R = RouteManager;
    // This field may stay unset in content: Awake then takes the collider on the same object, and
    // in both cases switches it to a trigger.
    TypeRegistry::Component<R::RoutePointTrigger>("_Kordel.Script.Core.Ascendo.Bots.RouteManager.RoutePointTrigger")
        .Base<Behaviour>()
        .Field("_collider", &R::RoutePointTrigger::_collider);
    // Records are plain data without a base, unlike the components and assets around them.
    TypeRegistry::Record<R::Route>("_Kordel.Script.Core.Ascendo.Bots.RouteManager.Route")
        .Field("Points", &R::Route::Points);
    TypeRegistry::Record<R::TrackRoutes>("_Kordel.Script.Core.Ascendo.Bots.RouteManager.TrackRoutes")
        .Field("TrackName", &R::TrackRoutes::TrackName)
        .Field("Weight", &R::TrackRoutes::Weight)
        .Field("SpawnPoints", &R::TrackRoutes::SpawnPoints)
        .Field("Routes", &R::TrackRoutes::Routes);
    TypeRegistry::Record<R::BotTracks>("_Kordel.Script.Core.Ascendo.Bots.RouteManager.BotTracks")
        .Field("Tracks", &R::BotTracks::Tracks);

    // Registered as an interface, with the two fields that both concrete behaviours get through
    // their base; those list only their own timing and step values.
    TypeRegistry::Interface<R::BotBehavior>("_Kordel.Script.Core.Ascendo.Bots.RouteManager.BotBehavior")
        .Base<Utility::GuidAsset>()
        .Field("Chance", &R::BotBehavior::Chance)
        .Field("SearchRadius", &R::BotBehavior::SearchRadius);
    TypeRegistry::Asset<R::PauseInTriggerBehavior>("_Kordel.Script.Core.Ascendo.Bots.RouteManager.PauseInTriggerBehavior")
        .Base<R::BotBehavior>()
        .Field("_minPause", &R::PauseInTriggerBehavior::_minPause)
        .Field("_maxPause", &R::PauseInTriggerBehavior::_maxPause);
    TypeRegistry::Asset<R::WanderInTriggerBehavior>("_Kordel.Script.Core.Ascendo.Bots.RouteManager.WanderInTriggerBehavior")
        .Base<R::BotBehavior>()
        .Field("_wanderDuration", &R::WanderInTriggerBehavior::_wanderDuration)
        .Field("_steps", &R::WanderInTriggerBehavior::_steps);
    TypeRegistry::Asset<R::BotBehaviorConfig>("_Kordel.Script.Core.Ascendo.Bots.RouteManager.BotBehaviorConfig")
        .Base<Utility::GuidAsset>()
        .Field("Behaviors", &R::BotBehaviorConfig::Behaviors);

    TypeRegistry::Component<R::AscendoBotsRouteManager>(
        "_Kordel.Script.Core.Ascendo.Bots.RouteManager.AscendoBotsRouteManager")
        .Base<AscendoBotsManager>()
        .Field("_botTracks", &R::AscendoBotsRouteManager::_botTracks)
        .Field("_behaviorConfig", &R::AscendoBotsRouteManager::_behaviorConfig)
        .Field("_spawnInterval", &R::AscendoBotsRouteManager::_spawnInterval);

    // An operation binds a method without arguments to a name, so that a tool can run it on a
    // placed component. LINK_AREA is a compile-time constant and so is no field.
    TypeRegistry::Component<R::NavMeshLinkGenerator>("_Kordel.Script.Core.Ascendo.Bots.RouteManager.NavMeshLinkGenerator")
        .Base<Behaviour>()
        .Field("startingPoint", &R::NavMeshLinkGenerator::startingPoint)
        .Field("searchDistance", &R::NavMeshLinkGenerator::searchDistance)
        .Field("leftRight", &R::NavMeshLinkGenerator::leftRight)
        .Operation("FindEdgePoints", &R::NavMeshLinkGenerator::FindEdgePoints);
    // The public _bot reference is not listed, so it is not filled from content. DrawPoint is left
    // out too: it is a static helper that takes arguments, not an operation.
    TypeRegistry::Component<R::AscendoBotsTestBuilder>("_Kordel.Script.Core.Ascendo.Bots.RouteManager.AscendoBotsTestBuilder")
        .Base<Behaviour>()
        .Field("_aiBrain", &R::AscendoBotsTestBuilder::_aiBrain)
        .Field("_botTemplate", &R::AscendoBotsTestBuilder::_botTemplate)
        .Field("_characteristic", &R::AscendoBotsTestBuilder::_characteristic)
        .Field("_manager", &R::AscendoBotsTestBuilder::_manager)
        .Field("_startChallengeId", &R::AscendoBotsTestBuilder::_startChallengeId)
        .Field("_endChallengeId", &R::AscendoBotsTestBuilder::_endChallengeId)
        .Operation("CreateBot", &R::AscendoBotsTestBuilder::CreateBot)
        .Operation("NextChallenge", &R::AscendoBotsTestBuilder::NextChallenge)
        .Operation("PreviousChallenge", &R::AscendoBotsTestBuilder::PreviousChallenge);
    // The value carries no meaning; it only gives the static something to hold.
    return true;
  }();
  (void)once;
}

}  // namespace Kordel::Script::Core::Ascendo::Bots
