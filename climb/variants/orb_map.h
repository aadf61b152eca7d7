#pragma once

// Courses built around map quests: quest-run tracks whose items come back with the quest's
// progress, the orb map that rolls orbs down its tracks, and the jump-rope course.

#include <memory>
#include <string>
#include <vector>

#include "characters/collectables/base_collectible_item.h"
#include "climb/boosters/adv_boosters.h"
#include "climb/course/ascendo_location.h"
#include "climb/triggers/player_trigger_base.h"
#include "climb/variants/i_quest_progress_source.h"
#include "foundation/contracts/map_catalogue.h"
#include "foundation/runtime/timer/tween_timer.h"
#include "foundation/utility/generic_object_pool.h"
#include "foundation/utility/generic_service.h"
#include "platform/physics/collider.h"
#include "platform/reactive/event.h"
#include "platform/tween/tween.h"

namespace Kordel::Script::Core::Ascendo::ProgressItems {

struct PointOfProgressCollectableItemType {
  ProgressCollectableItemType Type = ProgressCollectableItemType::Coin;
  std::vector<platform::Ref<platform::Transform>> Points;
};

// Places the collectables of one named track and puts them all back on request.
class TrackCollectableItemManager : public Utility::GenericServiceContainer {
 public:
  platform::AssetRef<ProgressCollectableItemConfig> _config;
  std::vector<PointOfProgressCollectableItemType> _pointsOfProgressCollectableItemType;

  // "<track> <item name> <index>".
  static std::string ItemName(const std::string& prefix, const std::string& itemName, int index);

  void Initialize(std::string mapId, Corvane::PanelManager::IPanelManager* panelManager,
                  Data::AccountDataController* dataController, Currencies::ICurrencyProvider* currencyProvider);
  void CreateCollectableItem(ProgressCollectableItemType itemType, const std::string& namePrefix);
  void RespawnItem(ProgressCollectableItemType itemType, const std::string& namePrefix);
  void DestroyItemByName(const std::string& name);
  void ItemCollected(Collectables::BaseCollectibleItem* item);
  void Dispose();
  const std::vector<platform::Ref<Collectables::BaseCollectibleItem>>& Items() const { return _containersDataBase; }

 private:
  const std::vector<platform::Ref<platform::Transform>>& PointsOf(ProgressCollectableItemType type) const;

  Corvane::PanelManager::IPanelManager* _panelManager = nullptr;
  Data::AccountDataController* _dataController = nullptr;
  Currencies::ICurrencyProvider* _currencyProvider = nullptr;
  std::string _mapId;
  std::vector<platform::Ref<Collectables::BaseCollectibleItem>> _containersDataBase;
  platform::reactive::CompositeDisposable _compositeDisposable;
};

}  // namespace Kordel::Script::Core::Ascendo::ProgressItems

namespace Kordel::Script::Core::MiniGames::OrbMap {

using Ascendo::IGameMember;

// One quest-run track: its coins and chests, placed again whenever the quest moves on.
struct QuestRunChallenge {
  std::string _trackName;
  platform::Ref<Ascendo::ProgressItems::TrackCollectableItemManager> _trackCollectableItemManager;
  platform::Ref<platform::Behaviour> _multiplyMapQuest;  // an IQuestProgressSource

  void Initialize(const std::string& mapName, Corvane::PanelManager::IPanelManager* panelManager,
                  Data::AccountDataController* accountDataController, Currencies::ICurrencyProvider* currencyProvider);
  void RespawnItems(Data::QuestId questId);
  void Dispose();

 private:
  platform::reactive::Disposable _questSubscription;
};

class MapQuestLocation : public Ascendo::AscendoLocation {
 public:
  platform::Ref<Boosters::SpeedUpBoosterManager> _boosterManager;
  std::vector<QuestRunChallenge> _ballRunChallenges;

  void Initialize(Data::AccountDataController* dataController, Corvane::PanelManager::IPanelManager* panelManager,
                  Player::PlayerManager* playerManager, Advertisement::IAdvertisementManager* advManager) override;
  void Dispose() override;
};

class OrbItem : public platform::Behaviour {
 public:
  platform::Ref<platform::physics::SphereCollider> _orbCollider;
  platform::Ref<Ascendo::AscendoObstacle> _obstacle;

  float Radius() const { return _orbCollider ? _orbCollider->Radius() : 0.0f; }
  Ascendo::AscendoObstacle* Obstacle() const { return _obstacle.Get(); }
};

// Drops an orb every few seconds that rolls down its track and falls off the end.
class OrbController : public platform::Behaviour {
 public:
  platform::reactive::Event<OrbItem*> OnOrbSpawned;
  platform::reactive::Event<> OnOrbStartRolling;
  platform::reactive::Event<> OnOrbFall;

  std::string _orbTrackName = "Easy";
  float _spawnInterval = 12;
  std::vector<platform::Ref<OrbItem>> _orbItems;
  platform::Ref<platform::Transform> _spawnPoint;
  platform::Ref<Ascendo::Triggers::Base::PlayerEventTrigger> _spawnBlockerTrigger;
  std::vector<platform::Ref<platform::Transform>> _track;
  platform::Ref<platform::Transform> _startPoint;
  float _spawnFallTime = 1;
  float _rollingTime = 7;
  float _fallingTime = 2;
  std::vector<platform::Vector3> _originalFallPathOffsets{{0, 0, -3}, {0, -2, -4}, {0, -10, -4.5f}};
  platform::tween::Ease _spawnFallEase = platform::tween::Ease::InQuad;
  platform::tween::Ease _rollingEase = platform::tween::Ease::InQuad;
  platform::tween::Ease _fallingEase = platform::tween::Ease::InQuad;
  std::vector<platform::Vector3> _orbPath;
  platform::Ref<platform::Transform> _chestPoint;

  const std::string& OrbTrackName() const { return _orbTrackName; }
  const std::vector<platform::Ref<OrbItem>>& OrbItems() const { return _orbItems; }
  const std::vector<platform::Ref<platform::Transform>>& Track() const { return _track; }
  platform::Transform* ChestPoint() const { return _chestPoint.Get(); }
  OrbItem* CurrentOrb() const { return _currentOrbItem.Get(); }
  bool CanSpawnOrb() const { return _canSpawnOrb; }

  // Degrees an orb of `radius` turns rolling `distance`.
  static float RollAngle(float distance, float radius);
  // The axis an orb falling along `dir` turns about: world up x dir, or world right when they
  // are parallel.
  static platform::Vector3 FallAxis(platform::Vector3 dir);

  void Init();
  void SpawnOrb();
  void HandleRolling();
  void HandleStopAndFall();
  void StopAllOrbAnimations();
  // Editor tool: the rolling path from the track points, raised by the orb's radius.
  void CalcOrbPath();
  void SortTrackComponentsByDistanceXZ();
  void OnDestroy() override;

 private:
  std::unique_ptr<GenericObjectPool<OrbItem>> _pool;
  platform::Ref<OrbItem> _currentOrbItem;
  bool _canSpawnOrb = true;
  float _distance = 0;
  float _radius = 0;
  Services::Timer::TweenTimer _spawnIntervalTimer;
  platform::tween::Tween _orbSpawnTween;
  platform::tween::Tween _orbRollingSequence;
  platform::tween::Tween _orbFallingTween;
  platform::reactive::CompositeDisposable _subscriptions;
  std::vector<platform::reactive::EventToken> _blockerTokens;
};

// The orb map: an orb touching a character is a fall of the course.
class BallRunLocation : public MapQuestLocation {
 public:
  std::vector<platform::Ref<OrbController>> _orbControllers;

  void Initialize(Data::AccountDataController* dataController, Corvane::PanelManager::IPanelManager* panelManager,
                  Player::PlayerManager* playerManager, Advertisement::IAdvertisementManager* advManager) override;
};

// A course whose respawn point is moved by walk-in triggers, not by its save points.
class JumpRopeLocation : public MapQuestLocation {
 public:
  // Nothing is written to the account.
  void SetSavePoint(const Ascendo::AscendoChallengeSavePointInfo& savePointInfo);
  void ResetSavePoint();
  // The save point of the challenge with the smallest id (the first listed when ids tie).
  static Ascendo::AscendoChallengeSavePointInfo FirstSavePoint(const Ascendo::AscendoLocation& location);
};

}  // namespace Kordel::Script::Core::MiniGames::OrbMap
