/*
 * Turns physics contacts on a course into calls about the member that touched a volume. The base
 * class looks for a member on the collider's own object and passes it to CharacterTriggered, which
 * the obstacle, save point and teleport point each answer differently. Obstacles and save points
 * report to the manager given through Init and do nothing towards it until then. A save point does
 * not light itself on contact: the look changes when Activate or ActivateWithOutAnimation is
 * called.
 */
#include "climb/course/ascendo_trigger.h"

#include "characters/game_member/i_game_member.h"
#include "platform/content/instantiate.h"
#include "platform/engine/game_object.h"
#include "platform/physics/collider.h"

namespace Kordel::Script::Core::Ascendo {

platform::Transform* AscendoTriggerBase::Transform() { return &GetGameObject().GetTransform(); }

void AscendoTriggerBase::OnTriggerEnter(platform::physics::Collider& other) {
  if (auto* member = other.GetGameObject().GetComponent<IGameMember>()) CharacterTriggered(member);
}

void AscendoObstacle::CharacterTriggered(IGameMember* member) {
  // The manager hears of the fall before the subscribers of this obstacle do.
  if (Manager) Manager->GameMemberFall(member);
  OnGameMemberFall.Execute(member);
}

platform::Transform* AscendoSavePoint::Transform() { return _teleportTransform.Get(); }

void AscendoSavePoint::CharacterTriggered(IGameMember* member) {
  if (_onlyBots && member->IsPlayer()) return;
  if (Manager) Manager->PlayerTriggerEnter(member, this);
}

// A reached save point shows the active material on its checkpoint renderer; the flag's raise
// belongs to the flagstock animation, which counts only for a newly reached point.
void AscendoSavePoint::Activate() {
  ApplyActiveLook();
  if (_flagstockAnimation) _flagstockAnimation->PlayAnimation();
  ++_animatedActivations;
}

void AscendoSavePoint::ActivateWithOutAnimation() {
  ApplyActiveLook();
  if (_flagstockAnimation) _flagstockAnimation->SetFlagstockPosition();
}

void AscendoSavePoint::ApplyActiveLook() {
  _activated = true;
  if (_chekpontRenderer && _activeMaterial) _chekpontRenderer->SetMaterial(_activeMaterial.Shared());
}

void AscendoSavePoint::ActivateSignposts() {
  _tipBoardArrowAnimation = platform::Ref<Animation::TipBoardArrowAnimation>(_arrowBoardDataProvider.CreateBoard());
  for (const auto& drone : _progressCollectablePointsData) {
    // Skips collected items and those without a drone asset or a spawn place, so calling this
    // before the items' state is known would place wrong drones.
    if (drone.IsItemCollected() || !_checkPointArrow || !drone.ArrowSpawnPoint) continue;
    platform::Ref<platform::GameObject> spawned = platform::Instantiate(*_checkPointArrow, drone.ArrowSpawnPoint.Get(), false);
    if (!spawned) continue;
    if (auto* icon = spawned->GetComponent<CheckPointDrone>()) icon->SetIcon(drone.ProgressCollectableItemType);
  }
}

void AscendoSavePoint::UpdateHandler() {
  if (_tipBoardArrowAnimation) _tipBoardArrowAnimation->UpdateHandler();
}

void TeleportPoint::CharacterTriggered(IGameMember* member) {
  if (_point) member->Teleport(*_point, true);
}

}  // namespace Kordel::Script::Core::Ascendo
