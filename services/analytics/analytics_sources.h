#pragma once

#include "platform/engine/callback_list.h"

namespace Kordel::Script::Analytics {

// The on-screen movement stick as the first-move tracking watches it. Implemented by the stick
// component of the characters layer; the hub holds it by weak handle, so the stick may go with
// its scene.
class IAnalyticsMoveSender {
 public:
  virtual ~IAnalyticsMoveSender() = default;
  virtual platform::CallbackList<>& OnMove() = 0;
};

// The jump button's press animation (ButtonDownUpAnimation of the screens layer) as the jump
// sender watches it: raised each time the button is pressed down.
class IButtonDownUpAnimation {
 public:
  virtual ~IButtonDownUpAnimation() = default;
  virtual platform::CallbackList<>& OnButtonDown() = 0;
};

}  // namespace Kordel::Script::Analytics
