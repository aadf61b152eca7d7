#pragma once

#include <optional>
#include <typeindex>

#include "characters/emotions/i_emotion_catalogue.h"
#include "characters/game_member/base_game_member.h"
#include "characters/game_member/i_player_member_provider.h"
#include "characters/player/i_player_skin_source.h"
#include "foundation/account/account_data_controller.h"
#include "foundation/account/ascendo_data_provider.h"
#include "foundation/contracts/remote_config.h"
#include "foundation/panels/panel_manager.h"
#include "foundation/runtime/input_blocker_service.h"
#include "platform/di/installer.h"
#include "platform/di/object_resolver.h"
#include "platform/engine/component.h"
#include "platform/engine/routine.h"
#include "platform/reactive/reactive_command.h"

namespace Kordel::Script::Core::Player {

// Owns the player's character in a level: makes it from the current skin's template with the
// account's name and emotion, binds it to the input blocker and the HUD stick, and re-makes it
// on a skin change keeping its boosts and the carried item.
class PlayerManager : public platform::Behaviour, public GameMember::Interface::IPlayerMemberProvider {
 public:
  using IGameMember = GameMember::Interface::IGameMember;
  using BaseGameMember = GameMember::Base::BaseGameMember;

  platform::Color _playerNameColor = platform::Color::White();
  // Fired with the new member after a skin respawn; not by CreatePlayer itself.
  platform::reactive::ReactiveCommand<IGameMember*> OnPlayerRespawned;

  void Construct(Meta::IPlayerSkinSource& skinManager, Data::AccountDataController& accountDataController,
                 Corvane::PanelManager::IPanelManager& panelManager, Services::IInputBlockerService& inputBlockerService,
                 Ascendo::AscendoDataProvider& ascendoDataProvider,
                 RemoteConfig::Interfaces::IRemoteConfig& remoteConfig);
  static inline const platform::di::Members<&PlayerManager::Construct> InjectMembers{};

  // The HUD controller type the manager loads; it implements UI::IJoystickHud. Without one, the
  // type the screens layer named in ScreenSlot<UI::IJoystickHud>.
  void SetHudPanelType(std::type_index type) { _hudPanelType = type; }
  std::optional<std::type_index> HudPanelType() const;
  // Checks the saved emotion; without it the character's own dance list checks it.
  void SetEmotionCatalogue(const Emotions::IEmotionCatalogue* catalogue) { _emotionCatalogue = catalogue; }

  // The current player member, or none.
  virtual IGameMember* Player() const { return _playerGameMember.Get(); }
  IGameMember* PlayerMember() const override { return Player(); }
  // Runs once: the "PlayerContainer" object and the skin and emotion subscriptions.
  virtual void Init();
  // Makes the on-foot player under parent (at the parent); none when the skin has no template.
  virtual IGameMember* CreatePlayer(platform::Transform& parent);

  platform::GameObject* PlayerContainer() const { return _playerPosObject.Get(); }
  bool IsRespawning() const { return _respawnRoutine.IsRunning(); }
  // The item waiting to be handed to the next member, or none.
  platform::GameObject* CarryableItem() const { return _carryableItem.Get(); }

 protected:
  // The skin respawn; virtual creation happens through CreatePlayer.
  platform::Routine RespawnForSkin();
  // Destroys the kit camera, the kit input object and the member's object.
  void DestroyPlayer();

  Meta::IPlayerSkinSource* _skinManager = nullptr;
  Data::AccountDataController* _accountDataController = nullptr;
  Corvane::PanelManager::IPanelManager* _panelManager = nullptr;
  Services::IInputBlockerService* _inputBlockerService = nullptr;
  Ascendo::AscendoDataProvider* _ascendoDataProvider = nullptr;
  RemoteConfig::Interfaces::IRemoteConfig* _remoteConfig = nullptr;
  const Emotions::IEmotionCatalogue* _emotionCatalogue = nullptr;
  std::optional<std::type_index> _hudPanelType;

  // Weak handles: a destroyed member or item reads empty, so no later respawn reaches it.
  platform::Ref<BaseGameMember> _playerGameMember;
  platform::Ref<platform::GameObject> _playerPosObject;
  platform::Ref<platform::GameObject> _carryableItem;
  bool _isInit = false;
  platform::RoutineHandle _respawnRoutine;
};

// Adopts a player already placed in the scene; no container and no respawn on a skin change.
class PlayerSandboxManager : public PlayerManager {
 public:
  platform::Ref<BaseGameMember> _playerObj;

  void Start() override { _playerGameMember = _playerObj; }
  void Init() override {}
};

// Binds the scene's player manager as the single PlayerManager.
class PlayerManagerInstaller final : public platform::Component, public platform::di::IInstaller {
 public:
  platform::Ref<PlayerManager> _playerManager;

  void InstallBindings(platform::di::ContainerBuilder& builder) override;
};

}  // namespace Kordel::Script::Core::Player
