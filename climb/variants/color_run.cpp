/*
 * Runs a course whose platforms drop by colour in a repeating cycle. ColorRunLocation sets up its
 * lines and coins, then alternates two phases on one timer: a wait, in which a spared colour is
 * announced and bots are sent ahead, and a drop, in which the platforms of other colours lose
 * their colliders and sink in Update. The end of the drop picks a new colour and puts the
 * platforms back. Both phases share the timer, the spared colour and the falling flag, so each
 * phase clears the timer's old subscriptions before adding its own.
 */
#include "climb/variants/color_run.h"

#include <algorithm>
#include <limits>

#include "characters/collectables/base_collectible_item.h"
#include "characters/game_member/i_game_member.h"
#include "climb/course/ascendo_challenge.h"
#include "climb/variants/variant_screens.h"
#include "platform/content/instantiate.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"

namespace Kordel::Script::Core::Ascendo::ColorRun {

namespace {
// The result is used directly as an index, so Range must leave out its upper bound, and count must
// be above 0: a count of 3 gives 0, 1 or 2. Callers rule out empty lists first.
int RandomIndex(std::size_t count) { return platform::Random::Service().Range(0, static_cast<int>(count)); }
}  // namespace

void AscendoBotsManagerColorRun::Initialize(AscendoLocation* location) {
  // Emptied before the base call, so a bot reported through OnBotCreated during that call stays in
  // the list.
  _bots.clear();
  // A negative limit would turn into a huge size in the cast and make reserve throw, so it is
  // raised to 0.
  _bots.reserve(static_cast<std::size_t>(std::max(0, _maxBotsCount)));
  Bots::AscendoBotsManager::Initialize(location);
}

// Replaces the bot's route; a null point hands over an empty one.
void AscendoBotsManagerColorRun::SetBotMovePoint(IGameMember* bot, platform::GameObject* point) {
  if (!bot) return;
  std::vector<platform::Ref<platform::GameObject>> points;
  if (point) points.emplace_back(point);
  bot->SetChallengePoints(points);
}

// The colour is stored even without a renderer, because it alone decides whether the platform
// drops.
void ColorRunPlatform::UpdateColor(PlatformColor color, std::shared_ptr<platform::render::Mesh> mesh) {
  _color = color;
  if (_platformRenderer) _platformRenderer->SetSharedMesh(std::move(mesh));
}

// Begins the drop by switching the collider off; the movement itself comes from FallPlatform,
// frame by frame.
void ColorRunPlatform::StarFall() {
  if (_collider) _collider->SetEnabled(false);
}

void ColorRunPlatform::FallPlatform() {
  // Scaled by frame time, so the depth does not depend on the frame rate: at speed 10 a frame of
  // 0.02 seconds moves it 0.2 units. World space keeps the fall straight down for a tilted
  // platform.
  GetTransform().Translate(platform::Vector3::Down() * (_fallSpeed * platform::Time::DeltaTime()),
                           platform::Transform::Space::World);
}

// Returns to the position stored by Initialize, which must have run before.
void ColorRunPlatform::ResetPlatformPosition() {
  GetTransform().SetPosition(_startPosition);
  if (_collider) _collider->SetEnabled(true);
}

// Swaps world positions and leaves the list order alone. Each entry trades places with itself or a
// later one, so each position stays in use exactly once; a pair with an empty entry is left as it
// is.
void ColorRunLine::ShufflePosition() {
  const int count = static_cast<int>(_platforms.size());
  for (int i = 0; i < count - 1; ++i) {
    const int j = platform::Random::Service().Range(i, count);
    auto* a = _platforms[static_cast<std::size_t>(i)].Get();
    auto* b = _platforms[static_cast<std::size_t>(j)].Get();
    if (!a || !b || a == b) continue;
    const platform::Vector3 pa = a->GetTransform().Position();
    a->GetTransform().SetPosition(b->GetTransform().Position());
    b->GetTransform().SetPosition(pa);
  }
}

void ColorRunLine::Initialize(const std::vector<ColorRunPlatformSettings>& settings) {
  // Must come before the platforms' Initialize, which records the start position; otherwise the
  // first reset would undo the shuffle.
  ShufflePosition();
  for (const auto& ref : _platforms) {
    ColorRunPlatform* platform = ref.Get();
    if (!platform) continue;
    platform->Initialize();
    const int roll = platform::Random::Service().Range(0, 100);
    // The roll runs from 0 to 99, so a chance of 25 passes for 0 to 24, which is 25 in 100. A
    // platform that fails the roll keeps the colour it was set up with.
    if (_chanceToChangeColor > static_cast<float>(roll) && !settings.empty()) {
      const auto& entry = settings[static_cast<std::size_t>(RandomIndex(settings.size()))];
      platform->UpdateColor(entry._colorType, entry._mesh.Shared());
    }
  }
}

// Null for an empty line, and also when the drawn entry is empty, so callers must test the result.
ColorRunPlatform* ColorRunLine::GetRandomPlatform() const {
  if (_platforms.empty()) return nullptr;
  return _platforms[static_cast<std::size_t>(RandomIndex(_platforms.size()))].Get();
}

// The first match in list order, or null if the line has no platform of that colour.
ColorRunPlatform* ColorRunLine::GetPlatformForColor(PlatformColor color) const {
  for (const auto& platform : _platforms)
    if (platform && platform->Color() == color) return platform.Get();
  return nullptr;
}

void ColorRunLine::StartFallPlatform(PlatformColor unFallColor) {
  for (const auto& platform : _platforms)
    if (platform && platform->Color() != unFallColor) platform->StarFall();
}

// Must get the same colour as StartFallPlatform, or platforms would sink with their colliders
// still on.
void ColorRunLine::FallPlatform(PlatformColor unFallColor) {
  for (const auto& platform : _platforms)
    if (platform && platform->Color() != unFallColor) platform->FallPlatform();
}

void ColorRunLine::ResetPlatformsPosition() {
  for (const auto& platform : _platforms)
    if (platform) platform->ResetPlatformPosition();
}

const std::vector<ColorRunPlatformSettings>& ColorRunLocation::Settings() const {
  // A static empty list gives the returned reference something lasting to point at when no config
  // is set.
  static const std::vector<ColorRunPlatformSettings> none;
  return _platformConfig ? _platformConfig->_platformSettings : none;
}

std::vector<int> ColorRunLocation::CoinLines(int lineCount) {
  std::vector<int> lines;
  for (int k = 0; k < lineCount; ++k)
    if ((k != 0 && k % COIN_SPAWN_LINE_INDEX == 0) || k == lineCount - 1) lines.push_back(k);
  return lines;
}

void ColorRunLocation::Initialize(Data::AccountDataController* dataController,
                                  Corvane::PanelManager::IPanelManager* panelManager,
                                  Player::PlayerManager* playerManager,
                                  Advertisement::IAdvertisementManager* advManager) {
  AscendoLocation::Initialize(dataController, panelManager, playerManager, advManager);
  // Stops here because StartDelayBeforeFall draws a colour without testing for an empty list.
  if (Settings().empty()) throw std::logic_error("ColorRunLocation: the platform config has no colours");
  // Bots set through SetColorRunBots before this call take precedence. A manager of another type
  // leaves the pointer null, and SetBotsPath then does nothing.
  if (!_botsManagerColorRun) _botsManagerColorRun = dynamic_cast<AscendoBotsManagerColorRun*>(_botsManager.Get());
  _colorRunOverlayController = GetScreens() ? GetScreens()->Get<Screens::IColorRunOverlay>() : nullptr;
  // The lines need their final places and colours before the first wait, since SetBotsPath looks
  // up platforms by colour.
  InitializeLine();
  StartDelayBeforeFall();
  if (_colorRunOverlayController) _colorRunOverlayController->Open();
}

void ColorRunLocation::InitializeLine() {
  for (std::size_t k = 0; k < _lines.size(); ++k)
    if (_lines[k]) _lines[k]->Initialize(Settings());
  // Coins follow in a second pass, once the platforms have been shuffled, because each takes its
  // platform's current position.
  for (int k : CoinLines(static_cast<int>(_lines.size()))) SpawnCoin(k);
}

void ColorRunLocation::SpawnCoin(int k) {
  platform::Log::Info("Spawn coin at line " + std::to_string(k));
  // A field shorter than one coin stretch draws from its first line on.
  const int low = std::max(0, k - COIN_SPAWN_LINE_INDEX);
  const int r = platform::Random::Service().Range(low, std::max(low + 1, k));
  platform::Log::Info("Spawn coin random " + std::to_string(r));
  ColorRunLine* line = _lines[static_cast<std::size_t>(r)].Get();
  ColorRunPlatform* platform = line ? line->GetRandomPlatform() : nullptr;
  if (!_coinCollectableItem || !platform) return;
  platform::Ref<platform::GameObject> coin = platform::Instantiate(*_coinCollectableItem, _coinParent.Get(), false);
  if (!coin) return;
  coin->GetTransform().SetPosition(platform->GetTransform().Position());
  // Listed before the component lookup, so Coins() also holds a coin without a collectible
  // component.
  _coins.push_back(coin);
  auto* item = coin->GetComponent<Collectables::BaseCollectibleItem>();
  if (!item) return;
  item->AddService<Currencies::ICurrencyProvider>(_currencyProvider);
  // The subscription is kept by the item itself, the same object whose raw pointer the handler
  // captures.
  item->CompositeDisposable.Add(item->OnMemberCollectItem.Subscribe([item](IGameMember*) { item->Dispose(); }));
}

// Starts the wait phase, both at first and after each drop. With the default times a full cycle is
// 5 seconds of waiting and 3 of dropping.
void ColorRunLocation::StartDelayBeforeFall() {
  _isFalling = false;
  // Without this the handlers of the drop phase would still be subscribed and fire at the end of
  // the wait.
  timer.ClearTimerSubscribe();
  const auto& settings = Settings();
  // An independent draw each time, so the same colour can be spared twice in a row.
  _currentUnFallColor = settings[static_cast<std::size_t>(RandomIndex(settings.size()))];
  StartDelayBeforeFallCommand.Execute(_currentUnFallColor._colorType);
  platform::Log::Info("Start delay - Un Fall Color " + std::to_string(static_cast<int>(_currentUnFallColor._colorType)));
  if (_colorRunOverlayController) _colorRunOverlayController->SetTime(_timeBeforeFallPlatform);
  timer.StartTimer(_timeBeforeFallPlatform);
  timer.TimerCompositeDisposable.Add(timer.OnTimerEnded.Subscribe([this] { StartFallPlatform(); }));
  timer.TimerCompositeDisposable.Add(timer.TimeChanged.Subscribe([this](int seconds) {
    BeforeFallTimerChangedCommand.Execute(seconds);
    if (_colorRunOverlayController) _colorRunOverlayController->SetTime(seconds);
  }));
  // Comes after the colour is drawn, because the bots' targets depend on it.
  SetBotsPath();
  if (_colorRunOverlayController) {
    _colorRunOverlayController->SetColor(_currentUnFallColor._color);
    _colorRunOverlayController->ShowInfo();
  }
}

void ColorRunLocation::StartFallPlatform() {
  platform::Log::Info("Start falling platform - Un Fall Color " +
                      std::to_string(static_cast<int>(_currentUnFallColor._colorType)));
  timer.ClearTimerSubscribe();
  // Colliders go off once here; setting _isFalling further down lets Update start moving the same
  // platforms.
  for (const auto& line : _lines)
    if (line) line->StartFallPlatform(_currentUnFallColor._colorType);
  timer.StartTimer(_timeToFallPlatform);
  timer.TimerCompositeDisposable.Add(timer.OnTimerEnded.Subscribe([this] {
    StartDelayBeforeFall();
    ResetPlatformPosition();
  }));
  _isFalling = true;
  if (_colorRunOverlayController) _colorRunOverlayController->HideInfo();
}

void ColorRunLocation::Update() {
  if (!_isFalling) return;
  for (const auto& line : _lines)
    if (line) line->FallPlatform(_currentUnFallColor._colorType);
}

void ColorRunLocation::ResetPlatformPosition() {
  for (const auto& line : _lines)
    if (line) line->ResetPlatformsPosition();
}

// Sends each bot to a line some way ahead of the one nearest to it, or to the last challenge's
// save point when the drawn line is past the end or empty.
void ColorRunLocation::SetBotsPath() {
  if (!_botsManagerColorRun) return;
  // GetAllBots returns a copy, so a change to the manager's list cannot disturb this loop.
  for (IGameMember* bot : _botsManagerColorRun->GetAllBots()) {
    if (!bot || !bot->Transform() || _lines.empty()) continue;
    const platform::Vector3 at = bot->Transform()->Position();
    int a = 0;
    float best = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < _lines.size(); ++i) {
      if (!_lines[i]) continue;
      const float d = (_lines[i]->GetTransform().Position() - at).Magnitude();
      if (d < best) {
        best = d;
        a = static_cast<int>(i);
      }
    }
    const int c = platform::Random::Service().Range(a + 6, a + 10);
    if (c < static_cast<int>(_lines.size()) && _lines[static_cast<std::size_t>(c)]) {
      ColorRunLine& line = *_lines[static_cast<std::size_t>(c)];
      ColorRunPlatform* target = line.GetPlatformForColor(_currentUnFallColor._colorType);
      // If the line has no platform of the spared colour, the bot heads for any platform there,
      // even one that will drop.
      if (!target) target = line.GetRandomPlatform();
      if (target) _botsManagerColorRun->SetBotMovePoint(bot, &target->GetGameObject());
      continue;
    }
    AscendoChallenge* last = _challenges.empty() ? nullptr : _challenges.back().Get();
    AscendoSavePoint* savePoint = last ? last->SavePoint() : nullptr;
    if (savePoint) _botsManagerColorRun->SetBotMovePoint(bot, &savePoint->GetGameObject());
    platform::Log::Info("_lines.Length " + std::to_string(_lines.size()) + " lineMinIndex " + std::to_string(a + 6) +
                        " lineMaxIndex " + std::to_string(a + 10) + " rndIndex " + std::to_string(c));
  }
}

void ColorRunLocation::Dispose() {
  if (_colorRunOverlayController) _colorRunOverlayController->Close();
  // Stopped here so a finish during a drop does not leave the field sinking without colliders.
  timer.StopTimer();
  // During the wait the platforms already stand at their start positions, so only a drop in
  // progress has to be undone.
  if (_isFalling) {
    _isFalling = false;
    ResetPlatformPosition();
  }
  AscendoLocation::Dispose();
}

}  // namespace Kordel::Script::Core::Ascendo::ColorRun
