#include "foundation/bootstrap/installers.h"

#include "foundation/account/account_data_controller.h"
#include "foundation/account/rate_us_prompt.h"
#include "foundation/contracts/advertisement.h"
#include "foundation/contracts/analytics_hub.h"
#include "foundation/analytics/screen_tap_tracker.h"
#include "foundation/currency/currency.h"
#include "foundation/panels/panel_manager.h"
#include "foundation/runtime/runtime_constants.h"
#include "foundation/scenes/scene_manager.h"
#include "foundation/runtime/input_blocker_service.h"
#include "foundation/runtime/pause_service.h"
#include "foundation/runtime/timer/timer_service.h"
#include "platform/di/scene_scope.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/core/log.h"
#include "platform/sdk/android_bridge.h"

namespace Kordel::Script::Installers {

namespace di = platform::di;
using KV::SomeProject::Infrastructure::SceneManager::ISceneLoadNotifier;
using KV::SomeProject::Infrastructure::SceneManager::ISceneManager;
using KV::SomeProject::Infrastructure::SceneManager::SceneManager;

void SharedScopeInstaller::InstallBindings(di::ContainerBuilder& builder) {
  auto parent = builder.Parent() ? builder.Parent() : di::LifetimeScope::ProjectScope();
  if (!parent) parent = di::LifetimeScope::CreateRoot("Project");
  platform::GameObject* root = _sharedScopeInstallers.Get();
  shared_ = parent->CreateChild("Shared", [root](di::ContainerBuilder& shared) {
    if (root) di::RunInstallers(*root, shared);
  });
  if (root) builder.SkipInstallersUnder(*root);
  builder.SetParent(shared_);
}

void SceneManagerInstaller::InstallBindings(di::ContainerBuilder& builder) {
  platform::GameObject* host = _container.Get();
  if (!host) host = &GetGameObject();
  auto& manager = host->GetOrAddComponent<SceneManager>();
  builder.RegisterComponent(manager).As<ISceneManager, ISceneLoadNotifier>().AsSelf();
  platform::Ref<SceneManager> ref(manager);
  builder.RegisterBuildCallback([ref](di::LifetimeScope& scope) {
    if (ref) ref->Initialize(scope.shared_from_this());
  });
}

void BootstrapFlowInstaller::InstallBindings(di::ContainerBuilder& builder) {
  try {
    RuntimeConstants::AppVersion::SetBundleVersion(platform::sdk::AndroidBridge().PackageVersionCode());
  } catch (const std::exception& e) {
    platform::Log::Info(std::string("Exception: ") + e.what());
    RuntimeConstants::AppVersion::SetBundleVersion(-1);
  }
  platform::Ref<BootstrapFlowInstaller> self(this);
  builder.RegisterBuildCallback([self](di::LifetimeScope& scope) {
    if (!self) return;
    self->_bootstrapFlow = scope.Instantiate<BootstrapFlow>();
    self->_bootstrapFlow->SetWaitTimeoutSeconds(self->_waitTimeoutSeconds);
    self->_routineRunner = &scope.Resolve<Services::RoutineRunner::IRoutineRunner>();
  });
}

void BootstrapFlowInstaller::Start() {
  if (!_bootstrapFlow || !_routineRunner) {
    platform::Log::Error("[BootstrapFlow] The flow was not built; is the container built?");
    return;
  }
  // The flow outlives this scene: the first switch unloads it while the flow runs on.
  auto keepAlive = [](std::shared_ptr<BootstrapFlow> flow, std::shared_ptr<::Kordel::Script::Meta::MapViewDataConfig> map,
                      bool startCore) -> platform::Routine { co_await flow->Start(map.get(), startCore); };
  _routineRunner->Run(keepAlive(_bootstrapFlow, _startMapDataConfig.Shared(), _startCoreOnFirstLaunch));
}

void RoutineRunnerInstaller::InstallBindings(di::ContainerBuilder& builder) {
  builder.RegisterComponent(_routineRunner.Get()).As<Services::RoutineRunner::IRoutineRunner>().AsSelf();
}

void InputBlockerServiceInstaller::InstallBindings(di::ContainerBuilder& builder) {
  builder.Register<Services::InputBlockerService>(di::Lifetime::Singleton).As<Services::IInputBlockerService>();
  builder.Register<Services::PauseService>(di::Lifetime::Singleton).As<Services::IPauseService>();
}

void TimerServiceInstaller::InstallBindings(di::ContainerBuilder& builder) {
  builder.RegisterFactory<Services::Timer::ITimerService>([](di::IObjectResolver& resolver) {
    return std::make_shared<Services::Timer::TimerServicePersistentDecorator>(
        std::make_shared<Services::Timer::TimerService>(), resolver.Resolve<Data::AccountDataController>());
  });
}

namespace {
// The account reports to whichever analytics hub runs when it reports, none while none runs.
class HubForwarder final : public Data::IAccountAnalytics {
 public:
  void SendCurrencyChangedEvent(const std::string& currencyType, const std::string& operationType, int count,
                                const std::string& description, const std::string& sourceType,
                                const std::string& itemName) override {
    if (auto* hub = Analytics::IAnalyticsHub::Instance())
      hub->SendCurrencyChangedEvent(currencyType, operationType, count, description, sourceType, itemName);
  }
  void SendSetEmotionEvent(const std::string& name) override {
    if (auto* hub = Analytics::IAnalyticsHub::Instance()) hub->SendSetEmotionEvent(name);
  }
  void SendOpenEmotionEvent(const std::string& name, const std::string& source) override {
    if (auto* hub = Analytics::IAnalyticsHub::Instance()) hub->SendOpenEmotionEvent(name, source);
  }
  void SendAddTicketEvent(const std::string& source, int amount) override {
    if (auto* hub = Analytics::IAnalyticsHub::Instance()) hub->SendAddTicketEvent(source, amount);
  }
  void SendCollectedMapItemEvent(const std::string& location, Data::ProgressCollectableItemType type,
                                 const std::string& itemId) override {
    if (auto* hub = Analytics::IAnalyticsHub::Instance()) hub->SendCollectedMapItemEvent(location, type, itemId);
  }
};
}  // namespace

void AccountDataControllerInstaller::InstallBindings(di::ContainerBuilder& builder) {
  auto account = std::make_shared<Data::AccountDataController>();
  account->SetAnalytics(std::make_shared<HubForwarder>());
  account->Load();
  builder.RegisterInstance(account).AsSelf();
  if (auto* saver = _applicationDataSaver.Get()) saver->AddDataController(account.get());
  builder.Register<Core::Ascendo::AscendoDataProvider>(di::Lifetime::Singleton).AsSelf();
  if (auto* prompt = dynamic_cast<RateUs::IRateUsPrompt*>(_rateUsController.Get())) {
    prompt->SetNeedRateUs(account->ShowRateUsPopup());
  } else if (_rateUsController) {
    platform::Log::Error("[AccountDataControllerInstaller] " + _rateUsController->Name() +
                         " is no store-review prompt");
  }
  builder.RegisterInstance(std::make_shared<Currencies::CurrencyProvider>(*account)).As<Currencies::ICurrencyProvider>();
}

void ToDontDestroyOnLoad::Awake() { platform::Engine::Current().MakePersistent(GetGameObject()); }

void Meta::ToCore() {
  if (_sceneManager) _sceneManager->LoadScene(RuntimeConstants::Scenes::Core, true);
}

}  // namespace Kordel::Script::Installers
