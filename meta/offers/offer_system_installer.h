#pragma once

#include <memory>

#include "foundation/account/application_data_saver.h"
#include "meta/offers/offer_activation_controller.h"
#include "meta/offers/offer_controller.h"
#include "platform/di/installer.h"

namespace Project::Scripts::EventBus::Installers {

// Loads the offer file while the container is built and registers it with the data saver;
// binds the offer controller, the event bus and a new activation gate; builds the offers when
// its component starts.
class OfferSystemInstaller final : public platform::Component, public platform::di::IInstaller {
 public:
  platform::Ref<EventBus> _eventBus;
  platform::Ref<::Offers::OfferController> _offerController;
  platform::AssetRef<::Offers::InAppPurchaserConfig> _inAppPurchaserConfig;

  // Set in the scene, as installers are not injected before they bind.
  platform::Ref<Kordel::Script::Data::ApplicationDataSaver> _applicationDataSaver;

  void InstallBindings(platform::di::ContainerBuilder& builder) override;
  void Start() override;
  ::Offers::OffersDataController* OffersDataController() const { return _offersDataController.get(); }
  ::Offers::OfferActivationController* ActivationController() const { return _activationController.Get(); }

 private:
  std::shared_ptr<::Offers::OffersDataController> _offersDataController;
  platform::Ref<::Offers::OfferActivationController> _activationController;
  platform::di::LifetimeScope* _scope = nullptr;
};

}  // namespace Project::Scripts::EventBus::Installers
