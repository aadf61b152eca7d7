/*
 * Describes the character types to the type registry, so that each can be found by a text name and
 * its fields reached by text names too. One function does it all: kit and add-on types first, then
 * the types listed here, then bots and enemies. Each entry ties a C++ class to its name, its
 * registered base and a chain of fields given as member pointers. The work runs once per process,
 * however often the function is called.
 */
#include "characters/characters_types.h"

#include "characters/addon_types.h"
#include "characters/bots/bots_types.h"
#include "characters/characteristics/character_game_characteristics.h"
#include "characters/emotions/dance_animation.h"
#include "characters/enemy/enemy_types.h"
#include "characters/game_member/base_game_member.h"
#include "characters/game_member/game_member_view.h"
#include "characters/input/auto_shoot_inputs.h"
#include "characters/input/joystick_movement.h"
#include "characters/input/move_camera.h"
#include "characters/input/test_save_points.h"
#include "characters/kit/kit_types.h"
#include "characters/kit/q_ragdoll.h"
#include "characters/player/escape_player_manager.h"
#include "characters/player/jump_particle_manager.h"
#include "characters/player/player_game_member_base.h"
#include "characters/player/player_hud_viewer.h"
#include "characters/player/player_manager.h"
#include "platform/content/type_registry.h"

namespace Kordel::Script {

// The initialiser of a static local runs on the first call only, and C++ makes other threads wait
// for it to finish. Functions called from inside it must not call back into this one, because
// re-entering a static's initialisation is undefined behaviour.
void RegisterCharactersTypes() {
  static const bool once = [] {
    using platform::TypeRegistry;
    // These two go first because entries further down name kit classes as their bases, such as
    // qShooterMeleeInput and qLockOnShooter.
    Pelorn::RegisterKitTypes();
    RegisterCharacterAddOnTypes();

    using Core::Characteristics::CharacterCharacteristicConfig;
    using Core::Characteristics::CharacterGameCharacteristics;
    // A plain value type, so it is a Record with no base, and it is registered before the asset
    // that holds one. The compiler checks the member pointers but not the strings: renaming a
    // member leaves its text name alone, and a characteristic added to the class without a line
    // here simply stays unknown to the registry, at its default of 0.
    TypeRegistry::Record<CharacterGameCharacteristics>("_Kordel.Script.Core.Characteristics.CharacterGameCharacteristics")
        .Field("_health", &CharacterGameCharacteristics::_health)
        .Field("_speed", &CharacterGameCharacteristics::_speed)
        .Field("_crouchSpeed", &CharacterGameCharacteristics::_crouchSpeed)
        .Field("_damage", &CharacterGameCharacteristics::_damage)
        .Field("_rotationSpeed", &CharacterGameCharacteristics::_rotationSpeed)
        .Field("_movementSmooth", &CharacterGameCharacteristics::_movementSmooth)
        .Field("_jumpTimer", &CharacterGameCharacteristics::_jumpTimer)
        .Field("_jumpStandingDelay", &CharacterGameCharacteristics::_jumpStandingDelay)
        .Field("_jumpHeight", &CharacterGameCharacteristics::_jumpHeight)
        .Field("_minSpeedForJumpMomentum", &CharacterGameCharacteristics::_minSpeedForJumpMomentum)
        .Field("_airSpeed", &CharacterGameCharacteristics::_airSpeed)
        .Field("_airSmooth", &CharacterGameCharacteristics::_airSmooth)
        .Field("_extraGravity", &CharacterGameCharacteristics::_extraGravity)
        .Field("_limitFallVelocity", &CharacterGameCharacteristics::_limitFallVelocity)
        .Field("_ladderSpeed", &CharacterGameCharacteristics::_ladderSpeed)
        .Field("_maxJumpCount", &CharacterGameCharacteristics::_maxJumpCount)
        .Field("_renderDistance", &CharacterGameCharacteristics::_renderDistance);
    // The asset has one field of its own, the whole record above. What GuidAsset contributes comes
    // through the base entry and is not repeated.
    TypeRegistry::Asset<CharacterCharacteristicConfig>("_Kordel.Script.Core.Characteristics.CharacterCharacteristicConfig")
        .Base<Utility::GuidAsset>()
        .Field("_characterCharacteristics", &CharacterCharacteristicConfig::_characterCharacteristics);

    using Core::Emotions::DanceAnimation;
    // Apart from its fields this entry publishes StopAnimation as an operation, so it can be named
    // by text as well. PlayAnimation and SetDanceAnimation, which take arguments, are not
    // published.
    TypeRegistry::Component<DanceAnimation>("_Kordel.Script.Core.Emotions.DanceAnimation")
        .Base<platform::Behaviour>()
        .Field("Config", &DanceAnimation::Config)
        .Field("_animator", &DanceAnimation::_animator)
        .Field("_danceBool", &DanceAnimation::_danceBool)
        .Field("_danceAnimationName", &DanceAnimation::_danceAnimationName)
        .Operation("StopAnimation", &DanceAnimation::StopAnimation);

    using Core::GameMember::View::GameMemberView;
    TypeRegistry::Component<GameMemberView>("_Kordel.Script.Core.GameMember.View.GameMemberView")
        .Base<platform::Behaviour>()
        .Field("_nameGameMember", &GameMemberView::_nameGameMember)
        .Field("_baseColor", &GameMemberView::_baseColor)
        .Field("_name", &GameMemberView::_name)
        .Field("_color", &GameMemberView::_color);
    using Core::GameMember::Base::BaseGameMember;
    // Registered through Interface rather than Component, as is PlayerGameMemberBase below. Both
    // serve as bases for other entries, and the concrete player, PlayerShooterGameMember, is a
    // Component.
    TypeRegistry::Interface<BaseGameMember>("_Kordel.Script.Core.GameMember.Base.BaseGameMember")
        .Base<platform::Behaviour>()
        .Field("_gameMemberView", &BaseGameMember::_gameMemberView)
        .Field("_danceAnimation", &BaseGameMember::_danceAnimation)
        .Field("_ragdoll", &BaseGameMember::_ragdoll)
        .Field("_name", &BaseGameMember::_name)
        .Field("_color", &BaseGameMember::_color);

    using Core::GameMember::View::PlayerHUDViewer;
    TypeRegistry::Component<PlayerHUDViewer>("_Kordel.Script.Core.GameMember.View.PlayerHUDViewer")
        .Base<platform::Behaviour>()
        .Field("_hudObjects", &PlayerHUDViewer::_hudObjects);
    using Core::GameMember::JumpParticleManager;
    TypeRegistry::Component<JumpParticleManager>("_Kordel.Script.Core.GameMember.JumpParticleManager")
        .Base<platform::Behaviour>()
        .Field("_jumpParticleTemplate", &JumpParticleManager::_jumpParticleTemplate)
        .Field("_leftFootTrigger", &JumpParticleManager::_leftFootTrigger)
        .Field("_rightFootTrigger", &JumpParticleManager::_rightFootTrigger);
    using Core::GameMember::PlayerGameMemberBase;
    // Lists only what this level adds. The view, dance, ragdoll, name and color belong to the
    // BaseGameMember entry, so repeating them here would describe the same members twice.
    TypeRegistry::Interface<PlayerGameMemberBase>("_Kordel.Script.Core.GameMember.PlayerGameMemberBase")
        .Base<BaseGameMember>()
        .Field("_personController", &PlayerGameMemberBase::_personController)
        .Field("_hudViewer", &PlayerGameMemberBase::_hudViewer)
        .Field("_jumpParticleManager", &PlayerGameMemberBase::_jumpParticleManager)
        .Field("WorldCanvasContainer", &PlayerGameMemberBase::WorldCanvasContainer)
        .Field("_playerCamera", &PlayerGameMemberBase::_playerCamera)
        .Field("_stopDanceTime", &PlayerGameMemberBase::_stopDanceTime);
    using Core::GameMember::PlayerShooterGameMember;
    // The end of a chain of three: its own _input, then the player fields from
    // PlayerGameMemberBase, then the shared ones from BaseGameMember.
    TypeRegistry::Component<PlayerShooterGameMember>("_Kordel.Script.Core.GameMember.PlayerShooterGameMember")
        .Base<PlayerGameMemberBase>()
        .Field("_input", &PlayerShooterGameMember::_input);
    using Core::Player::PlayerManager;
    TypeRegistry::Component<PlayerManager>("_Kordel.Script.Core.Player.PlayerManager")
        .Base<platform::Behaviour>()
        .Field("_playerNameColor", &PlayerManager::_playerNameColor);
    using Core::Player::PlayerManagerInstaller;
    // The one component in this function that is registered without a base; its entry carries just
    // the reference to the player manager.
    TypeRegistry::Component<PlayerManagerInstaller>("_Kordel.Script.Core.Player.PlayerManagerInstaller")
        .Field("_playerManager", &PlayerManagerInstaller::_playerManager);
    using Core::Player::PlayerSandboxManager;
    // Both this manager and EscapePlayerManager build on the PlayerManager entry, so
    // _playerNameColor is declared once there and serves all three.
    TypeRegistry::Component<PlayerSandboxManager>("_Kordel.Script.Core.Player.PlayerSandboxManager")
        .Base<PlayerManager>()
        .Field("_playerObj", &PlayerSandboxManager::_playerObj);
    using Core::Player::EscapePlayerManager;
    TypeRegistry::Component<EscapePlayerManager>("_Kordel.Script.Core.Player.EscapePlayerManager")
        .Base<PlayerManager>()
        .Field("_carGameMemberTemplate", &EscapePlayerManager::_carGameMemberTemplate)
        .Field("_cameraTemplate", &EscapePlayerManager::_cameraTemplate)
        .Field("_carInputManager", &EscapePlayerManager::_carInputManager);

    // From here to the end of the list the text names have no leading underscore, unlike the ones
    // above. The strings are separate from the C++ names, so each has to be kept exactly as
    // written.
    TypeRegistry::Component<Dev::Scripts::JoystickMovement>("Dev.Scripts.JoystickMovement")
        .Base<platform::Behaviour>()
        .Field("_joystick", &Dev::Scripts::JoystickMovement::_joystick)
        .Field("_onScreenStick", &Dev::Scripts::JoystickMovement::_onScreenStick);
    // Registered under its bare class name, with no namespace part. The field names also mix a
    // leading underscore with none, each following its member.
    TypeRegistry::Component<MoveCamera>("MoveCamera")
        .Base<platform::Behaviour>()
        .Field("cameraAxisX", &MoveCamera::cameraAxisX)
        .Field("cameraAxisY", &MoveCamera::cameraAxisY)
        .Field("_sensitivityX", &MoveCamera::_sensitivityX)
        .Field("_sensitivityY", &MoveCamera::_sensitivityY)
        .Field("touchPointer", &MoveCamera::touchPointer)
        .Field("touchPosToMousePos", &MoveCamera::touchPosToMousePos);
    using Dev::Scripts::cMeleeInput;
    using Dev::Scripts::cShooterMeleeInput;
    // The four auto-shoot fields appear again under cMeleeInput because each entry binds members
    // through its own class, and the two have different kit bases. A field added to one is not
    // picked up by the other.
    TypeRegistry::Component<cShooterMeleeInput>("Dev.Scripts.cShooterMeleeInput")
        .Base<Pelorn::qShooter::qShooterMeleeInput>()
        .Field("_autoShoot", &cShooterMeleeInput::_autoShoot)
        .Field("_autoShootTags", &cShooterMeleeInput::_autoShootTags)
        .Field("_autoShootObstacles", &cShooterMeleeInput::_autoShootObstacles)
        .Field("_autoShootDistance", &cShooterMeleeInput::_autoShootDistance);
    TypeRegistry::Component<cMeleeInput>("Dev.Scripts.cMeleeInput")
        .Base<Pelorn::qShooter::qMeleeCombatInput>()
        .Field("_autoShoot", &cMeleeInput::_autoShoot)
        .Field("_autoShootTags", &cMeleeInput::_autoShootTags)
        .Field("_autoShootObstacles", &cMeleeInput::_autoShootObstacles)
        .Field("_autoShootDistance", &cMeleeInput::_autoShootDistance);
    using Dev::Scripts::cLockOnShooter;
    TypeRegistry::Component<cLockOnShooter>("Dev.Scripts.cLockOnShooter")
        .Base<Pelorn::qShooter::qLockOnShooter>()
        .Field("_input", &cLockOnShooter::_input)
        .Field("strafeWhileLockOn", &cLockOnShooter::strafeWhileLockOn)
        .Field("_timeToStartShoot", &cLockOnShooter::_timeToStartShoot);
    using Dev::Scripts::CharacterSavePoint;
    TypeRegistry::Component<CharacterSavePoint>("Dev.Scripts.CharacterSavePoint")
        .Base<platform::Behaviour>()
        .Field("_savePoint", &CharacterSavePoint::_savePoint);
    // Has no fields to describe, yet still needs an entry so that the type can be found by name.
    TypeRegistry::Component<Dev::Scripts::CharacterFallPoint>("Dev.Scripts.CharacterFallPoint")
        .Base<platform::Behaviour>();

    // Bots and enemies keep their entries in functions of their own and run last, after the game
    // member types above are registered.
    Core::GameMember::RegisterBotTypes();
    Core::Enemy::RegisterEnemyTypes();
    // The value itself is not used. It gives the static something to be initialised with, which is
    // what ties the block to a single run.
    return true;
  }();
  (void)once;
}

}  // namespace Kordel::Script
