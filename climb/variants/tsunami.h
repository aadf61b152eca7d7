#pragma once

#include <functional>
#include <string>
#include <vector>

#include "climb/course/ascendo_location.h"
#include "climb/course/ascendo_trigger.h"
#include "foundation/runtime/timer/tween_timer.h"
#include "platform/content/asset.h"
#include "platform/engine/component.h"
#include "platform/engine/routine.h"
#include "platform/tween/tween.h"

namespace Kordel::Script::Core::Ascendo::Screens {
class ITsunamiOverlay;
}

namespace Kordel::Script::Core::Tsunami {

using Ascendo::IGameMember;

struct TsunamiInfo {
  float _chance = 0;  // relative weight
  float _height = 0;
  std::string _info;  // the announcement text
  platform::AssetRef<platform::Template> _waveParticle;
};

class TsunamiWaveConfig : public platform::ConfigAsset {
 public:
  int _infoAwait = 5;
  float _waveSpeed = 10;  // seconds from the start to the stop point
  float _waveMinAwait = 5;
  float _waveMaxAwait = 8;
  std::vector<TsunamiInfo> _tsunamiInfos;
};

// A restartable wait on game time.
class TriggerAwaiter : public platform::Behaviour {
 public:
  void StartAwait(float time, std::function<void()> callback);
  void Stop() { StopRoutine(_await); }
  void Dispose() { Stop(); }
  bool IsWaiting() const { return _await.IsRunning(); }

 private:
  platform::Routine Await(float time, std::function<void()> callback);
  platform::RoutineHandle _await;
};

// The wave's volume: pushes whoever it touches and counts it as a fall; the player is then
// shielded for a while.
class TsunamiWaveObstacle : public Ascendo::AscendoObstacle {
 public:
  float _shieldTime = 3;
  platform::Ref<TriggerAwaiter> _awaiter;  // on a child, detached while it waits
  bool _addPushForce = true;
  float _forceMultiplier = 10;
  platform::Ref<platform::Transform> _pushDirection;
  bool _ignorePlayer = false;

  void SetIgnorePlayer(bool value);
  void CharacterTriggered(IGameMember* other) override;

 private:
  void Push(IGameMember* other);
};

class TsunamiWave : public platform::Behaviour {
 public:
  platform::Ref<platform::Transform> _wave;
  platform::Ref<TsunamiWaveObstacle> _obstacle;

  void SetSize(float size);
  void SetIgnorePlayer(bool value);
};

class AscendoTsunamiLocation;

// The wave cycle: wait, pick a wave, announce it with a countdown, sweep it to the stop point.
class TsunamiGenerator : public platform::Behaviour {
 public:
  platform::Ref<platform::Transform> _startPoint;
  platform::Ref<platform::Transform> _stopPoint;
  platform::Ref<TsunamiWave> _tsunami;
  platform::AssetRef<TsunamiWaveConfig> _tsunamiWaveConfig;

  void Initialize(Corvane::PanelManager::IPanelManager* panelManager, AscendoTsunamiLocation* location);
  void Dispose();
  void SetWaveIgnorePlayer(bool value);

  // The kind for a draw r in [0, sum of chances]: the first whose running sum reaches r, else
  // the greatest chance (the first of equal ones).
  static std::size_t PickTsunami(const std::vector<TsunamiInfo>& infos, float r);
  // Three save points ahead of the player, or the default start.
  platform::Vector3 GetStartPoint() const;
  platform::GameObject* CurrentParticle() const { return _currentTsunamiParticle.Get(); }
  bool IsMoving() const { return _moveTween.IsActive(); }
  bool IsWaiting() const { return _restoreRoutine.IsRunning(); }

 private:
  platform::Routine Restore();
  void StartRestore();
  void SetTsunami();
  const TsunamiInfo& GetRandomTsunami() const;
  void CreateParticle(const platform::AssetRef<platform::Template>& particle);
  void MoveTsunami();
  Ascendo::Screens::ITsunamiOverlay* Overlay() const;

  platform::Ref<platform::GameObject> _currentTsunamiParticle;
  platform::tween::Tween _moveTween;
  platform::RoutineHandle _restoreRoutine;
  Ascendo::Screens::ITsunamiOverlay* _tsunamiOverlayController = nullptr;
  Services::Timer::TweenTimer _timer;
  AscendoTsunamiLocation* _location = nullptr;
};

class AscendoTsunamiLocation : public Ascendo::AscendoLocation {
 public:
  platform::Ref<TsunamiGenerator> _tsunamiGenerator;

  void Initialize(Data::AccountDataController* dataController, Corvane::PanelManager::IPanelManager* panelManager,
                  Player::PlayerManager* playerManager, Advertisement::IAdvertisementManager* advManager) override;
  void CompleteAscendo() override;
  void Dispose() override;
};

}  // namespace Kordel::Script::Core::Tsunami
