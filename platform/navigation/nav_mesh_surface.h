#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/content/asset.h"
#include "platform/content/type_registry.h"
#include "platform/engine/component.h"
#include "platform/engine/scene.h"
#include "platform/navigation/nav_mesh_data.h"

namespace platform::navigation {

void RegisterNavigationContentTypes();

// A baked navmesh in content: the tile layers as Base64 ("data"), read once.
class NavMeshDataAsset final : public ConfigAsset {
 public:
  const NavMeshData& Data() const { return data_; }
  void SetData(NavMeshData data) { data_ = std::move(data); }
  // The asset's JSON for a bake ("$type", "guid", "data").
  static Json ToJson(const NavMeshData& data, const std::string& guid);

  void OnFieldsRead(std::vector<std::string>& errors) override;

 private:
  friend void RegisterNavigationContentTypes();
  std::string encoded_;
  NavMeshData data_;
};

enum class NavMeshCollectGeometry { RenderMeshes = 0, PhysicsColliders = 1 };

// The navmesh of its scene. At scene load (Awake) it reads its baked data, or builds from the
// scene's static objects (solid colliders or mesh renderers) on the layers of its mask with its
// agent's radius, height, climb and slope. The navmesh is in use while the component is enabled.
class NavMeshSurface final : public Behaviour {
 public:
  float agentRadius = 0.5f;
  float agentHeight = 2.0f;
  float agentClimb = 0.75f;
  float agentSlope = 45.0f;
  float voxelSize = 0.0f;  // 0: a third of the radius
  int tileSize = 64;
  NavMeshCollectGeometry useGeometry = NavMeshCollectGeometry::PhysicsColliders;
  LayerMask layerMask{~0u};

  NavMeshBuildSettings Settings() const;
  // Builds again from the scene now (the baked data is not read).
  void BuildNavMesh();
  const NavMeshData& Data() const { return data_; }
  const AssetRef<NavMeshDataAsset>& BakedData() const { return navMeshData_; }
  void SetBakedData(AssetRef<NavMeshDataAsset> data) { navMeshData_ = std::move(data); }

  // The triangles the build takes from the objects of `scene`.
  static std::vector<NavMeshBuildSource> CollectSources(const Scene& scene, NavMeshCollectGeometry geometry,
                                                        LayerMask mask);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend void RegisterNavigationContentTypes();
  void Publish();

  AssetRef<NavMeshDataAsset> navMeshData_;
  NavMeshData data_;
  bool built_ = false;
  bool published_ = false;
};

}  // namespace platform::navigation
