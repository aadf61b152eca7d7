/*
 * Sends coin particles between world objects and the coins icon of the HUD, and flies copies of
 * pickup templates to the player or to a fixed target. Coin effects go through the panel that
 * Initialize opens and are skipped without it. Each pickup flight is a routine run by the
 * promiser, and its promise is kept in a list. Dispose releases those flights first and then the
 * panel.
 */
#include "garden/particles/garden_particles_controller.h"

#include "foundation/panels/panel_dispatcher.h"
#include "garden/framework/garden_panel_manager_utils.h"
#include "garden/hud/garden_hud_panel.h"
#include "garden/particles/garden_particles_panel.h"
#include "garden/player/garden_player_controller.h"
#include "garden/runtime/garden_ui_utils.h"
#include "platform/content/instantiate.h"
#include "platform/core/log.h"
#include "platform/engine/time.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace Torvel::MiniGame::Garden {

namespace {

// Distance in world units at which a flight counts as arrived. From 4 units away 3.2 remain to be
// covered, about 0.4 seconds at the speed below when the target stands still.
constexpr float kArriveDistance = 0.8f;
// World units per second: a frame of 0.02 seconds moves the copy by 0.16.
constexpr float kSpeed = 8.0f;

platform::ui::RectTransform* CanvasRect(Corvane::PanelManager::IPanelManager& panels) {
  auto* canvas = panels.GetPanelDispatcher().Canvas();
  if (!canvas) return nullptr;
  auto& transform = canvas->GetTransform();
  // The cast is valid only after IsRect has confirmed the type; another kind of transform counts
  // as no canvas.
  return transform.IsRect() ? static_cast<platform::ui::RectTransform*>(&transform) : nullptr;
}

}  // namespace

GardenParticlesController::~GardenParticlesController() = default;

void GardenParticlesController::Initialize() {
  _panel = _panels->LoadPanel<GardenParticlesPanelController>();
  _panel->Open();
}

void GardenParticlesController::Dispose() {
  CancelAllPickupFlows();
  // The check and the reset let this run before Initialize or a second time.
  if (_panel) {
    _panel->Release();
    _panel = nullptr;
  }
}

// Null when there is no HUD or it has no icon set; both coin methods then skip the effect.
platform::Transform* GardenParticlesController::CoinsIcon() const {
  auto* hud = _player->HUD();
  auto* icon = hud ? hud->Panel().CoinsIcon.Get() : nullptr;
  return icon ? &icon->GetTransform() : nullptr;
}

void GardenParticlesController::PlayCoinsAddFromTransform(platform::Transform& worldObject) {
  platform::Transform* icon = CoinsIcon();
  auto* camera = platform::render::Camera::Main();
  auto* canvas = CanvasRect(*_panels);
  if (!_panel || !icon || !camera || !canvas) return;
  // The start is a world object while the particles live in the UI, so its position is converted
  // first. That is why this direction needs the camera and the canvas.
  _panel->PlayCoinsParticle(GardenUIUtils::GetUIWorldPositionFromWorldObject(worldObject, *camera, *canvas), *icon);
}

void GardenParticlesController::PlayCoinsRemoveFromTransform(platform::Transform& worldObject) {
  platform::Transform* icon = CoinsIcon();
  if (!_panel || !icon) return;
  // The way back starts at the icon's own position, so no conversion is needed here.
  _panel->PlayCoinsParticle(icon->Position(), worldObject);
}

GardenPickupFlowPromise GardenParticlesController::PlayPickupFlowFromTemplate(platform::Vector3 position,
                                                                              const platform::Template* source,
                                                                              platform::Transform* target) {
  // Without a template there is no flight, and the caller gets a null promise.
  if (!source) return nullptr;
  platform::Ref<platform::Transform> fixedTarget(target);
  // Kept apart from the reference, which may become null later if a fixed target is destroyed.
  // Without this flag such a flight would be mistaken for one to the player.
  const bool toPlayer = target == nullptr;
  GardenPlayerController* player = _player;
  auto promise = _promiser->Run([source, position, fixedTarget, toPlayer, player](std::function<void()> done) {
    return Fly(*source, position, fixedTarget, toPlayer, player, std::move(done));
  });
  _pickupFlows.push_back(promise);
  return promise;
}

platform::Routine GardenParticlesController::Fly(const platform::Template& source, platform::Vector3 position,
                                                 platform::Ref<platform::Transform> fixedTarget, bool toPlayer,
                                                 GardenPlayerController* player, std::function<void()> done) {
  platform::Ref<platform::GameObject> copy =
      platform::Instantiate(source, position, platform::Quaternion::Identity());
  // With its colliders off the copy cannot hit or trigger anything on its way.
  if (auto* made = copy.Get()) platform::physics::SetCollidersEnabled(*made, false);
  // Ends when the copy has been destroyed elsewhere, when the goal is gone, or on arrival. The
  // copy is fetched again on each pass because it may vanish during the wait.
  while (auto* flying = copy.Get()) {
    // The player is looked up anew each frame: a skin change replaces the character.
    platform::Transform* goal = toPlayer ? player->PlayerTransform() : fixedTarget.Get();
    if (!goal) break;
    platform::Transform& at = flying->GetTransform();
    const platform::Vector3 to = goal->Position();
    // Tested before moving, so a copy that starts within 0.8 of its goal is removed without
    // waiting a frame.
    if (platform::Vector3::Distance(at.Position(), to) <= kArriveDistance) break;
    at.SetPosition(platform::Vector3::MoveTowards(at.Position(), to, platform::Time::DeltaTime() * kSpeed));
    co_await platform::NextFrame{};
  }
  // Only a copy that still exists is destroyed; the loop may have ended because it was already
  // gone.
  if (auto* left = copy.Get()) platform::Object::Destroy(left);
  // Reached from every exit of the loop, so a flight that lost its goal also reports its end.
  done();
}

void GardenParticlesController::CancelAllPickupFlows() {
  for (const auto& flow : _pickupFlows) _promiser->Release(flow);
  // Emptied after the releases, so a repeated call does not release the same promise twice.
  _pickupFlows.clear();
}

}  // namespace Torvel::MiniGame::Garden
