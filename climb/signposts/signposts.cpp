/*
 * Animates and spawns arrow boards, and handles pickup state and drone icons. CheckPointUpdater
 * drives the save points and the static boards by calling their UpdateHandler from its own Update,
 * so a board made by CreateBoard moves only if some caller does the same for it.
 */
#include "climb/signposts/signposts.h"

#include "climb/course/ascendo_trigger.h"
#include "platform/content/instantiate.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"

namespace Kordel::Script::Core::Ascendo::Animation {

void TipBoardArrowAnimation::Awake() {
  UpdateArrowMaterials();
  UpdateSphereMaterial();
}

void TipBoardArrowAnimation::UpdateHandler() {
  const float dt = platform::Time::DeltaTime();
  _arrowTimer += dt;
  _sphereTimer += dt;
  // The empty check also keeps the modulo from dividing by zero. With three arrows the index runs
  // 0, 1, 2, 0.
  if (!_arrowRenderers.empty() && _arrowTimer >= _changeSpeed) {
    _currentArrowIndex = (_currentArrowIndex + 1) % static_cast<int>(_arrowRenderers.size());
    UpdateArrowMaterials();
    _arrowTimer = 0;
  }
  // The sphere switches at half the arrows' pace: with _changeSpeed at 0.5, arrows step after 0.5
  // seconds and the sphere after 1.
  if (_sphereTimer >= 2 * _changeSpeed) {
    _isSphereEnabled = !_isSphereEnabled;
    UpdateSphereMaterial();
    _sphereTimer = 0;
  }
}

void TipBoardArrowAnimation::UpdateArrowMaterials() {
  for (std::size_t i = 0; i < _arrowRenderers.size(); ++i) {
    auto* renderer = _arrowRenderers[i].Get();
    if (!renderer) continue;
    const auto& material = static_cast<int>(i) == _currentArrowIndex ? _enableArrowMaterial : _disableArrowMaterial;
    renderer->SetMaterial(material.Shared());
  }
}

void TipBoardArrowAnimation::UpdateSphereMaterial() {
  if (_sphereRenderer)
    _sphereRenderer->SetMaterial((_isSphereEnabled ? _enableArrowMaterial : _disableArrowMaterial).Shared());
}

}  // namespace Kordel::Script::Core::Ascendo::Animation

namespace Kordel::Script::Core::Ascendo {

Animation::TipBoardArrowAnimation* ArrowBoardDataProvider::CreateBoard() const {
  if (!NeedSpawn || !_boardTemplate || !BoardSpawnPoint) return nullptr;
  platform::Ref<platform::GameObject> board = platform::Instantiate(*_boardTemplate, BoardSpawnPoint.Get(), false);
  if (!board) return nullptr;
  board->GetTransform().SetLocalEulerAngles(Rotation);
  // The first child is taken as the arrow, so the order of children in the template matters.
  if (board->GetTransform().ChildCount() > 0) board->GetTransform().GetChild(0).SetLocalEulerAngles(RotationArrow);
  return board->GetComponent<Animation::TipBoardArrowAnimation>();
}

bool ProgressCollectableItemDroneData::IsItemCollected() const {
  // A missing spawn point counts as collected, just like one whose child is gone.
  return !ProgressCollectableItemTypeSpawnPointTransform ||
         ProgressCollectableItemTypeSpawnPointTransform->ChildCount() == 0;
}

void CheckPointDrone::SetIcon(Data::ProgressCollectableItemType type) {
  for (const auto& entry : _iconsOnType)
    if (entry.ProgressCollectableItemType == type) {
      // The first entry of the type ends the search, even when its icon is unset.
      if (entry.Icon) entry.Icon->SetActive(true);
      return;
    }
}

void CheckPointUpdater::Update() {
  for (const auto& savePoint : _savePoints)
    if (savePoint) savePoint->UpdateHandler();
  for (const auto& board : _staticTipBoardArrowAnimation)
    if (board) board->UpdateHandler();
}

}  // namespace Kordel::Script::Core::Ascendo
