#include "minigames/minigames_types.h"

#include "climb/climb_types.h"
#include "meta/meta_types.h"
#include "minigames/attractions/attraction_adv_booster.h"
#include "minigames/attractions/attraction_base.h"
#include "minigames/attractions/attraction_controller_base.h"
#include "minigames/roller_coaster/roller_coaster.h"
#include "platform/content/type_registry.h"
#include "platform/splines/spline_container.h"
#include "ui/ui_types.h"

namespace Kordel::Script {

namespace {

using platform::Behaviour;
using platform::TypeRegistry;

void RegisterAttractionTypes() {
  namespace AB = Core::MiniGames::Attractions::Base;
  namespace AC = Core::MiniGames::Attractions::Carousel;
  namespace A = Core::MiniGames::Attractions;
  namespace G = Core::Ascendo::Boosters;
  namespace Trig = Core::Ascendo::Triggers::Base;

  TypeRegistry::Record<AB::AttractionPlace>("_Kordel.Script.Core.MiniGames.Attractions.Base.AttractionPlace")
      .Field("Point", &AB::AttractionPlace::Point)
      .Field("Place", &AB::AttractionPlace::Place);
  TypeRegistry::Component<AB::AttractionBase>("_Kordel.Script.Core.MiniGames.Attractions.Base.AttractionBase")
      .Base<Behaviour>()
      .Field("_places", &AB::AttractionBase::_places);
  TypeRegistry::Component<AB::AttractionPartBase>("_Kordel.Script.Core.MiniGames.Attractions.Base.AttractionPartBase")
      .Base<Behaviour>()
      .Operation("ReturnToDefault", &AB::AttractionPartBase::ReturnToDefault);
  TypeRegistry::Component<AB::AttractionPartRotate>(
      "_Kordel.Script.Core.MiniGames.Attractions.Base.AttractionPartRotate")
      .Base<AB::AttractionPartBase>()
      .Field("_maxAngle", &AB::AttractionPartRotate::_maxAngle)
      .Field("_minAngle", &AB::AttractionPartRotate::_minAngle)
      .Field("_speed", &AB::AttractionPartRotate::_speed)
      .Field("_rotatingToMax", &AB::AttractionPartRotate::_rotatingToMax);
  TypeRegistry::Component<AB::AttractionPartStabilizer>(
      "_Kordel.Script.Core.MiniGames.Attractions.Base.AttractionPartStabilizer")
      .Base<AB::AttractionPartBase>();
  TypeRegistry::Component<AB::AirplaneAttraction>("_Kordel.Script.Core.MiniGames.Attractions.AirplaneAttraction")
      .Base<AB::AttractionBase>()
      .Field("_parts", &AB::AirplaneAttraction::_parts);
  TypeRegistry::Component<AC::CarouselAttraction>(
      "_Kordel.Script.Core.MiniGames.Attractions.Carousel.CarouselAttraction")
      .Base<AB::AttractionBase>()
      .Field("_defaultCollider", &AC::CarouselAttraction::_defaultCollider)
      .Field("_animationCollider", &AC::CarouselAttraction::_animationCollider);

  TypeRegistry::Interface<AB::AttractionControllerBase>(
      "_Kordel.Script.Core.MiniGames.Attractions.Base.AttractionControllerBase")
      .Base<Behaviour>();
  TypeRegistry::Component<AB::RotationAttractionControllerBase>(
      "_Kordel.Script.Core.MiniGames.Attractions.Base.RotationAttractionControllerBase")
      .Base<AB::AttractionControllerBase>()
      .Field("_rotationTime", &AB::RotationAttractionControllerBase::_rotationTime)
      .Field("_rotationObject", &AB::RotationAttractionControllerBase::_rotationObject)
      .Field("_rotationAxis", &AB::RotationAttractionControllerBase::_rotationAxis)
      .Field("_circleCount", &AB::RotationAttractionControllerBase::_circleCount)
      .Field("_attraction", &AB::RotationAttractionControllerBase::_attraction)
      .Field("_playerStartPoint", &AB::RotationAttractionControllerBase::_playerStartPoint)
      .Field("_playerEndPoint", &AB::RotationAttractionControllerBase::_playerEndPoint);
  TypeRegistry::Component<AC::CarouselRotationAttractionController>(
      "_Kordel.Script.Core.MiniGames.Attractions.Carousel.CarouselRotationAttractionController")
      .Base<AB::RotationAttractionControllerBase>()
      .Field("_movementObject", &AC::CarouselRotationAttractionController::_movementObject)
      .Field("_movementEndPoint", &AC::CarouselRotationAttractionController::_movementEndPoint);

  TypeRegistry::Component<G::AttractionAdvBooster>("_Kordel.Script.Core.Ascendo.Boosters.AttractionAdvBooster")
      .Base<Core::Boosters::AdvRewardOverlayActivator>()
      .Field("_targetPointer", &G::AttractionAdvBooster::_targetPointer)
      .Field("_attractionController", &G::AttractionAdvBooster::_attractionController)
      .Field("_playerTriggerButton", &G::AttractionAdvBooster::_playerTriggerButton)
      .Field("_analyticsEventName", &G::AttractionAdvBooster::_analyticsEventName)
      .Field("_startWithAd", &G::AttractionAdvBooster::_startWithAd)
      .Operation("StartAttraction", &G::AttractionAdvBooster::StartAttraction)
      .Operation("ResetToFree", &G::AttractionAdvBooster::ResetToFree);
  TypeRegistry::Component<A::DevActivateAttractionTrigger>(
      "_Kordel.Script.Core.MiniGames.Attractions.DevActivateAttractionTrigger")
      .Base<Trig::PlayerTriggerBase>()
      .Field("_onPlayerEnter", &A::DevActivateAttractionTrigger::_onPlayerEnter);
  TypeRegistry::Component<A::AttractionTriggerButton>(
      "_Kordel.Script.Core.MiniGames.Attractions.AttractionTriggerButton")
      .Base<Trig::PlayerTriggerButton>()
      .Field("_onActivated", &A::AttractionTriggerButton::_onActivated);
}

void RegisterRollerCoasterTypes() {
  namespace AB = Core::MiniGames::Attractions::Base;
  namespace RC = Core::MiniGames::Attractions::RollerCoaster;
  TypeRegistry::Component<RC::RollerCoasterCart>(
      "_Kordel.Script.Core.MiniGames.Attractions.RollerCoaster.RollerCoasterCart")
      .Base<Behaviour>()
      .Field("_initialDistance", &RC::RollerCoasterCart::_initialDistance)
      .Field("_positionOffset", &RC::RollerCoasterCart::_positionOffset)
      .Field("_rotateWithSpline", &RC::RollerCoasterCart::_rotateWithSpline)
      .Field("_rotationOffset", &RC::RollerCoasterCart::_rotationOffset)
      .Field("_crushEffectPoint", &RC::RollerCoasterCart::_crushEffectPoint);
  TypeRegistry::Component<RC::RollerCoasterAttraction>(
      "_Kordel.Script.Core.MiniGames.Attractions.RollerCoaster.RollerCoasterAttraction")
      .Base<AB::AttractionBase>()
      .Field("_carts", &RC::RollerCoasterAttraction::_carts)
      .Field("_defaultCollider", &RC::RollerCoasterAttraction::_defaultCollider);
  using C = RC::RollerCoasterController;
  TypeRegistry::Component<C>("_Kordel.Script.Core.MiniGames.Attractions.RollerCoaster.RollerCoasterController")
      .Base<AB::AttractionControllerBase>()
      .Field("_splineContainer", &C::_splineContainer)
      .Field("_attraction", &C::_attraction)
      .Field("_attractionAdvBooster", &C::_attractionAdvBooster)
      .Field("_isLooped", &C::_isLooped)
      .Field("_cartsSpeed", &C::_cartsSpeed)
      .Field("_cartsSpeedMid", &C::_cartsSpeedMid)
      .Field("_cartsSpeedMax", &C::_cartsSpeedMax)
      .Field("_cartsAcceleration", &C::_cartsAcceleration)
      .Field("_delayAfterCrush", &C::_delayAfterCrush)
      .Field("_delayAfterTakeSit", &C::_delayAfterTakeSit)
      .Field("_delayAfterStop", &C::_delayAfterStop)
      .Field("_playerStartPoint", &C::_playerStartPoint)
      .Field("_playerEndPoint", &C::_playerEndPoint)
      .Field("_explosionVFX", &C::_explosionVFX)
      .Field("OnAttractionComplete", &C::OnAttractionComplete);
}

}  // namespace

void RegisterMinigamesTypes() {
  static const bool once = [] {
    RegisterClimbTypes();
    RegisterMetaTypes();
    RegisterUiTypes();
    RegisterAttractionTypes();
    RegisterRollerCoasterTypes();
    return true;
  }();
  (void)once;
}

}  // namespace Kordel::Script
