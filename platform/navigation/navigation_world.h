#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/navigation/nav_mesh_data.h"
#include "platform/navigation/navigation_types.h"

class dtQueryFilter;

namespace platform::navigation {

class NavMeshAgent;
class NavMeshLink;
class NavMeshObstacle;
class NavMeshSurface;

// The engine's navigation: the navmesh in use (the last enabled surface's), its links and
// obstacles, the agents and the queries. Changes to links and obstacles are applied before the
// next query or navigation pass, so a query always sees them.
class NavigationWorld final : public EngineSubsystem {
 public:
  explicit NavigationWorld(Engine& engine);
  ~NavigationWorld() override;
  NavigationWorld(const NavigationWorld&) = delete;
  NavigationWorld& operator=(const NavigationWorld&) = delete;

  static NavigationWorld& Get();
  static NavigationWorld* Find();

  bool HasNavMesh() const;
  // Rises every time the navmesh in use is replaced.
  std::uint64_t Generation() const { return generation_; }

  // Queries. Points are taken onto the mesh within a few metres.
  bool SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance, int areaMask);
  bool CalculatePath(Vector3 source, Vector3 target, int areaMask, NavMeshPath& path);
  // A point reachable from the mesh near `center`, within about `radius` of it.
  bool RandomReachablePoint(Vector3 center, float radius, int areaMask, Vector3& result);
  void SetAreaCost(int area, float cost);
  float GetAreaCost(int area) const;

  // The walkable polygons, three corners per triangle, for debug drawing.
  std::vector<Vector3> DebugTriangles();

  // One navigation pass of dt seconds of game time.
  void Step(float dt);
  // Applies pending link and obstacle changes now.
  void Flush();

  // Plumbing for the components.
  void AddSurface(NavMeshSurface& surface);
  void RemoveSurface(NavMeshSurface& surface);
  void AddLink(NavMeshLink& link);
  void RemoveLink(NavMeshLink& link);
  void AddObstacle(NavMeshObstacle& obstacle);
  void RemoveObstacle(NavMeshObstacle& obstacle);
  void AddAgent(NavMeshAgent& agent);
  void RemoveAgent(NavMeshAgent& agent);
  bool RequestDestination(NavMeshAgent& agent, Vector3 target);
  void ResetAgentPath(NavMeshAgent& agent);
  bool WarpAgent(NavMeshAgent& agent, Vector3 position);
  void CompleteLink(NavMeshAgent& agent);
  void FillPath(const NavMeshAgent& agent, NavMeshPath& path) const;
  Vector3 AgentVelocity(const NavMeshAgent& agent, bool desired) const;
  void SetAgentVelocity(NavMeshAgent& agent, Vector3 velocity);
  Vector3 AgentPosition(const NavMeshAgent& agent) const;
  std::uint64_t PassCount() const { return passCount_; }

  struct Mesh;
  struct LinkEntry {
    NavMeshLink* link;
    Vector3 start, end;
    unsigned char slot;  // cost slot (the polygon area Detour sees)
    int area;
    bool bidirectional;
  };

 private:
  void Rebuild();
  void PlaceAgent(NavMeshAgent& agent, Vector3 position);
  void DropFromCrowd(NavMeshAgent& agent);
  void ComputePath(NavMeshAgent& agent);
  void ApplySpeed(NavMeshAgent& agent);
  void AfterStep(NavMeshAgent& agent, float dt);
  void CatchLink(NavMeshAgent& agent);
  void DirtyTileAt(Vector3 point);
  void CarveNow(NavMeshObstacle& obstacle);
  void ApplyCosts(dtQueryFilter& filter) const;
  int FilterSlot(int areaMask);
  unsigned char CostSlot(const NavMeshLink& link);
  dtQueryFilter MakeFilter(int areaMask) const;

  Engine& engine_;
  Engine::HandlerId handler_ = 0;
  std::vector<NavMeshSurface*> surfaces_;
  std::unique_ptr<Mesh> mesh_;
  std::uint64_t generation_ = 0;
  std::uint64_t passCount_ = 0;
  std::vector<LinkEntry> links_;
  std::vector<NavMeshObstacle*> obstacles_;
  std::vector<NavMeshAgent*> agents_;
  // Crowd slots left by agents that caught a link, freed when the crowd's own traversal in them
  // is over (a slot freed sooner hands the rest of it to the next agent put there).
  std::vector<int> heldSlots_;
  std::set<std::pair<int, int>> dirtyTiles_;
  bool obstaclesPending_ = false;
  std::array<float, 64> slotCosts_{};
  std::vector<std::pair<float, unsigned char>> linkCostSlots_;
  std::vector<int> filterMasks_;
  bool warnedNoMesh_ = false;
};

}  // namespace platform::navigation
