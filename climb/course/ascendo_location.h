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
#include "climb/screens/climb_screens.h"
#include "climb/triggers/complete_race_trigger.h"
#include "foundation/contracts/map_catalogue.h"
#include "foundation/contracts/meta_services.h"
#include "foundation/runtime/timer/tween_timer.h"
#include "platform/content/asset.h"
#include "platform/di/object_resolver.h"
#include "platform/engine/routine.h"
#include "platform/reactive/disposable.h"

namespace Kordel::Script::Data {
class AccountDataController;
}
namespace Kordel::Script::Advertisement {
class IAdvertisementManager;
class InterstitialAdsPresenter;
class RewardAdsPresenter;
}
namespace Kordel::Script::RateUs {
class RateUsController;
}
namespace Kordel::Script::Core::Player {
class PlayerManager;
}

namespace Kordel::Script::Core::Ascendo {
class AscendoDataProvider;
namespace Bots {
class AscendoBotsManager;
}

// One course: challenges in order, the player's current save point, falls and respawns,
// left-behind coins and what follows a newly reached save point.
class AscendoLocation : public platform::Behaviour, public IAscendoTriggerManager {
 public:
  static constexpr double FALL_DELAY = 1.0;
  static constexpr float RAGDOLL_TIME = 10.0f;
  static constexpr int COUNT_FALL_FOR_ACTIVATE_SKIP = 2;
  // The skip popup shows on every such fall.
  static constexpr int SKIP_POPUP_FALL_PERIOD = 5;
  static constexpr int INTTERSTITIAL_INTERVAL_TIMER = 60;
  // No ad-break countdown precedes the course's interstitials.
  static constexpr bool SHOW_ADS_OVERLAY = false;
  static constexpr const char* SKIP_PLACEMENT = "SkipLocation";
  static constexpr const char* COFFEE_BREAK_PLACEMENT = "CoffeeBreak";
  static constexpr const char* SKIP_CANCELED_PLACEMENT = "SkipLocation pop up canceled";
  static constexpr const char* NO_ADS_OFFER_DESCRIPTION = "before second interstitial ad show";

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
  platform::Ref<Bots::AscendoBotsManager> _botsManager;  // optional
  std::string _noAdsSku;
  // Interstitials already requested in the run when the no-ads offer takes the next one's place.
  int _showBeforeInterSkuTargetCount = 2;

  // Injected.
  Currencies::ICurrencyProvider* _currencyProvider = nullptr;
  static inline const platform::di::Members<&AscendoLocation::_currencyProvider> InjectMembers{};

  platform::reactive::ReactiveCommand<IGameMember*> OnGameMemberFall;
  platform::reactive::ReactiveCommand<IGameMember*> OnTeleportOnCurrentSavePoint;
  platform::reactive::ReactiveCommand<> OnPlayerFinished;
  platform::reactive::ReactiveCommand<AscendoChallengeSavePointInfo> OnSavePointActivated;
  platform::reactive::ReactiveCommand<std::tuple<int, int, int>> OnTriggerCheckPoint;

  // The session's screens; without them the course keeps its own over the panel manager.
  void SetScreens(Screens::ClimbScreens* screens) { _screens = screens; }
  Screens::ClimbScreens* GetScreens() const { return _screens; }
  void SetOfferController(Meta::IOfferController* offers) { _offerController = offers; }
  // The per-run record that remembers the no-ads offer across maps.
  void SetRunData(AscendoDataProvider* runData) { _runData = runData; }

  void GameMemberFall(IGameMember* member) override;
  void PlayerTriggerEnter(IGameMember*, IAscendoTrigger*) override {}
  virtual void Initialize(Data::AccountDataController* dataController, Corvane::PanelManager::IPanelManager* panelManager,
                          Player::PlayerManager* playerManager, Advertisement::IAdvertisementManager* advManager);
  virtual void CompleteAscendo();
  virtual void Dispose();
  // The popup may outlive the course (the session's screens).
  void OnDestroy() override { _skipPopupSubscription.Dispose(); }

  void TeleportOnCurrentSavePoint(IGameMember* member);
  void TeleportPlayerOnLevel(int id, IGameMember* member);
  platform::Transform* GetChallengeSavePoint(int id) const;
  int MaxSavePointId() const;
  AscendoChallenge* GetNextChallenge(int currentChallengeId) const;
  AscendoChallengeSavePointInfo GetNextChallengeSavePointInfo(const AscendoChallengeSavePointInfo& info) const;
  void SavePointActivated(const AscendoChallengeSavePointInfo& info);
  void TakePreviousCoins(int challengeId);
  void SetRateUs(RateUs::RateUsController* controller);

  // Skip offers and interstitial pacing.
  void TryShowSkipHudButton();
  void ClickSkipHudButton();
  void TryShowSkipPopup();
  void SkipLocation(bool isSkip);
  void SkipLocation();
  void ApplySkipReward();
  virtual void ShowInterstitial();
  bool CanShowInterstitial() const;
  bool ShowNoAdsOfferBeforeInterstitial();
  void ShowNoAdsOfferPanel(bool result);
  void StartInterstitialRewardInterval();
  void ChangeIsInterstitialDelayOver(bool over) { _isInterstitialDelayOver = over; }
  bool IsInterstitialDelayOver() const { return _isInterstitialDelayOver; }
  // A skip waits for its rewarded ad.
  bool IsSkipPending() const { return _pendingSkip != 0; }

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
  void SetUpAds();
  bool SkipAllowedHere() const;
  void RequestRewardedSkip();
  platform::Routine EndSkipAfterGrace(int request);
  Advertisement::RewardAdsPresenter* RewardPresenter() const;
  Advertisement::InterstitialAdsPresenter* InterstitialPresenter() const;

  AscendoChallengeSavePointInfo _currentSavePointInfo;
  std::vector<IGameMember*> _teleportingGameMembers;
  int _playerFallCount = 0;
  // Game time, so a pause or a clock change does not count.
  double _startCheckPointTime = 0;
  platform::reactive::CompositeDisposable _disposable;
  platform::reactive::CompositeDisposable _rewardDisposable;
  RateUs::RateUsController* _rateUsController = nullptr;
  bool _needShowRateUs = false;
  Screens::ClimbScreens* _screens = nullptr;
  std::unique_ptr<Screens::ClimbScreens> _ownScreens;
  Meta::IOfferController* _offerController = nullptr;
  AscendoDataProvider* _runData = nullptr;
  bool _noAdsOfferShown = false;
  Services::Timer::TweenTimer _tweenTimer;
  bool _isInterstitialDelayOver = false;
  // The running skip request (0: none); a request ends with its ad.
  int _pendingSkip = 0;
  int _skipRequests = 0;
  platform::reactive::Disposable _skipPopupSubscription;
  platform::reactive::CompositeDisposable _adsDisposable;
};

}  // namespace Kordel::Script::Core::Ascendo
