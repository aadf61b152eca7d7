#include "characters/player/player_manager.h"

#include "characters/carry/i_carry_slot.h"
#include "characters/emotions/dance_animation.h"
#include "characters/kit/q_input.h"
#include "characters/kit/q_third_person_camera.h"
#include "characters/player/player_game_member_base.h"
#include "characters/player/player_setup.h"
#include "characters/player/player_views.h"
#include "foundation/panels/screen_slot.h"
#include "platform/content/instantiate.h"
#include "platform/di/container_builder.h"
#include "platform/core/log.h"
#include "platform/engine/game_object.h"

namespace Kordel::Script::Core::Player {

namespace {

Carry::ICarrySlot* CarrySlotOf(GameMember::Interface::IGameMember& member) {
  auto* go = member.SceneObject();
  return go ? go->GetComponentInChildren<Carry::ICarrySlot>(true) : nullptr;
}

}  // namespace

void PlayerManager::Construct(Meta::IPlayerSkinSource& skinManager, Data::AccountDataController& accountDataController,
                              Corvane::PanelManager::IPanelManager& panelManager,
                              Services::IInputBlockerService& inputBlockerService,
                              Ascendo::AscendoDataProvider& ascendoDataProvider,
                              RemoteConfig::Interfaces::IRemoteConfig& remoteConfig) {
  _skinManager = &skinManager;
  _accountDataController = &accountDataController;
  _panelManager = &panelManager;
  _inputBlockerService = &inputBlockerService;
  _ascendoDataProvider = &ascendoDataProvider;
  _remoteConfig = &remoteConfig;
}

void PlayerManager::Init() {
  if (_isInit) return;
  _isInit = true;
  _playerPosObject = &platform::GameObject::Create("PlayerContainer");
  if (_skinManager) {
    _skinManager->SkinSelectedCommand()
        .Subscribe([this](platform::reactive::Unit) {
          // One respawn at a time: the running one already makes the current skin.
          if (!_respawnRoutine.IsRunning()) _respawnRoutine = StartRoutine(RespawnForSkin());
        })
        .AddTo(*this);
  }
  if (_accountDataController) {
    _accountDataController->OnEmotionChanged
        .Subscribe([this](const std::string& guid) {
          if (auto* member = _playerGameMember.Get()) member->SetDanceAnimation(guid);
        })
        .AddTo(*this);
  }
}

std::optional<std::type_index> PlayerManager::HudPanelType() const {
  return _hudPanelType ? _hudPanelType : Corvane::PanelManager::ScreenSlot<UI::IJoystickHud>::PanelType();
}

PlayerManager::IGameMember* PlayerManager::CreatePlayer(platform::Transform& parent) {
  Init();
  const platform::Template* source = _skinManager ? _skinManager->CurrentCharacterTemplate() : nullptr;
  if (!source) {
    platform::Log::Error("PlayerManager: the current skin has no character template");
    return nullptr;
  }
  auto copy = platform::Instantiate(*source, &parent, false);
  auto* member = copy ? copy->GetComponent<BaseGameMember>() : nullptr;
  if (!member) {
    platform::Log::Error("PlayerManager: the character template has no game member");
    if (copy) platform::Object::Destroy(copy.Get());
    return nullptr;
  }
  _playerGameMember = member;

  if (auto* item = _carryableItem.Get(); item && !item->IsPendingDestroy()) {
    if (auto* slot = CarrySlotOf(*member)) slot->StartCarry(*item);
  }
  // Handed over (or gone): a later respawn must not carry it again.
  _carryableItem = nullptr;

  if (_accountDataController) {
    // Without a list set from outside, the character's own dance list (the shipped emotions).
    const Emotions::IEmotionCatalogue* catalogue = _emotionCatalogue;
    if (!catalogue)
      if (auto* dance = copy->GetComponentInChildren<Emotions::DanceAnimation>(true)) catalogue = dance->Catalogue();
    member->SetDanceAnimation(ResolveSavedEmotion(_accountDataController->CurrentEmotion(), catalogue));
  }
  member->SetDataProvider(_ascendoDataProvider);
  member->Initialization();
  if (_inputBlockerService) {
    if (auto* lockable = dynamic_cast<Services::IInputLockable*>(member)) _inputBlockerService->Initialize(lockable);
  }
  if (_accountDataController) member->SetNameViewData(_accountDataController->AccountName(), _playerNameColor);
  if (const auto hudType = HudPanelType(); _panelManager && hudType) {
    auto panel = _panelManager->LoadPanel(*hudType);
    if (auto* hud = dynamic_cast<UI::IJoystickHud*>(panel.get())) hud->EnableJoystick(true);
  }
  if (_remoteConfig) member->SetJumpMomentumEnable(_remoteConfig->GetConfig().UseJumpMomentum);
  return member;
}

void PlayerManager::DestroyPlayer() {
  if (auto* camera = Pelorn::qCamera::qThirdPersonCamera::instance()) platform::Object::Destroy(&camera->GetGameObject());
  if (auto* input = Pelorn::qCharacterController::qInput::instance())
    platform::Object::Destroy(&input->GetGameObject());
  if (auto* member = _playerGameMember.Get()) platform::Object::Destroy(&member->GetGameObject());
}

platform::Routine PlayerManager::RespawnForSkin() {
  if (_skinManager) _skinManager->CharacterDestroyedCommand().Execute();
  auto* member = _playerGameMember.Get();
  auto* container = _playerPosObject.Get();
  // No on-foot member (not made yet or gone): the next one is made from the current skin anyway.
  if (!member || !container) co_return;

  auto& pose = *member->Transform();
  container->GetTransform().SetPositionAndRotation(pose.Position(), pose.Rotation());
  auto* player = dynamic_cast<GameMember::PlayerGameMemberBase*>(member);
  // A running effect ends with its member: its expiry would reach the old character and its
  // multiplier must not become the new one's for good.
  if (player) player->ClearAbilityEffects();
  const bool doubleJump = member->DoubleJump();
  const int maxJumpCount = player ? player->MaxJumpCount() : (doubleJump ? 2 : 1);
  const float speedMult = member->SpeedMult();
  const float jumpSpeedMult = member->JumpSpeedMult();
  const bool jumpMomentum = member->JumpMomentumEnable();
  _carryableItem = nullptr;
  // Taken out of the old hands, so the old character's destruction does not take it along.
  if (auto* slot = CarrySlotOf(*member); slot && slot->IsCarrying()) _carryableItem = slot->TakeItem();

  DestroyPlayer();
  co_await platform::EndOfFrame{};

  auto* created = CreatePlayer(container->GetTransform());
  if (!created) co_return;
  OnPlayerRespawned.Execute(created);
  // After the subscribers: a running booster outlasts characteristics re-applied on respawn.
  auto* fresh = _playerGameMember.Get();
  if (!fresh) co_return;
  fresh->SetJumpMomentumEnable(jumpMomentum);
  fresh->SetDoubleJump(doubleJump);
  // Double jump means two; a count above that came from the characteristics and is kept.
  if (auto* freshPlayer = dynamic_cast<GameMember::PlayerGameMemberBase*>(fresh); freshPlayer && maxJumpCount > 2)
    freshPlayer->SetMaxJumpCount(maxJumpCount);
  fresh->SetSpeed(speedMult);
  fresh->SetJumpSpeed(jumpSpeedMult);
}

void PlayerManagerInstaller::InstallBindings(platform::di::ContainerBuilder& builder) {
  if (auto* manager = _playerManager.Get()) builder.RegisterComponent(*manager).AsSelf();
}

}  // namespace Kordel::Script::Core::Player
