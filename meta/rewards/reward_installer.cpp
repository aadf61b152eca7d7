/*
 * Sets the reward services up in two steps. InstallBindings creates an empty provider and gives
 * the bundle grant a reference to it; Start later fills that same object from the container, so
 * the grant sees the services without being rebuilt.
 */
#include "meta/rewards/reward_installer.h"

#include "foundation/account/account_data_controller.h"
#include "foundation/currency/currency.h"
#include "foundation/panels/panel_manager.h"
#include "meta/skins/character_skin_manager.h"
#include "platform/core/log.h"
#include "platform/di/container_builder.h"
#include "platform/di/lifetime_scope.h"

namespace Kordel::Script::Meta {

void RewardInstaller::InstallBindings(platform::di::ContainerBuilder& builder) {
  _provider = std::make_shared<RewardServicesProvider>();
  builder.RegisterInstance(_provider).As<IRewardServicesProvider>().AsSelf();
  auto controller = std::make_shared<Reward::RewardController>(Reward::MakeRewardRegistry(*_provider), *_provider);
  builder.RegisterInstance(controller).As<Reward::IRewardController>().AsSelf();
  // The callback runs when the container is built, so it tests the reference before writing to the
  // component.
  platform::Ref<RewardInstaller> self(this);
  builder.RegisterBuildCallback([self](platform::di::LifetimeScope& scope) {
    if (self) self->_scope = &scope;
  });
}

void RewardInstaller::Start() {
  // Without a completed container build there is no scope to resolve from, and the provider stays
  // empty.
  if (!_scope || !_provider) return;
  _provider->SetPanelManager(_scope->TryResolve<Corvane::PanelManager::IPanelManager>());
  _provider->SetCurrencyProvider(_scope->TryResolve<Currencies::ICurrencyProvider>());
  _provider->SetDataController(_scope->TryResolve<Data::AccountDataController>());
  auto* skins = _scope->TryResolve<CharacterSkinManager>();
  _provider->SetSkinManager(skins);
  _provider->SetAutoBuy(true);
  // Runs last, once the provider holds everything that was resolved.
  if (skins) skins->Initialize();
  else platform::Log::Error("[RewardInstaller] No skin manager is bound");
}

}  // namespace Kordel::Script::Meta
