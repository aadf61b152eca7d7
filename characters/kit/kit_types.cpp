/*
 * Describes the kit's enums, value structs, camera list asset, interface and components to the
 * platform's TypeRegistry, pairing each text name with the C++ type, enumerator, data member or
 * method it stands for. Three file-local functions hold the entries by area: character control,
 * then camera, shooter and throwing, then a few scene components. RegisterKitTypes is the one
 * entry point; it runs them in that order, adds the AI types, and does so once per process. The
 * names are typed by hand and are independent of the C++ identifiers, so renaming a member leaves
 * its registered name alone, while editing a string changes what the registry knows it by.
 */
#include "characters/kit/kit_types.h"

#include "characters/kit/ai/ai_types.h"
#include "characters/kit/pelorn_joystick.h"
#include "characters/kit/q_ladder_action.h"
#include "characters/kit/q_object_container.h"
#include "characters/kit/q_object_damage.h"
#include "characters/kit/q_ragdoll.h"
#include "characters/kit/q_shooter.h"
#include "characters/kit/q_third_person_camera.h"
#include "characters/kit/q_third_person_input.h"
#include "characters/kit/q_explosive.h"
#include "characters/kit/q_throw_manager.h"
#include "characters/kit/q_zipline_anchor_points.h"
#include "platform/content/type_registry.h"

namespace Pelorn {

namespace {

// Goes from the root of the inheritance chain downwards: qHealthController, qCharacter,
// qThirdPersonMotor, qThirdPersonController. Each .Base naming a kit type therefore refers to an
// entry made a few lines earlier. Keep that order when inserting a class in the chain, and give
// the class below it the new base.
void RegisterCharacterController() {
  using namespace qCharacterController;
  using platform::TypeRegistry;
  // Enumerators are listed one by one as text and value. One added to the C++ enum does not appear
  // here by itself; it needs its own .Value line.
  TypeRegistry::Enum<GroundCheckMethod>("Pelorn.qCharacterController.GroundCheckMethod")
      .Value("Low", GroundCheckMethod::Low)
      .Value("High", GroundCheckMethod::High);
  TypeRegistry::Enum<LocomotionType>("Pelorn.qCharacterController.LocomotionType")
      .Value("FreeWithStrafe", LocomotionType::FreeWithStrafe)
      .Value("OnlyStrafe", LocomotionType::OnlyStrafe)
      .Value("OnlyFree", LocomotionType::OnlyFree);
  TypeRegistry::Enum<InputDevice>("Pelorn.qCharacterController.InputDevice")
      .Value("MouseKeyboard", InputDevice::MouseKeyboard)
      .Value("Joystick", InputDevice::Joystick)
      .Value("Mobile", InputDevice::Mobile);
  // A Record is a plain value struct: it gets fields only, with neither a .Base nor an .Operation,
  // unlike most of the components below.
  TypeRegistry::Record<vMovementSpeed>("Pelorn.qCharacterController.vMovementSpeed")
      .Field("movementSmooth", &vMovementSpeed::movementSmooth)
      .Field("animationSmooth", &vMovementSpeed::animationSmooth)
      .Field("rotationSpeed", &vMovementSpeed::rotationSpeed)
      .Field("walkByDefault", &vMovementSpeed::walkByDefault)
      .Field("rotateWithCamera", &vMovementSpeed::rotateWithCamera)
      .Field("walkSpeed", &vMovementSpeed::walkSpeed)
      .Field("runningSpeed", &vMovementSpeed::runningSpeed)
      .Field("sprintSpeed", &vMovementSpeed::sprintSpeed)
      .Field("crouchSpeed", &vMovementSpeed::crouchSpeed);
  TypeRegistry::Record<GenericInput>("Pelorn.qCharacterController.GenericInput")
      .Field("keyboard", &GenericInput::keyboard)
      .Field("joystick", &GenericInput::joystick)
      .Field("mobile", &GenericInput::mobile);

  // The first string is "maxHealth" although the member is _maxHealth: the registered name is
  // whatever the text says, and the member pointer only tells where the value lives. Data members
  // go through .Field, the two onChangeHealth and onDead members included, while methods go
  // through .Operation.
  TypeRegistry::Component<qHealthController>("Pelorn.qCharacterController.qHealthController")
      .Base<platform::Behaviour>()
      .Field("maxHealth", &qHealthController::_maxHealth)
      .Field("startingHealth", &qHealthController::startingHealth)
      .Field("isImmortal", &qHealthController::isImmortal)
      .Field("onChangeHealth", &qHealthController::onChangeHealth)
      .Field("onDead", &qHealthController::onDead)
      .Operation("ResetHealth", &qHealthController::ResetHealth)
      .Operation("AddHealth", &qHealthController::AddHealth);
  // Only the members qCharacter adds are listed. The health fields and operations stay with the
  // qHealthController entry, which .Base links to, so they are not repeated here or further down
  // the chain.
  TypeRegistry::Component<qCharacter>("Pelorn.qCharacterController.qCharacter")
      .Base<qHealthController>()
      .Field("animator", &qCharacter::animator)
      .Field("RagdollShield", &qCharacter::RagdollShield)
      .Field("ragdollRecoverTime", &qCharacter::ragdollRecoverTime);
  // Six members are registered without their leading underscore: jumpHeight, airSpeed, airSmooth,
  // extraGravity, limitFallVelocity and minSpeedForJumpMomentum. The other strings match their
  // members letter for letter, including the capital M of MaxJumpCount. Check the string as well
  // as the member when looking for a name, because a search for "_airSpeed" finds the pointer but
  // not the registered name.
  TypeRegistry::Component<qThirdPersonMotor>("Pelorn.qCharacterController.qThirdPersonMotor")
      .Base<qCharacter>()
      .Field("locomotionType", &qThirdPersonMotor::locomotionType)
      .Field("freeSpeed", &qThirdPersonMotor::freeSpeed)
      .Field("strafeSpeed", &qThirdPersonMotor::strafeSpeed)
      .Field("groundLayer", &qThirdPersonMotor::groundLayer)
      .Field("groundCheckMethod", &qThirdPersonMotor::groundCheckMethod)
      .Field("groundMinDistance", &qThirdPersonMotor::groundMinDistance)
      .Field("groundMaxDistance", &qThirdPersonMotor::groundMaxDistance)
      .Field("slopeLimit", &qThirdPersonMotor::slopeLimit)
      .Field("stepOffsetMaxHeight", &qThirdPersonMotor::stepOffsetMaxHeight)
      .Field("stepOffsetMinHeight", &qThirdPersonMotor::stepOffsetMinHeight)
      .Field("stepOffsetDistance", &qThirdPersonMotor::stepOffsetDistance)
      .Field("stepSmooth", &qThirdPersonMotor::stepSmooth)
      .Field("jumpTimer", &qThirdPersonMotor::jumpTimer)
      .Field("jumpStandingDelay", &qThirdPersonMotor::jumpStandingDelay)
      .Field("jumpWithRigidbodyForce", &qThirdPersonMotor::jumpWithRigidbodyForce)
      .Field("jumpHeight", &qThirdPersonMotor::_jumpHeight)
      .Field("airSpeed", &qThirdPersonMotor::_airSpeed)
      .Field("airSmooth", &qThirdPersonMotor::_airSmooth)
      .Field("extraGravity", &qThirdPersonMotor::_extraGravity)
      .Field("limitFallVelocity", &qThirdPersonMotor::_limitFallVelocity)
      .Field("minSpeedForJumpMomentum", &qThirdPersonMotor::_minSpeedForJumpMomentum)
      .Field("speedMultiplier", &qThirdPersonMotor::speedMultiplier)
      .Field("airSpeedMultiplier", &qThirdPersonMotor::airSpeedMultiplier)
      .Field("enableJumpMomentum", &qThirdPersonMotor::enableJumpMomentum)
      .Field("MaxJumpCount", &qThirdPersonMotor::MaxJumpCount);
  // Adds no fields of its own. The entry still matters, since it gives the class a registered name
  // and links it to the motor, and through that to qCharacter and qHealthController.
  TypeRegistry::Component<qThirdPersonController>("Pelorn.qCharacterController.qThirdPersonController")
      .Base<qThirdPersonMotor>();
  // Also the root of the input chain: qMeleeCombatInput and qShooterMeleeInput, registered in the
  // next function, build on this entry.
  TypeRegistry::Component<qThirdPersonInput>("Pelorn.qCharacterController.qThirdPersonInput")
      .Base<platform::Behaviour>()
      .Field("horizontalInput", &qThirdPersonInput::horizontalInput)
      .Field("verticalInput", &qThirdPersonInput::verticalInput)
      .Field("jumpInput", &qThirdPersonInput::jumpInput)
      .Field("sprintInput", &qThirdPersonInput::sprintInput)
      .Field("rotateCameraXInput", &qThirdPersonInput::rotateCameraXInput)
      .Field("rotateCameraYInput", &qThirdPersonInput::rotateCameraYInput)
      .Field("customCameraState", &qThirdPersonInput::customCameraState)
      .Field("changeCameraState", &qThirdPersonInput::changeCameraState)
      .Field("smoothCameraState", &qThirdPersonInput::smoothCameraState)
      .Operation("SetLockAllInput", &qThirdPersonInput::SetLockAllInput);
  TypeRegistry::Component<qInput>("Pelorn.qCharacterController.qInput")
      .Base<platform::Behaviour>()
      .Field("inputDevice", &qInput::inputDevice);
  // These five members are the settings known by name. The onSendDamage event, which code
  // subscribes to directly, is not among them.
  TypeRegistry::Component<qObjectDamage>("Pelorn.qCharacterController.qObjectDamage")
      .Base<platform::Behaviour>()
      .Field("damage", &qObjectDamage::damage)
      .Field("activeRagdoll", &qObjectDamage::activeRagdoll)
      .Field("senselessTime", &qObjectDamage::senselessTime)
      .Field("damageType", &qObjectDamage::damageType)
      .Field("mask", &qObjectDamage::mask);
  // Here "_ragdollStabilizeTime" keeps its underscore in the registered name, unlike the
  // underscored motor members above. The two styles live side by side, so copy the exact string
  // and do not derive it from a rule.
  TypeRegistry::Component<qRagdoll>("Pelorn.qCharacterController.qRagdoll")
      .Base<platform::Behaviour>()
      .Field("hips", &qRagdoll::hips)
      .Field("chest", &qRagdoll::chest)
      .Field("bones", &qRagdoll::bones)
      .Field("_ragdollStabilizeTime", &qRagdoll::_ragdollStabilizeTime)
      .Field("settleSpeed", &qRagdoll::settleSpeed)
      .Field("maxSettleTime", &qRagdoll::maxSettleTime)
      .Field("ragdollBlendTime", &qRagdoll::ragdollBlendTime)
      .Field("getUpState", &qRagdoll::getUpState)
      .Field("IsPlayer", &qRagdoll::IsPlayer)
      .Field("PushDirection", &qRagdoll::PushDirection)
      .Field("IsPushed", &qRagdoll::IsPushed)
      .Field("FreezeChest", &qRagdoll::FreezeChest)
      .Operation("RestoreRagdoll", &qRagdoll::RestoreRagdoll);
  // No .Base is given, so the registry is told of the two fields and of no parent type.
  TypeRegistry::Component<qDamageReceiver>("Pelorn.qCharacterController.qDamageReceiver")
      .Field("ragdoll", &qDamageReceiver::ragdoll)
      .Field("damageMultiplier", &qDamageReceiver::damageMultiplier);
  TypeRegistry::Component<qLadderAction>("Pelorn.qCharacterController.qLadderAction")
      .Base<platform::Behaviour>()
      .Field("climbSpeed", &qLadderAction::climbSpeed)
      .Operation("ResetPlayerSettings", &qLadderAction::ResetPlayerSettings);
}

// The using-directives pile up: qCamera is opened first, qShooter and Throw later, and each stays
// in force to the end of the function. A type name that existed in two of them would become
// ambiguous from the second directive on. qCharacterController is not opened here, which is why
// its one use below is qualified.
void RegisterCameraShooterThrow() {
  using platform::TypeRegistry;
  using namespace qCamera;
  TypeRegistry::Record<qThirdPersonCameraState>("Pelorn.qCamera.qThirdPersonCameraState")
      .Field("Name", &qThirdPersonCameraState::Name)
      .Field("defaultDistance", &qThirdPersonCameraState::defaultDistance)
      .Field("minDistance", &qThirdPersonCameraState::minDistance)
      .Field("height", &qThirdPersonCameraState::height)
      .Field("right", &qThirdPersonCameraState::right)
      .Field("smooth", &qThirdPersonCameraState::smooth)
      .Field("xMouseSensitivity", &qThirdPersonCameraState::xMouseSensitivity)
      .Field("yMouseSensitivity", &qThirdPersonCameraState::yMouseSensitivity)
      .Field("yMinLimit", &qThirdPersonCameraState::yMinLimit)
      .Field("yMaxLimit", &qThirdPersonCameraState::yMaxLimit)
      .Field("fov", &qThirdPersonCameraState::fov);
  // The one type in these functions registered as an Asset and not as a Record or Component.
  TypeRegistry::Asset<qThirdPersonCameraListData>("Pelorn.qCamera.qThirdPersonCameraListData")
      .Field("tpCameraStates", &qThirdPersonCameraListData::tpCameraStates);
  TypeRegistry::Component<qThirdPersonCamera>("Pelorn.qCamera.qThirdPersonCamera")
      .Base<platform::Behaviour>()
      .Field("CameraStateList", &qThirdPersonCamera::CameraStateList)
      .Field("cullingLayer", &qThirdPersonCamera::cullingLayer)
      .Field("clipPlaneMargin", &qThirdPersonCamera::clipPlaneMargin)
      .Field("smoothBetweenState", &qThirdPersonCamera::smoothBetweenState)
      .Field("lockCamera", &qThirdPersonCamera::lockCamera)
      .Operation("FreezeCamera", &qThirdPersonCamera::FreezeCamera)
      .Operation("UnFreezeCamera", &qThirdPersonCamera::UnFreezeCamera)
      .Operation("ResetAngle", &qThirdPersonCamera::ResetAngle)
      .Operation("ResetTarget", &qThirdPersonCamera::ResetTarget);

  using namespace qShooter;
  TypeRegistry::Component<qShooterWeapon>("Pelorn.qShooter.qShooterWeapon")
      .Base<platform::Behaviour>()
      .Field("weaponName", &qShooterWeapon::weaponName)
      .Field("range", &qShooterWeapon::range)
      .Field("damage", &qShooterWeapon::damage);
  TypeRegistry::Component<qShooterManager>("Pelorn.qShooter.qShooterManager")
      .Base<platform::Behaviour>()
      .Field("CurrentWeapon", &qShooterManager::CurrentWeapon);
  TypeRegistry::Component<qMeleeManager>("Pelorn.qShooter.qMeleeManager")
      .Base<platform::Behaviour>()
      .Field("leftWeapon", &qMeleeManager::leftWeapon)
      .Field("rightWeapon", &qMeleeManager::rightWeapon);
  // The base comes from RegisterCharacterController, so this entry ties the two functions together
  // and depends on that one having run first.
  TypeRegistry::Component<qMeleeCombatInput>("Pelorn.qShooter.qMeleeCombatInput")
      .Base<qCharacterController::qThirdPersonInput>()
      .Field("meleeManager", &qMeleeCombatInput::meleeManager);
  // Third step of the input chain: qThirdPersonInput, qMeleeCombatInput, qShooterMeleeInput. Each
  // level lists just the manager it adds.
  TypeRegistry::Component<qShooterMeleeInput>("Pelorn.qShooter.qShooterMeleeInput")
      .Base<qMeleeCombatInput>()
      .Field("shooterManager", &qShooterMeleeInput::shooterManager);
  TypeRegistry::Component<qLockOn>("Pelorn.qShooter.qLockOn")
      .Base<platform::Behaviour>()
      .Field("targetTag", &qLockOn::targetTag)
      .Field("range", &qLockOn::range)
      .Field("targetLayer", &qLockOn::targetLayer);
  TypeRegistry::Component<qLockOnShooter>("Pelorn.qShooter.qLockOnShooter").Base<qLockOn>();

  using namespace Throw;
  // Namespace and class share the name qExplosive, hence the full Pelorn::qExplosive::qExplosive:
  // within Pelorn the short name finds the namespace, not the class. The type does not belong to
  // Throw, although it follows that directive.
  TypeRegistry::Component<Pelorn::qExplosive::qExplosive>("Pelorn.qExplosive.qExplosive")
      .Base<platform::Behaviour>()
      .Field("radius", &Pelorn::qExplosive::qExplosive::radius)
      .Field("damage", &Pelorn::qExplosive::qExplosive::damage)
      .Field("activeRagdoll", &Pelorn::qExplosive::qExplosive::activeRagdoll)
      .Operation("Explode", &Pelorn::qExplosive::qExplosive::Explode);
  // Registered as an Interface, in contrast to the Component derived from it just below.
  // onFinishThrow is declared at this level, so qThrowManager does not list it again.
  TypeRegistry::Interface<qThrowManagerBase>("Pelorn.Throw.qThrowManagerBase")
      .Base<platform::Behaviour>()
      .Field("onFinishThrow", &qThrowManagerBase::onFinishThrow);
  TypeRegistry::Component<qThrowManager>("Pelorn.Throw.qThrowManager")
      .Base<qThrowManagerBase>()
      .Field("Throwables", &qThrowManager::Throwables)
      .Field("throwStartPoint", &qThrowManager::throwStartPoint)
      .Field("throwForce", &qThrowManager::throwForce)
      .Field("throwUpAngle", &qThrowManager::throwUpAngle)
      .Operation("CancelThrow", &qThrowManager::CancelThrow)
      .Operation("EnterThrowMode", &qThrowManager::EnterThrowMode);
}

// The names in this group carry no "Pelorn." prefix and no namespace part, unlike those in the two
// functions above. Adding a prefix for uniformity would register the types under different names.
void RegisterSceneComponents() {
  using platform::TypeRegistry;
  // For this enum nested in a class, the string joins the outer and inner names with "+", where
  // the namespaced names above use dots.
  TypeRegistry::Enum<PelornJoystick::AxisOption>("PelornJoystick+AxisOption")
      .Value("Both", PelornJoystick::AxisOption::Both)
      .Value("OnlyHorizontal", PelornJoystick::AxisOption::OnlyHorizontal)
      .Value("OnlyVertical", PelornJoystick::AxisOption::OnlyVertical);
  TypeRegistry::Component<PelornJoystick>("PelornJoystick")
      .Base<platform::Behaviour>()
      .Field("MovementRange", &PelornJoystick::MovementRange)
      .Field("axesToUse", &PelornJoystick::axesToUse)
      .Field("horizontalAxisName", &PelornJoystick::horizontalAxisName)
      .Field("verticalAxisName", &PelornJoystick::verticalAxisName)
      .Operation("ResetPosition", &PelornJoystick::ResetPosition);
  // The four underscored members keep the underscore in their registered names, as in qRagdoll and
  // unlike in the motor.
  TypeRegistry::Component<qZiplineAnchorPoints>("qZiplineAnchorPoints")
      .Base<platform::Behaviour>()
      .Field("ZiplineHandle", &qZiplineAnchorPoints::ZiplineHandle)
      .Field("ziplineDirectionRef", &qZiplineAnchorPoints::ziplineDirectionRef)
      .Field("ziplineHandleOffset", &qZiplineAnchorPoints::ziplineHandleOffset)
      .Field("ziplineCharacterOffset", &qZiplineAnchorPoints::ziplineCharacterOffset)
      .Field("_pointA", &qZiplineAnchorPoints::_pointA)
      .Field("_pointB", &qZiplineAnchorPoints::_pointB)
      .Field("_cable", &qZiplineAnchorPoints::_cable)
      .Field("_yOffset", &qZiplineAnchorPoints::_yOffset)
      .Operation("StretchCable", &qZiplineAnchorPoints::StretchCable);
  // Registers the name alone, with no base, fields or operations.
  TypeRegistry::Component<qObjectContainer>("qObjectContainer");
}

}  // namespace

// Can be called any number of times: the first call registers and later ones do nothing.
// Initialization of a function-local static is thread-safe in C++, so a second thread arriving
// meanwhile waits until the first has finished. Nothing called from here may call RegisterKitTypes
// again, because re-entering the initialization of the same static is undefined behaviour.
void RegisterKitTypes() {
  // The value is never needed; the static exists so that its initializer runs once, and the cast
  // to void below silences the unused-variable warning. Should a registration throw, the static
  // stays uninitialized and the next call starts again from the first group.
  static const bool once = [] {
    // Has to stay ahead of the next group if bases are to be registered before the types built on
    // them: qMeleeCombatInput there names qThirdPersonInput, which is entered here.
    RegisterCharacterController();
    RegisterCameraShooterThrow();
    RegisterSceneComponents();
    // The AI types have their own registration function and come last, when all the entries above
    // are in place.
    qCharacterController::AI::RegisterKitAITypes();
    return true;
  }();
  (void)once;
}

}  // namespace Pelorn
