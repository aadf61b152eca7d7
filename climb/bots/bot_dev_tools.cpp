/*
 * Two scene tools for bot routes: one bridges a gap in the navigation mesh with a link, the other
 * spawns a single bot at one save point and gives it another as its goal. The link tool probes the
 * mesh on both sides of a starting point and builds the link only when both probes hit. The bot
 * builder remembers the bot it made and replaces it on the next CreateBot; changing the challenge
 * ids affects only that next call.
 */
#include "climb/bots/bot_dev_tools.h"

#include <cstdio>
#include <string>

#include "climb/session/ascendo_manager.h"
#include "platform/content/instantiate.h"
#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/navigation/nav_mesh_link.h"

namespace Kordel::Script::Core::Ascendo::Bots::RouteManager {

using platform::Vector3;
namespace nav = platform::navigation;

namespace {
std::string PointText(Vector3 p) {
  char text[96];
  std::snprintf(text, sizeof(text), "(%.2f, %.2f, %.2f)", static_cast<double>(p.x), static_cast<double>(p.y),
                static_cast<double>(p.z));
  return text;
}
}  // namespace

void NavMeshLinkGenerator::FindEdgePoints() {
  if (!startingPoint) return;
  const Vector3 p = startingPoint->Position();
  const float d = searchDistance;
  const Vector3 first = leftRight ? Vector3{-1, 0, 0} : Vector3{0, 0, 1};
  const Vector3 second = leftRight ? Vector3{1, 0, 0} : Vector3{0, 0, -1};
  nav::NavMeshHit firstHit, secondHit;
  // The hit is the mesh spot nearest the probe's centre: with d = 5 and p at z = 0, floor lying at
  // z = 5 puts this end there.
  if (!nav::NavMesh::SamplePosition(p + first * d, firstHit, d, nav::NavMesh::AllAreas)) {
    platform::Log::Warning("Не удалось найти точку слева от разрыва.");
    return;
  }
  platform::Log::Info("Left Point: " + PointText(firstHit.position));
  if (!nav::NavMesh::SamplePosition(p + second * d, secondHit, d, nav::NavMesh::AllAreas)) {
    platform::Log::Warning("Не удалось найти точку справа от разрыва.");
    return;
  }
  platform::Log::Info("Right Point: " + PointText(secondHit.position));

  // Made inactive so that the link enters the mesh once, with its final ends.
  auto& child = platform::GameObject::Create("NavMeshLink", &GetTransform());
  child.SetActive(false);
  // Must precede the conversions below, because the link's ends are stored in this object's local
  // space.
  child.GetTransform().SetPosition(p);
  auto& link = child.AddComponent<nav::NavMeshLink>();
  link.SetStartPoint(child.GetTransform().InverseTransformPoint(firstHit.position));
  link.SetEndPoint(child.GetTransform().InverseTransformPoint(secondHit.position));
  link.SetBidirectional(true);
  link.SetArea(LINK_AREA);
  child.SetActive(true);
}

void AscendoBotsTestBuilder::CreateBot() {
  // Removed before the checks, so a call that stops early leaves _bot empty.
  if (auto* old = _bot.Get()) platform::Object::Destroy(&old->GetGameObject());
  _bot = {};
  platform::Transform* start = _manager ? _manager->GetSavePointTransform(_startChallengeId) : nullptr;
  platform::Transform* end = _manager ? _manager->GetSavePointTransform(_endChallengeId) : nullptr;
  if (!start || !end || !_botTemplate) {
    platform::Log::Warning("AscendoBotsTestBuilder: no challenge " + std::to_string(_startChallengeId) + " to " +
                           std::to_string(_endChallengeId) + " or no bot template");
    return;
  }
  auto copy = platform::Instantiate(*_botTemplate, start, false);
  auto* bot = copy ? copy->GetComponent<GameMember::BotGameMemberBase>() : nullptr;
  if (!bot) {
    // A template without the bot component must not leave its copy in the scene.
    if (copy) platform::Object::Destroy(copy.Get());
    return;
  }
  _bot = platform::Ref<GameMember::BotGameMemberBase>(bot);
  bot->Initialization();
  if (_characteristic) bot->SetCharacteristics(_characteristic->CharacterCharacteristics());
  bot->SetFSM(_aiBrain.Get());
  bot->SetChallengePoints({platform::Ref<platform::GameObject>(&end->GetGameObject())});
}

void AscendoBotsTestBuilder::NextChallenge() {
  // Both ids move together to keep their spacing: 3 and 4 become 4 and 5.
  ++_startChallengeId;
  ++_endChallengeId;
}

void AscendoBotsTestBuilder::PreviousChallenge() {
  --_startChallengeId;
  --_endChallengeId;
}

Vector3 AscendoBotsTestBuilder::DrawPoint(Vector3, platform::Color, Vector3 size) {
  // The length is compared squared, so a size shorter than about 0.00001 counts as unset and takes
  // the default.
  return size.SqrMagnitude() < 1e-10f ? Vector3{1.5f, 15, 1.5f} : size;
}

}  // namespace Kordel::Script::Core::Ascendo::Bots::RouteManager
