#pragma once

#include "platform/engine/component.h"

namespace platform::ui {

// Keeps its own rectangle inside the screen's safe area by setting its anchors every frame.
class SafeArea : public Behaviour {
 public:
  void Awake() override;
  void Update() override;
  // Applies the current safe area now.
  void Apply();
};

}  // namespace platform::ui
