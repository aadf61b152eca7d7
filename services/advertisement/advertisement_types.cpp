/*
 * Registers the ads layer's scene components with the platform's type registry, pairing each C++
 * class with a string name and, where it has settings, its data members with field names. All of
 * it happens in the initialiser of one static inside a single function, so the work is done on the
 * first call and skipped on later ones.
 */
#include "services/advertisement/advertisement_types.h"

#include "platform/content/type_registry.h"
#include "services/advertisement/ads_sound_controller.h"
#include "services/advertisement/advertisement_manager.h"
#include "services/advertisement/advertisement_manager_installer.h"
#include "services/advertisement/banner_size_controller.h"
#include "services/advertisement/simple_routine_timer.h"

namespace Kordel::Script::Advertisement {

void RegisterAdvertisementTypes() {
  // A function-local static is initialised once, even if several threads arrive together. The
  // lambda exists to turn a run of registrations into the one value that initialisation needs.
  static const bool registered = [] {
    using platform::TypeRegistry;
    TypeRegistry::Component<Utility::SimpleRoutineTimer>("_Kordel.Script.Utility.SimpleRoutineTimer");
    // The names are string literals, so renaming a C++ member changes the pointer here but leaves
    // the registered name as it was.
    TypeRegistry::Component<MediationAdvertisementManager>("_Kordel.Script.Advertisement.Mediation.MediationAdvertisementManager")
        .Base<platform::Behaviour>()
        .Field("_useRewardAds", &MediationAdvertisementManager::_useRewardAds)
        .Field("_useInterstitialAds", &MediationAdvertisementManager::_useInterstitialAds)
        .Field("_useBannerAds", &MediationAdvertisementManager::_useBannerAds)
        .Field("_sdkKey", &MediationAdvertisementManager::_sdkKey);
    TypeRegistry::Component<Installer::AdvertisementManagerInstaller>(
        "_Kordel.Script.Advertisement.Installer.AdvertisementManagerInstaller")
        .Field("_adsManager", &Installer::AdvertisementManagerInstaller::_adsManager)
        .Field("_dontDestroyOnLoad", &Installer::AdvertisementManagerInstaller::_dontDestroyOnLoad);
    TypeRegistry::Component<AdsSoundController>("_Kordel.Script.Advertisement.AdsSoundController").Base<platform::Behaviour>();
    // The ads manager pointer, the presenter and the computed anchor are not registered: the first
    // comes through Construct, the others are worked out at run time.
    TypeRegistry::Component<BannerSizeController>("_Kordel.Script.Advertisement.BannerSizeController")
        .Base<platform::Behaviour>()
        .Field("_showBannerOnStart", &BannerSizeController::_showBannerOnStart)
        .Field("_bannerBackground", &BannerSizeController::_bannerBackground)
        .Field("_bannerBackgroundColor", &BannerSizeController::_bannerBackgroundColor)
        .Field("_mainCanvas", &BannerSizeController::_mainCanvas)
        .Field("_mainCanvasRect", &BannerSizeController::_mainCanvasRect)
        .Field("_windowContainerRect", &BannerSizeController::_windowContainerRect)
        .Field("_overlayContainerRect", &BannerSizeController::_overlayContainerRect);
    return true;
  }();
  (void)registered;
}

}  // namespace Kordel::Script::Advertisement
