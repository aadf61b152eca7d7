#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/navigation/nav_mesh_link.h"
#include "platform/navigation/nav_mesh_surface.h"
#include "platform/navigation/navigation_world.h"
#include "platform/physics/collider.h"

namespace platform::navigation::testing {

// Static boxes for course geometry and a surface built from them.
class NavigationFixture : public ::testing::Test {
 protected:
  GameObject& Block(const std::string& name, Vector3 center, Vector3 size) {
    auto& go = GameObject::Create(name);
    go.GetTransform().SetPosition(center);
    go.SetStatic(true);
    go.AddComponent<physics::BoxCollider>().SetSize(size);
    return go;
  }
  // A 40 x 40 m floor whose top is y = 0.
  void Floor() { Block("floor", {0, -0.5f, 0}, {40, 1, 40}); }
  // Two 4 x 4 platforms with tops at y = 1 and a 2 m gap between x = -1 and x = 1.
  void GapCourse() {
    Block("left", {-3, 0.5f, 0}, {4, 1, 4});
    Block("right", {3, 0.5f, 0}, {4, 1, 4});
  }
  NavMeshSurface& Surface() {
    auto& go = GameObject::Create("surface");
    return go.AddComponent<NavMeshSurface>();
  }
  NavMeshLink& Link(Vector3 start, Vector3 end, int area = NavMeshAreas::Jump) {
    auto& go = GameObject::Create("NavMeshLink");
    go.SetActive(false);
    auto& link = go.AddComponent<NavMeshLink>();
    link.SetStartPoint(start);
    link.SetEndPoint(end);
    link.SetArea(area);
    go.SetActive(true);
    return link;
  }
  NavMeshAgent& Agent(Vector3 at, float stoppingDistance = 0.5f) {
    auto& go = GameObject::Create("agent");
    go.GetTransform().SetPosition(at);
    go.SetActive(false);
    auto& agent = go.AddComponent<NavMeshAgent>();
    agent.stoppingDistance = stoppingDistance;
    go.SetActive(true);
    return agent;
  }
  // What the kit's arrival test reads.
  static bool HasArrived(const NavMeshAgent& agent) {
    return !agent.PathPending() && agent.HasPath() && agent.PathStatus() == NavMeshPathStatus::PathComplete &&
           agent.RemainingDistance() <= agent.stoppingDistance && agent.Velocity().SqrMagnitude() < 0.01f;
  }
  void Seconds(double seconds) { engine.AdvanceSeconds(seconds, 1.0 / 30.0); }

  Engine engine;
  NavigationWorld& world = engine.Subsystem<NavigationWorld>();
};

}  // namespace platform::navigation::testing
