#include "garden/player/garden_player_controller.h"

#include <stdexcept>

#include "characters/player/player_game_member_base.h"
#include "garden/player/garden_player_interaction_ui.h"

namespace Torvel::MiniGame::Garden {

GardenPlayerController::GardenPlayerController(platform::di::IObjectResolver& garden,
                                               Corvane::PanelManager::IPanelManager& panels, IGardenHost& host,
                                               Kordel::Script::Meta::ICharacterSkinManager& skins)
    : _garden(&garden), _panels(&panels), _host(&host), _skins(&skins) {}

GardenPlayerController::~GardenPlayerController() = default;

platform::Routine GardenPlayerController::InitializeAsync() { co_await platform::NextFrame{}; }

platform::Routine GardenPlayerController::ReleaseAsync() { co_await platform::NextFrame{}; }

void GardenPlayerController::SpawnPlayer() {}

void GardenPlayerController::OnTeleport(GardenTeleportPointType type) {
  if (!TeleportPoint(type)) throw std::out_of_range("No teleport point of that type");
}

void GardenPlayerController::SetInteractionProgress(float current, float total, int iteration) {
  if (auto* ui = InteractionUI()) ui->SetProgress(current, total, iteration);
}

void GardenPlayerController::SetInteractionInfoText(const std::string& text) {
  if (auto* ui = InteractionUI()) ui->SetInfoText(text);
}

void GardenPlayerController::ClearInteractionUI() {
  if (auto* ui = InteractionUI()) ui->SetState(GardenPlayerInteractionUI::State::Default);
}

GardenPlayerController::PlayerGameMemberBase* GardenPlayerController::Player() const { return _player.Get(); }

platform::Transform* GardenPlayerController::PlayerTransform() const {
  auto* player = Player();
  return player ? player->Transform() : nullptr;
}

GardenPlayerInteractionUI* GardenPlayerController::InteractionUI() const { return _interactionUI.Get(); }

GardenTeleportPoint* GardenPlayerController::TeleportPoint(GardenTeleportPointType type) const {
  auto it = _teleportPoints.find(type);
  return it == _teleportPoints.end() ? nullptr : it->second.Get();
}

}  // namespace Torvel::MiniGame::Garden
