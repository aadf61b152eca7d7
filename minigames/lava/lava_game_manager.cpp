/*
 * Runs one round of the lava mini-game, from installing the level to leaving the scene.
 * LavaGameManager::Start leads to Initialize, which installs the level, then the player and bots
 * on it, then the UI, and enters the first stage. From there a single countdown moves the round
 * on: its end calls the next stage method, while reaching a safe point shortens the wait and a
 * fall of the player ends it in defeat. Both endings open an overlay whose buttons pass through
 * ShowInterstitial to a scene load, and the start of that load triggers ClearSession.
 */
#include "minigames/lava/lava_game_manager.h"

#include <algorithm>
#include <limits>
#include <string_view>

#include "foundation/loading/loading_overlay.h"
#include "platform/content/instantiate.h"
#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/reactive/observable.h"
#include "platform/tween/transform_tweens.h"
#include "services/analytics/analytics_manager.h"
#include "ui/hud/pause_overlay.h"

namespace Kordel::Script::Core::MiniGames::Lava {

using Advertisement::AdsEnum;
using Analytics::AnalyticsManager;
using platform::reactive::Unit;

// ---- Level choice --------------------------------------------------------------------------------

int LavaLocationManager::TemplateLocationId(const platform::Template& level) {
  // Reads the id from the template's data without instantiating it, so levels can be compared
  // before one is chosen. Only components on the root are searched, and the first match decides.
  const auto& root = level.Root();
  const auto components = root.find("components");
  if (components == root.end()) return 0;
  constexpr std::string_view kType = "LavaLocation";
  for (const auto& component : *components) {
    const std::string type = component.value("type", std::string());
    // Compares only the end of the type name, so a qualified name such as "Lava.LavaLocation"
    // matches as well. The size test comes first because the subtraction would wrap around for
    // names shorter than the suffix.
    if (type.size() < kType.size() || type.compare(type.size() - kType.size(), kType.size(), kType) != 0) continue;
    const auto fields = component.find("fields");
    if (fields == component.end()) return 0;
    // A LavaLocation without the field counts as id 0, the same as a template without the
    // component.
    return fields->value("_locationId", 0);
  }
  return 0;
}

void LavaLocationManager::Initialize(const std::vector<platform::AssetRef<platform::Template>>& lavaLocations,
                                     Currencies::ICurrencyProvider* currencyProvider) {
  // Emptied first, so a second call replaces the list instead of appending to it.
  _lavaLocations.clear();
  // References that yield no template are dropped here; the later loops can therefore dereference
  // each entry without a check.
  for (const auto& ref : lavaLocations)
    if (const auto* level = ref.Get()) _lavaLocations.push_back(level);
  _currencyProvider = currencyProvider;
}

LavaLocation* LavaLocationManager::InstallLocation(int locationId) {
  // The only case with nothing to fall back on. An unknown id is no error: a saved 0 with levels
  // 1, 2 and 3 installs level 1.
  if (_lavaLocations.empty()) throw std::logic_error("LavaLocationManager: the settings list no level");
  const platform::Template* chosen = nullptr;
  for (const auto* level : _lavaLocations)
    if (TemplateLocationId(*level) == locationId) {
      // Stops at the first match, so when two templates share an id the earlier one in the
      // settings is used.
      chosen = level;
      break;
    }
  if (!chosen) {
    int smallest = std::numeric_limits<int>::max();
    for (const auto* level : _lavaLocations)
      if (const int id = TemplateLocationId(*level); id < smallest) {
        // The strict comparison keeps the earlier template when several share the smallest id.
        smallest = id;
        chosen = level;
      }
  }
  auto copy = platform::Instantiate(*chosen, _locationContainer.Get(), false);
  auto* location = copy ? copy->GetComponent<LavaLocation>() : nullptr;
  if (!location) throw std::logic_error("LavaLocationManager: the level template has no LavaLocation");
  // The level receives its currency provider before it is published as the current location, so
  // callers of CurrentLocation see it initialized.
  location->Initialize(_currencyProvider);
  _currentLocation = platform::Ref<LavaLocation>(location);
  return location;
}

int LavaLocationManager::GetNextLocationId() const {
  // Without an installed level the count starts from 0.
  const int id = _currentLocation ? _currentLocation->LocationID() : 0;
  int largest = std::numeric_limits<int>::min();
  int smallest = std::numeric_limits<int>::max();
  for (const auto* level : _lavaLocations) {
    const int each = TemplateLocationId(*level);
    largest = std::max(largest, each);
    smallest = std::min(smallest, each);
  }
  if (_lavaLocations.empty()) return 0;
  // With levels 1, 2 and 3, level 2 leads to 3; after level 3 the largest id is below 4, so the
  // result wraps to 1. Only the largest id is compared, so the step relies on the ids being
  // consecutive.
  return largest >= id + 1 ? id + 1 : smallest;
}

void LavaLocationManager::Dispose() {
  if (auto* location = _currentLocation.Get()) location->Dispose();
}

// ---- Player --------------------------------------------------------------------------------------

void LavaPlayerManager::Initialize(LavaLocation& location) {
  _location = &location;
  // The builder takes the skin source and account by reference, so both must be there. Without
  // them no builder is made, and CreatePlayer returns null instead of a player.
  if (_skinManager && _accountDataController)
    _builder = std::make_unique<MiniGamePlayerBuilder>(*_skinManager, *_accountDataController, _dataProvider);
  CreatePlayer();
}

IGameMember* LavaPlayerManager::CreatePlayer() {
  // Both the container and the point may be missing. In that case the error is logged, and the
  // stored player stays as it was.
  auto* spawn = _location ? _location->SpawnPointContainer() : nullptr;
  platform::Transform* point = spawn ? spawn->GetSpawnPoint() : nullptr;
  if (!point) {
    platform::Log::Error("LavaPlayerManager: the level has no spawn point");
    return nullptr;
  }
  _player = CreatePlayer(*point);
  // The object is tracked next to the interface pointer because Player() uses it to decide whether
  // that pointer may still be handed out.
  _playerObject = platform::Ref<platform::GameObject>(_player ? _player->SceneObject() : nullptr);
  return Player();
}

IGameMember* LavaPlayerManager::CreatePlayer(platform::Transform& point) {
  if (!_builder) return nullptr;
  // The characteristics asset is optional; without it the builder's overload that takes just the
  // spawn point is used.
  if (const auto* config = _characteristicConfig.Get()) return _builder->CreatePlayer(point, *config);
  return _builder->CreatePlayer(point);
}

void LavaPlayerManager::Clear() {
  if (auto* object = _playerObject.Get()) platform::Object::Destroy(*object);
  // Both members are reset together, so Player() returns null from here on and a second Clear does
  // nothing.
  _playerObject = {};
  _player = nullptr;
}

// ---- Session -------------------------------------------------------------------------------------

void LavaGameManager::Construct(Data::AccountDataController& account, Advertisement::IAdvertisementManager& ads,
                                KV::SomeProject::Infrastructure::SceneManager::ISceneManager& scenes,
                                KV::SomeProject::Infrastructure::SceneManager::ISceneLoadNotifier& sceneLoadNotifier,
                                Currencies::ICurrencyProvider& currencies, Corvane::PanelManager::IPanelManager& panels,
                                UI::View::Component::ParticleOnClickSpawner::OnClickParticleController& clickParticles,
                                Sounds::ISoundManager& sound, platform::di::IObjectResolver& resolver) {
  // The values are matched to the fields of SessionServices by position, so this order must follow
  // the struct. The quest system is the one service looked up through the resolver; it may be
  // absent, and its users check for null.
  _services = {&account,
               &ads,
               &scenes,
               &sceneLoadNotifier,
               &currencies,
               resolver.TryResolve<QuestRequirements::IQuestSystem>(),
               &panels,
               &clickParticles,
               &sound};
}

LavaGameManager::~LavaGameManager() = default;

void LavaGameManager::Start() { Initialize(); }

void LavaGameManager::OnDestroy() {
  // A scene dropped without a switch still stops what would call back into it.
  if (_tweenTimer) _tweenTimer->StopTimer();
  // Stops the lava's move, which would otherwise go on driving the transform. The surrounding
  // checks matter because timer and disposables exist only once Initialize has run.
  KillLavaTween();
  if (_compositeDisposable) _compositeDisposable->Dispose();
}

LavaLocation* LavaGameManager::Location() const {
  auto* manager = _locationManager.Get();
  return manager ? manager->CurrentLocation() : nullptr;
}

// Throws instead of returning null because a round cannot be timed without its settings; callers
// use the result unchecked.
const LavaGameSettings& LavaGameManager::Settings() const {
  const auto* settings = _settings.Get();
  if (!settings) throw std::logic_error("LavaGameManager: no LavaGameSettings on " + GetGameObject().Name());
  return *settings;
}

// Key under which the account keeps this map's progress. Initialize reads with it and
// CompleteStage writes with it, so both must go through this method.
std::string LavaGameManager::MapName() const {
  const auto* map = _mapViewDataConfig.Get();
  return map ? map->MapName() : std::string("Lava");
}

IGameMember* LavaGameManager::Player() const {
  auto* players = _playerManager.Get();
  return players ? players->Player() : nullptr;
}

// Null when there is no ad service, so callers check the result before showing or hiding an ad.
Advertisement::IAdsPresenter* LavaGameManager::Presenter(AdsEnum format) const {
  return _services.Ads ? _services.Ads->GetPresenter(format) : nullptr;
}

void LavaGameManager::Initialize() {
  // These two come first: the steps below add subscriptions to the group and start countdowns on
  // the timer without checking for null.
  _compositeDisposable = std::make_unique<platform::reactive::CompositeDisposable>();
  _tweenTimer = std::make_unique<Services::Timer::TweenTimer>();
  const LavaGameSettings& settings = Settings();
  auto* locations = _locationManager.Get();
  if (!locations) throw std::logic_error("LavaGameManager: no LavaLocationManager on " + GetGameObject().Name());
  locations->Initialize(settings.LavaLocations(), _services.Currencies);
  // Without an account the id is 0, which InstallLocation resolves to the smallest level unless a
  // template really carries 0.
  const int saved = _services.Account ? _services.Account->GetAscendoLocationData(MapName()).CurrentAscendoChallengeId : 0;
  LavaLocation* location = locations->InstallLocation(saved);
  InitializeSound();
  // Player and bots are placed on the level, so they have to wait until it is installed.
  if (auto* players = _playerManager.Get()) {
    players->Initialize(*location);
    // Only the player's death is subscribed to here. The token is kept so that ClearSession can
    // take the handler off again.
    if (IGameMember* player = players->Player())
      _playerDeadToken = player->OnDead().Add([this](IGameMember* member) { GameMemberFall(member); });
  }
  if (auto* bots = _botsManager.Get()) bots->Initialize(*location);
  // Must come after the level, whose id goes into the window's title, and before AwaitStartStage,
  // which uses the window without a null check.
  InitializeUI();
  if (auto* analytics = AnalyticsManager::Instance()) {
    analytics->SetCoreScene(_mapViewDataConfig.Shared());
    analytics->SendLavaSessionStartEvent(location->LocationID());
  }
  // The token lets PlayerStaySafePoint remove this handler after its first call, so a round is
  // shortened at most once.
  _safePointToken = location->OnPlayerActivateSafePoint.Add([this] { PlayerStaySafePoint(); });
  AwaitStartStage();
  if (auto* banner = Presenter(AdsEnum::Banner)) banner->ShowAds(kBannerPlacement, false);
  // A scene load is what ends the session, whichever button or other code started it.
  // RestartSession and GoMenu therefore do no cleanup themselves.
  if (_services.SceneLoadNotifier)
    _compositeDisposable->Add(_services.SceneLoadNotifier->ContentLoadBegan().Subscribe([this](Unit) {
      if (_lavaGameWindowController) _lavaGameWindowController->Close();
      ClearSession();
    }));
  // ShowVictoryOverlay makes the matching ExitGameplay call.
  if (_services.Quests) _services.Quests->EnterGameplay();
}

void LavaGameManager::InitializeSound() {
  // Without a sound manager _mediaPlayer stays null, which is why ClearSession checks it.
  if (!_services.Sound) return;
  _gameSound = std::make_shared<std::vector<Sounds::SoundType>>(std::vector<Sounds::SoundType>{
      Sounds::SoundType::GamePlay, Sounds::SoundType::GamePlay1, Sounds::SoundType::GamePlay2});
  _mediaPlayer = std::make_unique<Sounds::MediaPlayers::MediaPlayer>(*_services.Sound, _gameSound);
  _mediaPlayer->Play();
}

void LavaGameManager::InitializeUI() {
  auto* panels = _services.Panels;
  if (!panels) throw std::logic_error("LavaGameManager: no panel manager");
  _pauseOverlayController = panels->LoadPanel<UI::Controller::PauseOverlayController>();
  _lavaGameWindowController = panels->LoadPanel<LavaGameWindowController>();
  if (_services.ClickParticles) _services.ClickParticles->SetIsSpawnParticle(false);
  // An interrupted session must not run on to the next stage behind the player's back, so the
  // countdown is stopped.
  _compositeDisposable->Add(_pauseOverlayController->OnSessionInterrupt().Subscribe([this](Unit) {
    if (_tweenTimer) _tweenTimer->StopTimer();
  }));
  _lavaGameWindowController->SetLevelInfo("Level " + std::to_string(Location()->LocationID()));
  _lavaGameWindowController->Open();
  // The loading overlay is closed last, when the game window is already open beneath it.
  panels->LoadPanel<UI::Controller::LoadingOverlayController>()->CloseWithAnimation();
}

// ---- Stages --------------------------------------------------------------------------------------

void LavaGameManager::StartCountdown(int seconds, Callback onEnd) {
  // One countdown drives the display and the stage end: a running one goes first.
  _tweenTimer->StopTimer();
  // The subscriptions below go into the timer's own group, not the session's, because they belong
  // to one countdown and are replaced with it. onEnd is captured by value since it runs long after
  // this call has returned.
  _tweenTimer->StartTimer(seconds);
  _tweenTimer->TimerCompositeDisposable.Add(_tweenTimer->OnTimerEnded.Subscribe([onEnd](Unit) { onEnd(); }));
  _tweenTimer->TimerCompositeDisposable.Add(_tweenTimer->TimeChanged.Subscribe([this](int time) {
    if (_lavaGameWindowController) _lavaGameWindowController->SetTime(time);
  }));
}

void LavaGameManager::AwaitStartStage() {
  _stage = Stage::AwaitStart;
  const int time = Settings().AwaitStartTime();
  _lavaGameWindowController->ShowInfo(true);
  _lavaGameWindowController->SetInfo("");
  // Shows the full time at once instead of waiting for the timer's first change.
  _lavaGameWindowController->SetTime(time);
  // Input stays locked through this countdown and is released in AwaitLavaStage.
  if (IGameMember* player = Player()) player->LockInput(true);
  StartCountdown(time, [this] { AwaitLavaStage(); });
}

void LavaGameManager::AwaitLavaStage() {
  _stage = Stage::AwaitLava;
  // Each stage installs its own reaction to a safe point. Before this stage there is none, so a
  // safe point reached earlier changes nothing.
  _playerSafeInterrupt = [this] { PlayerSafeInterruptAwaitLavaStage(); };
  const int time = Settings().AwaitLavaTime();
  _lavaGameWindowController->SetInfo(Settings().AwaitLavaText());
  _lavaGameWindowController->SetTime(time);
  if (IGameMember* player = Player()) player->LockInput(false);
  _lavaGameWindowController->ShowJoystick(true);
  // Bots start together with the release of the player's input, so neither side gets a head start.
  if (auto* bots = _botsManager.Get()) bots->GameStart();
  StartCountdown(time, [this] { MoveLavaStage(); });
}

void LavaGameManager::MoveLavaStage() {
  _stage = Stage::MoveLava;
  // Replaces the reaction of the previous stage: from now on the time left decides whether the
  // round is shortened.
  _playerSafeInterrupt = [this] { PlayerSafeInterruptLavaMoveStage(); };
  // The 2 makes the lava arrive two seconds before the countdown ends: with the default 20 seconds
  // it rises for 18.
  StartMoveLava(Settings().MoveLavaTime(), 2);
}

void LavaGameManager::StartMoveLava(int time, int offsetLavaStop) {
  _lavaGameWindowController->SetInfo(Settings().MoveLavaText());
  _lavaGameWindowController->SetTime(time);
  // The countdown starts before the lava objects are looked up, so a level without a trigger or
  // high point still reaches CompleteStage.
  StartCountdown(time, [this] { CompleteStage(); });
  // A shortened round arrives here with an earlier move possibly still running; two tweens would
  // fight over the same height.
  KillLavaTween();
  auto* lava = _lavaTrigger.Get();
  auto* highPoint = Location() ? Location()->HighPoint() : nullptr;
  if (!lava || !highPoint) return;
  // The lava halts slightly under the marker: a high point at 12 gives a target of 11.75.
  const float top = highPoint->Position().y - kLavaStopBelowHighPoint;
  // Clamped because a configured time may be smaller than the offset: 1 - 2 becomes 0 instead of a
  // negative duration. An interrupted round with the default 5 seconds and offset 1 moves for 4.
  const float duration = static_cast<float>(std::max(time - offsetLavaStop, 0));
  _lavaTween = platform::tween::MoveY(lava->GetTransform(), top, duration).SetEase(platform::tween::Ease::Linear);
}

void LavaGameManager::KillLavaTween() {
  if (_lavaTween.IsActive()) _lavaTween.Kill();
}

void LavaGameManager::PlayerStaySafePoint() {
  // The handler removes itself first, which makes this a one-time event. Clearing the token tells
  // ClearSession that nothing is left to remove.
  if (auto* location = Location()) location->OnPlayerActivateSafePoint.Remove(_safePointToken);
  _safePointToken = {};
  // Empty before AwaitLavaStage and after either ending, hence the check.
  if (_playerSafeInterrupt) _playerSafeInterrupt();
}

void LavaGameManager::PlayerSafeInterruptAwaitLavaStage() {
  // Skips the rest of the wait and the whole MoveLava stage. StartMoveLava replaces the running
  // countdown, so AwaitLavaStage's own callback no longer leads to MoveLavaStage.
  _stage = Stage::InterruptedMoveLava;
  StartMoveLava(Settings().InterruptTime(), 1);
}

void LavaGameManager::PlayerSafeInterruptLavaMoveStage() {
  // Shortens the round but never extends it. With the default 5, a timer at 12 is restarted at 5,
  // while a timer at 3 is left alone.
  if (_tweenTimer->CurrentSeconds() < Settings().InterruptTime()) return;
  _stage = Stage::InterruptedMoveLava;
  StartMoveLava(Settings().InterruptTime(), 1);
}

// ---- Victory -------------------------------------------------------------------------------------

void LavaGameManager::CompleteStage() {
  // Set before anything else, because GameMemberFall ignores falls once the stage is Victory; a
  // late death cannot turn the win into a defeat.
  _stage = Stage::Victory;
  _playerSafeInterrupt = nullptr;
  LavaLocation* location = Location();
  if (auto* analytics = AnalyticsManager::Instance()) analytics->SendLavaSessionEndEvent(location->LocationID(), true);
  if (auto* lava = _lavaTrigger.Get()) lava->Deactivate();
  // Progress moves on here, before any button is pressed. Loading the scene again is then enough
  // to get the next level.
  if (_services.Account)
    _services.Account->UpdateAscendoLocationCurrentPointId(MapName(), _locationManager->GetNextLocationId());
  if (IGameMember* player = Player()) {
    player->LockInput(true);
    player->StartDance(-1);
  }
  _lavaGameWindowController->ShowInfo(false);
  _lavaGameWindowController->ShowJoystick(false);
  if (auto* bots = _botsManager.Get()) bots->GameEnd();
  _tweenTimer->ClearTimerSubscribe();
  // With a quest system the overlay waits until its reward screens are closed. The wait belongs to
  // the session's group, so leaving the scene cancels it.
  if (_services.Quests)
    _compositeDisposable->Add(
        QuestRequirements::QuestSystemExtensions::RunAfterAllQuestRewardsClosed(*_services.Quests, [this] {
          ShowVictoryOverlay();
        }));
  else
    ShowVictoryOverlay();
}

void LavaGameManager::ShowVictoryOverlay() {
  auto overlay = _services.Panels->LoadPanel<LavaGameVictoryOverlayController>();
  if (auto* banner = Presenter(AdsEnum::Banner)) banner->HideAds();
  auto* rewarded = Presenter(AdsEnum::Rewarded);
  // The button is offered only when a rewarded ad is ready at this moment.
  overlay->ShowRewardButton(rewarded && rewarded->IsAdsReady());
  // The click handler keeps a plain pointer, so the panel has to live as long as the subscription
  // does.
  LavaGameVictoryOverlayController* view = overlay.get();
  _compositeDisposable->Add(overlay->OnNextClick().Subscribe([this](Unit) {
    // "Next" uses the same RestartSession as the defeat screen. The level differs because
    // CompleteStage has already stored the next id.
    ShowInterstitial([this] { RestartSession(); }, kNextLevelPlacement);
  }));
  _compositeDisposable->Add(overlay->OnExitClick().Subscribe([this](Unit) {
    ShowInterstitial([this] { GoMenu(); }, kVictoryExitPlacement);
  }));
  _compositeDisposable->Add(overlay->OnWatchAdClick().Subscribe([this, view](Unit) { ShowRewardAds(*view); }));
  const int reward = Settings().CurrencyReward();
  // The base reward is granted as the overlay is prepared, without waiting for a click, and must
  // precede the Save below to be included in it.
  ChangeCurrency(reward, "LavaGameVictory", "Core", "LavaVictory");
  // The new level and the coins reach the file now, not only with the next pause.
  if (_services.Account) _services.Account->Save();
  overlay->SetCoins(reward);
  overlay->Open();
  if (_services.Quests) _services.Quests->ExitGameplay();
}

void LavaGameManager::ShowRewardAds(LavaGameVictoryOverlayController& overlay) {
  auto* rewarded = Presenter(AdsEnum::Rewarded);
  if (!rewarded) {
    overlay.ShowRewardButton(false);
    return;
  }
  LavaGameVictoryOverlayController* view = &overlay;
  // Both subscriptions are in place before ShowAds, so a result reported during that call is not
  // missed.
  _compositeDisposable->Add(
      rewarded->OnRewardedAdReceivedRewardCommand().Subscribe([this, view](Unit) { RewardAdsComplete(*view); }));
  _compositeDisposable->Add(rewarded->OnAdsLoadFail().Subscribe([view](Unit) { view->ShowRewardButton(false); }));
  rewarded->ShowAds(kRewardPlacement, false);
}

void LavaGameManager::RewardAdsComplete(LavaGameVictoryOverlayController& overlay) {
  if (_services.Ads) _services.Ads->RestartInterstitialInterval();
  overlay.ShowRewardButton(false);
  overlay.ShowAdCollected(true);
  // Pays the same amount a second time: with the default 100 the victory brings 200 in total. It
  // needs its own Save because the one in ShowVictoryOverlay has already happened.
  ChangeCurrency(Settings().CurrencyReward(), kRewardPlacement, "RewardVideo", kRewardPlacement);
  if (_services.Account) _services.Account->Save();
}

void LavaGameManager::ChangeCurrency(int amount, const std::string& description, const std::string& sourceType,
                                     const std::string& itemName) {
  if (!_services.Currencies) return;
  _services.Currencies->GetCurrency(Currencies::CurrencyType::Coin)
      .ChangeCurrency(amount, description, sourceType, itemName, true);
}

// ---- Defeat --------------------------------------------------------------------------------------

void LavaGameManager::GameMemberFall(IGameMember* member) {
  // Once the round is decided, in either direction, further deaths are ignored, so only one ending
  // can run.
  if (member != Player() || _stage == Stage::Victory || _stage == Stage::Defeat) return;
  PlayerFallStage();
}

void LavaGameManager::PlayerFallStage() {
  _stage = Stage::Defeat;
  // A safe point touched by the falling body must not start the lava again.
  _playerSafeInterrupt = nullptr;
  if (auto* analytics = AnalyticsManager::Instance()) analytics->SendLavaSessionEndEvent(Location()->LocationID(), false);
  if (auto* lava = _lavaTrigger.Get()) lava->Deactivate();
  KillLavaTween();
  // Without this the countdown would run out and call CompleteStage, turning the defeat into a
  // victory.
  _tweenTimer->StopTimer();
  _lavaGameWindowController->ShowInfo(false);
  _lavaGameWindowController->ShowJoystick(false);
  if (IGameMember* player = Player()) {
    // The ragdoll is an optional interface of the player; one without it is simply locked.
    if (auto* ragdoll = dynamic_cast<GameMember::Interface::IRagdollModify*>(player))
      ragdoll->ActivateRagdoll(kDefeatRagdollSeconds);
    player->LockInput(true);
  }
  auto overlay = _services.Panels->LoadPanel<LavaGameDefeatOverlayController>();
  _compositeDisposable->Add(overlay->OnRestartClick().Subscribe([this](Unit) {
    // No progress was written on this path, so the reloaded scene installs the same level again.
    ShowInterstitial([this] { RestartSession(); }, kRestartPlacement);
  }));
  _compositeDisposable->Add(overlay->OnExitClick().Subscribe([this](Unit) {
    ShowInterstitial([this] { GoMenu(); }, kDefeatExitPlacement);
  }));
  overlay->Open();
}

// ---- The way on ----------------------------------------------------------------------------------

void LavaGameManager::ShowInterstitial(Callback callBack, const std::string& placement) {
  auto* interstitial = Presenter(AdsEnum::Interstitial);
  // Without an interstitial format the button still has to lead somewhere.
  if (!interstitial) {
    callBack();
    return;
  }
  // The closed event carries a string and the failure event does not; mapping it to Unit gives
  // both the type Merge needs.
  auto closed = interstitial->OnAdsClosed().AsObservable().Select([](const std::string&) { return Unit{}; });
  // Closing and failing to load both count as done, so a missing ad cannot strand the player.
  // First() lets the callback run once even if both events arrive.
  _compositeDisposable->Add(
      platform::reactive::Merge(std::vector<platform::reactive::Observable<Unit>>{closed,
                                                                               interstitial->OnAdsLoadFail().AsObservable()})
          .First()
          .Subscribe([callBack](Unit) { callBack(); }));
  interstitial->ShowAds(placement, false);
}

void LavaGameManager::RestartSession() {
  const auto* map = _mapViewDataConfig.Get();
  // Only asks for the load. The cleanup follows through the subscription made in Initialize when
  // loading begins.
  if (_services.Scenes) _services.Scenes->LoadScene(map ? map->SceneName() : std::string("Lava"), true);
}

void LavaGameManager::GoMenu() {
  if (auto* analytics = AnalyticsManager::Instance()) {
    IGameMember* player = Player();
    // Without a living player a default vector is sent, so the event itself is not lost.
    analytics->SendMainMenuOnSessionEvent(player && player->Transform() ? player->Transform()->Position()
                                                                        : platform::Vector3{});
  }
  if (auto* banner = Presenter(AdsEnum::Banner)) banner->HideAds();
  if (_services.Scenes) _services.Scenes->LoadScene(kMenuScene, true);
}

// ---- Clear ---------------------------------------------------------------------------------------

void LavaGameManager::DisposeUI() {
  if (_lavaGameWindowController) _lavaGameWindowController->Close();
}

void LavaGameManager::ClearSession() {
  // Runs once. The second test covers a call before Initialize, when there is nothing to clear;
  // past it _tweenTimer is known to exist, as both are created together.
  if (_cleared || !_compositeDisposable) return;
  _cleared = true;
  // Subscriptions go first, so that no button, ad or quest callback reaches the session while it
  // is being taken apart.
  _compositeDisposable->Dispose();
  DisposeUI();
  if (_mediaPlayer) _mediaPlayer->Clear();
  // The lava stops first: its damage routines would go on hitting the characters destroyed below.
  if (auto* lava = _lavaTrigger.Get()) lava->Deactivate();
  // Has to precede the Clear below, after which Player() returns null and the handler could no
  // longer be removed.
  if (IGameMember* player = Player()) player->OnDead().Remove(_playerDeadToken);
  if (auto* players = _playerManager.Get()) players->Clear();
  if (auto* bots = _botsManager.Get()) bots->ClearBots();
  _tweenTimer->StopTimer();
  KillLavaTween();
  if (auto* locations = _locationManager.Get()) {
    // The token is empty if a safe point was already reached. The handler is taken off before the
    // location is disposed.
    if (auto* location = locations->CurrentLocation(); location && _safePointToken)
      location->OnPlayerActivateSafePoint.Remove(_safePointToken);
    locations->Dispose();
  }
}

}  // namespace Kordel::Script::Core::MiniGames::Lava
