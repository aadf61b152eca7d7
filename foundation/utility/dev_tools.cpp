#include "foundation/utility/dev_tools.h"

#include "platform/core/random.h"

namespace Kordel::Script::Core::Dev {

void RandomRotator::Rotate() { GetTransform().SetRotation(platform::Random::Rotation()); }

void TransformParentReset::ResetParent() {
  if (!_parent) return;
  const platform::Vector3 offset = _parent->Position();
  for (auto& transform : _transforms)
    if (transform) transform->SetPosition(transform->Position() + offset);
}

}  // namespace Kordel::Script::Core::Dev
