/*
 * Loads the saved offers while the container is being built and shares one OffersDataController
 * between the data saver, the container and the offer controller. InstallBindings must run before
 * Start: the first reads the records and wires the objects, the second joins the catalogue to
 * those records through the controller's Init. The build callback carries the scope from one step
 * to the other. Without a controller or a catalogue, Init is not called.
 */
#include "meta/offers/offer_system_installer.h"

#include "platform/di/container_builder.h"
#include "platform/di/lifetime_scope.h"
#include "platform/engine/game_object.h"
#include "services/analytics/analytics_manager.h"

namespace Project::Scripts::EventBus::Installers {

void OfferSystemInstaller::InstallBindings(platform::di::ContainerBuilder& builder) {
  _offersDataController = std::make_shared<::Offers::OffersDataController>();
  _offersDataController->Init();
  _offersDataController->Load();
  if (auto* saver = _applicationDataSaver.Get()) saver->AddDataController(_offersDataController.get());
  else platform::Log::Error("[OfferSystemInstaller] No application data saver: the offer file is saved on purchases only");
  builder.RegisterInstance(_offersDataController).AsSelf();
  auto* controller = _offerController.Get();
  if (!controller) {
    platform::Log::Error("[OfferSystemInstaller] No offer controller is set");
    return;
  }
  controller->_eventBus = _eventBus;
  controller->SetOffersFile(_offersDataController.get());
  builder.RegisterComponent(*controller).AsSelf().As<Kordel::Script::Meta::IOfferController>();
  if (auto* bus = _eventBus.Get()) builder.RegisterComponent(*bus).AsSelf();
  auto& gate = platform::GameObject::Create("OfferActivationController", &controller->GetTransform());
  auto& activation = gate.AddComponent<::Offers::OfferActivationController>();
  activation.Init(controller, _eventBus.Get());
  _activationController = &activation;
  builder.RegisterComponent(activation).AsSelf();
  platform::Ref<OfferSystemInstaller> self(this);
  // The Ref is tested when the callback runs, so nothing is stored through a component that is
  // gone by then.
  builder.RegisterBuildCallback([self](platform::di::LifetimeScope& scope) {
    if (self) self->_scope = &scope;
  });
}

void OfferSystemInstaller::Start() {
  auto* controller = _offerController.Get();
  if (!controller || !_offersDataController) return;
  if (!_inAppPurchaserConfig) {
    platform::Log::Error("[OfferSystemInstaller] No offers catalogue is set");
    return;
  }
  // The controller may sit outside the scope that injects scene components.
  if (_scope) controller->Construct(*_scope);
  // Comes after Construct, so that the controller has its injected services, and works on the
  // records that Load read in InstallBindings.
  controller->Init(*_inAppPurchaserConfig, _offersDataController->GetOfferSaveData());
  if (auto* analytics = Kordel::Script::Analytics::AnalyticsManager::Instance()) analytics->SetOfferPurchaseInfo(controller);
}

}  // namespace Project::Scripts::EventBus::Installers
