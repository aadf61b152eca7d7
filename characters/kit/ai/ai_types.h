#pragma once

namespace Pelorn::qCharacterController::AI {

// The content types of the kit's AI side: motor, navigation AI, brains and their nodes.
void RegisterKitAITypes();

}  // namespace Pelorn::qCharacterController::AI
