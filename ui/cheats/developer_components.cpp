/*
 * Sets up a character sandbox, gathers the distinct vertices of a mesh, records debug progress
 * from a trigger, times a loop of null tests, and registers the components that do so. The sandbox
 * needs Construct to run before Start, which reads the resolved services. Start then works in a
 * fixed order: account, skins, player, panel. The first player and each respawned one go through
 * ApplyPlayerData, so both get the same setup. The four components share no state.
 */
#include "ui/cheats/developer_components.h"

#include <string>
#include <unordered_set>

#include "characters/game_member/base_game_member.h"
#include "platform/content/type_registry.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/render/mesh.h"
#include "ui/hud/sandbox_ui.h"

namespace Kordel::Script::UI::Controller {

// ---- sandbox ------------------------------------------------------------------------------------

void SandboxManager::Construct(platform::di::IObjectResolver& resolver) {
  _panelManager = resolver.TryResolve<Corvane::PanelManager::IPanelManager>();
  _accountDataController = resolver.TryResolve<Data::AccountDataController>();
  _skinManager = resolver.TryResolve<Meta::CharacterSkinManager>();
}

void SandboxManager::Start() {
  if (_accountDataController) _accountDataController->Load();
  auto* players = _playerManager.Get();
  // The handler captures this; OnDestroy clears _disposable so that no later respawn calls into a
  // destroyed manager.
  if (players)
    _disposable.Add(players->OnPlayerRespawned.Subscribe([this](IGameMember* member) { ApplyPlayerData(member); }));
  auto* viewer = _menuCharacterSkinViewer.Get();
  if (_skinManager) {
    _skinManager->Initialize();
    if (viewer) {
      viewer->InitializeIfNeeded();
      _skinManager->SetSkinViewer(viewer);
    }
  }
  if (!players) {
    platform::Log::Error("[SandboxManager] No player manager");
    return;
  }
  _player = players->CreatePlayer(players->GetTransform());
  if (_player && _playerSpawnPoint) {
    if (auto* member = dynamic_cast<Core::GameMember::Base::BaseGameMember*>(_player)) {
      member->ResetRagdollState();
      auto* point = _playerSpawnPoint.Get();
      member->GetTransform().SetPosition(point ? point->Position() : players->GetTransform().Position());
    }
  }
  ApplyPlayerData(_player);
  if (_panelManager) {
    auto hud = _panelManager->LoadPanel<SandboxUIController>();
    hud->SetCharacterSkinViewer(viewer);
    hud->Open();
  }
}

void SandboxManager::ApplyPlayerData(IGameMember* member) {
  auto* player = dynamic_cast<Core::GameMember::Base::BaseGameMember*>(member);
  if (!player) return;
  // Each call makes a new provider for the player given. The player gets a raw pointer, so
  // _dataProviders owns the object and keeps it for the manager's lifetime; growth of the vector
  // moves only the unique_ptrs, and pointers handed out earlier stay valid.
  _dataProviders.push_back(std::make_unique<Core::Ascendo::AscendoDataProvider>());
  player->SetDataProvider(_dataProviders.back().get());
  player->Initialization();
  if (const auto* config = _characteristicConfig.Get()) player->SetCharacteristics(config->CharacterCharacteristics());
}

// ---- mesh tool ----------------------------------------------------------------------------------

namespace {
struct PointHash {
  // Points that compare equal must hash alike, as std::hash ensures for 0.0 and -0.0. The shifts
  // make the order of coordinates count: without them every point with x equal to y would hash to
  // h(z) alone.
  std::size_t operator()(const platform::Vector3& p) const {
    const std::hash<float> h;
    return h(p.x) ^ (h(p.y) << 1) ^ (h(p.z) << 2);
  }
};
}  // namespace

void MeshStretcher::InstallMesh() {
  auto* filter = _meshFilter.Get();
  if (!filter) {
    platform::Log::Error("MeshFilter is not assigned.");
    return;
  }
  auto mesh = filter->SharedMesh();
  if (!mesh) {
    platform::Log::Error("MeshFilter does not have a mesh.");
    return;
  }
  _originalVertices = mesh->Vertices();
  // Cleared first because the loop below appends. insert reports true only for a first occurrence,
  // so the order of first appearance is kept: vertices A, B, A, C give A, B, C.
  _selectedVertices.clear();
  std::unordered_set<platform::Vector3, PointHash> seen;
  for (const auto& vertex : _originalVertices)
    if (seen.insert(vertex).second) _selectedVertices.push_back(vertex);
  _uniqVertices = _selectedVertices;
}

// ---- test components ----------------------------------------------------------------------------

void DataSaveTest::OnTriggerEnter(platform::physics::Collider&) {
  // One entry is enough: complete is set at the end even when the account or the map was missing.
  // A CollectCoins of 3 records Debug 0 to Debug 2.
  if (complete) return;
  const auto* map = _mapViewDataConfig.Get();
  if (_account && map)
    for (int i = 0; i < CollectCoins; ++i)
      _account->AddProgressItem(map->MapName(), Data::ProgressCollectableItemType::Debug, "Debug " + std::to_string(i),
                                false);
  complete = true;
}

void SomeTest::StartTest() {
  auto& clock = platform::Clock::Current();
  // log captures start by reference: the first call prints about 0, the second the loop's
  // milliseconds, and once start is set again the last two count from the new value.
  double start = clock.MonotonicSeconds();
  auto log = [&] {
    platform::Log::Info("Time " + std::to_string(static_cast<long long>((clock.MonotonicSeconds() - start) * 1000)));
  };
  log();
  int found = 0;
  for (int i = 0; i < iter; ++i)
    for (const auto& state : _cameraStates)
      if (state) ++found;
  log();
  start = clock.MonotonicSeconds();
  log();
  log();
  if (_myClass) _myClass->isSomeTrue = found > 0;
}

// Returns iter, or 0 when iter is negative.
int SomeTest::CheckBool() const {
  int count = 0;
  for (int i = 0; i < iter; ++i) ++count;
  return count;
}

}  // namespace Kordel::Script::UI::Controller

namespace Kordel::Script {

void RegisterDeveloperComponentTypes() {
  using platform::TypeRegistry;
  namespace ctl = UI::Controller;
  TypeRegistry::Component<ctl::SandboxManager>("_Kordel.Script.UI.Controller.SandboxManager")
      .Base<platform::Behaviour>()
      .Field("_menuCharacterSkinViewer", &ctl::SandboxManager::_menuCharacterSkinViewer)
      .Field("_characteristicConfig", &ctl::SandboxManager::_characteristicConfig)
      .Field("_playerManager", &ctl::SandboxManager::_playerManager)
      .Field("_playerSpawnPoint", &ctl::SandboxManager::_playerSpawnPoint);
  TypeRegistry::Component<ctl::MeshStretcher>("_Kordel.Script.UI.Controller.MeshStretcher")
      .Base<platform::Behaviour>()
      .Field("_meshFilter", &ctl::MeshStretcher::_meshFilter);
  TypeRegistry::Component<ctl::DataSaveTest>("_Kordel.Script.UI.Controller.DataSaveTest")
      .Base<platform::Behaviour>()
      .Field("_mapViewDataConfig", &ctl::DataSaveTest::_mapViewDataConfig)
      .Field("CollectCoins", &ctl::DataSaveTest::CollectCoins)
      .Field("complete", &ctl::DataSaveTest::complete);
  TypeRegistry::Component<ctl::SomeTest>("_Kordel.Script.UI.Controller.SomeTest")
      .Base<platform::Behaviour>()
      .Field("iter", &ctl::SomeTest::iter);
}

}  // namespace Kordel::Script
