#pragma once

// Authoring helpers; nothing in the game calls them. Their actions run through the registered
// operations (developer console, tests).

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/transform.h"

namespace Kordel::Script::Core::Dev {

// "Rotate": a uniformly random rotation from the engine's generator.
class RandomRotator : public platform::Behaviour {
 public:
  void Rotate();
};

// "Reset Parent": shifts each listed transform by the parent's position, on every axis, so that
// the parent can go back to the origin without moving what it holds.
class TransformParentReset : public platform::Behaviour {
 public:
  void ResetParent();

  platform::Ref<platform::Transform> _parent;
  std::vector<platform::Ref<platform::Transform>> _transforms;
};

}  // namespace Kordel::Script::Core::Dev

namespace Kordel::Script::Core::Dev::Debugs {

// Marks a spawn point while a scene is authored.
class SpawnPointDraw : public platform::Behaviour {};

}  // namespace Kordel::Script::Core::Dev::Debugs
