#include "platform/render/renderer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/render/render_system.h"

namespace platform::render {

std::shared_ptr<Material> Renderer::SharedMaterial() const {
  return materials_.empty() ? nullptr : materials_.front().Shared();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  if (materials_.empty()) materials_.emplace_back();
  std::erase(owned_, materials_.front().Get());
  materials_.front() = AssetRef<Material>(std::move(material));
}

std::vector<std::shared_ptr<Material>> Renderer::SharedMaterials() const {
  std::vector<std::shared_ptr<Material>> out;
  out.reserve(materials_.size());
  for (const auto& m : materials_) out.push_back(m.Shared());
  return out;
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
  materials_.clear();
  owned_.clear();
  for (auto& m : materials) materials_.emplace_back(std::move(m));
}

std::shared_ptr<Material> Renderer::OwnCopy(std::size_t slot) {
  const auto& current = materials_[slot].Shared();
  if (!current) return nullptr;
  if (std::find(owned_.begin(), owned_.end(), current.get()) != owned_.end()) return current;
  auto copy = std::make_shared<Material>(*current);
  owned_.push_back(copy.get());
  materials_[slot] = AssetRef<Material>(copy);
  return copy;
}

std::shared_ptr<Material> Renderer::GetMaterial() { return materials_.empty() ? nullptr : OwnCopy(0); }

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
  SetSharedMaterial(material);
  if (material) owned_.push_back(material.get());
}

std::vector<std::shared_ptr<Material>> Renderer::GetMaterials() {
  std::vector<std::shared_ptr<Material>> out;
  for (std::size_t i = 0; i < materials_.size(); ++i) out.push_back(OwnCopy(i));
  return out;
}

void Renderer::SetMaterials(std::vector<std::shared_ptr<Material>> materials) {
  SetSharedMaterials(materials);
  for (const auto& m : materials)
    if (m) owned_.push_back(m.get());
}

Bounds Renderer::GetBounds() const {
  const Transform& t = GetTransform();
  Bounds world;
  if (WorldBounds(world)) return world;
  Bounds local;
  if (!LocalBounds(local)) return {t.Position(), Vector3::Zero()};
  Vector3 lo = local.Min(), hi = local.Max();
  Bounds out{t.TransformPoint(lo), Vector3::Zero()};
  for (int i = 1; i < 8; ++i)
    out.Encapsulate(t.TransformPoint({(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z}));
  return out;
}

void Renderer::OnEnable() { RenderSystem::Current().Renderers().Add(this); }

void Renderer::OnDisable() {
  if (auto* system = RenderSystem::Find()) system->Renderers().Remove(this);
}

std::shared_ptr<Mesh> MeshFilter::SharedMesh() const {
  if (mesh_) return mesh_.Shared();
  return Mesh::Primitive(primitive_);
}

void MeshFilter::SetSharedMesh(std::shared_ptr<Mesh> mesh) { mesh_ = AssetRef<Mesh>(std::move(mesh)); }

void MeshFilter::SetPrimitive(PrimitiveType type) {
  primitive_ = type;
  mesh_ = AssetRef<Mesh>();
}

bool MeshRenderer::LocalBounds(Bounds& out) const {
  auto* filter = GetComponent<MeshFilter>();
  auto mesh = filter ? filter->SharedMesh() : nullptr;
  if (!mesh || mesh->Vertices().empty()) return false;
  out = mesh->GetBounds();
  return true;
}

bool SkinnedMeshRenderer::LocalBounds(Bounds& out) const {
  if (!mesh_ || mesh_->Vertices().empty()) return false;
  out = mesh_->GetBounds();
  return true;
}

}  // namespace platform::render
