#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/transform.h"

// The two ends of a zipline and the cable stretched between them.
class qZiplineAnchorPoints : public platform::Behaviour {
 public:
  platform::Ref<platform::GameObject> ZiplineHandle;
  platform::Ref<platform::Transform> ziplineDirectionRef;
  float ziplineHandleOffset = 0.5f;
  float ziplineCharacterOffset = -1.32f;
  platform::Ref<platform::Transform> _pointA;
  platform::Ref<platform::Transform> _pointB;
  platform::Ref<platform::Transform> _cable;
  float _yOffset = 3.5f;

  void Start() override;
  // The cable at the midpoint, facing B, as deep as the two points are apart.
  void StretchCable();
};
