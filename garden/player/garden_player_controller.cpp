/*
 * Keeps one player character for the garden and rebuilds it on each skin selection. The start
 * finds the fall trigger and the teleport points first, because the HUD's teleports and the first
 * spawn look the points up, then opens the HUD and spawns. Subscriptions live in two layers: a
 * long-lived set for the HUD and the fall trigger, and inside it one group per character for the
 * late tick and the skin signal. The character, its widget and the camera are held by Ref and
 * fetched again at each use, since a respawn replaces them.
 */
#include "garden/player/garden_player_controller.h"

#include <optional>
#include <stdexcept>

#include "characters/kit/q_input.h"
#include "characters/kit/q_third_person_camera.h"
#include "characters/player/player_game_member_base.h"
#include "garden/buildings/garden_trigger_box_collider.h"
#include "garden/framework/garden_config.h"
#include "garden/framework/garden_panel_manager_utils.h"
#include "garden/hud/garden_hud_panel.h"
#include "garden/player/garden_player_factory.h"
#include "garden/player/garden_player_interaction_ui.h"
#include "platform/content/instantiate.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"

namespace Torvel::MiniGame::Garden {

using platform::reactive::CompositeDisposable;

GardenPlayerController::GardenPlayerController(platform::di::IObjectResolver& garden,
                                               Corvane::PanelManager::IPanelManager& panels, IGardenHost& host,
                                               Kordel::Script::Meta::ICharacterSkinManager& skins,
                                               GardenConfig& config)
    : _garden(&garden), _panels(&panels), _host(&host), _skins(&skins), _config(&config) {}

// The subscriptions capture this, so they must end with the object even when ReleaseAsync has not
// run.
GardenPlayerController::~GardenPlayerController() {
  if (_disposables) _disposables->Dispose();
}

platform::Routine GardenPlayerController::InitializeAsync() {
  _disposables = std::make_unique<CompositeDisposable>();
  FindFallTrigger();
  FindTeleportPoints();
  _hud = GardenPanelManagerUtils::LoadPanelInject<GardenHUDPanelController>(*_panels, *_garden);
  _disposables->Add(_hud->OnTeleport().Subscribe([this](GardenTeleportPointType type) { OnTeleport(type); }));
  _hud->Open();
  SpawnPlayer();
  // SpawnPlayer returns without a character when it cannot make one; the throw turns that into a
  // failed start.
  if (!_player) throw std::runtime_error("The garden player could not be made");
  co_await platform::NextFrame{};
}

void GardenPlayerController::FindFallTrigger() {
  _fallTrigger = nullptr;
  // Id -1 marks the fall trigger among the trigger boxes; the first match is taken and later ones
  // are ignored.
  for (auto* trigger : platform::Engine::Current().FindObjectsOfType<GardenTriggerBoxCollider>())
    if (trigger->Id == -1) {
      _fallTrigger = trigger;
      break;
    }
  if (!_fallTrigger) throw std::runtime_error("The garden scene has no fall trigger (a trigger box with Id -1)");
  _disposables->Add(_fallTrigger->OnEnter().Subscribe(
      [this](platform::physics::Collider*) { OnTeleport(GardenTeleportPointType::StartSpawn); }));
}

void GardenPlayerController::FindTeleportPoints() {
  _teleportPoints.clear();
  for (auto* point : platform::Engine::Current().FindObjectsOfType<GardenTeleportPoint>()) {
    // emplace leaves an existing entry alone and reports false, so a second point of the same type
    // is caught here instead of being dropped silently.
    if (!_teleportPoints.emplace(point->Type, platform::Ref<GardenTeleportPoint>(point)).second)
      throw std::runtime_error("Two garden teleport points of type " +
                               std::to_string(static_cast<int>(point->Type)));
  }
}

// Ends the HUD and the subscriptions but leaves the character in the scene.
platform::Routine GardenPlayerController::ReleaseAsync() {
  if (_hud) {
    _hud->Release();
    _hud = nullptr;
  }
  if (_disposables) _disposables->Dispose();
  _playerDisposables = {};
  co_await platform::NextFrame{};
}

// Serves the first spawn and, through the skin subscription it makes itself, each later one. The
// old pose is saved and the old character torn down before the factory runs; the camera, the
// widget and the new subscriptions follow only once there is a new character.
void GardenPlayerController::SpawnPlayer() {
  struct Pose {
    platform::Vector3 position;
    platform::Quaternion rotation;
  };
  std::optional<Pose> kept;
  if (auto* old = _player.Get()) {
    // A teleport has taken the old character off the spawn point: its world pose is the one
    // to keep, not its local one.
    const platform::Transform& at = old->GetTransform();
    kept = Pose{at.Position(), at.Rotation()};
    // The old group leaves the shared set before the new one goes in, so repeated skin changes do
    // not pile groups up there.
    if (_disposables) _disposables->Remove(_playerDisposables);
    _playerDisposables = {};
    using Pelorn::qCamera::qThirdPersonCamera;
    using Pelorn::qCharacterController::qInput;
    // Gone at once: the new character's camera and input take the kit's single places, and the
    // main camera found below is the new one.
    if (auto* camera = qThirdPersonCamera::instance()) platform::Object::DestroyNow(&camera->GetGameObject());
    if (auto* input = qInput::instance()) platform::Object::DestroyNow(&input->GetGameObject());
    platform::Object::Destroy(&old->GetGameObject());
    _player = nullptr;
    _interactionUI = nullptr;
    _canvasContainer = nullptr;
  }
  // Covers a call made before InitializeAsync, which otherwise creates the set.
  if (!_disposables) _disposables = std::make_unique<CompositeDisposable>();
  auto group = std::make_shared<CompositeDisposable>();
  _playerDisposables = platform::reactive::Disposable(group);
  _disposables->Add(_playerDisposables);

  if (!_playerFactory) {
    platform::Log::Error("[GardenPlayerController] No player factory");
    return;
  }
  GardenTeleportPoint* spawn = TeleportPoint(GardenTeleportPointType::StartSpawn);
  PlayerGameMemberBase* player = _playerFactory->Create(spawn ? &spawn->GetTransform() : nullptr);
  if (!player) return;
  _player = player;
  platform::Transform& at = player->GetTransform();
  if (kept) {
    // The new character is made under the start point, so the kept pose has to be set in world
    // space: an old one at (10, 0, 5) is replaced at (10, 0, 5), wherever the point is.
    at.SetPositionAndRotation(kept->position, kept->rotation);
  } else {
    at.SetLocalPosition({0, 0, 0});
  }
  _camera = platform::render::Camera::Main();
  MakeInteractionUI(*player);
  group->Add(_host->OnLateTick().Subscribe([this](float) { FaceCamera(); }));
  group->Add(_skins->OnSkinSelected().Subscribe([this](platform::reactive::Unit) { SpawnPlayer(); }));
}

// A missing template or widget component is logged and does not stop the spawn: _interactionUI
// stays empty, and the progress, text and clear calls then do nothing.
void GardenPlayerController::MakeInteractionUI(PlayerGameMemberBase& player) {
  platform::Transform* container = player.WorldCanvasContainer.Get();
  if (!container) {
    // A character without a canvas of its own gets one, so turning it never turns the body.
    auto& made = platform::GameObject::Create("InteractionCanvas");
    made.GetTransform().SetParent(&player.GetTransform(), false);
    container = &made.GetTransform();
  }
  _canvasContainer = container;
  const platform::Template* source = _config->PlayerModuleSettings.InteractionUITemplate.Get();
  if (!source) {
    platform::Log::Error("[GardenPlayerController] No interaction widget template in the garden configuration");
    return;
  }
  auto copy = platform::Instantiate(*source, container, false);
  auto* ui = copy ? copy->GetComponentInChildren<GardenPlayerInteractionUI>(true) : nullptr;
  if (!ui) {
    platform::Log::Error("[GardenPlayerController] The interaction widget template has no GardenPlayerInteractionUI");
    return;
  }
  ui->Initialize();
  _interactionUI = ui;
}

// Takes the camera's forward direction instead of aiming at its position, so the widget stays
// parallel to the view plane wherever the player stands on screen.
void GardenPlayerController::FaceCamera() {
  auto* container = _canvasContainer.Get();
  auto* camera = _camera.Get();
  if (!container || !camera) return;
  container->SetRotation(platform::Quaternion::LookRotation(camera->GetTransform().Forward()));
}

void GardenPlayerController::OnTeleport(GardenTeleportPointType type) {
  auto it = _teleportPoints.find(type);
  // An entry whose reference has become empty counts as missing too.
  if (it == _teleportPoints.end() || !it->second)
    throw std::out_of_range("No garden teleport point of type " + std::to_string(static_cast<int>(type)));
  if (auto* player = _player.Get()) player->Teleport(it->second->GetTransform(), true);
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
  return player ? &player->GetTransform() : nullptr;
}

GardenPlayerInteractionUI* GardenPlayerController::InteractionUI() const { return _interactionUI.Get(); }

// The quiet counterpart of the lookup in OnTeleport: a missing point gives null, which SpawnPlayer
// hands on so that the factory looks for a point itself.
GardenTeleportPoint* GardenPlayerController::TeleportPoint(GardenTeleportPointType type) const {
  auto it = _teleportPoints.find(type);
  return it == _teleportPoints.end() ? nullptr : it->second.Get();
}

}  // namespace Torvel::MiniGame::Garden
