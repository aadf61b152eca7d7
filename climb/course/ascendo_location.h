#pragma once

#include <optional>
#include <string>
#include <tuple>
#include <typeindex>
#include <vector>

#include "characters/characteristics/character_game_characteristics.h"
#include "climb/course/ascendo_challenge.h"
#include "climb/course/ascendo_trigger.h"
#include "climb/progress_items/progress_collectable_item_manager.h"
#include "climb/triggers/complete_race_trigger.h"
#include "foundation/contracts/map_catalogue.h"
#include "platform/content/asset.h"
#include "platform/di/object_resolver.h"
#include "platform/engine/routine.h"
#include "platform/reactive/disposable.h"

namespace Kordel::Script::Data {
class AccountDataController;
}
namespace Kordel::Script::Advertisement {
class IAdvertisementManager;
}
namespace Kordel::Script::RateUs {
class RateUsController;
}
namespace Kordel::Script::Core::Player {
class PlayerManager;
}

namespace Kordel::Script::Core::Ascendo {

// The stage-complete overlay's controller takes the stage it shows through this.
class IMapStageDataReceiver {
 public:
  virtual ~IMapStageDataReceiver() = default;
  virtual void SetData(const MapStageData& data) = 0;
};

// One course: challenges in order, the player's current save point, falls and respawns,
// left-behind coins and what follows a newly reached save point.
class AscendoLocation : public platform::Behaviour, public IAscendoTriggerManager {
 public:
  static constexpr double FALL_DELAY = 1.0;
  static constexpr float RAGDOLL_TIME = 10.0f;

  // Scene fields.
  std::vector<platform::Ref<AscendoChallenge>> _challenges;
  platform::Ref<AscendoObstacle> _mapFallPoint;
  platform::Ref<ProgressItems::AscendoProgressCollectableItemManager> _progressCollectableItemManager;
  platform::AssetRef<platform::Template> _fallParticleSystem;
  platform::AssetRef<Characteristics::CharacterCharacteristicConfig> _characterCharacteristicConfig;
  platform::Ref<Challenge::Trigger::CompleteRaceTrigger> _completeRaceTrigger;
  platform::AssetRef<MapViewDataConfig> _currentMap;
  std::vector<int> _botBlockedChallenges;
  int _finishChallengeId = 0;
  platform::Vector3Int _challengeSpawnsBot{};  // x..y, the z is unused
  std::string _noAdsSku;

  // Injected.
  Currencies::ICurrencyProvider* _currencyProvider = nullptr;
  static inline const platform::di::Members<&AscendoLocation::_currencyProvider> InjectMembers{};

  platform::reactive::ReactiveCommand<IGameMember*> OnGameMemberFall;
  platform::reactive::ReactiveCommand<IGameMember*> OnTeleportOnCurrentSavePoint;
  platform::reactive::ReactiveCommand<> OnPlayerFinished;
  platform::reactive::ReactiveCommand<AscendoChallengeSavePointInfo> OnSavePointActivated;
  platform::reactive::ReactiveCommand<std::tuple<int, int, int>> OnTriggerCheckPoint;

  // The stage-complete overlay is a screen of the UI layer, which names its controller type here.
  static void SetCompleteStageOverlayType(std::optional<std::type_index> type);

  void GameMemberFall(IGameMember* member) override;
  void PlayerTriggerEnter(IGameMember*, IAscendoTrigger*) override {}
  virtual void Initialize(Data::AccountDataController* dataController, Corvane::PanelManager::IPanelManager* panelManager,
                          Player::PlayerManager* playerManager, Advertisement::IAdvertisementManager* advManager);
  virtual void CompleteAscendo();
  virtual void Dispose();

  void TeleportOnCurrentSavePoint(IGameMember* member);
  void TeleportPlayerOnLevel(int id, IGameMember* member);
  platform::Transform* GetChallengeSavePoint(int id) const;
  int MaxSavePointId() const;
  AscendoChallenge* GetNextChallenge(int currentChallengeId) const;
  AscendoChallengeSavePointInfo GetNextChallengeSavePointInfo(const AscendoChallengeSavePointInfo& info) const;
  void SavePointActivated(const AscendoChallengeSavePointInfo& info);
  void TakePreviousCoins(int challengeId);
  void SetRateUs(RateUs::RateUsController* controller);

  std::string Id() const { return _currentMap ? _currentMap->MapName() : std::string(); }
  AscendoChallengeSavePointInfo CurrentSavePointInfo() const { return _currentSavePointInfo; }
  // Nothing is written to the account: a course part that moves the respawn point only.
  void SetCurrentSavePointInfo(const AscendoChallengeSavePointInfo& info) { _currentSavePointInfo = info; }
  Characteristics::CharacterGameCharacteristics CharacterCharacteristics() const;
  const MapViewDataConfig* ViewAssetData() const { return _currentMap.Get(); }
  const std::vector<int>& BotBlockedChallenges() const { return _botBlockedChallenges; }
  platform::Vector3Int ChallengeSpawnsBot() const { return _challengeSpawnsBot; }
  std::vector<ProgressItems::ProgressCollectableItemType> RespawnItemTypes() const;
  Player::PlayerManager* GetPlayerManager() const { return _playerManager; }
  // The player manager's current member, or null before it is given or created.
  IGameMember* Player() const;
  int LocationCount() const { return static_cast<int>(_challenges.size()); }
  int PlayerFallCount() const { return _playerFallCount; }
  void SetPlayerFallCount(int count) { _playerFallCount = count; }
  bool IsPending(const IGameMember* member) const;

 protected:
  // Interstitial pacing decides; a course without it shows nothing here.
  virtual void ShowInterstitial() {}
  Data::AccountDataController* _dataController = nullptr;
  Corvane::PanelManager::IPanelManager* _panelManager = nullptr;
  Player::PlayerManager* _playerManager = nullptr;
  Advertisement::IAdvertisementManager* _advManager = nullptr;

 private:
  int ResumeChallengeId();
  platform::Routine FallRoutine(IGameMember* member, platform::Ref<platform::GameObject> memberObject,
                                platform::Ref<platform::GameObject> particle, platform::Ref<platform::Transform> point);
  void RemovePending(const IGameMember* member);
  void OpenCompleteStage(const MapStageData& data);

  AscendoChallengeSavePointInfo _currentSavePointInfo;
  std::vector<IGameMember*> _teleportingGameMembers;
  int _playerFallCount = 0;
  // Game time, so a pause or a clock change does not count.
  double _startCheckPointTime = 0;
  platform::reactive::CompositeDisposable _disposable;
  platform::reactive::CompositeDisposable _rewardDisposable;
  RateUs::RateUsController* _rateUsController = nullptr;
  bool _needShowRateUs = false;
};

}  // namespace Kordel::Script::Core::Ascendo
