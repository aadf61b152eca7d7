#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/transform.h"

namespace platform::physics {
class Collider;
}

namespace Pelorn::qCharacterController {

class qThirdPersonInput;

// Ladder climbing of the player: walking into a ladder volume (a trigger tagged
// "LadderTrigger") with forward input starts the climb; vertical input moves along the
// ladder's up axis; leaving the volume or ResetPlayerSettings ends it.
class qLadderAction : public platform::Behaviour {
 public:
  static constexpr const char* kLadderTag = "LadderTrigger";
  float climbSpeed = 1.5f;
  bool isUsingLadder = false;

  void FixedUpdate() override;
  void OnTriggerEnter(platform::physics::Collider& other) override;
  void OnTriggerExit(platform::physics::Collider& other) override;

  void EnterLadder(platform::Transform& ladder);
  // Leaves the ladder and gives the motor back its own settings.
  void ResetPlayerSettings();

 private:
  qThirdPersonInput* Input() const;
  platform::Ref<platform::Transform> _ladder;
  platform::Ref<platform::Transform> _candidate;
};

}  // namespace Pelorn::qCharacterController
