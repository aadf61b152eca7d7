#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/content/asset.h"
#include "platform/core/math.h"
#include "platform/render/render_types.h"

namespace platform::render {

void RegisterRenderContentTypes();

enum class PrimitiveType { None = -1, Sphere = 0, Capsule = 1, Cylinder = 2, Cube = 3, Plane = 4, Quad = 5 };

// Triangles over a vertex list, with a normal per vertex. A configuration asset when read
// from content ({"vertices": [...], "triangles": [...]}); normals are made when absent.
class Mesh : public ConfigAsset {
 public:
  const std::vector<Vector3>& Vertices() const { return vertices_; }
  const std::vector<Vector3>& Normals() const;
  const std::vector<int>& Triangles() const { return triangles_; }
  void SetVertices(std::vector<Vector3> vertices);
  void SetNormals(std::vector<Vector3> normals);
  void SetTriangles(std::vector<int> triangles);
  // Smooth normals from the triangles.
  void RecalculateNormals();
  // Local bounds of the vertices.
  const Bounds& GetBounds() const;
  // Rises with every change, so drawn copies know when to rebuild.
  std::uint64_t Version() const { return version_; }

  // The shared built-in meshes: a unit cube, sphere (diameter 1), capsule (height 2, radius
  // 0.5), cylinder (height 2, radius 0.5), a 10 x 10 plane facing up and a unit quad facing -z.
  static std::shared_ptr<Mesh> Primitive(PrimitiveType type);

 private:
  friend void RegisterRenderContentTypes();
  void Changed();
  std::vector<Vector3> vertices_;
  mutable std::vector<Vector3> normals_;
  std::vector<int> triangles_;
  mutable Bounds bounds_{};
  mutable bool boundsKnown_ = false;
  std::uint64_t version_ = 0;
};

}  // namespace platform::render
