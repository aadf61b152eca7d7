#pragma once

#include "platform/engine/component.h"
#include "platform/navigation/navigation_types.h"

namespace platform::navigation {

class NavigationWorld;

enum class NavMeshObstacleShape { Capsule = 0, Box = 1 };

// Carves its shape out of the navmesh while the component is enabled and its object active
// (tile cache). The pose is taken when it starts carving; the box turns about y only.
class NavMeshObstacle final : public Behaviour {
 public:
  NavMeshObstacle();
  ~NavMeshObstacle() override;

  NavMeshObstacleShape shape = NavMeshObstacleShape::Box;
  Vector3 center{};
  Vector3 size{1, 1, 1};  // box
  float radius = 0.5f;    // capsule (carved as an upright cylinder)
  float height = 2.0f;
  bool carving = true;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavigationWorld;
  unsigned int ref_ = 0;  // the tile cache's obstacle
  NavigationWorld* world_ = nullptr;
};
}  // namespace platform::navigation
