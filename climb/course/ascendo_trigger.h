#pragma once

#include <optional>

#include "climb/catalogue/map_stage.h"
#include "climb/props/flagstock_animation.h"
#include "climb/signposts/signposts.h"
#include "platform/engine/component.h"
#include "platform/reactive/reactive_command.h"

#include "platform/content/asset.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"

namespace platform {
class Transform;
}
namespace platform::physics {
class Collider;
}
namespace Kordel::Script::Core::GameMember::Interface {
class IGameMember;
}

namespace Kordel::Script::Core::Ascendo {

using GameMember::Interface::IGameMember;
class IAscendoTrigger;

class IAscendoTriggerManager {
 public:
  virtual ~IAscendoTriggerManager() = default;
  virtual void GameMemberFall(IGameMember* player) = 0;
  virtual void PlayerTriggerEnter(IGameMember* player, IAscendoTrigger* trigger) = 0;
};

class IAscendoTrigger {
 public:
  virtual ~IAscendoTrigger() = default;
  virtual platform::Transform* Transform() = 0;
  virtual void Init(IAscendoTriggerManager* manager) = 0;
  virtual void Activate() = 0;
};

// A save point as reached by a member; always copied whole.
struct AscendoChallengeSavePointInfo {
  AscendoChallengeSavePointInfo() = default;
  AscendoChallengeSavePointInfo(int id, bool playerIsCar, bool ignoreAdv, bool ignoreRateUs, bool botLastSavePoint,
                                platform::Transform* spawnPoint, IAscendoTrigger* trigger, IGameMember* gameMember,
                                std::optional<Ascendo::MapStageData> mapStageData)
      : SpawnPoint(spawnPoint), Trigger(trigger), GameMember(gameMember), MapStageData(mapStageData), Id(id),
        PlayerIsCar(playerIsCar), IgnoreAdv(ignoreAdv), IgnoreRateUs(ignoreRateUs), BotLastSavePoint(botLastSavePoint) {}

  platform::Transform* SpawnPoint = nullptr;
  IAscendoTrigger* Trigger = nullptr;
  IGameMember* GameMember = nullptr;
  std::optional<Ascendo::MapStageData> MapStageData;
  int Id = 0;
  bool PlayerIsCar = false;
  bool IgnoreAdv = false;
  bool IgnoreRateUs = false;
  bool BotLastSavePoint = false;
};

// A course volume: any collider whose own object carries a member reaches CharacterTriggered.
class AscendoTriggerBase : public platform::Behaviour, public IAscendoTrigger {
 public:
  IAscendoTriggerManager* Manager = nullptr;

  void Init(IAscendoTriggerManager* manager) override { Manager = manager; }
  platform::Transform* Transform() override;
  void Activate() override {}
  virtual void CharacterTriggered(IGameMember*) {}

  void OnTriggerEnter(platform::physics::Collider& other) override;
};

// Touching it is a fall.
class AscendoObstacle : public AscendoTriggerBase {
 public:
  platform::reactive::ReactiveCommand<IGameMember*> OnGameMemberFall;
  void CharacterTriggered(IGameMember* member) override;
};

class AscendoSavePoint : public AscendoTriggerBase {
 public:
  platform::Ref<platform::Transform> _teleportTransform;
  platform::Ref<platform::render::Renderer> _chekpontRenderer;
  platform::Ref<Animation::FlagstockAnimation> _flagstockAnimation;
  platform::AssetRef<platform::Template> _checkPointArrow;  // the drone
  ArrowBoardDataProvider _arrowBoardDataProvider;
  std::vector<ProgressCollectableItemDroneData> _progressCollectablePointsData;
  platform::AssetRef<platform::render::Material> _activeMaterial;
  bool _onlyBots = false;

  // The spawn point.
  platform::Transform* Transform() override;
  void Activate() override;
  void ActivateWithOutAnimation();
  // After the progress items are spawned: the tip board, and a drone for each item still lying.
  void ActivateSignposts();
  void UpdateHandler();
  Animation::TipBoardArrowAnimation* TipBoard() const { return _tipBoardArrowAnimation.Get(); }
  void CharacterTriggered(IGameMember* member) override;
  bool IsActivated() const { return _activated; }
  // How often the flag was raised with its animation (once per newly reached save point).
  int AnimatedActivations() const { return _animatedActivations; }

 private:
  void ApplyActiveLook();
  platform::Ref<Animation::TipBoardArrowAnimation> _tipBoardArrowAnimation;
  bool _activated = false;
  int _animatedActivations = 0;
};

// Developer point: a member walking in is moved to _point.
class TeleportPoint : public AscendoTriggerBase {
 public:
  platform::Ref<platform::Transform> _point;
  void CharacterTriggered(IGameMember* member) override;
};

}  // namespace Kordel::Script::Core::Ascendo
