#include "platform/navigation/nav_mesh_agent.h"

#include <cmath>

#include "platform/engine/transform.h"
#include "platform/navigation/navigation_world.h"

namespace platform::navigation {

NavMeshAgent::NavMeshAgent() = default;

NavMeshAgent::~NavMeshAgent() {
  if (world_) world_->RemoveAgent(*this);
}

void NavMeshAgent::OnEnable() { NavigationWorld::Get().AddAgent(*this); }

void NavMeshAgent::OnDisable() {
  if (world_) world_->RemoveAgent(*this);
}

bool NavMeshAgent::SetDestination(Vector3 target) { return world_ && world_->RequestDestination(*this, target); }

void NavMeshAgent::ResetPath() {
  if (world_) world_->ResetAgentPath(*this);
}

bool NavMeshAgent::HasPath() const {
  if (onLink_) return true;
  if (pending_ || !hasDestination_) return false;
  return !Path().corners.empty();
}

NavMeshPathStatus NavMeshAgent::PathStatus() const {
  if (pending_ || onLink_ || !hasDestination_) return status_;
  return Path().corners.empty() ? status_ : Path().status;
}

const NavMeshPath& NavMeshAgent::Path() const {
  if (!world_) {
    path_.ClearCorners();
    return path_;
  }
  if (pathPass_ != world_->PassCount()) {
    world_->FillPath(*this, path_);
    pathPass_ = world_->PassCount();
  }
  return path_;
}

float NavMeshAgent::RemainingDistance() const {
  if (onLink_)
    return Vector3::Distance(NextPosition(), link_.endPos) + Vector3::Distance(link_.endPos, destination_);
  const auto& corners = Path().corners;
  float total = 0;
  for (std::size_t i = 1; i < corners.size(); ++i) total += Vector3::Distance(corners[i - 1], corners[i]);
  return total;
}

Vector3 NavMeshAgent::Velocity() const { return world_ ? world_->AgentVelocity(*this, false) : Vector3{}; }
void NavMeshAgent::SetVelocity(Vector3 velocity) {
  if (world_) world_->SetAgentVelocity(*this, velocity);
}
Vector3 NavMeshAgent::DesiredVelocity() const { return world_ ? world_->AgentVelocity(*this, true) : Vector3{}; }
Vector3 NavMeshAgent::NextPosition() const {
  return world_ ? world_->AgentPosition(*this) : GetTransform().Position() - Vector3{0, baseOffset, 0};
}

bool NavMeshAgent::Warp(Vector3 position) { return world_ && world_->WarpAgent(*this, position); }

bool NavMeshAgent::IsOnNavMesh() const { return world_ && (crowd_ >= 0 || onLink_); }

void NavMeshAgent::CompleteOffMeshLink() {
  if (world_) world_->CompleteLink(*this);
}

}  // namespace platform::navigation
