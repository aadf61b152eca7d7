/*
 * Hides the zipline's handle at start and, on request, lays the cable between its two ends.
 */
#include "characters/kit/q_zipline_anchor_points.h"

#include "platform/engine/game_object.h"

using platform::Vector3;

void qZiplineAnchorPoints::Start() {
  if (ZiplineHandle) ZiplineHandle->SetActive(false);
}

void qZiplineAnchorPoints::StretchCable() {
  if (!_pointA || !_pointB || !_cable) return;
  Vector3 a = _pointA->Position(), b = _pointB->Position();
  _cable->SetPosition((a + b) * 0.5f);
  // Coinciding ends give no direction to face, so the cable keeps its rotation.
  if ((b - a).SqrMagnitude() > 0) _cable->LookAt(b);
  Vector3 scale = _cable->LocalScale();
  scale.z = Vector3::Distance(a, b);
  _cable->SetLocalScale(scale);
}
