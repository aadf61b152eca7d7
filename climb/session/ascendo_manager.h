/*
 * Carries one climb from the services handed to Construct to a finish or a return to the menu. The
 * optional quest and offer services are set before Start. Start holds the input, fixes the save
 * point to begin at and leaves the rest to the content load, after which the player is placed and
 * the HUD opens, with the starter-skin choice first on a first map. The injected services are
 * plain pointers, while the screens and the media player belong to the manager.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "characters/characteristics/character_game_characteristics.h"
#include "characters/game_member/base_game_member.h"
#include "climb/course/ascendo_location.h"
#include "climb/screens/climb_screens.h"
#include "foundation/account/ascendo_data_provider.h"
#include "foundation/contracts/meta_services.h"
#include "foundation/contracts/quest_system.h"
#include "characters/player/player_manager.h"
#include "foundation/contracts/advertisement.h"
#include "foundation/contracts/character_skins.h"
#include "foundation/panels/on_click_particle.h"
#include "foundation/runtime/input_blocker_service.h"
#include "foundation/scenes/scene_manager.h"
#include "foundation/sound/i_sound_manager.h"
#include "foundation/sound/media_player.h"
#include "foundation/sound/sound_type.h"
#include "services/rate_us/rate_us_controller.h"
#include "platform/content/asset.h"
#include "platform/di/object_resolver.h"
#include "platform/reactive/disposable.h"

namespace Kordel::Script::Core::Ascendo {

// Runs one climb session on a map scene: from the scene's start through the player's creation
// at the current save point to the finish or the way back to the main menu.
class AscendoManager : public platform::Behaviour {
 public:
  using IGameMember = GameMember::Interface::IGameMember;
  // A test searches the log for this exact text, so both have to change together.
  static constexpr const char* INTERRUPT_LOG = "Interrupt Session - Move To main Menu!";

  // Scene fields.
  platform::Ref<AscendoLocation> _location;
  // Typed as a plain component because it is handed on to the HUD as it is.
  platform::Ref<platform::Component> _menuCharacterSkinViewer;  // the HUD's skin preview, if any

  // Has to run before Start. The services come in by reference and are kept in the raw pointers
  // below, so they have to outlive the manager.
  void Construct(Player::PlayerManager& playerManager, Corvane::PanelManager::IPanelManager& panelManager,
                 Advertisement::IAdvertisementManager& advManager, Data::AccountDataController& accountDataController,
                 AscendoDataProvider& ascendoDataProvider,
                 UI::View::Component::ParticleOnClickSpawner::OnClickParticleController& onClickParticleController,
                 Sounds::ISoundManager& soundManager, Meta::ICharacterSkinManager& skinManager,
                 RateUs::RateUsController& rateUsController, Services::IInputBlockerService& inputBlockerService,
                 KV::SomeProject::Infrastructure::SceneManager::ISceneLoadNotifier& sceneLoadNotifier);
  static inline const platform::di::Members<&AscendoManager::Construct> InjectMembers{};
  // Not bound on every scene yet: the quests and the offers are optional.
  void SetQuestSystem(Core::QuestRequirements::IQuestSystem* questSystem) { _questSystem = questSystem; }
  // Stores the pointer as given, null included, and takes no ownership.
  void SetOfferController(Meta::IOfferController* offers) { _offerController = offers; }

  ~AscendoManager() override;
  void Start() override;

  IGameMember* Player() const;
  virtual void BindUI();
  void CompleteAscendoSession();
  // Leaving from the pause or stage overlay reports main_menu_on_session, while a scene switch
  // alone ends the session without that event.
  void InterruptSession(bool sendAnalytics);
  void ClearSession();
  void TeleportPlayerOnLevel(int level);
  platform::Transform* GetSavePointTransform(int level) const;

  // Dereferences the pointer unchecked, so it may be called only after the screens have been made.
  Screens::ClimbScreens& GetScreens() { return *_screens; }
  // Null until a location has been set up.
  AscendoLocation* CurrentLocation() const { return _currentLocation; }
  // Has the same precondition as GetScreens: the list must have been set.
  const std::vector<Sounds::SoundType>& GameSound() const { return *_gameSound; }

 private:
  void SetUpLocation();
  void OnSceneLoaded();
  // Needed again on a respawn, not just at creation, so that the map's values stay in force.
  void ApplyCharacteristics(IGameMember* member);
  void ReportCheckPoint(int id, int falls, int seconds);
  void EnterGameplay();
  std::string MapName() const;

  Player::PlayerManager* _playerManager = nullptr;
  Corvane::PanelManager::IPanelManager* _panelManager = nullptr;
  Advertisement::IAdvertisementManager* _advManager = nullptr;
  Data::AccountDataController* _accountDataController = nullptr;
  AscendoDataProvider* _ascendoDataProvider = nullptr;
  UI::View::Component::ParticleOnClickSpawner::OnClickParticleController* _onClickParticleController = nullptr;
  Sounds::ISoundManager* _soundManager = nullptr;
  Meta::ICharacterSkinManager* _skinManager = nullptr;
  RateUs::RateUsController* _rateUsController = nullptr;
  Services::IInputBlockerService* _inputBlockerService = nullptr;
  KV::SomeProject::Infrastructure::SceneManager::ISceneLoadNotifier* _sceneLoadNotifier = nullptr;
  Core::QuestRequirements::IQuestSystem* _questSystem = nullptr;
  Meta::IOfferController* _offerController = nullptr;

  // Kept apart from the screen subscriptions so that it can be emptied without dropping those.
  platform::reactive::CompositeDisposable _disposable;
  // Screen subscriptions: as long as the manager lives.
  platform::reactive::CompositeDisposable _screenDisposable;
  std::shared_ptr<std::vector<Sounds::SoundType>> _gameSound;
  AscendoLocation* _currentLocation = nullptr;
  std::unique_ptr<Screens::ClimbScreens> _screens;
  // Left to themselves, members are destroyed from the last to the first, so the media player and
  // then the screens go before the sound list and the subscriptions.
  std::unique_ptr<Sounds::MediaPlayers::MediaPlayer> _mediaPlayer;
};

// The courses of the game by map name.
class AscendoLocationsConfig : public platform::ConfigAsset {
 public:
  std::vector<platform::Ref<AscendoLocation>> _locations;
  AscendoLocation* GetLocation(const std::string& id) const;
};

// A character placed straight in a scene: initialised with a run record of its own.
class CharacterInitializer : public platform::Behaviour {
 public:
  platform::AssetRef<Characteristics::CharacterCharacteristicConfig> _characteristicConfig;
  platform::Ref<GameMember::Base::BaseGameMember> _gameMember;
  void Start() override;

 private:
  AscendoDataProvider _ascendoDataProvider;
};

// Developer data on a map: fields only.
class AscendoMapHelper : public platform::Behaviour {
 public:
  platform::Ref<AscendoManager> _ascendoManager;
  int _teleportLevelId = 0;
};

}  // namespace Kordel::Script::Core::Ascendo
