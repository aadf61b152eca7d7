#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "characters/bots/bots_config.h"
#include "characters/characteristics/character_game_characteristics.h"
#include "characters/collectables/base_collectible_item.h"
#include "characters/game_member/i_game_member.h"
#include "characters/kit/ai/fsm/q_fsm_behaviour.h"
#include "characters/kit/q_damage.h"
#include "climb/bots/mini_game_bot_builder.h"
#include "foundation/currency/currency.h"
#include "foundation/utility/generic_service.h"
#include "platform/content/asset.h"
#include "platform/engine/component.h"
#include "platform/engine/routine.h"
#include "platform/physics/collider.h"
#include "platform/reactive/disposable.h"
#include "platform/reactive/event.h"

namespace Kordel::Script::Core::MiniGames::Lava {

using IGameMember = GameMember::Interface::IGameMember;

// The spawn points of a level: every transform below the container, handed out at random and
// never twice until all are used.
class LavaCharacterSpawn : public platform::Behaviour {
 public:
  platform::Ref<platform::Transform> _container;

  void Initialize() { LoadSpawnPoints(); }
  void LoadSpawnPoints();
  // Reloads the free list when it is empty; null only for a container without descendants.
  platform::Transform* GetSpawnPoint();
  std::size_t FreeCount() const { return _spawnPoints.size(); }

 private:
  std::vector<platform::Ref<platform::Transform>> _spawnPoints;
};

// A place the player is safe from the lava; reports every entry of a collider tagged "Player".
class LavaSafePointTrigger : public platform::Behaviour {
 public:
  platform::reactive::Event<> OnPlayerEnter;
  void OnTriggerEnter(platform::physics::Collider& other) override;
};

// One level of the lava map, instantiated once per session; the coins it spawns take their
// services from it.
class LavaLocation : public Utility::GenericServiceContainer {
 public:
  int _locationId = 0;
  platform::Ref<platform::Transform> _highPoint;
  platform::Ref<LavaCharacterSpawn> _spawnPointContainer;
  std::vector<platform::Ref<platform::physics::BoxCollider>> _saveZones;
  platform::AssetRef<platform::Template> _coinTemplate;
  std::vector<platform::Ref<LavaSafePointTrigger>> _safePointTriggers;

  // Raised on every entry of the player into any of the level's safe points.
  platform::reactive::Event<> OnPlayerActivateSafePoint;

  int LocationID() const { return _locationId; }
  platform::Transform* HighPoint() const { return _highPoint.Get(); }
  LavaCharacterSpawn* SpawnPointContainer() const { return _spawnPointContainer.Get(); }
  const std::vector<platform::Ref<platform::physics::BoxCollider>>& SaveZones() const { return _saveZones; }
  const std::vector<platform::Ref<Collectables::BaseCollectibleItem>>& SpawnedCoins() const { return _coins; }

  void Initialize(Currencies::ICurrencyProvider* currencyProvider);
  void Dispose();
  // A new empty object "SavePoint" on the bottom face of a random save zone; the caller owns it.
  platform::GameObject* GetRandomSaveZone();

  // Uniform over the box's bottom face, `inset` in from its sides on X and Z.
  static platform::Vector3 GetRandomPointOnBottomFace(const platform::physics::BoxCollider& zone, float inset = 0);

 private:
  void SpawnCoins();
  void RelaySafePoint() { OnPlayerActivateSafePoint.Invoke(); }

  std::vector<platform::Ref<Collectables::BaseCollectibleItem>> _coins;
  std::vector<std::pair<platform::Ref<LavaSafePointTrigger>, platform::reactive::EventToken>> _safePointHooks;
  std::unique_ptr<platform::reactive::CompositeDisposable> _disposable;
};

// The rising lava: hurts every character with a health controller that stands in it, on entry
// and then once every delay, until it leaves or the lava is switched off.
class LavaTrigger : public platform::Behaviour {
 public:
  platform::Ref<platform::physics::Collider> _collider;
  Pelorn::qCharacterController::qDamage _damage;
  float _delay = 1;

  void OnTriggerEnter(platform::physics::Collider& other) override;
  void OnTriggerExit(platform::physics::Collider& other) override;
  // For good: the collider goes off and every damage routine stops.
  void Deactivate();
  bool IsDeactivated() const { return _deactivated; }
  std::size_t DamagedCount() const { return _damageRoutines.size(); }

 private:
  platform::Routine DamageRoutine(platform::Ref<platform::Component> target,
                                  Pelorn::qCharacterController::qIHealthController* health);

  std::unordered_map<Pelorn::qCharacterController::qIHealthController*, platform::RoutineHandle> _damageRoutines;
  bool _deactivated = false;
};

// The bots of a lava session: created on the level's spawn points, they wait, wander a moment
// once the game starts, then walk to a save zone each; the survivors dance when the player wins.
class LavaBotsManager : public platform::Behaviour {
 public:
  using qFSMBehaviour = Pelorn::qCharacterController::AI::FSMBehaviour::qFSMBehaviour;
  static constexpr float WANDER_MIN = 0.5f;
  static constexpr float WANDER_MAX = 2.0f;

  platform::AssetRef<Bot::View::BotsConfig> _botsConfig;
  platform::AssetRef<Bot::View::BotNameViewConfig> _botNameViewConfig;
  platform::AssetRef<Characteristics::CharacterCharacteristicConfig> _characteristicConfig;
  platform::AssetRef<qFSMBehaviour> _aiBrain;
  platform::AssetRef<qFSMBehaviour> _wanderBrain;
  int _maxBotsCount = 4;

  ~LavaBotsManager() override;

  void Initialize(LavaLocation& location);
  void GameStart();
  void GameEnd();
  void ClearBots();
  void Clear() { ClearBots(); }

  std::vector<IGameMember*> SpawnedBots() const;
  std::vector<IGameMember*> LiveBots() const;
  bool HasPendingWalk(IGameMember* bot) const { return _botRoutines.count(bot) != 0; }
  // The walk targets made for the bots this session.
  std::size_t TargetCount() const { return _targets.size(); }

 protected:
  // One bot on the point; none when it cannot be made.
  virtual IGameMember* CreateBot(platform::Transform& spawnPoint);

 private:
  struct Bot {
    IGameMember* member = nullptr;
    platform::Ref<platform::GameObject> object;
    platform::reactive::EventToken deadToken;
    IGameMember* Alive() const { return object ? member : nullptr; }
  };

  void OnBotDead(IGameMember* bot);
  void StopRoutines();
  platform::Routine WalkAfterWander(IGameMember* bot, platform::Ref<platform::GameObject> object,
                                    platform::Ref<platform::GameObject> target, float delay);

  std::unique_ptr<MiniGameBotBuilder> _botBuilder;
  std::vector<Bot> _spawnedBots;
  std::vector<IGameMember*> _liveBots;
  std::unordered_map<IGameMember*, platform::RoutineHandle> _botRoutines;
  std::vector<platform::Ref<platform::GameObject>> _targets;
  LavaLocation* _location = nullptr;
};

}  // namespace Kordel::Script::Core::MiniGames::Lava
