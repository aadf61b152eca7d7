#pragma once

#include "characters/bots/bot_game_member_base.h"
#include "characters/characteristics/character_game_characteristics.h"
#include "characters/kit/ai/fsm/q_fsm_behaviour.h"
#include "platform/content/asset.h"
#include "platform/engine/component.h"

namespace Kordel::Script::Core::Ascendo {
class AscendoManager;
}

namespace Kordel::Script::Core::Ascendo::Bots::RouteManager {

// Developer tool: bridges a gap of the navigation mesh with a link the bots jump along.
class NavMeshLinkGenerator : public platform::Behaviour {
 public:
  static constexpr int LINK_AREA = 2;

  platform::Ref<platform::Transform> startingPoint;
  float searchDistance = 5;
  // Looks left and right of the gap instead of forward and back.
  bool leftRight = false;

  // Logs and creates nothing when either side has no mesh.
  void FindEdgePoints();
};

// Developer tool: one bot walking from one chosen challenge's start to another's.
class AscendoBotsTestBuilder : public platform::Behaviour {
 public:
  platform::AssetRef<Pelorn::qCharacterController::AI::FSMBehaviour::qFSMBehaviour> _aiBrain;
  platform::AssetRef<platform::Template> _botTemplate;
  platform::AssetRef<Characteristics::CharacterCharacteristicConfig> _characteristic;
  platform::Ref<AscendoManager> _manager;
  int _startChallengeId = 1;
  int _endChallengeId = 2;
  platform::Ref<GameMember::BotGameMemberBase> _bot;

  void CreateBot();
  void NextChallenge();
  void PreviousChallenge();
  // The marker cube's size: a zero-length size draws the default tall marker.
  static platform::Vector3 DrawPoint(platform::Vector3 position, platform::Color color, platform::Vector3 size);
};

}  // namespace Kordel::Script::Core::Ascendo::Bots::RouteManager
