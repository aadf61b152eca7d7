#pragma once

#include <cstdint>

#include "platform/engine/component.h"
#include "platform/navigation/navigation_types.h"

namespace platform::navigation {

class NavigationWorld;
void RegisterNavigationContentTypes();

// Walks its object over the current navmesh. Steering (Detour crowd, with simple avoidance)
// runs in the navigation pass on game time. A destination set now is "pending" until that pass
// computes the path; has-path, status, corners and remaining distance are valid after it.
// Links are not crossed by themselves: the agent waits at the link's start (on-link test and
// its data) until CompleteOffMeshLink puts it at the far end.
class NavMeshAgent final : public Behaviour {
 public:
  NavMeshAgent();
  ~NavMeshAgent() override;

  float speed = 3.5f;
  float acceleration = 8.0f;
  float angularSpeed = 120.0f;  // degrees per second
  float stoppingDistance = 0.0f;
  bool autoBraking = true;
  bool autoRepath = true;
  int avoidancePriority = 50;
  float baseOffset = 0.0f;  // the transform stands this far above the mesh
  float height = 2.0f;
  float radius = 0.5f;
  int areaMask = NavMeshAreas::AllAreas;
  bool updatePosition = true;
  bool updateRotation = true;
  bool autoTraverseOffMeshLink = false;

  // False (and nothing changes) while the agent is off the mesh or the point is far from it.
  bool SetDestination(Vector3 target);
  Vector3 Destination() const { return destination_; }
  void ResetPath();
  bool IsStopped() const { return stopped_; }
  void SetIsStopped(bool stopped) { stopped_ = stopped; }

  bool PathPending() const { return pending_; }
  bool HasPath() const;
  NavMeshPathStatus PathStatus() const;
  // From the agent's position to the path's end; empty without a path.
  const NavMeshPath& Path() const;
  // Along the corners; 0 without a path.
  float RemainingDistance() const;

  Vector3 Velocity() const;
  // Steering goes on from this velocity (root motion drives an agent this way).
  void SetVelocity(Vector3 velocity);
  Vector3 DesiredVelocity() const;
  // Where the simulation has the agent, whether or not it drives the transform.
  Vector3 NextPosition() const;

  // Puts the agent on the mesh at the point nearest to `position`, dropping its path.
  bool Warp(Vector3 position);
  bool IsOnNavMesh() const;
  bool IsOnOffMeshLink() const { return onLink_; }
  const OffMeshLinkData& CurrentOffMeshLinkData() const { return link_; }
  // After the scripted traversal: on at the link's end, and on toward the destination.
  void CompleteOffMeshLink();

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavigationWorld;
  friend void RegisterNavigationContentTypes();

  NavigationWorld* world_ = nullptr;
  int crowd_ = -1;                // index in the crowd, -1 while off the mesh
  std::uint64_t generation_ = 0;  // of the navmesh the index belongs to
  bool stopped_ = false;
  bool pending_ = false;
  bool hasDestination_ = false;
  Vector3 destination_{};
  NavMeshPathStatus status_ = NavMeshPathStatus::PathInvalid;
  bool onLink_ = false;
  OffMeshLinkData link_{};
  Vector3 position_{};  // simulated position on the mesh while out of the crowd
  Vector3 written_{};   // the last position the agent gave its transform
  bool hasWritten_ = false;
  mutable NavMeshPath path_;
  mutable std::uint64_t pathPass_ = ~std::uint64_t{0};
};

}  // namespace platform::navigation
