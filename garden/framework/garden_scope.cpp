/*
 * Connects the garden's container to the scene's life: it registers the services, starts the
 * modules once the scope is built, and holds the scene switch until they are up or have failed.
 * Progress passes through three fields: _built says the build callback ran, _initialized that the
 * modules finished, and _failure keeps the reason for the requirement to throw. Release can be set
 * off by the scene manager's content-load signal or by OnDestroy, and both go through
 * FinishRelease.
 */
#include "garden/framework/garden_scope.h"

#include <exception>
#include <stdexcept>

#include "garden/buildings/garden_buildings_controller.h"
#include "garden/ads/garden_advertisement.h"
#include "garden/data/garden_data_controller.h"
#include "garden/framework/garden_bots_module.h"
#include "garden/growing/garden_grow_save_batcher.h"
#include "garden/items/garden_inventory_controller.h"
#include "garden/items/garden_item_rendering.h"
#include "garden/particles/garden_particles_controller.h"
#include "garden/player/garden_player_controller.h"
#include "garden/progression/garden_progression_controller.h"
#include "garden/quests/garden_quests_controller.h"
#include "garden/user/garden_user_controller.h"
#include "garden/runtime/garden_event_bus.h"
#include "garden/runtime/garden_operation_lock.h"
#include "garden/runtime/garden_scene_loader.h"
#include "garden/runtime/garden_timer.h"
#include "platform/content/asset_database.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/engine/time.h"

namespace Torvel::MiniGame::Garden {

using platform::di::Lifetime;

// Without a configuration nothing is registered, the build callback included, so OnBuilt never
// runs and no module starts. WaitUntilRequirementMet then throws the reason recorded here.
void GardenScope::InstallBindings(platform::di::ContainerBuilder& builder) {
  std::shared_ptr<GardenConfig> config = _config ? _config : platform::Resources::Load<GardenConfig>(GardenConfig::kPath);
  if (!config) {
    Fail(std::string("GardenConfig not found at ") + GardenConfig::kPath);
    return;
  }
  builder.RegisterInstance(config).AsSelf();
  builder.RegisterComponent(*this).As<IGardenHost>();
  builder.Register<GardenEventBus>(Lifetime::Singleton).AsSelf();
  builder.Register<GardenPromiser>(Lifetime::Singleton).AsSelf();
  builder.Register<GardenModulesManager>(Lifetime::Singleton).AsSelf();
  // The controllers of the other modules join here, in the order of the garden's bindings.
  builder.Register<GardenAdvertisementController>(Lifetime::Singleton).AsSelf();
  builder.Register<GardenBotsController>(Lifetime::Singleton).AsSelf();
  // Both registrations lead to the same single controller, whether it is asked for by class or by
  // interface.
  builder.Register<GardenDataController>(Lifetime::Singleton).AsSelf().As<IGardenItemsDataController>();
  builder.Register<GardenInventoryController>(Lifetime::Singleton).AsSelf();
  builder.Register<GardenBuildingsController>(Lifetime::Singleton).AsSelf().As<IGardenBuildingsController>();
  builder.Register<GardenGrowSaveBatcher>(Lifetime::Singleton).AsSelf();
  builder.Register<GardenItemRenderingController>(Lifetime::Singleton).AsSelf();
  builder.Register<GardenParticlesController>(Lifetime::Singleton).AsSelf();
  builder.Register<GardenPlayerController>(Lifetime::Singleton).AsSelf();
  builder.Register<GardenProgressionController>(Lifetime::Singleton).AsSelf();
  builder.Register<GardenQuestsController>(Lifetime::Singleton).AsSelf();
  builder.Register<GardenUserController>(Lifetime::Singleton).AsSelf();
  // Transient: each resolve makes a new timer, lock or loader, so their users do not share state.
  builder.Register<GardenTimer>(Lifetime::Transient).AsSelf();
  builder.Register<GardenOperationLock>(Lifetime::Transient).AsSelf();
  builder.Register<GardenSceneLoader>(Lifetime::Transient).As<IGardenSceneLoader>();
  builder.RegisterBuildCallback([this](platform::di::LifetimeScope& scope) { OnBuilt(scope); });
}

void GardenScope::OnBuilt(platform::di::LifetimeScope& scope) {
  // Set before anything below can throw, so a failure here is not mistaken for a scope that was
  // never built.
  _built = true;
  // Held weakly, so this component does not keep its own container alive.
  _scope = scope.weak_from_this();
  try {
    // Leaving the garden (the switch's content-load start) finishes a release still running.
    using Notifier = KV::SomeProject::Infrastructure::SceneManager::ISceneLoadNotifier;
    // The notifier is optional; without one, OnDestroy still finishes the release.
    if (auto* notifier = scope.TryResolve<Notifier>())
      _leaving = notifier->ContentLoadBegan().Subscribe([this](platform::reactive::Unit) { FinishRelease(); });
    auto& promiser = scope.Resolve<GardenPromiser>();
    _startUp = promiser.Run([this](std::function<void()> done) { return StartUp(std::move(done)); });
    _startUp->Then([this](const GardenVoid&) { _initialized = true; });
    // An exception from a module's start arrives here as the promise's error and is rethrown just
    // to read its message.
    _startUp->Catch([this](const GardenError& error) {
      try {
        std::rethrow_exception(error);
      } catch (const std::exception& e) {
        Fail(e.what());
      } catch (...) {
        Fail("unknown error");
      }
    });
  } catch (const std::exception& e) {
    Fail(e.what());
  }
}

// The local shared pointer keeps the scope alive across the wait. done is reached only when all
// modules have started, and it settles the promise that sets _initialized.
platform::Routine GardenScope::StartUp(std::function<void()> done) {
  _disposables = std::make_unique<platform::reactive::CompositeDisposable>();
  std::shared_ptr<platform::di::LifetimeScope> scope = _scope.lock();
  if (!scope) throw std::runtime_error("The garden scope is gone");
  GardenModulesManager& modules = scope->Resolve<GardenModulesManager>();
  platform::Routine start = modules.InitializeAsync(false);
  co_await start;
  platform::reactive::CompositeDisposable* group = _disposables.get();
  // The subscription belongs to the group it disposes, so the modules' release ends it along with
  // the rest.
  group->Add(modules.OnReleased().Subscribe([group](platform::reactive::Unit) { group->Dispose(); }));
  done();
}

// The first reason wins. With a missing configuration, the later "the garden scope was not built"
// is dropped, and the log and the thrown error both name the configuration.
void GardenScope::Fail(const std::string& reason) {
  if (_failure) return;
  _failure = "[Garden] Start-up failed: " + reason;
  platform::Log::Error(*_failure);
}

platform::Routine GardenScope::WaitUntilRequirementMet() {
  // The requirement runs after the scene's scope is built: a scope never built never will be.
  if (!_built) Fail("the garden scope was not built");
  // Failure is checked before each wait, so one already recorded throws without costing a frame.
  while (!_initialized) {
    if (_failure) throw std::runtime_error(*_failure);
    co_await platform::NextFrame{};
  }
}

// Ends the subscriptions in the group but does not release the modules.
void GardenScope::Release() {
  if (_disposables) _disposables->Dispose();
}

void GardenScope::Awake() {
  // After every per-frame update, LateUpdate hooks included.
  _lateTickHandler = platform::Engine::Current().AddPhaseHandler(
      platform::Phase::LateTick, [this] { _lateTick.OnNext(platform::Time::DeltaTime()); });
}

// Leaving normally gets here twice, from the content-load signal and from OnDestroy; ReleaseNow
// makes the second call do nothing. A scope that is gone or disposed has nothing left to release.
void GardenScope::FinishRelease() {
  std::shared_ptr<platform::di::LifetimeScope> scope = _scope.lock();
  if (!scope || scope->IsDisposed()) return;
  if (auto* modules = scope->TryResolve<GardenModulesManager>()) modules->ReleaseNow();
}

// The tick handler and the leaving subscription go first, so neither can call into a component
// being torn down. The group is disposed again after the modules because a start-up that failed
// never connected it to OnReleased. The late-tick subject goes last, so modules can still
// unsubscribe from it during their release.
void GardenScope::OnDestroy() {
  if (_lateTickHandler) platform::Engine::Current().RemovePhaseHandler(_lateTickHandler);
  _leaving.Dispose();
  FinishRelease();
  if (_disposables) _disposables->Dispose();
  _lateTick.Dispose();
}

}  // namespace Torvel::MiniGame::Garden
