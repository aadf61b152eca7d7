/*
 * Builds the surroundings of a player test from three independent pieces: type registration,
 * shared services and scene objects. Neither struct registers types, so a test makes that call
 * itself. GardenPlayerServices keeps shared pointers to the same objects it hands to the
 * container, which lets a test change the skin from outside and have container-built code see it.
 * GardenPlayerScene creates its objects in the constructor and keeps plain pointers to them for
 * the test to use.
 */
#pragma once

// What the player module needs around it in a test: a skins owner whose one skin is the shipped
// player, the account, and the scene's fall trigger and teleport points.

#include <map>
#include <memory>
#include <string>

#include "characters/characters_types.h"
#include "characters/player/i_player_skin_source.h"
#include "foundation/bootstrap/foundation_types.h"
#include "foundation/account/account_data_controller.h"
#include "foundation/contracts/character_skins.h"
#include "meta/meta_types.h"
#include "garden/buildings/garden_trigger_box_collider.h"
#include "garden/garden_types.h"
#include "garden/player/garden_teleport_point.h"
#include "platform/content/asset.h"
#include "platform/content/asset_database.h"
#include "platform/di/container_builder.h"
#include "platform/engine/game_object.h"
#include "platform/physics/collider.h"
#include "ui/ui_types.h"

namespace Torvel::MiniGame::Garden::Testing {

// The types of the shipped player, its screens and the garden's own.
inline void RegisterPlayerTypes() {
  Kordel::Script::RegisterFoundationTypes();
  Kordel::Script::RegisterCharactersTypes();
  Kordel::Script::RegisterMetaTypes();
  Kordel::Script::RegisterUiTypes();
  RegisterGardenTypes();
}

// One object serves both interfaces, so they report the same skin and share the same two commands:
// a selection made through ICharacterSkinManager also reaches subscribers of SkinSelectedCommand.
class TestGardenSkins final : public Kordel::Script::Meta::ICharacterSkinManager,
                              public Kordel::Script::Meta::IPlayerSkinSource {
 public:
  void Initialize() override {}
  // Not null at any time, since it points at a member. A selection changes that member in place,
  // so the pointer stays equal across skins; compare ids to detect a change.
  const Kordel::Script::Meta::ICharacterSkin* CurrentSkin() const override { return &_skin; }
  // A new id wears it and announces the change.
  void SetCurrentSkin(const std::string& skinId, bool) override {
    // The starting id is "first": selecting "first" on a new object announces nothing, "second"
    // announces once, and "second" again is silent. The id is stored before the command runs, so
    // subscribers already read the new one. The character template is the same for every id.
    if (_skin.id == skinId) return;
    _skin.id = skinId;
    _selected.Execute();
  }
  // Takes the ordinary selection path and keeps no earlier id, so the temporary id stays after
  // ResetTemporarySkin.
  void ApplyTemporarySkin(const std::string& skinId) override { SetCurrentSkin(skinId, false); }
  void ResetTemporarySkin() override {}
  bool CheckUnlockSkin(const std::string&) override { return true; }
  void OpenSkin(const std::string&, const std::string&) override {}
  // Only announces; the skin and its template are left as they were.
  void InvokeCharacterDestroyed() override { _destroyed.Execute(); }
  platform::reactive::ReactiveCommand<>& OnSkinSelected() override { return _selected; }
  platform::reactive::ReactiveCommand<>& OnCharacterDestroyed() override { return _destroyed; }

  const platform::Template* CurrentCharacterTemplate() const override { return _skin.character.Get(); }
  platform::reactive::ReactiveCommand<>& SkinSelectedCommand() override { return _selected; }
  platform::reactive::ReactiveCommand<>& CharacterDestroyedCommand() override { return _destroyed; }

  // Swaps the template without executing a command, so code that has already read the old one is
  // not told.
  void SetCharacter(std::shared_ptr<platform::Template> character) { _skin.character = std::move(character); }

 private:
  struct Skin final : Kordel::Script::Meta::ICharacterSkin {
    std::string id = "first", name = "First";
    platform::AssetRef<platform::Template> character;
    const std::string& Id() const override { return id; }
    const std::string& Name() const override { return name; }
    const platform::AssetRef<platform::Template>& CharacterShooterControllerTemplate() const override {
      return character;
    }
  };
  Skin _skin;
  platform::reactive::ReactiveCommand<> _selected;
  platform::reactive::ReactiveCommand<> _destroyed;
};

// The shared services of the player module; the skin wears the shipped player when the content
// folder has it.
struct GardenPlayerServices {
  // The member initializers below run before this body, so skins already exists here.
  GardenPlayerServices() {
    skins->SetCharacter(platform::Resources::Load<platform::Template>("Characters/PlayerShooterCharacter"));
  }
  // Both skin interfaces resolve to the single skins object, while the account is registered under
  // its own class.
  void Register(platform::di::ContainerBuilder& builder) const {
    builder.RegisterInstance(skins).As<Kordel::Script::Meta::ICharacterSkinManager,
                                      Kordel::Script::Meta::IPlayerSkinSource>();
    builder.RegisterInstance(account).AsSelf();
  }

  std::shared_ptr<TestGardenSkins> skins = std::make_shared<TestGardenSkins>();
  std::shared_ptr<Kordel::Script::Data::AccountDataController> account =
      std::make_shared<Kordel::Script::Data::AccountDataController>();
};

// The fall trigger (a flat box below the garden) and one teleport point of each type.
struct GardenPlayerScene {
  GardenPlayerScene() {
    auto& fallObject = platform::GameObject::Create("FallTrigger");
    // The teleport points all lie at height 0 and within 10 units of the origin in x and z, well
    // above this box.
    fallObject.GetTransform().SetPosition({0, -20, 0});
    auto& box = fallObject.AddComponent<platform::physics::BoxCollider>();
    box.SetSize({200, 2, 200});
    box.SetIsTrigger(true);
    fall = &fallObject.AddComponent<GardenTriggerBoxCollider>();
    fall->Id = -1;
    const std::map<GardenTeleportPointType, platform::Vector3> at{
        {GardenTeleportPointType::GardenCommon, {10, 0, 0}},
        {GardenTeleportPointType::GardenRare, {0, 0, 10}},
        {GardenTeleportPointType::GardenEpic, {-10, 0, 0}},
        {GardenTeleportPointType::StartSpawn, {2, 0, -3}}};
    // The map's unique keys give one point per type, visited in enum order, so the objects are
    // named Teleport0 (GardenCommon) to Teleport3 (StartSpawn).
    for (const auto& [type, position] : at) {
      auto& object = platform::GameObject::Create("Teleport" + std::to_string(static_cast<int>(type)));
      object.GetTransform().SetPosition(position);
      object.AddComponent<GardenTeleportPoint>().Type = type;
      points[type] = &object.GetTransform();
    }
  }

  // These pointers are not owned: they are usable only while the scene objects created above
  // exist.
  GardenTriggerBoxCollider* fall = nullptr;
  std::map<GardenTeleportPointType, platform::Transform*> points;
};

}  // namespace Torvel::MiniGame::Garden::Testing
