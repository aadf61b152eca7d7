#pragma once

#include <vector>

#include "foundation/account/account_data.h"
#include "platform/content/asset.h"
#include "platform/engine/component.h"
#include "platform/engine/transform.h"
#include "platform/reactive/event.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"

namespace Kordel::Script::Core::Ascendo::Animation {

// The board at a save point: one lit arrow walks along the arrows, the sphere blinks.
class TipBoardArrowAnimation : public platform::Behaviour {
 public:
  std::vector<platform::Ref<platform::render::Renderer>> _arrowRenderers;
  platform::Ref<platform::render::Renderer> _sphereRenderer;
  platform::AssetRef<platform::render::Material> _enableArrowMaterial;
  platform::AssetRef<platform::render::Material> _disableArrowMaterial;
  float _changeSpeed = 0.5f;
  // Raised with the board when it is destroyed.
  platform::reactive::Event<TipBoardArrowAnimation*> IDestroyed;

  void Awake() override;
  void OnDestroy() override { IDestroyed.Invoke(this); }
  // One step per frame.
  void UpdateHandler();
  void UpdateArrowMaterials();
  void UpdateSphereMaterial();
  int CurrentArrowIndex() const { return _currentArrowIndex; }
  bool IsSphereEnabled() const { return _isSphereEnabled; }

 private:
  int _currentArrowIndex = 0;
  bool _isSphereEnabled = true;
  float _arrowTimer = 0;
  float _sphereTimer = 0;
};

}  // namespace Kordel::Script::Core::Ascendo::Animation

namespace Kordel::Script::Core::Ascendo {

struct ArrowBoardDataProvider {
  platform::AssetRef<platform::Template> _boardTemplate;
  platform::Ref<platform::Transform> BoardSpawnPoint;
  platform::Vector3 Rotation{0, 50, 0};
  platform::Vector3 RotationArrow{0, 0, 0};
  bool NeedSpawn = true;
  // The spawned board's animation, or null.
  Animation::TipBoardArrowAnimation* CreateBoard() const;
};

struct ProgressCollectableItemDroneData {
  Data::ProgressCollectableItemType ProgressCollectableItemType = Data::ProgressCollectableItemType::Coin;
  platform::Ref<platform::Transform> ArrowSpawnPoint;
  platform::Ref<platform::Transform> ProgressCollectableItemTypeSpawnPointTransform;
  // An item destroys itself when taken, so an empty spawn point means collected.
  bool IsItemCollected() const;
};

struct ProgressCollectableItemTypeIconProvider {
  Data::ProgressCollectableItemType ProgressCollectableItemType = Data::ProgressCollectableItemType::Coin;
  platform::Ref<platform::GameObject> Icon;
};

// Hovers over a save point while an item it points to still lies on the map.
class CheckPointDrone : public platform::Behaviour {
 public:
  std::vector<ProgressCollectableItemTypeIconProvider> _iconsOnType;
  void SetIcon(Data::ProgressCollectableItemType type);
};

class AscendoSavePoint;

class CheckPointUpdater : public platform::Behaviour {
 public:
  std::vector<platform::Ref<AscendoSavePoint>> _savePoints;
  std::vector<platform::Ref<Animation::TipBoardArrowAnimation>> _staticTipBoardArrowAnimation;
  void Update() override;
};

}  // namespace Kordel::Script::Core::Ascendo
