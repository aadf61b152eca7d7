#pragma once

#include "platform/navigation/navigation_types.h"

namespace platform::navigation {

// Queries on the navmesh in use (the current engine's navigation world).
class NavMesh {
 public:
  static constexpr int AllAreas = NavMeshAreas::AllAreas;

  // The nearest point of the mesh within maxDistance of sourcePosition.
  static bool SamplePosition(Vector3 sourcePosition, NavMeshHit& hit, float maxDistance, int areaMask);
  // True with a complete or partial path; the path's status says which.
  static bool CalculatePath(Vector3 sourcePosition, Vector3 targetPosition, int areaMask, NavMeshPath& path);
  // A random point on the mesh reachable from near `center`, about `radius` from it (draws from
  // the engine's random service).
  static bool RandomReachablePoint(Vector3 center, float radius, int areaMask, Vector3& result);
  static void SetAreaCost(int area, float cost);
  static float GetAreaCost(int area);
  // The mask bit of a named area ("Walkable", "Not Walkable", "Jump"), -1 for other names.
  static int GetAreaFromName(const char* name);
};

}  // namespace platform::navigation
