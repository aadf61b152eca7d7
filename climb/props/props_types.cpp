/*
 * Registers the prop, trap and decoration components with the type registry, tying the text name
 * of each type and field to its C++ member and exposing some methods as named operations. The ease
 * enum is registered first, then each block describes one type and names the base it builds on.
 * Base types defined among the props come before the types that derive from them. The strings are
 * lookup keys, so renaming a C++ member leaves existing data readable only if its string stays as
 * it is.
 */
#include "climb/props/props_types.h"

#include "climb/decoration/decoration.h"
#include "climb/props/ascendo_animations.h"
#include "climb/props/flagstock_animation.h"
#include "characters/player/player_manager.h"
#include "climb/props/prop_animations.h"
#include "climb/props/traps.h"
#include "climb/props/water_animation.h"
#include "platform/content/type_registry.h"
#include "platform/tween/ease.h"

namespace Kordel::Script::Core::Ascendo {

namespace {

// Scenes pick an ease by its name.
void RegisterEase() {
  using platform::tween::Ease;
  // Ease belongs to the platform's tween library rather than to the props, so it may already be
  // registered when this runs; in that case the existing entry is kept.
  if (platform::TypeRegistry::IsRegistered<Ease>()) return;
  auto e = platform::TypeRegistry::Enum<Ease>("Platform.Tween.Ease");
  // Walks the enum by number, which relies on its values running without gaps from 0 to
  // InOutBounce. An ease added after InOutBounce would not get a name here until this bound is
  // moved.
  for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
    const auto ease = static_cast<Ease>(i);
    // The name comes from the tween library itself, so there is no second list of ease names to
    // keep in step.
    e.Value(std::string(platform::tween::EaseName(ease)), ease);
  }
}

}  // namespace

// A new field on any of these components can be set from named data only once it has a line here.
// A new type needs a block of its own with a name no other type uses.
void RegisterPropTypes() {
  using platform::Behaviour;
  using platform::TypeRegistry;
  // Comes before the components because YoyoTweenAnimation below has an ease among its fields.
  RegisterEase();
  namespace D = Project::DemoObject::Animation;
  // The pattern of the blocks that follow: the full name including its namespace, the base, then a
  // key and a member pointer for each field. The member pointer gives the registry the field's
  // type, so changing that type also changes what the data must hold.
  TypeRegistry::Component<D::BounceEffect>("_Project.DemoObject.Animation.BounceEffect")
      .Base<Behaviour>()
      .Field("_bounceVector", &D::BounceEffect::_bounceVector)
      .Field("_duration", &D::BounceEffect::_duration);
  // The scale pair and the timing values are separate fields, so each glove in a map can be given
  // its own rhythm.
  TypeRegistry::Component<D::BoxingGloveAnimation>("_Project.DemoObject.Animation.BoxingGloveAnimation")
      .Base<Behaviour>()
      .Field("_scaleObject", &D::BoxingGloveAnimation::_scaleObject)
      .Field("_startScale", &D::BoxingGloveAnimation::_startScale)
      .Field("_targetScale", &D::BoxingGloveAnimation::_targetScale)
      .Field("_durationAnimation", &D::BoxingGloveAnimation::_durationAnimation)
      .Field("_shackeVector", &D::BoxingGloveAnimation::_shackeVector)
      .Field("_delay", &D::BoxingGloveAnimation::_delay)
      .Field("_interval", &D::BoxingGloveAnimation::_interval);
  // Keys follow the members exactly, including angle, which has no leading underscore unlike its
  // neighbours. A key written with an underscore would not match it.
  TypeRegistry::Component<D::DroneAnimation>("_Project.DemoObject.Animation.DroneAnimation")
      .Base<Behaviour>()
      .Field("_propellers", &D::DroneAnimation::_propellers)
      .Field("_rotatePropellerDuration", &D::DroneAnimation::_rotatePropellerDuration)
      .Field("_body", &D::DroneAnimation::_body)
      .Field("_bodyMoveDuration", &D::DroneAnimation::_bodyMoveDuration)
      .Field("angle", &D::DroneAnimation::angle)
      .Field("_moveDistance", &D::DroneAnimation::_moveDistance)
      .Field("_rotationVector3", &D::DroneAnimation::_rotationVector3);
  // Has its own _rotationSpeed, separate from the field of the same name in
  // VectorRotationAnimation. Keys are looked up within a type, so the two do not clash.
  TypeRegistry::Component<D::PhysicsStepVectorRotationAnimation>(
      "_Project.DemoObject.Animation.PhysicsStepVectorRotationAnimation")
      .Base<Behaviour>()
      .Field("_rotationSpeed", &D::PhysicsStepVectorRotationAnimation::_rotationSpeed);
  // Entered as an interface rather than a component, since it is meant to be built upon:
  // MovingAnimation and ProjectorRotation name it as their base and take the moving transform,
  // duration, delay and ease from here.
  TypeRegistry::Interface<D::YoyoTweenAnimation>("_Project.DemoObject.Animation.YoyoTweenAnimation")
      .Base<Behaviour>()
      .Field("_transformMoving", &D::YoyoTweenAnimation::_transformMoving)
      .Field("_durationDuration", &D::YoyoTweenAnimation::_durationDuration)
      .Field("_delay", &D::YoyoTweenAnimation::_delay)
      .Field("_ease", &D::YoyoTweenAnimation::_ease);
  // Lists only the field it adds; the other four belong to the base, and repeating them would
  // describe them twice.
  TypeRegistry::Component<D::MovingAnimation>("_Project.DemoObject.Animation.MovingAnimation")
      .Base<D::YoyoTweenAnimation>()
      .Field("_moveVectorDistance", &D::MovingAnimation::_moveVectorDistance);
  TypeRegistry::Component<D::RotationAnimation>("_Project.DemoObject.Animation.RotationAnimation")
      .Base<Behaviour>()
      .Field("_rotationSpeedY", &D::RotationAnimation::_rotationSpeedY);
  TypeRegistry::Component<D::VectorRotationAnimation>("_Project.DemoObject.Animation.VectorRotationAnimation")
      .Base<Behaviour>()
      .Field("_rotationSpeed", &D::VectorRotationAnimation::_rotationSpeed);
  // Carries no fields, but the entry is still needed so that both rotating platforms can name it
  // as their base.
  TypeRegistry::Interface<D::CarryingPlatform>("_Project.DemoObject.Animation.CarryingPlatform").Base<Behaviour>();
  // The speed is a single number about y, while VectorRotationPlatform takes a whole vector.
  // Setting that vector to {0, 50, 0} gives the turn that this platform makes by default.
  TypeRegistry::Component<D::RotationPlatform>("_Project.DemoObject.Animation.RotationPlatform")
      .Base<D::CarryingPlatform>()
      .Field("_rotationSpeedY", &D::RotationPlatform::_rotationSpeedY);
  TypeRegistry::Component<D::VectorRotationPlatform>("_Project.DemoObject.Animation.VectorRotationPlatform")
      .Base<D::CarryingPlatform>()
      .Field("_rotationVector", &D::VectorRotationPlatform::_rotationVector);
  // Enable and Disable are registered as operations, so they can be called by name as well as from
  // code.
  TypeRegistry::Component<D::WaterObjectAnimation>("_Project.DemoObject.Animation.WaterObjectAnimation")
      .Base<Behaviour>()
      .Field("_shakeDuration", &D::WaterObjectAnimation::_shakeDuration)
      .Field("_rotatationShakeStrengh", &D::WaterObjectAnimation::_rotatationShakeStrengh)
      .Field("_vibrato", &D::WaterObjectAnimation::_vibrato)
      .Field("_moveVectorDistance", &D::WaterObjectAnimation::_moveVectorDistance)
      .Operation("Enable", &D::WaterObjectAnimation::Enable)
      .Operation("Disable", &D::WaterObjectAnimation::Disable);

  namespace W = Project::Animations;
  // A record, not a component: it is a plain value held in the controller's list and has no object
  // of its own. It is described before the controller whose _waterItems field uses it. An item
  // also holds a value that is left null when the tests build one; it has no key here, so data
  // does not fill it.
  TypeRegistry::Record<W::WaterAnimationItem>("_Project.Animations.WaterAnimationItem")
      .Field("_wave", &W::WaterAnimationItem::_wave)
      .Field("_textureOffset", &W::WaterAnimationItem::_textureOffset)
      .Field("_textureProperty", &W::WaterAnimationItem::_textureProperty);
  // The duration and direction apply to the whole list, while each item brings its own starting
  // offset and texture property. With _fade on, the alpha swings as well as the texture drifting.
  TypeRegistry::Component<W::WaterAnimationController>("_Project.Animations.WaterAnimationController")
      .Base<Behaviour>()
      .Field("_duration", &W::WaterAnimationController::_duration)
      .Field("_direction", &W::WaterAnimationController::_direction)
      .Field("_waterItems", &W::WaterAnimationController::_waterItems)
      .Field("_fade", &W::WaterAnimationController::_fade);

  // The name has no namespace because the class has none. The timing values are read when the
  // sequence is built at start, so setting them later does not alter a loop already running. The
  // sequence itself is run-time state and has no key.
  TypeRegistry::Component<SpearsController>("SpearsController")
      .Base<Behaviour>()
      .Field("_spears", &SpearsController::_spears)
      .Field("_startPoint", &SpearsController::_startPoint)
      .Field("_midPoint", &SpearsController::_midPoint)
      .Field("_endPoint", &SpearsController::_endPoint)
      .Field("_startFromActivePhase", &SpearsController::_startFromActivePhase)
      .Field("_initialDelay", &SpearsController::_initialDelay)
      .Field("_slowActivationDuration", &SpearsController::_slowActivationDuration)
      .Field("_pauseBeforeFastActivation", &SpearsController::_pauseBeforeFastActivation)
      .Field("_fastActivationDuration", &SpearsController::_fastActivationDuration)
      .Field("_pauseAtEnd", &SpearsController::_pauseAtEnd)
      .Field("_returnDuration", &SpearsController::_returnDuration);
  // The component does nothing by itself at start or on update, so the Stretch operation is what
  // applies the three references.
  TypeRegistry::Component<StretchObject>("StretchObject")
      .Base<Behaviour>()
      .Field("stretchObject", &StretchObject::stretchObject)
      .Field("pointA", &StretchObject::pointA)
      .Field("pointB", &StretchObject::pointB)
      .Operation("Stretch", &StretchObject::Stretch);
  // Builds on AscendoObstacle rather than directly on Behaviour, because it is an obstacle first
  // and adds just the two objects it swaps.
  TypeRegistry::Component<AscendoObstacleColorChanged>("AscendoObstacleColorChanged")
      .Base<AscendoObstacle>()
      .Field("_defaulObject", &AscendoObstacleColorChanged::_defaulObject)
      .Field("_objectBeforeTrigger", &AscendoObstacleColorChanged::_objectBeforeTrigger);

  namespace Anim = Animation;
  // The renderers are a list, so a flag made of several meshes can have its material changed in
  // all of them, while the pole that moves is one transform.
  TypeRegistry::Component<Anim::FlagstockAnimation>("_Kordel.Script.Core.Ascendo.Animation.FlagstockAnimation")
      .Base<Behaviour>()
      .Field("_flagstockRenderers", &Anim::FlagstockAnimation::_flagstockRenderers)
      .Field("_flagstock", &Anim::FlagstockAnimation::_flagstock)
      .Field("_point", &Anim::FlagstockAnimation::_point)
      .Field("_duration", &Anim::FlagstockAnimation::_duration)
      .Field("_particleSystem", &Anim::FlagstockAnimation::_particleSystem)
      .Field("_transparentMaterial", &Anim::FlagstockAnimation::_transparentMaterial);
  // Play, Pause, Resume and Stop are callable by name. With _playOnStart off, such a call is what
  // sets the rope going. The two invert flags are independent: one mirrors the direction, the
  // other swaps the curves of the two half turns.
  TypeRegistry::Component<Anim::JumpRopeRotator>("_Kordel.Script.Core.Ascendo.Animation.JumpRopeRotator")
      .Base<Behaviour>()
      .Field("_rotationDuration", &Anim::JumpRopeRotator::_rotationDuration)
      .Field("_slowdownFactor", &Anim::JumpRopeRotator::_slowdownFactor)
      .Field("_playOnStart", &Anim::JumpRopeRotator::_playOnStart)
      .Field("_invertRotation", &Anim::JumpRopeRotator::_invertRotation)
      .Field("_invertSlowdown", &Anim::JumpRopeRotator::_invertSlowdown)
      .Operation("Play", &Anim::JumpRopeRotator::Play)
      .Operation("Pause", &Anim::JumpRopeRotator::Pause)
      .Operation("Resume", &Anim::JumpRopeRotator::Resume)
      .Operation("Stop", &Anim::JumpRopeRotator::Stop);
  // Offers the same four operations as the rope, so both can be driven in the same way. The player
  // manager that the head uses for facing the player has no key and has to be supplied by code.
  TypeRegistry::Component<Anim::LevitateHeadMover>("_Kordel.Script.Core.Ascendo.Animation.LevitateHeadMover")
      .Base<Behaviour>()
      .Field("_targetToMove", &Anim::LevitateHeadMover::_targetToMove)
      .Field("_levitateOffset", &Anim::LevitateHeadMover::_levitateOffset)
      .Field("_startPoint", &Anim::LevitateHeadMover::_startPoint)
      .Field("_endPoint", &Anim::LevitateHeadMover::_endPoint)
      .Field("_moveSpeed", &Anim::LevitateHeadMover::_moveSpeed)
      .Field("_pauseDuration", &Anim::LevitateHeadMover::_pauseDuration)
      .Field("_levitationAmplitude", &Anim::LevitateHeadMover::_levitationAmplitude)
      .Field("_levitationFrequency", &Anim::LevitateHeadMover::_levitationFrequency)
      .Field("_levitationPhaseOffset", &Anim::LevitateHeadMover::_levitationPhaseOffset)
      .Operation("Play", &Anim::LevitateHeadMover::Play)
      .Operation("Pause", &Anim::LevitateHeadMover::Pause)
      .Operation("Resume", &Anim::LevitateHeadMover::Resume)
      .Operation("Stop", &Anim::LevitateHeadMover::Stop);

  namespace Dec = Decoration;
  // From here on the decorations mix two naming styles, with and without a leading underscore.
  // Each key copies its member's style, so check the member before adding one.
  TypeRegistry::Component<Dec::BuildingLights>("_Kordel.Script.Core.Ascendo.Decoration.BuildingLights")
      .Base<Behaviour>()
      .Field("windowMaterialIndex", &Dec::BuildingLights::windowMaterialIndex)
      .Field("lightColor", &Dec::BuildingLights::lightColor)
      .Field("areLightsOn", &Dec::BuildingLights::areLightsOn);
  TypeRegistry::Component<Dec::StreetLight>("_Kordel.Script.Core.Ascendo.Decoration.StreetLight")
      .Base<Behaviour>()
      .Field("lights", &Dec::StreetLight::lights)
      .Field("isOn", &Dec::StreetLight::isOn);
  // The two lights are separate named fields rather than a list, so which is blue and which is red
  // is fixed by key and not by order.
  TypeRegistry::Component<Dec::PoliceSiren>("_Kordel.Script.Core.Ascendo.Decoration.PoliceSiren")
      .Base<Behaviour>()
      .Field("blueLight", &Dec::PoliceSiren::blueLight)
      .Field("redLight", &Dec::PoliceSiren::redLight)
      .Field("isSirenOn", &Dec::PoliceSiren::isSirenOn)
      .Field("colorInterval", &Dec::PoliceSiren::colorInterval);
  // The main and tail blades have separate keys but share the one rotation speed given here.
  TypeRegistry::Component<Dec::Helicopter>("_Kordel.Script.Core.Ascendo.Decoration.Helicopter")
      .Base<Behaviour>()
      .Field("bladeRotateSpeed", &Dec::Helicopter::bladeRotateSpeed)
      .Field("blades", &Dec::Helicopter::blades)
      .Field("tailBlades", &Dec::Helicopter::tailBlades)
      .Field("hoverFrequency", &Dec::Helicopter::hoverFrequency)
      .Field("hoverAmplitude", &Dec::Helicopter::hoverAmplitude);
  // The base lives in the demo animation namespace and was registered further up. This type adds
  // just the vector to turn by.
  TypeRegistry::Component<Dec::ProjectorRotation>("_Kordel.Script.Core.Ascendo.Decoration.ProjectorRotation")
      .Base<D::YoyoTweenAnimation>()
      .Field("_rotationVector", &Dec::ProjectorRotation::_rotationVector);
  // Has a delay and duration of its own despite the likeness to YoyoTweenAnimation, as it derives
  // directly from Behaviour. A change to that base therefore does not reach it.
  TypeRegistry::Component<Dec::TiltingPlatformAnimation>(
      "_Kordel.Script.Core.Ascendo.Decoration.TiltingPlatformAnimation")
      .Base<Behaviour>()
      .Field("_delay", &Dec::TiltingPlatformAnimation::_delay)
      .Field("_timeOnRotationPosition", &Dec::TiltingPlatformAnimation::_timeOnRotationPosition)
      .Field("_interval", &Dec::TiltingPlatformAnimation::_interval)
      .Field("_duration", &Dec::TiltingPlatformAnimation::_duration)
      .Field("_angle", &Dec::TiltingPlatformAnimation::_angle);
  TypeRegistry::Component<Dec::ShadowProjector>("_Kordel.Script.Core.Ascendo.Decoration.ShadowProjector")
      .Base<Behaviour>()
      .Field("farClipPlane", &Dec::ShadowProjector::farClipPlane)
      .Field("orthographicSize", &Dec::ShadowProjector::orthographicSize);
  // The shadow size set here is a separate value from the orthographicSize of ShadowProjector
  // above.
  TypeRegistry::Component<Dec::CharacterShadowController>(
      "_Kordel.Script.Core.Ascendo.Decoration.CharacterShadowController")
      .Base<Behaviour>()
      .Field("_projector", &Dec::CharacterShadowController::_projector)
      .Field("_linecastDistance", &Dec::CharacterShadowController::_linecastDistance)
      .Field("_layerMask", &Dec::CharacterShadowController::_layerMask)
      .Field("_shadowSize", &Dec::CharacterShadowController::_shadowSize);
  // CopySkin is an operation, so the copy can be requested by name once the skins and the root are
  // set.
  TypeRegistry::Component<Dec::CharacterSkinSwicther>("_Kordel.Script.Core.Ascendo.Decoration.CharacterSkinSwicther")
      .Base<Behaviour>()
      .Field("targetSkins", &Dec::CharacterSkinSwicther::targetSkins)
      .Field("targetSkinRoot", &Dec::CharacterSkinSwicther::targetSkinRoot)
      .Operation("CopySkin", &Dec::CharacterSkinSwicther::CopySkin);
  TypeRegistry::Component<Dec::EffectOnHitQDamageObject>(
      "_Kordel.Script.Core.Ascendo.Decoration.EffectOnHitQDamageObject")
      .Base<Behaviour>()
      .Field("_objectDamage", &Dec::EffectOnHitQDamageObject::_objectDamage)
      .Field("_particleSystem", &Dec::EffectOnHitQDamageObject::_particleSystem)
      .Field("_intervalParticle", &Dec::EffectOnHitQDamageObject::_intervalParticle)
      .Field("_offsetY", &Dec::EffectOnHitQDamageObject::_offsetY)
      .Field("_useVibration", &Dec::EffectOnHitQDamageObject::_useVibration);
  TypeRegistry::Component<Dec::PlayerMovement>("_Kordel.Script.Core.Ascendo.Decoration.PlayerMovement")
      .Base<Behaviour>()
      .Field("characterController", &Dec::PlayerMovement::characterController)
      .Field("playerSpeed", &Dec::PlayerMovement::playerSpeed)
      .Field("fastSpeed", &Dec::PlayerMovement::fastSpeed);
  // GameMember is both the key and the member's name, and the capital letters count.
  TypeRegistry::Component<Dec::EnemyTestScene>("_Kordel.Script.Core.Ascendo.Decoration.EnemyTestScene")
      .Base<Behaviour>()
      .Field("GameMember", &Dec::EnemyTestScene::GameMember);
  TypeRegistry::Component<Dec::TeleportTest>("_Kordel.Script.Core.Ascendo.Decoration.TeleportTest")
      .Base<Behaviour>()
      .Field("_player", &Dec::TeleportTest::_player)
      .Field("_dance", &Dec::TeleportTest::_dance)
      .Field("_ragdolObject", &Dec::TeleportTest::_ragdolObject)
      .Field("_teleportPos", &Dec::TeleportTest::_teleportPos);
  TypeRegistry::Component<Dec::EventSystemDebugger>("_Kordel.Script.Core.Ascendo.Decoration.EventSystemDebugger")
      .Base<Behaviour>()
      .Field("Text", &Dec::EventSystemDebugger::Text);
}

}  // namespace Kordel::Script::Core::Ascendo
