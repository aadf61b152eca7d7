/*
 * Declares the parts of the lava mini-game and the state they share during a round.
 * LavaGameSettings holds the tuning, LavaLocationManager and LavaPlayerManager set up the level
 * and the player, and LavaGameManager drives them through its stages. Dependencies arrive through
 * the Construct methods before any Initialize uses them. The managers hold one another and the
 * scene objects through references that may be empty, while services are plain pointers they do
 * not own.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "characters/characteristics/character_game_characteristics.h"
#include "characters/game_member/i_game_member.h"
#include "characters/player/i_player_skin_source.h"
#include "characters/player/mini_game_player_builder.h"
#include "foundation/account/account_data_controller.h"
#include "foundation/account/ascendo_data_provider.h"
#include "foundation/contracts/advertisement.h"
#include "foundation/contracts/map_catalogue.h"
#include "foundation/contracts/quest_system.h"
#include "foundation/currency/currency.h"
#include "foundation/panels/on_click_particle.h"
#include "foundation/panels/panel_manager.h"
#include "foundation/runtime/timer/tween_timer.h"
#include "foundation/scenes/scene_manager.h"
#include "foundation/sound/i_sound_manager.h"
#include "foundation/sound/media_player.h"
#include "minigames/lava/lava_screens.h"
#include "minigames/lava/lava_world.h"
#include "platform/content/asset.h"
#include "platform/di/object_resolver.h"
#include "platform/engine/component.h"
#include "platform/reactive/disposable.h"
#include "platform/tween/tween.h"

namespace Kordel::Script::Core::MiniGames::Lava {

// The tuning of the lava mini-game.
class LavaGameSettings : public platform::ConfigAsset {
 public:
  // All times here are whole seconds, as they are fed directly to the countdown.
  int _awaitStartTime = 3;
  std::string _awaitLavaText;
  int _awaitLavaTime = 10;
  std::string _moveLavaText;
  // Length of the full lava stage. The lava itself stops two seconds sooner, so 20 means 18
  // seconds of rising.
  int _moveLavaTime = 20;
  // Granted on victory and once more after a rewarded ad.
  int _currencyReward = 100;
  // Serves twice: as the length of a shortened round and as the threshold below which the running
  // countdown is no longer cut.
  int _interruptTime = 5;
  // The order matters only between templates with the same id, where the earlier one wins.
  std::vector<platform::AssetRef<platform::Template>> _lavaLocations;

  int AwaitStartTime() const { return _awaitStartTime; }
  const std::string& AwaitLavaText() const { return _awaitLavaText; }
  int AwaitLavaTime() const { return _awaitLavaTime; }
  const std::string& MoveLavaText() const { return _moveLavaText; }
  int MoveLavaTime() const { return _moveLavaTime; }
  int CurrencyReward() const { return _currencyReward; }
  int InterruptTime() const { return _interruptTime; }
  const std::vector<platform::AssetRef<platform::Template>>& LavaLocations() const { return _lavaLocations; }
};

// Chooses the level by its id and instantiates it.
class LavaLocationManager : public platform::Behaviour {
 public:
  // Parent under which the chosen level is instantiated.
  platform::Ref<platform::Transform> _locationContainer;

  void Initialize(const std::vector<platform::AssetRef<platform::Template>>& lavaLocations,
                  Currencies::ICurrencyProvider* currencyProvider);
  // The level with that id, or the first with the smallest id when none has it.
  LavaLocation* InstallLocation(int locationId);
  // The id after the current one, wrapping to the smallest past the end. It only computes the
  // value; storing it is up to the caller.
  int GetNextLocationId() const;
  // Disposes the installed level but keeps the reference to it.
  void Dispose();
  LavaLocation* CurrentLocation() const { return _currentLocation.Get(); }

  // The level id a template's LavaLocation carries; 0 without one.
  static int TemplateLocationId(const platform::Template& level);

 private:
  // Templates are not owned here; null entries are filtered out in Initialize.
  std::vector<const platform::Template*> _lavaLocations;
  Currencies::ICurrencyProvider* _currencyProvider = nullptr;
  platform::Ref<LavaLocation> _currentLocation;
};

// Creates the lava player on a spawn point of the level.
class LavaPlayerManager : public platform::Behaviour {
 public:
  // Optional; without it the player is built from the spawn point alone.
  platform::AssetRef<Characteristics::CharacterCharacteristicConfig> _characteristicConfig;

  // Only stores addresses, so the three services must outlive this component.
  void Construct(Meta::IPlayerSkinSource& skinManager, Data::AccountDataController& accountDataController,
                 Ascendo::AscendoDataProvider& dataProvider) {
    _skinManager = &skinManager;
    _accountDataController = &accountDataController;
    _dataProvider = &dataProvider;
  }
  static inline const platform::di::Members<&LavaPlayerManager::Construct> InjectMembers{};

  void Initialize(LavaLocation& location);
  // Picks a spawn point and delegates to the overload below. Null if the level has no point or no
  // builder could be made.
  IGameMember* CreatePlayer();
  void Clear();
  // The interface pointer cannot tell whether its object still exists, so the tracked object
  // decides. Callers should ask again each time instead of keeping the result.
  IGameMember* Player() const { return _playerObject ? _player : nullptr; }

 protected:
  // Virtual so that a derived manager can build a different player while the spawn point search
  // stays the same.
  virtual IGameMember* CreatePlayer(platform::Transform& point);

 private:
  Meta::IPlayerSkinSource* _skinManager = nullptr;
  Data::AccountDataController* _accountDataController = nullptr;
  Ascendo::AscendoDataProvider* _dataProvider = nullptr;
  std::unique_ptr<MiniGamePlayerBuilder> _builder;
  // Set by Initialize and not owned; CreatePlayer finds no spawn point before that.
  LavaLocation* _location = nullptr;
  IGameMember* _player = nullptr;
  platform::Ref<platform::GameObject> _playerObject;
};

// The session of the lava map: start countdown, time to find a place, the rising lava, then the
// victory or defeat overlay and the way on (replay or main menu) behind an interstitial.
class LavaGameManager : public platform::Behaviour {
 public:
  // The usual path is AwaitStart, AwaitLava, MoveLava, Victory. A safe point can lead from either
  // of the two middle stages to InterruptedMoveLava, and Defeat can replace Victory. The last two
  // are final: nothing leaves them except a scene load.
  enum class Stage { None, AwaitStart, AwaitLava, MoveLava, InterruptedMoveLava, Victory, Defeat };

  static constexpr const char* kBannerPlacement = "BannerAdsLavaGame";
  static constexpr const char* kNextLevelPlacement = "LavaComplete_NextLevel";
  static constexpr const char* kVictoryExitPlacement = "LavaComplete_ExitMainMenu";
  // Used both as the ad placement and as the description and item name of the currency change, so
  // renaming it affects both.
  static constexpr const char* kRewardPlacement = "LavaX2Reward";
  static constexpr const char* kRestartPlacement = "LavaDefeat_Restart";
  static constexpr const char* kDefeatExitPlacement = "LavaDefeat_ExitMainMenu";
  static constexpr const char* kMenuScene = "1.MetaScene";
  // Distance in world units between the lava's final height and the level's high point.
  static constexpr float kLavaStopBelowHighPoint = 0.25f;
  static constexpr float kDefeatRagdollSeconds = 10;

  // Plain pointers, none owned. Field order is part of the contract, since Construct fills the
  // struct by position.
  struct SessionServices {
    Data::AccountDataController* Account = nullptr;
    Advertisement::IAdvertisementManager* Ads = nullptr;
    KV::SomeProject::Infrastructure::SceneManager::ISceneManager* Scenes = nullptr;
    KV::SomeProject::Infrastructure::SceneManager::ISceneLoadNotifier* SceneLoadNotifier = nullptr;
    Currencies::ICurrencyProvider* Currencies = nullptr;
    // May be null even after Construct; the victory overlay then opens without waiting for quest
    // rewards.
    QuestRequirements::IQuestSystem* Quests = nullptr;
    Corvane::PanelManager::IPanelManager* Panels = nullptr;
    UI::View::Component::ParticleOnClickSpawner::OnClickParticleController* ClickParticles = nullptr;
    Sounds::ISoundManager* Sound = nullptr;
  };

  platform::Ref<LavaLocationManager> _locationManager;
  platform::Ref<LavaPlayerManager> _playerManager;
  platform::Ref<LavaBotsManager> _botsManager;
  platform::AssetRef<LavaGameSettings> _settings;
  platform::Ref<LavaTrigger> _lavaTrigger;
  // Supplies the map name for saved progress and the scene name for a restart; "Lava" stands in
  // for both when it is not set.
  platform::AssetRef<Ascendo::MapViewDataConfig> _mapViewDataConfig;

  void Construct(Data::AccountDataController& account, Advertisement::IAdvertisementManager& ads,
                 KV::SomeProject::Infrastructure::SceneManager::ISceneManager& scenes,
                 KV::SomeProject::Infrastructure::SceneManager::ISceneLoadNotifier& sceneLoadNotifier,
                 Currencies::ICurrencyProvider& currencies, Corvane::PanelManager::IPanelManager& panels,
                 UI::View::Component::ParticleOnClickSpawner::OnClickParticleController& clickParticles,
                 Sounds::ISoundManager& sound, platform::di::IObjectResolver& resolver);
  static inline const platform::di::Members<&LavaGameManager::Construct> InjectMembers{};
  // Sets the same services directly instead of through Construct. It has to be called before
  // Start, because Initialize reads them.
  void SetServices(const SessionServices& services) { _services = services; }

  ~LavaGameManager() override;
  void Start() override;
  void OnDestroy() override;

  Stage CurrentStage() const { return _stage; }
  // Null before the player is created and after it is cleared, so the result must be checked.
  IGameMember* Player() const;
  // Null until Initialize has loaded the UI.
  LavaGameWindowController* Window() const { return _lavaGameWindowController.get(); }
  const Services::Timer::TweenTimer* Timer() const { return _tweenTimer.get(); }
  // Public and repeatable: the first call after Initialize does the work, later ones return at
  // once.
  void ClearSession();

 private:
  using Callback = std::function<void()>;

  void Initialize();
  void InitializeSound();
  void InitializeUI();
  void AwaitStartStage();
  void AwaitLavaStage();
  void MoveLavaStage();
  // offsetLavaStop is how many seconds before the end of the countdown the lava comes to rest.
  void StartMoveLava(int time, int offsetLavaStop);
  void StartCountdown(int seconds, Callback onEnd);
  void PlayerStaySafePoint();
  void PlayerSafeInterruptAwaitLavaStage();
  void PlayerSafeInterruptLavaMoveStage();
  void CompleteStage();
  void ShowVictoryOverlay();
  void GameMemberFall(IGameMember* member);
  void PlayerFallStage();
  // Runs callBack once the ad has closed or failed to load, or immediately when there is no
  // interstitial presenter.
  void ShowInterstitial(Callback callBack, const std::string& placement);
  void ShowRewardAds(LavaGameVictoryOverlayController& overlay);
  void RewardAdsComplete(LavaGameVictoryOverlayController& overlay);
  void ChangeCurrency(int amount, const std::string& description, const std::string& sourceType,
                      const std::string& itemName);
  void RestartSession();
  void GoMenu();
  void DisposeUI();
  void KillLavaTween();
  LavaLocation* Location() const;
  const LavaGameSettings& Settings() const;
  std::string MapName() const;
  Advertisement::IAdsPresenter* Presenter(Advertisement::AdsEnum format) const;

  SessionServices _services;
  // Holds the subscriptions that last for the whole session. Those of a single countdown live in
  // the timer's own group.
  std::unique_ptr<platform::reactive::CompositeDisposable> _compositeDisposable;
  std::unique_ptr<Services::Timer::TweenTimer> _tweenTimer;
  platform::tween::Tween _lavaTween;
  // What a safe point does in the current stage; empty when it should do nothing.
  Callback _playerSafeInterrupt;
  // Non-empty only while the safe point handler is attached.
  platform::reactive::EventToken _safePointToken;
  platform::reactive::EventToken _playerDeadToken;
  std::shared_ptr<UI::Controller::PauseOverlayController> _pauseOverlayController;
  std::shared_ptr<LavaGameWindowController> _lavaGameWindowController;
  // Shared with the media player, which is given this same list.
  std::shared_ptr<std::vector<Sounds::SoundType>> _gameSound;
  std::unique_ptr<Sounds::MediaPlayers::MediaPlayer> _mediaPlayer;
  Stage _stage = Stage::None;
  // Set by the first effective ClearSession so that the teardown is not repeated.
  bool _cleared = false;
};

}  // namespace Kordel::Script::Core::MiniGames::Lava
