#include "characters/characters_types.h"

#include "characters/addon_types.h"
#include "characters/characteristics/character_game_characteristics.h"
#include "characters/emotions/dance_animation.h"
#include "characters/game_member/base_game_member.h"
#include "characters/game_member/game_member_view.h"
#include "characters/kit/kit_types.h"
#include "characters/kit/q_ragdoll.h"
#include "platform/content/type_registry.h"

namespace Kordel::Script {

void RegisterCharactersTypes() {
  static const bool once = [] {
    using platform::TypeRegistry;
    Pelorn::RegisterKitTypes();
    RegisterCharacterAddOnTypes();

    using Core::Characteristics::CharacterCharacteristicConfig;
    using Core::Characteristics::CharacterGameCharacteristics;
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
    TypeRegistry::Asset<CharacterCharacteristicConfig>("_Kordel.Script.Core.Characteristics.CharacterCharacteristicConfig")
        .Base<Utility::GuidAsset>()
        .Field("_characterCharacteristics", &CharacterCharacteristicConfig::_characterCharacteristics);

    using Core::Emotions::DanceAnimation;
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
    TypeRegistry::Interface<BaseGameMember>("_Kordel.Script.Core.GameMember.Base.BaseGameMember")
        .Base<platform::Behaviour>()
        .Field("_gameMemberView", &BaseGameMember::_gameMemberView)
        .Field("_danceAnimation", &BaseGameMember::_danceAnimation)
        .Field("_ragdoll", &BaseGameMember::_ragdoll)
        .Field("_name", &BaseGameMember::_name)
        .Field("_color", &BaseGameMember::_color);
    return true;
  }();
  (void)once;
}

}  // namespace Kordel::Script
