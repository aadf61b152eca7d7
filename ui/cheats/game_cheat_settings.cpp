/*
 * Decides whether developer cheats are on, binds the answer in the container and lets F1 act on
 * it. The launch flag has to be set before InstallBindings runs, because the bound
 * GameCheatSetting keeps the value it was made with.
 */
#include "ui/cheats/game_cheat_settings.h"

#include "platform/core/log.h"
#include "platform/di/container_builder.h"
#include "platform/engine/stored_settings.h"
#include "platform/input/input_system.h"

namespace Kordel::Script::UI::Controller {

namespace {
bool g_launchFlag = false;
}  // namespace

void DeveloperCheats::SetLaunchFlag(bool on) { g_launchFlag = on; }
bool DeveloperCheats::LaunchFlag() { return g_launchFlag; }
// Only a stored 1 counts: a missing key reads as 0, and a stored 2 turns nothing on.
bool DeveloperCheats::TurnedOn() { return g_launchFlag || platform::StoredSettings::GetInt(kStoredSettingKey, 0) == 1; }

void GameCheatInstaller::InstallBindings(platform::di::ContainerBuilder& builder) {
  const bool enabled = _cheatEnabled || DeveloperCheats::TurnedOn();
  if (enabled) platform::Log::Warning("[GameCheatInstaller] Developer cheats are on");
  builder.RegisterInstance(std::make_shared<GameCheatSetting>(enabled)).As<IGameCheatSettings>();
}

void InputCheats::Construct(platform::di::IObjectResolver& resolver) {
  SetServices(resolver.TryResolve<Currencies::ICurrencyProvider>(), resolver.TryResolve<IGameCheatSettings>());
}

void InputCheats::Update() {
  // Either service may be unresolved, and then the key does nothing.
  if (!_cheatSettings || !_cheatSettings->Enabled() || !_currencyProvider) return;
  if (platform::input::Input::GetKeyDown(platform::input::KeyCode::F1))
    _currencyProvider->GetCurrency(Currencies::CurrencyType::Coin).ChangeCurrency(kCoins, "cheat", "cheat", "cheat", false);
}

}  // namespace Kordel::Script::UI::Controller
