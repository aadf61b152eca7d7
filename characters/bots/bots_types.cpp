/*
 * Describes the bot classes to the type registry in one function: an entry ties a string name to a
 * C++ type and, where given, to its base and its fields as member pointers. The member classes
 * come first, then the navmesh debugger, the brain nodes and the config assets. The strings stand
 * apart from the C++ identifiers, so renaming a member leaves its registered name as it was until
 * the string is edited too.
 */
#include "characters/bots/bots_types.h"

#include "characters/bots/bot_shooter_game_member.h"
#include "characters/bots/bots_config.h"
#include "characters/bots/brain_nodes.h"
#include "characters/bots/navmesh_debugger.h"
#include "platform/content/type_registry.h"

namespace Kordel::Script::Core::GameMember {

void RegisterBotTypes() {
  // The static's initialiser runs the lambda on the first call and never again, so calling this
  // twice does not register anything a second time; the returned true only gives the static a
  // value to hold.
  static const bool once = [] {
    using platform::TypeRegistry;
    TypeRegistry::Interface<BotGameMemberBase>("_Kordel.Script.Core.GameMember.BotGameMemberBase")
        .Base<Base::BaseGameMember>()
        .Field("_fsmController", &BotGameMemberBase::_fsmController)
        .Field("_characteristic", &BotGameMemberBase::_characteristic);
    TypeRegistry::Component<Bots::BotShooterGameMember>("_Kordel.Script.Core.GameMember.Bots.BotShooterGameMember")
        .Base<BotGameMemberBase>()
        .Field("_aiShooter", &Bots::BotShooterGameMember::_aiShooter);
    // _bots is not among the fields: it holds the test agents that CreateBot makes at run time.
    // The two operations are registered by name beside the fields.
    TypeRegistry::Component<NavmeshDebugger>("_Kordel.Script.Core.GameMember.NavmeshDebugger")
        .Base<platform::Behaviour>()
        .Field("_navMeshAgent", &NavmeshDebugger::_navMeshAgent)
        .Field("_size", &NavmeshDebugger::_size)
        .Field("_bot", &NavmeshDebugger::_bot)
        .Field("_cornerSize", &NavmeshDebugger::_cornerSize)
        .Operation("CreateBot", &NavmeshDebugger::CreateBot)
        .Operation("RemoveBots", &NavmeshDebugger::RemoveBots);

    namespace BotView = Core::Bot::View;
    using namespace Core::Bot;
    TypeRegistry::Asset<FSMDecisions::CanMoveToTarget>("_Kordel.Script.Core.Bot.FSMDecisions.CanMoveToTarget")
        .Base<Pelorn::qCharacterController::AI::FSMBehaviour::qStateDecision>();
    TypeRegistry::Asset<CustomFSMActions::MoveToTarget>("_Kordel.Script.Core.Bot.CustomFSMActions.MoveToTarget")
        .Base<Pelorn::qCharacterController::AI::FSMBehaviour::qStateAction>()
        .Field("speed", &CustomFSMActions::MoveToTarget::speed);
    TypeRegistry::Asset<CustomFSMActions::AIBossCombat>("_Kordel.Script.Core.Bot.CustomFSMActions.AIBossCombat")
        .Base<Pelorn::qCharacterController::AI::FSMBehaviour::qSimpleCombatAction>();

    TypeRegistry::Record<BotView::BotGameMember>("_Kordel.Script.Core.Bot.View.BotGameMember")
        .Field("ShooterController", &BotView::BotGameMember::ShooterController);
    TypeRegistry::Asset<BotView::BotsConfig>("_Kordel.Script.Core.Bot.View.BotsConfig")
        .Base<Utility::GuidAsset>()
        .Field("_baseBot", &BotView::BotsConfig::_baseBot)
        .Field("_commonBots", &BotView::BotsConfig::_commonBots)
        .Field("_bots", &BotView::BotsConfig::_bots);
    TypeRegistry::Asset<BotView::BotNameViewConfig>("_Kordel.Script.Core.Bot.View.BotNameViewConfig")
        .Base<Utility::GuidAsset>()
        .Field("_botNames", &BotView::BotNameViewConfig::_botNames)
        .Field("_botNameColors", &BotView::BotNameViewConfig::_botNameColors);
    return true;
  }();
  (void)once;
}

}  // namespace Kordel::Script::Core::GameMember
