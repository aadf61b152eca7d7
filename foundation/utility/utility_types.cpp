#include "foundation/utility/utility_types.h"

#include "foundation/utility/animation/move_to_point_tween_animation.h"
#include "foundation/utility/animation/rotation_tween_animation.h"
#include "foundation/utility/application_update_manager.h"
#include "foundation/utility/dev_tools.h"
#include "foundation/utility/device_performance_checker.h"
#include "foundation/utility/guid_asset.h"
#include "foundation/utility/height_level_marker.h"
#include "foundation/utility/look_at_camera.h"
#include "foundation/utility/skybox_changer.h"
#include "platform/content/type_registry.h"

namespace Kordel::Script::Utility {

void RegisterUtilityTypes() {
  static const bool once = [] {
    using platform::TypeRegistry;
    TypeRegistry::Interface<GuidAsset>("Kordel.Script.Utility.GuidAsset");
    TypeRegistry::Interface<Animation::Base::TweenAnimationBase>("Kordel.Script.Animation.Base.TweenAnimationBase")
        .Base<platform::Behaviour>();
    auto move = TypeRegistry::Component<Animation::MoveToPointTweenAnimation>(
                    "Kordel.Script.Animation.MoveToPointTweenAnimation")
                    .Base<Animation::Base::TweenAnimationBase>();
    Animation::MoveToPointTweenAnimation::RegisterFields(move);
    move.Operation("StartAnimation", &Animation::MoveToPointTweenAnimation::StartAnimation)
        .Operation("StartReverseAnimation", &Animation::MoveToPointTweenAnimation::StartReverseAnimation)
        .Operation("StartWiggling", &Animation::MoveToPointTweenAnimation::StartWiggling)
        .Operation("KillAnimation", &Animation::MoveToPointTweenAnimation::KillAnimation);
    auto rotation =
        TypeRegistry::Component<Animation::RotationTweenAnimation>("Kordel.Script.Animation.RotationTweenAnimation")
            .Base<Animation::Base::TweenAnimationBase>();
    Animation::RotationTweenAnimation::RegisterFields(rotation);
    rotation.Operation("StartAnimation", &Animation::RotationTweenAnimation::StartAnimation)
        .Operation("StartReverseAnimation", &Animation::RotationTweenAnimation::StartReverseAnimation)
        .Operation("StartWiggling", &Animation::RotationTweenAnimation::StartWiggling)
        .Operation("KillAnimation", &Animation::RotationTweenAnimation::KillAnimation);
    TypeRegistry::Component<Core::Dev::RandomRotator>("Kordel.Script.Core.Dev.RandomRotator")
        .Base<platform::Behaviour>()
        .Operation("Rotate", &Core::Dev::RandomRotator::Rotate);
    TypeRegistry::Component<Core::Dev::TransformParentReset>("Kordel.Script.Core.Dev.TransformParentReset")
        .Base<platform::Behaviour>()
        .Field("_parent", &Core::Dev::TransformParentReset::_parent)
        .Field("_transforms", &Core::Dev::TransformParentReset::_transforms)
        .Operation("Reset Parent", &Core::Dev::TransformParentReset::ResetParent);
    TypeRegistry::Component<Core::Dev::Debugs::SpawnPointDraw>("Kordel.Script.Core.Dev.Debugs.SpawnPointDraw")
        .Base<platform::Behaviour>();

    TypeRegistry::Component<DevicePerformanceChecker>("_Kordel.Script.Utility.DevicePerformanceChecker")
        .Base<platform::Behaviour>()
        .Field("_checkInterval", &DevicePerformanceChecker::_checkInterval)
        .Field("_lowEndFpsThreshold", &DevicePerformanceChecker::_lowEndFpsThreshold);
    TypeRegistry::Component<ApplicationUpdateManager>("_Kordel.Script.Utility.ApplicationUpdateManager");
    TypeRegistry::Component<LookAtCamera>("_Kordel.Script.Utility.LookAtCamera")
        .Field("_alternativeLookAt", &LookAtCamera::_alternativeLookAt);
    TypeRegistry::Component<SkyboxChanger>("_Kordel.Script.Utility.SkyboxChanger")
        .Field("newSkybox", &SkyboxChanger::newSkybox);
    using Core::Ascendo::HeightLevel;
    using Core::Ascendo::HeightLevelMarker;
    TypeRegistry::Record<HeightLevel>("_Kordel.Script.Core.Ascendo.HeightLevel")
        .Field("Height", &HeightLevel::Height)
        .Field("Size", &HeightLevel::Size)
        .Field("Color", &HeightLevel::Color);
    TypeRegistry::Component<HeightLevelMarker>("_Kordel.Script.Core.Ascendo.HeightLevelMarker")
        .Field("_heightLevels", &HeightLevelMarker::_heightLevels)
        .Field("_needDrawGizmos", &HeightLevelMarker::_needDrawGizmos);
    return true;
  }();
  (void)once;
}

}  // namespace Kordel::Script::Utility
