#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/component.h"
#include "platform/physics/physics_types.h"

class btCollisionShape;
class btCollisionObject;

namespace platform::physics {

class PhysicsWorld;
class Rigidbody;

// A shape in the physics world. It is in the world while it is enabled and its object is
// active; leaving drops its trigger and collision pairs without an Exit. Without a body on
// its object or an ancestor it is static and follows its transform.
void RegisterPhysicsContentTypes();

class Collider : public Behaviour {
  friend void RegisterPhysicsContentTypes();

 public:
  Collider();
  ~Collider() override;

  bool IsTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool value);

  // The body on this object or the nearest ancestor, as the world last resolved it.
  Rigidbody* AttachedRigidbody() const { return body_; }

  const PhysicMaterial& Material() const { return material_; }
  void SetMaterial(const PhysicMaterial& material);

  // World bounds of the shape at its transform's current pose; empty while out of the world.
  Aabb Bounds() const;
  // The nearest point of the shape to p (p itself when inside).
  Vector3 ClosestPoint(Vector3 p) const;

  Vector3 Center() const { return center_; }
  void SetCenter(Vector3 center);

  bool InWorld() const { return world_ != nullptr; }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // The shape in collider space, already scaled by the transform's lossy scale.
  virtual std::unique_ptr<btCollisionShape> BuildShape(Vector3 scale) const = 0;
  // A rough volume for the automatic centre of mass.
  virtual float Volume(Vector3 scale) const = 0;
  // Solid shapes that a dynamic body cannot carry (triangle meshes) answer false.
  virtual bool SupportsDynamic() const { return true; }
  void ShapeChanged();

 private:
  friend class PhysicsWorld;
  friend class Rigidbody;

  bool isTrigger_ = false;
  Vector3 center_{};
  PhysicMaterial material_{};

  // World bookkeeping.
  PhysicsWorld* world_ = nullptr;
  Rigidbody* body_ = nullptr;
  std::unique_ptr<btCollisionShape> shape_;
  Vector3 shapeScale_{1, 1, 1};
  // Own object for static colliders and triggers; solid colliders of a body live in its compound.
  std::unique_ptr<btCollisionObject> object_;
  std::uint64_t poseVersion_ = 0;
  int childIndex_ = -1;
  bool shapeDirty_ = true;
  std::uint64_t registration_ = 0;
};

class BoxCollider final : public Collider {
  friend void RegisterPhysicsContentTypes();

 public:
  Vector3 Size() const { return size_; }
  void SetSize(Vector3 size);

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(Vector3 scale) const override;
  float Volume(Vector3 scale) const override;

 private:
  Vector3 size_{1, 1, 1};
};

class SphereCollider final : public Collider {
  friend void RegisterPhysicsContentTypes();

 public:
  float Radius() const { return radius_; }
  void SetRadius(float radius);

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(Vector3 scale) const override;
  float Volume(Vector3 scale) const override;

 private:
  float radius_ = 0.5f;
};

class CapsuleCollider final : public Collider {
  friend void RegisterPhysicsContentTypes();

 public:
  // Height includes both caps.
  float Height() const { return height_; }
  void SetHeight(float height);
  float Radius() const { return radius_; }
  void SetRadius(float radius);
  // 0 = x, 1 = y, 2 = z.
  int Direction() const { return direction_; }
  void SetDirection(int axis);

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(Vector3 scale) const override;
  float Volume(Vector3 scale) const override;

 private:
  float height_ = 2.0f;
  float radius_ = 0.5f;
  int direction_ = 1;
};

// Triangles in the object's local space; shared by colliders that use the same geometry.
struct CollisionMesh {
  std::vector<Vector3> vertices;
  std::vector<int> triangles;  // three indices per triangle
};

// A static triangle mesh for course geometry, or its convex hull (needed on dynamic bodies).
class MeshCollider final : public Collider {
 public:
  const std::shared_ptr<const CollisionMesh>& Mesh() const { return mesh_; }
  void SetMesh(std::shared_ptr<const CollisionMesh> mesh);
  void SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles);
  bool Convex() const { return convex_; }
  void SetConvex(bool convex);

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(Vector3 scale) const override;
  float Volume(Vector3 scale) const override;
  bool SupportsDynamic() const override { return convex_; }

 private:
  std::shared_ptr<const CollisionMesh> mesh_;
  bool convex_ = false;
};

// Turns every collider of a hierarchy on or off at once (inactive objects included).
void SetCollidersEnabled(GameObject& root, bool enabled);

}  // namespace platform::physics
