#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/transform.h"

// The scene-wide container objects are put under while they live outside their owner
// (active ragdoll bodies); rides move it to carry them.
class qObjectContainer : public platform::Component {
 public:
  static constexpr const char* kObjectName = "Object Container";
  // The container's transform, made on a new object "Object Container" when none exists.
  static platform::Transform& root();
  // Detached from any parent, at the origin, unrotated.
  static void Reset();

 private:
  static platform::Ref<qObjectContainer>& Cached();
};
