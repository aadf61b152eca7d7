#pragma once

#include <memory>
#include <vector>

#include "platform/content/asset.h"
#include "platform/engine/component.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/render_types.h"

namespace platform::render {

void RegisterRenderContentTypes();

// Something drawn with materials. The shared materials are the assets (changing one changes
// every renderer that uses it); the per-renderer materials are copies made on first access.
class Renderer : public Behaviour {
 public:
  std::shared_ptr<Material> SharedMaterial() const;
  void SetSharedMaterial(std::shared_ptr<Material> material);
  // A copy of the list.
  std::vector<std::shared_ptr<Material>> SharedMaterials() const;
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
  int MaterialCount() const { return static_cast<int>(materials_.size()); }

  // This renderer's own copy of the first material, made on first access; null without one.
  std::shared_ptr<Material> GetMaterial();
  // Uses the material as this renderer's own.
  void SetMaterial(std::shared_ptr<Material> material);
  // Own copies of every slot, made on first access.
  std::vector<std::shared_ptr<Material>> GetMaterials();
  void SetMaterials(std::vector<std::shared_ptr<Material>> materials);

  // World axis-aligned bounds; empty (zero size at the position) when there is nothing to draw.
  Bounds GetBounds() const;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // Local-space bounds; false when there is nothing to bound.
  virtual bool LocalBounds(Bounds& out) const = 0;
  // Bounds given in world space (lines, trails); false to transform LocalBounds.
  virtual bool WorldBounds(Bounds& /*out*/) const { return false; }

 private:
  friend void RegisterRenderContentTypes();
  std::shared_ptr<Material> OwnCopy(std::size_t slot);
  std::vector<AssetRef<Material>> materials_;
  // Slots whose material this renderer made or was given as its own.
  std::vector<const Material*> owned_;
};

// The mesh a mesh renderer on the same object draws: a mesh asset, else a built-in primitive.
class MeshFilter final : public Component {
 public:
  std::shared_ptr<Mesh> SharedMesh() const;
  void SetSharedMesh(std::shared_ptr<Mesh> mesh);
  PrimitiveType Primitive() const { return primitive_; }
  void SetPrimitive(PrimitiveType type);

 private:
  friend void RegisterRenderContentTypes();
  AssetRef<Mesh> mesh_;
  PrimitiveType primitive_ = PrimitiveType::None;
};

class MeshRenderer final : public Renderer {
 protected:
  bool LocalBounds(Bounds& out) const override;
};

// Headless it draws its shared mesh unskinned.
class SkinnedMeshRenderer final : public Renderer {
 public:
  std::shared_ptr<Mesh> SharedMesh() const { return mesh_.Shared(); }
  void SetSharedMesh(std::shared_ptr<Mesh> mesh) { mesh_ = AssetRef<Mesh>(std::move(mesh)); }

 protected:
  bool LocalBounds(Bounds& out) const override;

 private:
  friend void RegisterRenderContentTypes();
  AssetRef<Mesh> mesh_;
};

}  // namespace platform::render
