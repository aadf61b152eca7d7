/*
 * Collects debug boxes for an agent's destination and path corners, and spawns test agents that
 * copy its settings. CreateBot adds to _bots, OnDebugDraw reads that list each time it rebuilds
 * _drawn, and RemoveBots empties it.
 */
#include "characters/bots/navmesh_debugger.h"

#include "platform/content/instantiate.h"
#include "platform/engine/game_object.h"

namespace Kordel::Script::Core::GameMember {

using platform::Color;
using platform::navigation::NavMeshAgent;

void NavmeshDebugger::CreateBot() {
  auto* inspected = _navMeshAgent.Get();
  if (!inspected || !_bot) return;
  auto made = platform::Instantiate(*_bot, inspected->GetTransform().Position(), platform::Quaternion::Identity());
  auto* agent = made ? made->GetComponent<NavMeshAgent>() : nullptr;
  if (!agent) return;
  _bots.emplace_back(agent);
  // The settings are copied before the destination is given, so the new agent already has the
  // inspected agent's size and speed when it is sent off.
  agent->height = inspected->height;
  agent->radius = inspected->radius;
  agent->speed = inspected->speed;
  agent->acceleration = inspected->acceleration;
  agent->angularSpeed = inspected->angularSpeed;
  agent->autoBraking = inspected->autoBraking;
  agent->autoRepath = inspected->autoRepath;
  agent->avoidancePriority = inspected->avoidancePriority;
  agent->baseOffset = inspected->baseOffset;
  agent->SetDestination(inspected->Destination());
}

void NavmeshDebugger::RemoveBots() {
  for (auto& bot : _bots)
    if (auto* agent = bot.Get()) platform::Object::Destroy(agent->GetGameObject());
  _bots.clear();
}

void NavmeshDebugger::DrawAgent(const NavMeshAgent& agent, Color destination, Color corners) {
  // Without a path nothing is added, not even the destination box.
  if (!agent.HasPath()) return;
  _drawn.push_back({agent.Destination(), _size, destination});
  for (const auto& corner : agent.Path().corners) _drawn.push_back({corner, _cornerSize, corners});
}

void NavmeshDebugger::OnDebugDraw() {
  _drawn.clear();
  // Green and yellow mark the inspected agent, red and blue the test agents.
  if (auto* agent = _navMeshAgent.Get()) DrawAgent(*agent, Color{0, 1, 0, 1}, kYellow);
  for (auto& bot : _bots)
    if (auto* agent = bot.Get()) DrawAgent(*agent, Color{1, 0, 0, 1}, Color{0, 0, 1, 1});
}

}  // namespace Kordel::Script::Core::GameMember
