#pragma once

#include <memory>

#include "foundation/currency/currency.h"
#include "platform/di/installer.h"
#include "platform/di/object_resolver.h"
#include "platform/engine/component.h"

namespace Kordel::Script::UI::Controller {

// The developer switch of the run (cheat panels and keys on or off).
class IGameCheatSettings {
 public:
  virtual ~IGameCheatSettings() = default;
  virtual bool Enabled() const = 0;
};

class GameCheatSetting final : public IGameCheatSettings {
 public:
  explicit GameCheatSetting(bool enabled) : _enabled(enabled) {}
  bool Enabled() const override { return _enabled; }

 private:
  const bool _enabled;
};

// How a developer turns cheats on without changing the shipped scenes: the launch flag, or the
// stored setting "DeveloperCheats" set to 1. A default run has neither.
class DeveloperCheats {
 public:
  static constexpr const char* kStoredSettingKey = "DeveloperCheats";
  static constexpr const char* kLaunchFlag = "--cheats";

  static void SetLaunchFlag(bool on);
  static bool LaunchFlag();
  static bool TurnedOn();
};

// Binds the run's switch: on when the scene asks for it or a developer turned it on.
class GameCheatInstaller final : public platform::Component, public platform::di::IInstaller {
 public:
  // Off in every shipped scene.
  bool _cheatEnabled = false;
  void InstallBindings(platform::di::ContainerBuilder& builder) override;
};

// F1 gives coins, while cheats are on.
class InputCheats final : public platform::Behaviour {
 public:
  static constexpr int kCoins = 1000;

  void Construct(platform::di::IObjectResolver& resolver);
  static inline const platform::di::Members<&InputCheats::Construct> InjectMembers{};
  void SetServices(Currencies::ICurrencyProvider* currencies, IGameCheatSettings* cheats) {
    _currencyProvider = currencies;
    _cheatSettings = cheats;
  }
  void Update() override;

 private:
  Currencies::ICurrencyProvider* _currencyProvider = nullptr;
  IGameCheatSettings* _cheatSettings = nullptr;
};

}  // namespace Kordel::Script::UI::Controller
