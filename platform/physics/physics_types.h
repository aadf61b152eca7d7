#pragma once

// Plain value types shared by colliders, bodies, queries and callbacks.

#include <cstdint>
#include <vector>

#include "platform/core/math.h"

namespace platform {
class GameObject;
class Transform;
}  // namespace platform

namespace platform::physics {

class Collider;
class Rigidbody;

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Whether a query sees trigger colliders; UseGlobal reads the world's setting (off by default).
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

// Freeze flags, world axes.
enum class RigidbodyConstraints : std::uint32_t {
  None = 0,
  FreezePositionX = 1u << 1,
  FreezePositionY = 1u << 2,
  FreezePositionZ = 1u << 3,
  FreezeRotationX = 1u << 4,
  FreezeRotationY = 1u << 5,
  FreezeRotationZ = 1u << 6,
  FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
  FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
  FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
  return static_cast<RigidbodyConstraints>(~static_cast<std::uint32_t>(a) & 0x7Eu);
}
// True when every flag of `flags` is set.
constexpr bool HasAll(RigidbodyConstraints set, RigidbodyConstraints flags) { return (set & flags) == flags; }

// How two materials' values meet; the higher mode of the two wins (Maximum > Multiply > Minimum > Average).
enum class PhysicMaterialCombine { Average = 0, Minimum = 1, Multiply = 2, Maximum = 3 };

struct PhysicMaterial {
  float dynamicFriction = 0.6f;
  float staticFriction = 0.6f;
  float bounciness = 0.0f;
  PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
  PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;
  bool operator==(const PhysicMaterial&) const = default;
};

// Axis-aligned world box.
struct Aabb {
  Vector3 center;
  Vector3 extents;
  Vector3 Min() const { return center - extents; }
  Vector3 Max() const { return center + extents; }
  Vector3 Size() const { return extents * 2.0f; }
  bool Contains(Vector3 p) const;
  bool Intersects(const Aabb& other) const;
};

struct RaycastHit {
  Vector3 point;
  Vector3 normal;
  float distance = 0;
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;
  GameObject* gameObject = nullptr;
  Transform* transform = nullptr;
};

struct ContactPoint {
  Vector3 point;
  // Points from the other collider towards this one.
  Vector3 normal;
  // Negative while the shapes overlap.
  float separation = 0;
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

// What one side of a solid pair receives. Pointers are valid during the callback only.
struct Collision {
  Collider* collider = nullptr;  // the other collider
  GameObject* gameObject = nullptr;
  Rigidbody* rigidbody = nullptr;  // the other collider's body, or null
  Transform* transform = nullptr;
  std::vector<ContactPoint> contacts;
  // The other side's velocity minus this side's, at the first contact.
  Vector3 relativeVelocity;
  int ContactCount() const { return static_cast<int>(contacts.size()); }
};

}  // namespace platform::physics
