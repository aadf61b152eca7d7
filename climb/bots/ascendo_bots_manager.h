#pragma once

#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "characters/bots/bots_config.h"
#include "characters/characteristics/character_game_characteristics.h"
#include "characters/game_member/i_game_member.h"
#include "characters/kit/ai/fsm/q_fsm_behaviour.h"
#include "climb/bots/mini_game_bot_builder.h"
#include "climb/course/ascendo_trigger.h"
#include "platform/content/asset.h"
#include "platform/engine/component.h"
#include "platform/engine/routine.h"
#include "platform/reactive/disposable.h"

namespace Kordel::Script::Core::Ascendo {
class AscendoLocation;
class AscendoChallenge;
}

namespace Kordel::Script::Core::Ascendo::Bots {

// The bots of a climb map: a fixed number of them, each sent from one challenge's start point to
// the next, put back after a fall, and replaced a while after it reached the end of the course.
class AscendoBotsManager : public platform::Behaviour {
 public:
  using IGameMember = GameMember::Interface::IGameMember;
  using qFSMBehaviour = Pelorn::qCharacterController::AI::FSMBehaviour::qFSMBehaviour;
  static constexpr double CREATE_INTERVAL = 1.0;
  static constexpr double FINISH_DANCE_TIME = 5.0;
  static constexpr float RESPAWN_DELAY_MIN = 1.0f;
  static constexpr float RESPAWN_DELAY_MAX = 3.0f;

  // Scene fields.
  platform::AssetRef<Bot::View::BotsConfig> _botsConfig;
  platform::AssetRef<Bot::View::BotNameViewConfig> _botNameViewConfig;
  platform::AssetRef<Characteristics::CharacterCharacteristicConfig> _characteristic;
  platform::AssetRef<qFSMBehaviour> _aiBrain;
  int _maxBotsCount = 0;

  std::unique_ptr<MiniGames::MiniGameBotBuilder> BotBuilder;
  // Every live bot of this manager and the challenge it is recorded at (where a fall returns it).
  std::unordered_map<IGameMember*, int> SpawnedBots;
  AscendoLocation* CurrentLocation = nullptr;
  // The range of challenge ids bots may be created on (x..y).
  std::pair<int, int> ChallengeSpawns{0, 0};
  platform::reactive::CompositeDisposable Disposable;

  const Bot::View::BotsConfig* BotsConfig() const { return _botsConfig.Get(); }
  const Bot::View::BotNameViewConfig* BotNameViewConfig() const { return _botNameViewConfig.Get(); }
  const Characteristics::CharacterCharacteristicConfig* Characteristic() const { return _characteristic.Get(); }
  qFSMBehaviour* AiBrain() const { return _aiBrain.Get(); }

  // Called once by the location at the end of its own set-up; the first bot exists on return.
  virtual void Initialize(AscendoLocation* location);
  virtual void BotActivateSavePoint(const AscendoChallengeSavePointInfo& savePointInfo);
  virtual void CreateBot(int index);
  virtual void BotFall(IGameMember* gameMember);
  virtual void OnBotCreated(IGameMember*) {}
  virtual void OnBotDestroyed(IGameMember*) {}

  // Sends the bot to the start point of the challenge after challengeId; false (and nothing
  // changed) when there is none.
  bool SetBotPath(IGameMember* bot, int challengeId);
  // [x] when x == y; else x..y-1 without the blocked ids; empty when x > y.
  std::vector<int> GetAvailableChallenge() const;
  void DestroyBot(IGameMember* bot);
  bool IsFinished(const IGameMember* bot) const;
  std::size_t FinishedCount() const { return _finishedBots.size(); }

  void OnDestroy() override { Disposable.Clear(); }

 protected:
  platform::Routine CreateBots();
  platform::Routine RespawnBot(IGameMember* bot, platform::Ref<platform::GameObject> botObject);
  platform::Transform* StartPoint(int challengeId) const;
  const AscendoChallenge* FindChallenge(int challengeId) const;
  // A uniformly drawn id of the list; 0 for an empty list.
  static int PickChallenge(const std::vector<int>& challenges);

 private:
  bool IsBlocked(int challengeId) const;
  void FinishBot(IGameMember* bot);

  std::vector<IGameMember*> _finishedBots;
};

}  // namespace Kordel::Script::Core::Ascendo::Bots
