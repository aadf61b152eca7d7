#pragma once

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

}  // namespace Kordel::Script::Core::Extensions
