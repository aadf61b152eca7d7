#pragma once

#include "platform/core/random.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/navigation/nav_mesh_agent.h"

namespace Kordel::Script::Core::Extensions {

class NavMeshAgentExtensions {
 public:
  // Arrived: a complete path walked to within the stopping distance, and standing still.
  static bool HasArrived(const platform::navigation::NavMeshAgent& agent) {
    return !agent.PathPending() && agent.HasPath() &&
           agent.PathStatus() == platform::navigation::NavMeshPathStatus::PathComplete &&
           agent.RemainingDistance() <= agent.stoppingDistance && agent.Velocity().SqrMagnitude() < 0.01f;
  }
};

class NavMeshExtensions {
 public:
  // A random point of the mesh near `center` (a horizontal offset within `radius`) that a
  // complete path reaches from `center`; false with `result` = `center` when no attempt found one.
  static bool TryFindRandomReachablePoint(platform::Vector3 center, float radius, platform::Vector3& result,
                                          int maxAttempts) {
    namespace nav = platform::navigation;
    for (int attempt = 0; attempt < maxAttempts; ++attempt) {
      const platform::Vector3 offset = platform::Random::InsideUnitSphere() * radius;
      nav::NavMeshHit hit;
      if (!nav::NavMesh::SamplePosition(center + platform::Vector3{offset.x, 0, offset.z}, hit, radius,
                                        nav::NavMesh::AllAreas))
        continue;
      nav::NavMeshPath path;
      if (nav::NavMesh::CalculatePath(center, hit.position, nav::NavMesh::AllAreas, path) &&
          path.status == nav::NavMeshPathStatus::PathComplete) {
        result = hit.position;
        return true;
      }
    }
    result = center;
    return false;
  }
};

}  // namespace Kordel::Script::Core::Extensions
