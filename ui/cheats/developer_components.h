#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "characters/characteristics/character_game_characteristics.h"
#include "characters/player/player_manager.h"
#include "foundation/account/account_data_controller.h"
#include "foundation/account/ascendo_data_provider.h"
#include "foundation/contracts/map_catalogue.h"
#include "foundation/panels/panel_manager.h"
#include "meta/skin_view/character_skin_viewers.h"
#include "meta/skins/character_skin_manager.h"
#include "platform/content/asset.h"
#include "platform/core/math.h"
#include "platform/di/object_resolver.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/reactive/disposable.h"
#include "platform/render/renderer.h"

namespace Kordel::Script {
// The sandbox, mesh tool and test components; called by RegisterOfferScreenTypes.
void RegisterDeveloperComponentTypes();
}

namespace Kordel::Script::UI::Controller {

// The sandbox scene: the account, the skins and the player, to try characters out.
class SandboxManager final : public platform::Behaviour {
 public:
  using IGameMember = Core::GameMember::Interface::IGameMember;

  platform::Ref<Meta::MenuCharacterSkinViewer> _menuCharacterSkinViewer;
  platform::AssetRef<Core::Characteristics::CharacterCharacteristicConfig> _characteristicConfig;
  platform::Ref<Core::Player::PlayerManager> _playerManager;
  // May be unset.
  platform::Ref<platform::Transform> _playerSpawnPoint;

  void Construct(platform::di::IObjectResolver& resolver);
  static inline const platform::di::Members<&SandboxManager::Construct> InjectMembers{};

  void Start() override;
  void OnDestroy() override { _disposable.Clear(); }
  IGameMember* Player() const { return _player; }

 private:
  void ApplyPlayerData(IGameMember* member);

  Corvane::PanelManager::IPanelManager* _panelManager = nullptr;
  Data::AccountDataController* _accountDataController = nullptr;
  Meta::CharacterSkinManager* _skinManager = nullptr;
  IGameMember* _player = nullptr;
  std::vector<std::unique_ptr<Core::Ascendo::AscendoDataProvider>> _dataProviders;
  platform::reactive::CompositeDisposable _disposable;
};

// An editor tool: the distinct vertices of a mesh, drawn as small green spheres.
class MeshStretcher final : public platform::Behaviour {
 public:
  static constexpr float kSphereRadius = 0.01f;

  platform::Ref<platform::render::MeshFilter> _meshFilter;
  std::vector<platform::Vector3> _originalVertices;
  std::vector<platform::Vector3> _selectedVertices;
  std::vector<platform::Vector3> _uniqVertices;

  void InstallMesh();
  // What the editor's scene overlay draws: one sphere per distinct vertex.
  const std::vector<platform::Vector3>& SpherePoints() const { return _uniqVertices; }
};

// A trigger that records debug progress items once.
class DataSaveTest final : public platform::Behaviour {
 public:
  platform::AssetRef<Core::Ascendo::MapViewDataConfig> _mapViewDataConfig;
  std::int32_t CollectCoins = 1;
  bool complete = false;

  void Construct(Data::AccountDataController& account) { _account = &account; }
  static inline const platform::di::Members<&DataSaveTest::Construct> InjectMembers{};
  void OnTriggerEnter(platform::physics::Collider&) override;

 private:
  Data::AccountDataController* _account = nullptr;
};

// A timing check of repeated null tests; nothing runs on its own.
class SomeTest final : public platform::Behaviour {
 public:
  struct MyClass {
    bool isSomeTrue = false;
  };
  std::int32_t iter = 1'000'000;
  std::vector<platform::Ref<platform::Behaviour>> _cameraStates;
  std::shared_ptr<MyClass> _myClass = std::make_shared<MyClass>();

  void StartTest();
  int CheckBool() const;
};

}  // namespace Kordel::Script::UI::Controller
