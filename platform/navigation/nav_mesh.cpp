#include "platform/navigation/nav_mesh.h"

#include <string_view>

#include "platform/navigation/navigation_world.h"

namespace platform::navigation {

bool NavMesh::SamplePosition(Vector3 sourcePosition, NavMeshHit& hit, float maxDistance, int areaMask) {
  return NavigationWorld::Get().SamplePosition(sourcePosition, hit, maxDistance, areaMask);
}

bool NavMesh::CalculatePath(Vector3 sourcePosition, Vector3 targetPosition, int areaMask, NavMeshPath& path) {
  return NavigationWorld::Get().CalculatePath(sourcePosition, targetPosition, areaMask, path);
}

bool NavMesh::RandomReachablePoint(Vector3 center, float radius, int areaMask, Vector3& result) {
  return NavigationWorld::Get().RandomReachablePoint(center, radius, areaMask, result);
}

void NavMesh::SetAreaCost(int area, float cost) { NavigationWorld::Get().SetAreaCost(area, cost); }
float NavMesh::GetAreaCost(int area) { return NavigationWorld::Get().GetAreaCost(area); }

int NavMesh::GetAreaFromName(const char* name) {
  std::string_view n = name ? name : "";
  if (n == "Walkable") return NavMeshAreas::Walkable;
  if (n == "Not Walkable") return NavMeshAreas::NotWalkable;
  if (n == "Jump") return NavMeshAreas::Jump;
  return -1;
}

}  // namespace platform::navigation
