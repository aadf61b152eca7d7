#pragma once

#include <string>

#include "characters/characters_types.h"
#include "characters/emotions/i_emotion_catalogue.h"
#include "characters/player/player_game_member_base.h"
#include "foundation/bootstrap/foundation_types.h"
#include "platform/content/asset.h"
#include "platform/content/asset_database.h"
#include "platform/content/content.h"
#include "platform/content/instantiate.h"
#include "platform/content/type_registry.h"

namespace characters::testing {

// The shipped emotions list is a meta-layer asset these tests cannot read; the shipped player
// reads this one-emotion stand-in in its place.
class StandInEmotions : public platform::ConfigAsset, public Kordel::Script::Core::Emotions::IEmotionCatalogue {
 public:
  static constexpr const char* Guid = "5d1e7a20-3b4c-4d5e-8f60-7a8b9c0d1e2f";
  bool HasEmotion(const std::string& guid) const override { return guid == Guid; }
  std::string GetAnimationName(const std::string& guid) const override { return HasEmotion(guid) ? "Dance_Wave" : ""; }
  std::string RandomEmotionGuid() const override { return Guid; }
};

// The shipped content folder with the types of this layer and below, and the emotions
// stand-in (an in-memory document: it stays for the rest of the program).
inline void UseShippedContent() {
  Kordel::Script::RegisterFoundationTypes();
  Kordel::Script::RegisterCharactersTypes();
  static const bool registered = [] {
    platform::TypeRegistry::Asset<StandInEmotions>("_Testing.StandInEmotions");
    return true;
  }();
  (void)registered;
  platform::Content::ResetRoot();
  platform::AssetDatabase::Instance().AddDocument(
      "Configs/Emotions/DanceAnimationConfig",
      platform::Json{{"$type", "_Testing.StandInEmotions"}, {"guid", "0c9b8a7d-6e5f-4a3b-9c2d-1e0f9a8b7c6d"}});
}

// The shipped player at the origin, initialised as a member placed in a scene; null when the
// template or its member is missing.
inline Kordel::Script::Core::GameMember::PlayerShooterGameMember* InitialisedShippedPlayer() {
  auto source = platform::Resources::Load<platform::Template>("Characters/PlayerShooterCharacter");
  if (!source) return nullptr;
  auto go = platform::Instantiate(*source, platform::Vector3{0, 0, 0}, platform::Quaternion::Identity());
  auto* member = go ? go->GetComponent<Kordel::Script::Core::GameMember::PlayerShooterGameMember>() : nullptr;
  if (member) member->Initialization();
  return member;
}

}  // namespace characters::testing
