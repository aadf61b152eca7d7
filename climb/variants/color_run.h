#pragma once

#include <memory>
#include <vector>

#include "climb/bots/ascendo_bots_manager.h"
#include "climb/course/ascendo_location.h"
#include "foundation/runtime/timer/tween_timer.h"
#include "platform/content/asset.h"
#include "platform/engine/component.h"
#include "platform/physics/collider.h"
#include "platform/reactive/reactive_command.h"
#include "platform/render/mesh.h"
#include "platform/render/renderer.h"

namespace Kordel::Script::Core::Ascendo::Screens {
class IColorRunOverlay;
}

namespace Kordel::Script::Core::Ascendo::ColorRun {

enum class PlatformColor { None = 0, Blue = 1, Green = 2, Black = 3, Pink = 4, Red = 5, Purple = 6, Yellow = 7 };

struct ColorRunPlatformSettings {
  PlatformColor _colorType = PlatformColor::None;
  platform::Color _color;  // shown on the overlay
  platform::AssetRef<platform::render::Mesh> _mesh;
};

class ColorRunPlatformsConfig : public platform::ConfigAsset {
 public:
  std::vector<ColorRunPlatformSettings> _platformSettings;
};

class ColorRunPlatform : public platform::Behaviour {
 public:
  PlatformColor _color = PlatformColor::None;
  platform::Ref<platform::render::MeshFilter> _platformRenderer;
  platform::Ref<platform::physics::Collider> _collider;
  float _fallSpeed = 10;  // units per second

  void Initialize() { _startPosition = GetTransform().Position(); }
  void UpdateColor(PlatformColor color, std::shared_ptr<platform::render::Mesh> mesh);
  void StarFall();
  void FallPlatform();
  void ResetPlatformPosition();
  PlatformColor Color() const { return _color; }
  platform::Vector3 StartPosition() const { return _startPosition; }

 private:
  platform::Vector3 _startPosition{};
};

class ColorRunLine : public platform::Behaviour {
 public:
  std::vector<platform::Ref<ColorRunPlatform>> _platforms;
  float _chanceToChangeColor = 25;  // percent

  void Initialize(const std::vector<ColorRunPlatformSettings>& settings);
  void ShufflePosition();
  ColorRunPlatform* GetRandomPlatform() const;
  ColorRunPlatform* GetPlatformForColor(PlatformColor color) const;
  void StartFallPlatform(PlatformColor unFallColor);
  void FallPlatform(PlatformColor unFallColor);
  void ResetPlatformsPosition();
};

// What the colour run needs of its bots manager: the live bots and a way to send one to a
// single point.
class IColorRunBots {
 public:
  virtual ~IColorRunBots() = default;
  virtual std::vector<IGameMember*> GetAllBots() const = 0;
  virtual void SetBotMovePoint(IGameMember* bot, platform::GameObject* point) = 0;
};

// The colour run's bots manager: it keeps its live bots so the location can steer them.
class AscendoBotsManagerColorRun : public Bots::AscendoBotsManager, public IColorRunBots {
 public:
  void Initialize(AscendoLocation* location) override;
  void OnBotCreated(IGameMember* bot) override { _bots.push_back(bot); }
  void OnBotDestroyed(IGameMember* bot) override { std::erase(_bots, bot); }
  std::vector<IGameMember*> GetAllBots() const override { return _bots; }
  // A one-point route to `point`.
  void SetBotMovePoint(IGameMember* bot, platform::GameObject* point) override;

 private:
  std::vector<IGameMember*> _bots;
};

// A course whose platform field drops every colour but a safe one for a few seconds, over and
// over.
class ColorRunLocation : public AscendoLocation {
 public:
  static constexpr int COIN_SPAWN_LINE_INDEX = 25;

  std::vector<platform::Ref<ColorRunLine>> _lines;
  platform::AssetRef<ColorRunPlatformsConfig> _platformConfig;
  int _timeBeforeFallPlatform = 5;
  int _timeToFallPlatform = 3;
  platform::AssetRef<platform::Template> _coinCollectableItem;
  platform::Ref<platform::Transform> _coinParent;

  platform::reactive::ReactiveCommand<PlatformColor> StartDelayBeforeFallCommand;
  platform::reactive::ReactiveCommand<int> BeforeFallTimerChangedCommand;

  // Other bots than the map's colour-run bots manager; without any the cycle steers no bots.
  void SetColorRunBots(IColorRunBots* bots) { _botsManagerColorRun = bots; }

  void Initialize(Data::AccountDataController* dataController, Corvane::PanelManager::IPanelManager* panelManager,
                  Player::PlayerManager* playerManager, Advertisement::IAdvertisementManager* advManager) override;
  void Dispose() override;
  void Update() override;

  // The lines that get a coin: every 25th after the first and the last.
  static std::vector<int> CoinLines(int lineCount);
  PlatformColor SafeColor() const { return _currentUnFallColor._colorType; }
  bool IsFalling() const { return _isFalling; }
  const std::vector<platform::Ref<platform::GameObject>>& Coins() const { return _coins; }

 private:
  void InitializeLine();
  void SpawnCoin(int k);
  void StartDelayBeforeFall();
  void StartFallPlatform();
  void ResetPlatformPosition();
  void SetBotsPath();
  const std::vector<ColorRunPlatformSettings>& Settings() const;

  IColorRunBots* _botsManagerColorRun = nullptr;
  Services::Timer::TweenTimer timer;
  ColorRunPlatformSettings _currentUnFallColor;
  bool _isFalling = false;
  Screens::IColorRunOverlay* _colorRunOverlayController = nullptr;
  std::vector<platform::Ref<platform::GameObject>> _coins;
};

}  // namespace Kordel::Script::Core::Ascendo::ColorRun
