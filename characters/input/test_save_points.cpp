/*
 * Initialize hands the manager to the listed points, after which a player-tagged collider entering
 * one either changes the current point or is sent back to it.
 */
#include "characters/input/test_save_points.h"

#include "platform/engine/game_object.h"
#include "platform/physics/collider.h"

namespace Dev::Scripts {

void SavePointManager::Initialize(platform::Vector3 startPos) {
  _character = _player;
  _startPos = startPos;
  // Until a save point is entered, a fall leads back to the start position.
  _currentPoint = startPos;
  for (const auto& point : _savePoints)
    if (auto* savePoint = point.Get()) savePoint->SetManager(this);
}

void SavePointManager::TeleportToPoint(platform::Vector3 point, platform::Transform& other) {
  // Without a player given, the entering character itself is moved.
  auto* character = _character.Get();
  (character ? *character : other).SetPosition(point);
}

void SavePointBase::OnTriggerEnter(platform::physics::Collider& other) {
  // The handlers below use the manager without checking it again, so a point that was never given
  // one must stop here.
  if (!_savePointManager || !other.GetGameObject().CompareTag(SavePointManager::PlayerTag)) return;
  CharacterTriggered(other.GetTransform());
}

void CharacterSavePoint::CharacterTriggered(platform::Transform&) {
  auto* point = _savePoint.Get();
  _savePointManager->ChangeSavePoint(point ? point->Position() : GetTransform().Position());
}

void CharacterFallPoint::CharacterTriggered(platform::Transform& other) { _savePointManager->TeleportOnSavePoint(other); }

}  // namespace Dev::Scripts
