#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"

namespace Kordel::Script::Core::GameMember::View {

// The HUD objects the player's character carries; hidden while input is locked.
class PlayerHUDViewer : public platform::Behaviour {
 public:
  std::vector<platform::Ref<platform::GameObject>> _hudObjects;

  void Enable(bool isEnable);
};

}  // namespace Kordel::Script::Core::GameMember::View
