#pragma once

namespace Dev::Scripts {

// Whether a touch pad is being dragged (the camera pad or another look control).
class ITouchPadDragState {
 public:
  virtual ~ITouchPadDragState() = default;
  virtual bool IsDragging() const = 0;
};

}  // namespace Dev::Scripts
