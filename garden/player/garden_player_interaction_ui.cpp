#include "garden/player/garden_player_interaction_ui.h"

namespace Torvel::MiniGame::Garden {

GardenPlayerInteractionUI::GardenPlayerInteractionUI() = default;
GardenPlayerInteractionUI::~GardenPlayerInteractionUI() = default;

void GardenPlayerInteractionUI::Initialize() {}
void GardenPlayerInteractionUI::SetState(State) {}
void GardenPlayerInteractionUI::SetProgress(float, float, int) {}
void GardenPlayerInteractionUI::SetInfoText(const std::string&) {}

}  // namespace Torvel::MiniGame::Garden
