#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/math.h"

namespace platform::navigation {

// Areas are bits of a mask: 0 walkable, 1 not walkable, 2 jump links. Detour keeps 16 of them.
namespace NavMeshAreas {
constexpr int Walkable = 0;
constexpr int NotWalkable = 1;
constexpr int Jump = 2;
constexpr int Count = 16;
constexpr int AllAreas = -1;
}  // namespace NavMeshAreas

// What one agent type needs of the mesh, and how finely it is voxelised.
struct NavMeshBuildSettings {
  float agentRadius = 0.5f;
  float agentHeight = 2.0f;
  float agentClimb = 0.75f;   // highest step walked up
  float agentSlope = 45.0f;   // steepest walkable slope, degrees
  float voxelSize = 0.0f;     // 0: a third of the radius
  int tileSize = 64;          // voxels along a tile's side (16..250)

  float CellSize() const { return voxelSize > 0 ? voxelSize : agentRadius / 3.0f; }
  float CellHeight() const { return CellSize() * 0.5f; }
};

struct NavMeshHit {
  bool hit = false;
  Vector3 position{};
  float distance = 0;
  int mask = 0;  // area bit of the polygon found
};

enum class NavMeshPathStatus { PathComplete = 0, PathPartial = 1, PathInvalid = 2 };

struct NavMeshPath {
  NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
  std::vector<Vector3> corners;
  void ClearCorners() {
    corners.clear();
    status = NavMeshPathStatus::PathInvalid;
  }
};

// The link an agent stands on while it waits for its own traversal.
struct OffMeshLinkData {
  bool valid = false;
  Vector3 startPos{};
  Vector3 endPos{};
  int area = NavMeshAreas::Jump;
  bool activated = true;
};

// Triangles in world space (either winding: faces count from both sides).
struct NavMeshBuildSource {
  std::vector<Vector3> vertices;
  std::vector<int> triangles;
};

}  // namespace platform::navigation
