#pragma once

#include "platform/engine/component.h"
#include "platform/navigation/navigation_types.h"

namespace platform::navigation {

class NavigationWorld;
void RegisterNavigationContentTypes();

// An off-mesh connection between two points given in the object's space, in the navmesh while
// the component is enabled and its object active. A cost modifier of 0 or more replaces the
// area's cost for this link.
class NavMeshLink final : public Behaviour {
 public:
  NavMeshLink();
  ~NavMeshLink() override;

  Vector3 StartPoint() const { return startPoint_; }
  Vector3 EndPoint() const { return endPoint_; }
  void SetStartPoint(Vector3 p);
  void SetEndPoint(Vector3 p);
  bool Bidirectional() const { return bidirectional_; }
  void SetBidirectional(bool value);
  int Area() const { return area_; }
  void SetArea(int area);
  float CostModifier() const { return costModifier_; }
  void SetCostModifier(float cost);
  // The end points in world space, where the link was put into the navmesh.
  Vector3 WorldStart() const;
  Vector3 WorldEnd() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend void RegisterNavigationContentTypes();
  void Changed();

  Vector3 startPoint_{0, 0, -2.5f};
  Vector3 endPoint_{0, 0, 2.5f};
  bool bidirectional_ = true;
  int area_ = NavMeshAreas::Walkable;
  float costModifier_ = -1;
  NavigationWorld* world_ = nullptr;
};
}  // namespace platform::navigation
