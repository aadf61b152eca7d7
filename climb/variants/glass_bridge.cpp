/*
 * Returns fallen characters to a teleport point, breaks and restores tiles on a timer, keeps one
 * tile per row solid and steers bots across the rest. A step on a tile cracks it and raises
 * PlatformDisabled; its sector passes that on as OnPlatformFalling, and the trigger then sends the
 * bots heading for that tile to another one. The timer later removes the tile and, where allowed,
 * brings it back. Bots are steered only after Initialise has run on the trigger.
 */
#include "climb/variants/glass_bridge.h"

#include <limits>

#include "characters/bots/bot_shooter_game_member.h"
#include "characters/game_member/i_game_member.h"
#include "characters/kit/q_ragdoll.h"
#include "platform/core/random.h"
#include "platform/engine/game_object.h"
#include "services/analytics/analytics_manager.h"

namespace Kordel::Script::Core::Challenge {

void CharacterTeleportTrigger::OnTriggerEnter(platform::physics::Collider& other) {
  if (_teleportPoints.empty()) return;
  // The upper bound is left out of the draw: three points give 0, 1 or 2, each a valid index.
  const int pick = platform::Random::Service().Range(0, static_cast<int>(_teleportPoints.size()));
  platform::Transform* target = _teleportPoints[static_cast<std::size_t>(pick)].Get();
  IGameMember* member = other.GetGameObject().GetComponent<IGameMember>();
  if (member) {
    // Sent before the teleport, so the position reported is where the player fell and not where it
    // is put.
    if (member->IsPlayer())
      if (auto* analytics = Analytics::AnalyticsManager::Instance())
        analytics->SendPlayerFallEvent(member->Transform()->Position());
  } else if (auto* receiver = other.GetGameObject().GetComponent<Pelorn::qCharacterController::qDamageReceiver>()) {
    // A limp character comes in through a body part that has a damage receiver but no member. The
    // ragdoll is restored first, and the member is then taken from the ragdoll's own object.
    auto* ragdoll = receiver->ragdoll.Get();
    if (!ragdoll) return;
    ragdoll->RestoreRagdoll();
    member = ragdoll->GetGameObject().GetComponent<IGameMember>();
  }
  // If the drawn point is an empty reference the character stays where it is, though the steps
  // above have already run.
  if (member && target) member->Teleport(*target, true);
}

void FallingPlatform::OnTriggerEnter(platform::physics::Collider& other) {
  // A tile kept solid ignores steps altogether, as it does anything without the tag.
  if (!other.GetGameObject().CompareTag(TRIGGER_TAG) || !_canBeFalling) return;
  // Later steps on a cracked tile would restart its break and could hold it up for ever.
  if (_isDeactivate) return;
  DeactivatePlate();
}

void FallingPlatform::ShowMaterial(const platform::AssetRef<platform::render::Material>& material) {
  if (_renderer && material) _renderer->SetSharedMaterial(material.Shared());
}

// Cracks the tile but leaves its colliders on, so it still carries characters until the delay
// ends. With the default delays a step at 0 seconds breaks it at 0.2, and a restorable one is back
// at 30.2.
void FallingPlatform::DeactivatePlate() {
  ShowMaterial(_materialDestoyed);
  // Set before PlatformDisabled is raised, because its listeners look for the closest intact tile
  // and would otherwise be sent straight back to this one.
  _isDeactivate = true;
  PlatformDisabled.Execute();
  _tweenTimer.StartTimer(_delayForDestroy);
  _tweenTimer.TimerCompositeDisposable.Add(_tweenTimer.OnTimerEnded.Subscribe([this] { DestroyPlate(); }));
}

void FallingPlatform::DestroyPlate() {
  Deactivate(true);
  if (!_canBeRestored) return;
  // The same timer serves the break and the return, as the one starts only when the other is over.
  _tweenTimer.StartTimer(_delayForRestore);
  _tweenTimer.TimerCompositeDisposable.Add(_tweenTimer.OnTimerEnded.Subscribe([this] { RestorePlate(); }));
}

void FallingPlatform::RestorePlate() {
  // Changed while the renderer is still off, so the tile does not come back looking cracked.
  ShowMaterial(_materialDefault);
  Deactivate(false);
}

void FallingPlatform::Deactivate(bool isDeactivate) {
  _isDeactivate = isDeactivate;
  if (_renderer) _renderer->SetEnabled(!isDeactivate);
  if (_colliderTrigger) _colliderTrigger->SetEnabled(!isDeactivate);
  if (_colliderGround) _colliderGround->SetEnabled(!isDeactivate);
  // The obstacle works the other way round from the tile: it is active while the tile is gone,
  // which keeps navigation out of the gap.
  if (_destroyedObstacle) _destroyedObstacle->GetGameObject().SetActive(isDeactivate);
  // Raised last, so listeners find the colliders, renderer and obstacle already switched.
  StateChanged.Execute(isDeactivate);
}

void FallingPlatformWithAnyRenderer::Deactivate(bool isDeactivate) {
  // The base call also raises StateChanged, so listeners hear of the change before the extra
  // renderers follow.
  FallingPlatform::Deactivate(isDeactivate);
  for (const auto& renderer : _renderers)
    if (renderer) renderer->SetEnabled(!isDeactivate);
}

// Applies to the whole row, so passing true also makes the tile drawn to stay solid breakable
// again.
void FallingPlatformSector::SetPlatformsFalling(bool canBeFalling) {
  for (const auto& tile : _platforms)
    if (tile) tile->SetFalling(canBeFalling);
}

// Calls the tiles directly, past the checks made for a step, so the solid tile breaks too.
void FallingPlatformSector::DeactivateAllPlate() {
  for (const auto& tile : _platforms)
    if (tile) tile->DeactivatePlate();
}

// An earlier pick is not undone, so this should run once per row: a second draw could leave two
// solid tiles.
void FallingPlatformSector::SetRandomPlatformsFalling() {
  if (_platforms.empty()) return;
  const int pick = platform::Random::Service().Range(0, static_cast<int>(_platforms.size()));
  if (auto* tile = _platforms[static_cast<std::size_t>(pick)].Get()) tile->SetFalling(false);
}

void FallingPlatformSector::SubscribeDeactivatePlatforms() {
  for (const auto& ref : _platforms) {
    FallingPlatform* tile = ref.Get();
    if (!tile) continue;
    // Passes the tile itself along, since PlatformDisabled carries no value. Subscribing twice
    // without unsubscribing in between would report each break twice.
    _compositeDisposable.Add(tile->PlatformDisabled.Subscribe([this, tile] { OnPlatformFalling.Execute(tile); }));
  }
}

FallingPlatform* FallingPlatformSector::FindClosestPlatform(const platform::Transform& t) const {
  FallingPlatform* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (const auto& ref : _platforms) {
    FallingPlatform* tile = ref.Get();
    // Cracked tiles are passed over even while they still hold. The solid tile gets no preference,
    // so bots are not led to it. With none intact the result is null.
    if (!tile || tile->IsFalling() || tile->IsDeactivate()) continue;
    const float d = (tile->GetTransform().Position() - t.Position()).Magnitude();
    if (d < bestDistance) {
      bestDistance = d;
      best = tile;
    }
  }
  return best;
}

void FallingPlatformSectorController::Initialization() {
  for (const auto& sector : _fallingPlatformSector)
    if (sector) sector->SetRandomPlatformsFalling();
}

void SetFallingPlatformsTrigger::Initialise() {
  _movingData.clear();
  _movingData.reserve(8);
  _initialised = true;
  if (!_fallingPlatformSector) return;
  // Both links are needed: the sector listens to its tiles, and the trigger listens to the sector.
  // Calling this again without disposing first would double them.
  _fallingPlatformSector->SubscribeDeactivatePlatforms();
  _compositeDisposable.Add(
      _fallingPlatformSector->OnPlatformFalling.Subscribe([this](FallingPlatform* tile) { ChangeMovingPlatform(tile); }));
}

void SetFallingPlatformsTrigger::OnTriggerEnter(platform::physics::Collider& other) {
  if (auto* bot = other.GetGameObject().GetComponent<GameMember::Bots::BotShooterGameMember>()) RegisterBot(bot);
}

void SetFallingPlatformsTrigger::RegisterBot(IGameMember* member) {
  if (!_initialised || !member || !_fallingPlatformSector) return;
  for (const auto& entry : _movingData)
    if (entry.GameMember == member) return;
  FallingPlatform* target = _fallingPlatformSector->FindClosestPlatform(*member->Transform());
  _movingData.push_back({member, target});
  SetMove(member, target);
}

// With no tile left the bot is given an empty list, which replaces its old route.
void SetFallingPlatformsTrigger::SetMove(IGameMember* member, FallingPlatform* tile) {
  std::vector<platform::Ref<platform::GameObject>> points;
  if (tile) points.emplace_back(&tile->GetGameObject());
  member->SetChallengePoints(points);
}

void SetFallingPlatformsTrigger::ChangeMovingPlatform(FallingPlatform* tile) {
  for (auto& entry : _movingData) {
    if (entry.Platform != tile) continue;
    // Measured from where the bot is now, not from where it entered. The breaking tile is already
    // marked, so it cannot be chosen again.
    entry.Platform = _fallingPlatformSector->FindClosestPlatform(*entry.GameMember->Transform());
    SetMove(entry.GameMember, entry.Platform);
  }
}

void SetFallingPlatformsTrigger::DisposeSetFallingSectorTrigger() {
  _movingData.clear();
  // This ends the sector's listening for everyone, so two triggers should not share one sector.
  if (_fallingPlatformSector) _fallingPlatformSector->UnsubscribeDeactivatePlatforms();
  _compositeDisposable.Clear();
}

}  // namespace Kordel::Script::Core::Challenge

namespace Kordel::Script::Core::Ascendo::GlassBridge {

void GlassBridgeLocation::Initialize(Data::AccountDataController* dataController,
                                     Corvane::PanelManager::IPanelManager* panelManager,
                                     Player::PlayerManager* playerManager,
                                     Advertisement::IAdvertisementManager* advManager) {
  AscendoLocation::Initialize(dataController, panelManager, playerManager, advManager);
  // Comes after the base setup. Without a controller no tile is drawn to stay solid.
  if (_fallingPlatformController) _fallingPlatformController->Initialization();
}

}  // namespace Kordel::Script::Core::Ascendo::GlassBridge
