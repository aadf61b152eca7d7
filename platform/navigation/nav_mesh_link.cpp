/*
 * Puts links and obstacles into the shared NavigationWorld when enabled and takes them out when
 * disabled or destroyed. A link's setters store the value first and then go through Changed, so
 * the link is added again with the new value. A null world_ means there is nothing to take out.
 */
#include "platform/navigation/nav_mesh_link.h"

#include "platform/engine/transform.h"
#include "platform/navigation/nav_mesh_obstacle.h"
#include "platform/navigation/navigation_world.h"

namespace platform::navigation {

NavMeshLink::NavMeshLink() = default;

NavMeshLink::~NavMeshLink() {
  if (world_) world_->RemoveLink(*this);
}

void NavMeshLink::OnEnable() {
  world_ = &NavigationWorld::Get();
  world_->AddLink(*this);
}

void NavMeshLink::OnDisable() {
  if (world_) world_->RemoveLink(*this);
  world_ = nullptr;
}

Vector3 NavMeshLink::WorldStart() const { return GetTransform().TransformPoint(startPoint_); }
Vector3 NavMeshLink::WorldEnd() const { return GetTransform().TransformPoint(endPoint_); }

// A link in use is put in again with its new values.
void NavMeshLink::Changed() {
  // A disabled link has nothing to replace; its stored values go in at OnEnable.
  if (!world_) return;
  world_->RemoveLink(*this);
  world_->AddLink(*this);
}

void NavMeshLink::SetStartPoint(Vector3 p) {
  startPoint_ = p;
  Changed();
}
void NavMeshLink::SetEndPoint(Vector3 p) {
  endPoint_ = p;
  Changed();
}
void NavMeshLink::SetBidirectional(bool value) {
  bidirectional_ = value;
  Changed();
}
void NavMeshLink::SetArea(int area) {
  if (area_ == area) return;
  area_ = area;
  Changed();
}
void NavMeshLink::SetCostModifier(float cost) {
  costModifier_ = cost;
  Changed();
}

NavMeshObstacle::NavMeshObstacle() = default;

NavMeshObstacle::~NavMeshObstacle() {
  if (world_) world_->RemoveObstacle(*this);
}

// world_ is not set here; NavigationWorld, a friend of the class, can write it and ref_.
void NavMeshObstacle::OnEnable() { NavigationWorld::Get().AddObstacle(*this); }

void NavMeshObstacle::OnDisable() {
  if (world_) world_->RemoveObstacle(*this);
}

}  // namespace platform::navigation
