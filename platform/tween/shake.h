#pragma once

// Shakes: a transform jitters around where it stood and comes back to it at the end.
// Random draws come from the shared random service, so a seeded run shakes the same way.

#include "platform/core/math.h"
#include "platform/engine/transform.h"
#include "platform/tween/tween.h"

namespace platform::tween {

struct ShakeSettings {
  int vibrato = 10;         // shakes per second
  float randomness = 90;    // degrees a new direction may stray from the opposite of the last
  bool snapping = false;    // positions rounded to whole numbers on every update
  bool fadeOut = true;      // the offsets shrink to nothing over the duration
  bool fullRandomness = false;  // every direction drawn afresh
};

// Local position, in units along each axis.
Tween ShakePosition(Transform& transform, float duration, Vector3 strength, ShakeSettings settings = {});
Tween ShakePosition(Transform& transform, float duration, float strength = 1, ShakeSettings settings = {});
// Local rotation, in Euler degrees.
Tween ShakeRotation(Transform& transform, float duration, Vector3 strength, ShakeSettings settings = {});
Tween ShakeRotation(Transform& transform, float duration, float strength = 90, ShakeSettings settings = {});
// Local scale.
Tween ShakeScale(Transform& transform, float duration, Vector3 strength, ShakeSettings settings = {});
Tween ShakeScale(Transform& transform, float duration, float strength = 1, ShakeSettings settings = {});

}  // namespace platform::tween
