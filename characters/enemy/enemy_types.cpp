/*
 * Registers the enemy components, the aim indicators and the orbit camera with the type registry,
 * giving each a string name, a base type, the fields that content may fill and, for some,
 * operations that can be called by name. The work sits in the initialiser of a static flag, so it
 * happens on the first call to RegisterEnemyTypes and later calls return at once. The strings are
 * separate from the C++ names: renaming a member in code leaves its registered name untouched.
 */
#include "characters/enemy/enemy_types.h"

#include "characters/aim_indicators/aim_indicators.h"
#include "characters/debug_camera/camera_controller.h"
#include "characters/enemy/challenge_enemy.h"
#include "platform/content/type_registry.h"

namespace Kordel::Script::Core::Enemy {

void RegisterEnemyTypes() {
  static const bool once = [] {
    using platform::TypeRegistry;
    TypeRegistry::Component<EnemyDeathAnimation>("_Kordel.Script.Core.Enemy.EnemyDeathAnimation")
        .Base<platform::Behaviour>()
        .Field("_destroyTime", &EnemyDeathAnimation::_destroyTime)
        .Field("_particleTime", &EnemyDeathAnimation::_particleTime)
        .Field("_particle", &EnemyDeathAnimation::_particle)
        .Field("_modelObjects", &EnemyDeathAnimation::_modelObjects)
        .Operation("Play", &EnemyDeathAnimation::Play);
    // Neither SetTarget overload is listed, so a target is not set by name on this type;
    // EnemyTargetSetter below registers SetPlayer, which takes a game object.
    TypeRegistry::Component<ChallengeEnemy>("_Kordel.Script.Core.Enemy.ChallengeEnemy")
        .Base<platform::Behaviour>()
        .Field("_ai", &ChallengeEnemy::_ai)
        .Field("_enemyDeathAnimation", &ChallengeEnemy::_enemyDeathAnimation)
        .Operation("Initialize", &ChallengeEnemy::Initialize)
        .Operation("ResetTarget", &ChallengeEnemy::ResetTarget)
        .Operation("Destroy", &ChallengeEnemy::Destroy);
    TypeRegistry::Component<EnemyPartRandomizer>("_Kordel.Script.Core.Enemy.EnemyPartRandomizer")
        .Base<platform::Behaviour>()
        .Field("_parts", &EnemyPartRandomizer::_parts);
    TypeRegistry::Component<EnemyTargetSetter>("_Kordel.Script.Core.Enemy.EnemyTargetSetter")
        .Base<platform::Behaviour>()
        .Field("_ai", &EnemyTargetSetter::_ai)
        .Operation("SetPlayer", &EnemyTargetSetter::SetPlayer);

    using namespace CharacterController::AimIndicators;
    // An interface entry, not a component: it carries the shared indicator field and the four
    // operations, and the punch and kill entries below build on it, the kill by way of the punch.
    TypeRegistry::Interface<AimIndicatorBase>("_Kordel.Script.Core.CharacterController.AimIndicators.AimIndicatorBase")
        .Base<platform::Behaviour>()
        .Field("_indicator", &AimIndicatorBase::_indicator)
        .Operation("Play", &AimIndicatorBase::Play)
        .Operation("Stop", &AimIndicatorBase::Stop)
        .Operation("Pause", &AimIndicatorBase::Pause)
        .Operation("Resume", &AimIndicatorBase::Resume);
    TypeRegistry::Component<AimPunchIndicator>("_Kordel.Script.Core.CharacterController.AimIndicators.AimPunchIndicator")
        .Base<AimIndicatorBase>()
        .Field("_duration", &AimPunchIndicator::_duration)
        .Field("_scale", &AimPunchIndicator::_scale)
        .Field("_shakePos", &AimPunchIndicator::_shakePos)
        .Field("_shakeRot", &AimPunchIndicator::_shakeRot);
    TypeRegistry::Component<AimKillIndicator>("_Kordel.Script.Core.CharacterController.AimIndicators.AimKillIndicator")
        .Base<AimPunchIndicator>()
        .Field("_images", &AimKillIndicator::_images);

    using ::CameraController::CameraController;
    TypeRegistry::Component<CameraController>("CameraController.CameraController")
        .Base<platform::Behaviour>()
        .Field("focus", &CameraController::focus)
        .Field("focusObj", &CameraController::focusObj)
        .Field("showInstWindow", &CameraController::showInstWindow);
    // The value carries no result; it gives the static flag something to be initialised with.
    return true;
  }();
  (void)once;
}

}  // namespace Kordel::Script::Core::Enemy
