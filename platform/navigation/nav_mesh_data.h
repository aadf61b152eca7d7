#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/navigation/navigation_types.h"

namespace platform::navigation {

// A navmesh as the tile cache keeps it: the voxel layers of every tile, before obstacles and
// links are applied. Building it is the slow part; the same sources and settings always give
// the same bytes, so it can be baked into content and read back.
struct NavMeshData {
  NavMeshBuildSettings settings;
  Vector3 boundsMin{};
  Vector3 boundsMax{};
  int tilesX = 0;
  int tilesZ = 0;
  std::vector<std::vector<std::uint8_t>> layers;  // one blob per tile layer

  bool Empty() const { return layers.empty(); }

  // A little-endian binary form; Deserialize answers false (and leaves `out` empty) on bytes
  // it does not recognise.
  std::string Serialize() const;
  static bool Deserialize(const std::string& bytes, NavMeshData& out);
};

// Voxelises the sources with the agent settings. Empty when nothing is walkable.
NavMeshData BuildNavMeshData(const std::vector<NavMeshBuildSource>& sources, const NavMeshBuildSettings& settings);

}  // namespace platform::navigation
