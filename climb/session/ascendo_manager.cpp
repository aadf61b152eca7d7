/*
 * Runs one climb session from scene start to finish or interruption. Start builds the screens and
 * sets up the location, and the scene loader's completion event then creates the player, binds the
 * UI and enters gameplay. A finish, a main-menu press and the start of another scene load all go
 * through ClearSession, which drops the session's subscriptions and stops its sound, tweens and
 * input blocks. The location pointer is kept after that teardown, because the finish still reads
 * its id and item types.
 */
#include "climb/session/ascendo_manager.h"

#include "characters/game_member/base_game_member.h"
#include "characters/game_member/i_game_member.h"
#include "characters/player/escape_player_manager.h"
#include "characters/player/player_manager.h"
#include "foundation/account/account_data_controller.h"
#include "foundation/contracts/character_skins.h"
#include "foundation/panels/on_click_particle.h"
#include "foundation/runtime/input_blocker_service.h"
#include "foundation/scenes/scene_manager.h"
#include "foundation/sound/i_sound_manager.h"
#include "foundation/sound/media_player.h"
#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/tween/tween_manager.h"
#include "services/analytics/analytics_manager.h"
#include "services/rate_us/rate_us_controller.h"

namespace Kordel::Script::Core::Ascendo {

using Analytics::AnalyticsManager;

// Only addresses are stored, so the services must outlive this object. It has to run before Start,
// which uses them without null checks.
void AscendoManager::Construct(
    Player::PlayerManager& playerManager, Corvane::PanelManager::IPanelManager& panelManager,
    Advertisement::IAdvertisementManager& advManager, Data::AccountDataController& accountDataController,
    AscendoDataProvider& ascendoDataProvider,
    UI::View::Component::ParticleOnClickSpawner::OnClickParticleController& onClickParticleController,
    Sounds::ISoundManager& soundManager, Meta::ICharacterSkinManager& skinManager,
    RateUs::RateUsController& rateUsController, Services::IInputBlockerService& inputBlockerService,
    KV::SomeProject::Infrastructure::SceneManager::ISceneLoadNotifier& sceneLoadNotifier) {
  _playerManager = &playerManager;
  _panelManager = &panelManager;
  _advManager = &advManager;
  _accountDataController = &accountDataController;
  _ascendoDataProvider = &ascendoDataProvider;
  _onClickParticleController = &onClickParticleController;
  _soundManager = &soundManager;
  _skinManager = &skinManager;
  _rateUsController = &rateUsController;
  _inputBlockerService = &inputBlockerService;
  _sceneLoadNotifier = &sceneLoadNotifier;
}

// Defined here, where the types behind _screens and _mediaPlayer are complete.
AscendoManager::~AscendoManager() = default;

AscendoManager::IGameMember* AscendoManager::Player() const {
  return _playerManager ? _playerManager->Player() : nullptr;
}

std::string AscendoManager::MapName() const { return _currentLocation ? _currentLocation->Id() : std::string(); }

void AscendoManager::Start() {
  _gameSound = std::make_shared<std::vector<Sounds::SoundType>>(std::vector<Sounds::SoundType>{
      Sounds::SoundType::GamePlay, Sounds::SoundType::GamePlay1, Sounds::SoundType::GamePlay2});
  // Must exist before SetUpLocation, which hands the location a raw pointer to it.
  _screens = std::make_unique<Screens::ClimbScreens>(_panelManager);
  // Blocks input until the scene has loaded; OnSceneLoaded removes this block as its last step.
  _inputBlockerService->AddBlock();
  // Leaving for another scene ends the session without a main-menu event. ClearSession drops this
  // subscription, so a session already finished or interrupted is not cleared again when the next
  // load begins.
  _disposable.Add(_sceneLoadNotifier->ContentLoadBegan().Subscribe([this](platform::reactive::Unit) {
    InterruptSession(false);
  }));
  _disposable.Add(_sceneLoadNotifier->ContentLoadCompleted().Subscribe([this](platform::reactive::Unit) {
    OnSceneLoaded();
  }));
  _mediaPlayer = std::make_unique<Sounds::MediaPlayers::MediaPlayer>(*_soundManager, _gameSound);
  _mediaPlayer->Play();
  _onClickParticleController->SetIsSpawnParticle(false);
  // The result is ignored on purpose: Get loads the chest window and caches it, so a later request
  // finds it ready.
  _screens->Get<Screens::IChestWindow>();
  SetUpLocation();
  _rateUsController->SetAutoShowRateUs(false);
  _rateUsController->SetPanelManager(_panelManager);
  _rateUsController->StartDelay();
}

void AscendoManager::SetUpLocation() {
  _currentLocation = _location.Get();
  // Later steps use the location unchecked, so a missing one stops the setup here.
  if (!_currentLocation) throw std::logic_error("AscendoManager: " + GetGameObject().Name() + " has no location");
  _currentLocation->SetScreens(_screens.get());
  _currentLocation->SetOfferController(_offerController);
  _currentLocation->SetRunData(_ascendoDataProvider);
  _currentLocation->Initialize(_accountDataController, _panelManager, _playerManager, _advManager);
  _currentLocation->SetRateUs(_rateUsController);
  _disposable.Add(_currentLocation->OnPlayerFinished.Subscribe([this] { CompleteAscendoSession(); }));
  _disposable.Add(_currentLocation->OnTriggerCheckPoint.Subscribe([this](const std::tuple<int, int, int>& c) {
    ReportCheckPoint(std::get<0>(c), std::get<1>(c), std::get<2>(c));
  }));
  // Analytics is optional. The scene and checkpoint are set first, so they are in place when the
  // session start event goes out.
  if (auto* analytics = AnalyticsManager::Instance()) {
    analytics->SetCoreScene(_currentLocation->_currentMap.Shared());
    analytics->SetCurrentCheckPoint(_currentLocation->CurrentSavePointInfo().Id);
    analytics->SendSessionStartEvent();
  }
  // Characteristics are set per player object, so each respawned member needs them again; the
  // first player gets them in OnSceneLoaded.
  _disposable.Add(_playerManager->OnPlayerRespawned.Subscribe([this](IGameMember* member) { ApplyCharacteristics(member); }));
}

void AscendoManager::ApplyCharacteristics(IGameMember* member) {
  // OnSceneLoaded passes null when no player could be created.
  if (member && _currentLocation) member->SetCharacteristics(_currentLocation->CharacterCharacteristics());
}

void AscendoManager::OnSceneLoaded() {
  // The location's own record: a scene entered without naming its map still marks this one.
  auto& record = _accountDataController->GetAscendoLocationData(MapName());
  const AscendoChallengeSavePointInfo current = _currentLocation->CurrentSavePointInfo();
  // The trigger's transform wins over the plain spawn point. If both are null no player is
  // created, yet the UI is still bound and gameplay entered.
  platform::Transform* spawn = current.Trigger ? current.Trigger->Transform() : current.SpawnPoint;
  IGameMember* player = spawn ? _playerManager->CreatePlayer(*spawn) : nullptr;
  ApplyCharacteristics(player);
  // On a car save point of an escape map the player goes on in the car.
  if (player && spawn && current.PlayerIsCar)
    if (auto* escape = dynamic_cast<Player::EscapePlayerManager*>(_playerManager)) escape->SwitchToCar(*spawn);
  // Done before either branch below can open the HUD, so by then it has its map and pause overlay.
  BindUI();
  auto* analytics = AnalyticsManager::Instance();
  if (analytics && analytics->IsFirstMap()) {
    auto* choice = _screens->Get<Screens::ISkinChoiceOverlay>();
    if (player) player->EnableHUD(false);
    choice->Open();
    // A second block on top of the one from Start. The removal at the end of this method releases
    // one, and picking a skin releases the other, so input stays blocked while the choice is open.
    _inputBlockerService->AddBlock();
    _screenDisposable.Add(choice->OnSkinSelected().Subscribe([this] {
      if (auto* hub = AnalyticsManager::Instance()) hub->SetIsFirstMap(false);
      if (IGameMember* member = Player()) member->EnableHUD(true);
      _inputBlockerService->RemoveBlock();
      EnterGameplay();
    }));
  } else {
    if (player) player->LockInput(false);
    EnterGameplay();
  }
  // This branch does not wait for the skin choice, so the map is marked as played and saved even
  // if no skin is ever picked.
  record.MapPlayed = true;
  _accountDataController->Save();
  _inputBlockerService->RemoveBlock();
}

void AscendoManager::EnterGameplay() {
  _screens->Get<Screens::IGameWindowAscendo>()->Open();
  if (_questSystem) _questSystem->EnterGameplay();
}

void AscendoManager::BindUI() {
  const MapViewDataConfig* map = _currentLocation->ViewAssetData();
  auto* result = _screens->Get<Screens::ICompleteAscendoSessionRewardWindow>();
  result->SetCurrentMapConfig(map);
  result->SetStartData();
  auto* pause = _screens->Get<Screens::IPauseOverlay>();
  // Screen subscriptions go into _screenDisposable, which ClearSession does not touch, unlike
  // those in _disposable.
  _screenDisposable.Add(pause->OnSessionInterrupt().Subscribe([this] { InterruptSession(true); }));
  auto* stage = _screens->Get<Screens::ICompleteStageOverlay>();
  _screenDisposable.Add(stage->OnSessionInterrupt().Subscribe([this] { InterruptSession(true); }));
  auto* hud = _screens->Get<Screens::IGameWindowAscendo>();
  _screenDisposable.Add(hud->OnTeleportOnBackButtonClick().Subscribe([this] {
    // The player is looked up at the click, not captured at binding, because a respawn may have
    // replaced it.
    if (IGameMember* player = Player()) _currentLocation->TeleportOnCurrentSavePoint(player);
  }));
  hud->SetPauseOverlayController(pause);
  hud->SetCurrentMap(map);
  hud->SetCharacterSkinViewer(_menuCharacterSkinViewer.Get());
}

void AscendoManager::ReportCheckPoint(int id, int falls, int seconds) {
  auto* analytics = AnalyticsManager::Instance();
  if (!analytics) return;
  // The current checkpoint comes from the location, while the event below carries the id passed in
  // by the trigger. Setting it first keeps the hub up to date when the event is sent.
  analytics->SetCurrentCheckPoint(_currentLocation->CurrentSavePointInfo().Id);
  analytics->SendCompleteCheckPointEvent(
      id, _accountDataController->GetAscendoLocationData(MapName()).CurrentTimeOnMap, falls, seconds);
}

void AscendoManager::CompleteAscendoSession() {
  // ClearSession resets the shared input blocks, so the finished player is held by its own lock
  // instead.
  if (IGameMember* player = Player()) player->LockInput(true);
  ClearSession();
  const std::string map = MapName();
  // Sent while the record still has the run's time; the last update below sets it to 0.
  if (auto* analytics = AnalyticsManager::Instance())
    analytics->SendSessionCompleteEvent(_accountDataController->GetAscendoLocationData(map).CurrentTimeOnMap);
  _accountDataController->RemoveProgressItemsByTypes(map, _currentLocation->RespawnItemTypes());
  _accountDataController->UpdateAscendoLocationCurrentPointId(map, 0);
  // This call is given no time, so it has to come before the current time is zeroed. The next run
  // then starts from point 0 and time 0.
  _accountDataController->UpdateAscendoLocationMaxTime(map);
  _accountDataController->UpdateAscendoLocationCurrentTime(map, 0);
  auto* result = _screens->Get<Screens::ICompleteAscendoSessionRewardWindow>();
  result->SetCurrentProgress();
  // Opened after ClearSession, whose KillAll would also stop a tween the window had started.
  result->Open();
  // Saved at once, the result window's bonus too: a process killed after the finish loses nothing.
  _accountDataController->Save();
}

void AscendoManager::ClearSession() {
  // Subscriptions go first, so nothing the location raises while being disposed can re-enter the
  // session's handlers.
  _disposable.Clear();
  if (_currentLocation) _currentLocation->Dispose();
  if (_mediaPlayer) _mediaPlayer->Clear();
  // Every running tween of the application, none completed: the countdowns of the tsunami and
  // colour-run courses stop this way, and so does a loading screen's bar when a scene switch
  // began the clear (the loading screen recovers on its next step).
  platform::tween::TweenManager::Current().KillAll(false);
  if (_screens) _screens->Get<Screens::IGameWindowAscendo>()->Close();
  // Drops the blocks still held, for example the two left when a load begins during an unanswered
  // skin choice.
  _inputBlockerService->Reset();
  _skinManager->ResetTemporarySkin();
  if (_questSystem) _questSystem->ExitGameplay();
}

void AscendoManager::InterruptSession(bool sendAnalytics) {
  if (sendAnalytics)
    if (auto* analytics = AnalyticsManager::Instance()) {
      // Read before ClearSession tears the session down. Without a player or transform the event
      // carries the zero vector.
      IGameMember* player = Player();
      analytics->SendMainMenuOnSessionEvent(player && player->Transform() ? player->Transform()->Position()
                                                                           : platform::Vector3{});
    }
  ClearSession();
  _screens->Get<Screens::ICompleteAscendoSessionRewardWindow>()->ClearView();
  platform::Log::Info(INTERRUPT_LOG);
}

void AscendoManager::TeleportPlayerOnLevel(int level) {
  // Player() may be null here and is passed on as it is.
  if (_currentLocation) _currentLocation->TeleportPlayerOnLevel(level, Player());
}

platform::Transform* AscendoManager::GetSavePointTransform(int level) const {
  return _currentLocation ? _currentLocation->GetChallengeSavePoint(level) : nullptr;
}

// A linear search that skips empty entries. With duplicate ids the first in the list wins, and an
// unknown id gives null.
AscendoLocation* AscendoLocationsConfig::GetLocation(const std::string& id) const {
  for (const auto& location : _locations)
    if (location && location->Id() == id) return location.Get();
  return nullptr;
}

void CharacterInitializer::Start() {
  auto* member = _gameMember.Get();
  if (!member) return;
  // The data provider is set before Initialization runs; the characteristics follow it and are
  // skipped when no config is assigned.
  member->SetDataProvider(&_ascendoDataProvider);
  member->Initialization();
  if (_characteristicConfig) member->SetCharacteristics(_characteristicConfig->CharacterCharacteristics());
}

}  // namespace Kordel::Script::Core::Ascendo
