/*
 * Runs a repeating wave over a climb course. The generator waits a random time, draws a kind by
 * weight, places the hidden wave and shows a countdown; a tween then sweeps the wave to the stop
 * point, hides it and starts the wait again. A touch is passed on to the course as a fall, with an
 * optional ragdoll push, and shields the player for a time. The location starts the generator
 * after its own set-up and shuts it down on completion and on disposal, so the shutdown has to
 * bear running twice.
 */
#include "climb/variants/tsunami.h"

#include "characters/game_member/i_game_member.h"
#include "characters/kit/q_ragdoll.h"
#include "climb/variants/variant_screens.h"
#include "platform/content/instantiate.h"
#include "platform/core/random.h"
#include "platform/engine/game_object.h"
#include "platform/tween/transform_tweens.h"

namespace Kordel::Script::Core::Tsunami {

using platform::Vector3;

// The earlier wait is stopped first, so its callback does not fire and the time counts from the
// latest request.
void TriggerAwaiter::StartAwait(float time, std::function<void()> callback) {
  StopRoutine(_await);
  _await = StartRoutine(Await(time, std::move(callback)));
}

// The callback is taken by value because the body resumes after StartAwait has returned, when a
// reference to its argument would dangle.
platform::Routine TriggerAwaiter::Await(float time, std::function<void()> callback) {
  co_await platform::WaitForSeconds{time};
  if (callback) callback();
}

// A running shield wait is cancelled first; its callback would otherwise clear the flag later and
// end an ignore window set in the meantime.
void TsunamiWaveObstacle::SetIgnorePlayer(bool value) {
  if (_awaiter) _awaiter->Stop();
  _ignorePlayer = value;
}

// Bots have no shield, so each touch by one is handled. A player touch during the shield returns
// before the wait is restarted, so repeated touches do not prolong it.
void TsunamiWaveObstacle::CharacterTriggered(IGameMember* other) {
  if (!other) return;
  if (other->IsPlayer()) {
    if (_ignorePlayer) return;
    _ignorePlayer = true;
    if (auto* awaiter = _awaiter.Get()) {
      // The wave is hidden after every sweep, which would stop a routine hosted under it.
      awaiter->GetTransform().SetParent(nullptr, true);
      awaiter->StartAwait(_shieldTime, [this] {
        _ignorePlayer = false;
        if (_awaiter) _awaiter->GetTransform().SetParent(&GetTransform(), true);
      });
    }
  }
  if (_addPushForce) Push(other);
  AscendoObstacle::CharacterTriggered(other);
}

void TsunamiWaveObstacle::Push(IGameMember* other) {
  auto* ragdoll = other->Ragdoll();
  if (!ragdoll) return;
  if (ragdoll->isActive()) ragdoll->RestoreRagdoll();
  const Vector3 forward = _pushDirection ? _pushDirection->Forward() : GetTransform().Forward();
  // Flag and direction are set just for the activation and put back after it, so a later ragdoll
  // with another cause does not inherit this push. Forward (0, 0, 1) with multiplier 10 gives (0,
  // 0, 10).
  ragdoll->IsPushed = true;
  ragdoll->PushDirection = forward * _forceMultiplier;
  ragdoll->ActivateRagdoll();
  ragdoll->IsPushed = false;
  ragdoll->PushDirection = Vector3{1, 1, 1};
}

void TsunamiWave::SetSize(float size) {
  if (!_wave) return;
  Vector3 position = _wave->LocalPosition();
  // Half the size keeps the foot of a centred body at the parent's level: a body one unit high,
  // given size 6, sits at y 3 and spans 0 to 6.
  position.y = size * 0.5f;
  _wave->SetLocalPosition(position);
  _wave->SetLocalScale({_wave->LocalScale().x, size, size});
}

void TsunamiWave::SetIgnorePlayer(bool value) {
  if (_obstacle) _obstacle->SetIgnorePlayer(value);
}

// With chances {1, 3} a draw of 1 still gives the first kind and 1.5 the second. The loop settles
// a draw up to the total; the search after it serves larger ones. An empty list yields 0, which is
// no valid index, so Initialize rejects one.
std::size_t TsunamiGenerator::PickTsunami(const std::vector<TsunamiInfo>& infos, float r) {
  float sum = 0;
  for (std::size_t i = 0; i < infos.size(); ++i) {
    sum += infos[i]._chance;
    if (r <= sum) return i;
  }
  std::size_t best = 0;
  for (std::size_t i = 1; i < infos.size(); ++i)
    if (infos[i]._chance > infos[best]._chance) best = i;
  return best;
}

const TsunamiInfo& TsunamiGenerator::GetRandomTsunami() const {
  const auto& infos = _tsunamiWaveConfig->_tsunamiInfos;
  float sum = 0;
  for (const auto& info : infos) sum += info._chance;
  return infos[PickTsunami(infos, platform::Random::Service().Range(0.0f, sum))];
}

Ascendo::Screens::ITsunamiOverlay* TsunamiGenerator::Overlay() const { return _tsunamiOverlayController; }

void TsunamiGenerator::Initialize(Corvane::PanelManager::IPanelManager*, AscendoTsunamiLocation* location) {
  _location = location;
  if (!_tsunamiWaveConfig || _tsunamiWaveConfig->_tsunamiInfos.empty())
    throw std::logic_error("TsunamiGenerator: the wave config has no wave kinds");
  if (_tsunami) {
    // A wave whose obstacle the scene left without a manager knocks members off this course.
    if (auto* obstacle = _tsunami->_obstacle.Get(); obstacle && !obstacle->Manager) obstacle->Init(location);
    _tsunami->GetGameObject().SetActive(false);
  }
  StartRestore();
  if (auto* screens = location ? location->GetScreens() : nullptr) {
    _tsunamiOverlayController = screens->Get<Ascendo::Screens::ITsunamiOverlay>();
    _tsunamiOverlayController->SetGenerator(this);
    _tsunamiOverlayController->Open();
  }
}

void TsunamiGenerator::StartRestore() { _restoreRoutine = StartRoutine(Restore()); }

// The routine ends once the announcement is shown, and the timer's events carry the cycle on.
// IsWaiting is therefore false during the countdown, and stopping the routine alone would not
// cancel the wave.
platform::Routine TsunamiGenerator::Restore() {
  const auto& config = *_tsunamiWaveConfig;
  co_await platform::WaitForSeconds{platform::Random::Service().Range(config._waveMinAwait, config._waveMaxAwait)};
  SetTsunami();
  _timer.StartTimer(config._infoAwait);
  _timer.TimerCompositeDisposable.Add(_timer.TimeChanged.Subscribe([this](int seconds) {
    if (auto* overlay = Overlay()) overlay->SetTime(seconds);
  }));
  _timer.TimerCompositeDisposable.Add(_timer.OnTimerEnded.Subscribe([this] {
    if (auto* overlay = Overlay()) overlay->HideInfo();
    MoveTsunami();
  }));
  if (auto* overlay = Overlay()) overlay->ShowInfo();
}

// The start is fixed here, while the wave is still hidden, so where the player goes during the
// countdown does not change it.
void TsunamiGenerator::SetTsunami() {
  const TsunamiInfo& info = GetRandomTsunami();
  if (_tsunami) {
    _tsunami->GetTransform().SetPosition(GetStartPoint());
    _tsunami->SetSize(info._height);
  }
  CreateParticle(info._waveParticle);
  if (auto* overlay = Overlay()) overlay->SendTsunamiInfo(info._info);
}

Vector3 TsunamiGenerator::GetStartPoint() const {
  const Vector3 start = _startPoint ? _startPoint->Position() : Vector3{};
  if (!_location) return start;
  const int id = _location->CurrentSavePointInfo().Id;
  if (id + 3 >= _location->MaxSavePointId()) return start;
  const platform::Transform* ahead = _location->GetChallengeSavePoint(id + 3);
  if (!ahead) return start;
  const float a = ahead->Position().z;
  IGameMember* player = _location->Player();
  const float b = player && player->Transform() ? player->Transform()->Position().z : a;
  // Only z follows the save point. A player already past it gets the default start instead; with
  // no player, b equals a and the save point is used.
  return {start.x, start.y, b <= a ? a : start.z};
}

void TsunamiGenerator::CreateParticle(const platform::AssetRef<platform::Template>& particle) {
  // Comes before the early return, so the last kind's particle goes even if the new kind has none.
  if (_currentTsunamiParticle) platform::Object::Destroy(_currentTsunamiParticle.Get());
  _currentTsunamiParticle = {};
  if (!particle || !_tsunami) return;
  _currentTsunamiParticle = platform::Instantiate(*particle, &_tsunami->GetTransform(), false);
}

void TsunamiGenerator::MoveTsunami() {
  if (!_tsunami || !_stopPoint) return;
  _tsunami->GetGameObject().SetActive(true);
  _moveTween.Kill();
  // _waveSpeed is passed as a duration, so a shorter way makes a slower wave: in 10 s, 85 units
  // means 8.5 a second and 40 units means 4.
  _moveTween = platform::tween::Move(_tsunami->GetTransform(), _stopPoint->Position(), _tsunamiWaveConfig->_waveSpeed)
                   .SetEase(platform::tween::Ease::Linear)
                   .OnComplete([this] {
                     if (_tsunami) _tsunami->GetGameObject().SetActive(false);
                     StartRestore();
                   });
}

void TsunamiGenerator::SetWaveIgnorePlayer(bool value) {
  if (_tsunami) _tsunami->SetIgnorePlayer(value);
}

void TsunamiGenerator::Dispose() {
  if (auto* overlay = Overlay()) overlay->Close();
  StopRoutine(_restoreRoutine);
  _moveTween.Kill();
  // Without this a countdown left running would sweep the wave after the course is gone.
  _timer.StopTimer();
  if (_tsunami) _tsunami->GetGameObject().SetActive(false);
}

void AscendoTsunamiLocation::Initialize(Data::AccountDataController* dataController,
                                        Corvane::PanelManager::IPanelManager* panelManager,
                                        Player::PlayerManager* playerManager,
                                        Advertisement::IAdvertisementManager* advManager) {
  // The base goes first because the generator asks this location for its screens at once.
  AscendoLocation::Initialize(dataController, panelManager, playerManager, advManager);
  if (_tsunamiGenerator) _tsunamiGenerator->Initialize(panelManager, this);
}

void AscendoTsunamiLocation::CompleteAscendo() {
  if (_tsunamiGenerator) _tsunamiGenerator->Dispose();
  AscendoLocation::CompleteAscendo();
}

void AscendoTsunamiLocation::Dispose() {
  AscendoLocation::Dispose();
  if (_tsunamiGenerator) _tsunamiGenerator->Dispose();
}

}  // namespace Kordel::Script::Core::Tsunami
