#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "foundation/account/account_data_controller.h"
#include "garden/buildings/garden_building_base.h"
#include "garden/buildings/garden_buildings_controller.h"
#include "garden/data/garden_data.h"
#include "garden/data/garden_data_controller.h"
#include "garden/framework/garden_module.h"
#include "garden/quests/garden_quest.h"
#include "garden/quests/garden_quest_info.h"
#include "garden/runtime/garden_event_bus.h"
#include "garden/runtime/garden_host.h"
#include "garden/user/garden_user_controller.h"
#include "platform/di/object_resolver.h"
#include "platform/engine/routine.h"
#include "platform/reactive/disposable.h"
#include "platform/reactive/reactive_collection.h"

namespace Torvel::MiniGame::Garden {

// Keeps one running quest on every unlocked quest board: resumes the saved one or picks the
// next, pays the rewards once, and replaces a quest the moment it ends.
class GardenQuestsController {
 public:
  static constexpr const char* kNoBuildingOnCompleted = "Quest completed, but no associated building found.";
  static constexpr const char* kNoBuildingOnEnd = "Quest end, but no associated building found.";
  static constexpr const char* kDuplicateInfo = "Duplicate GardenQuestInfo GUID: ";

  using AccountDataController = Kordel::Script::Data::AccountDataController;
  using InjectConstructor =
      platform::di::Constructor<platform::di::IObjectResolver&, GardenBuildingsController&, GardenDataController&,
                                GardenUserController&, AccountDataController&, GardenEventBus&, IGardenHost&>;
  GardenQuestsController(platform::di::IObjectResolver& garden, GardenBuildingsController& buildings,
                         GardenDataController& data, GardenUserController& user, AccountDataController& account,
                         GardenEventBus& bus, IGardenHost& host);
  ~GardenQuestsController();
  GardenQuestsController(const GardenQuestsController&) = delete;
  GardenQuestsController& operator=(const GardenQuestsController&) = delete;

  // The infos of "Configs/Quests", then a quest on every unlocked board, then one on each board
  // unlocked later; one frame.
  platform::Routine InitializeAsync();
  // The running quests stop (their records stay saved, so the next start resumes them).
  platform::Routine ReleaseAsync();
  // The same start with the infos given instead of the folder's.
  void Initialize(const std::vector<std::shared_ptr<const GardenQuestInfo>>& infos);

  platform::reactive::ReactiveCollection<std::shared_ptr<GardenQuest>> ActiveQuests;
  // The running quest of that board; null when it has none.
  std::shared_ptr<GardenQuest> QuestOf(const std::string& buildingId) const;

 private:
  void LoadInfos(const std::vector<std::shared_ptr<const GardenQuestInfo>>& infos);
  void OnActivateBuilding(IGardenQuestableBuilding& board);
  std::shared_ptr<GardenQuest> CreateQuest(IGardenQuestableBuilding& board);
  std::shared_ptr<GardenQuestData> GetQuestData(IGardenQuestableBuilding& board);
  std::shared_ptr<const GardenQuestInfo> GetRandomQuestInfo(IGardenQuestableBuilding& board);
  std::shared_ptr<const GardenQuestInfo> FindInfo(const std::string& id, const IGardenQuestableBuilding& board) const;
  void OnQuestCompleted(GardenQuest& quest);
  void OnQuestEnd(GardenQuest& quest);
  void PayRewards(const GardenQuestInfo& info);
  // An ended quest may still be on the call stack (its timer's routine): it goes a frame later.
  void Retire(std::shared_ptr<GardenQuest> quest);
  void ReleaseQuests();

  struct Running {
    std::weak_ptr<GardenQuest> quest;
    IGardenQuestableBuilding* board = nullptr;
    std::unique_ptr<platform::reactive::CompositeDisposable> subscriptions;
  };

  platform::di::IObjectResolver* _garden;
  GardenBuildingsController* _buildings;
  GardenDataController* _data;
  GardenUserController* _user;
  AccountDataController* _account;
  GardenEventBus* _bus;
  IGardenHost* _host;
  std::map<std::string, std::shared_ptr<const GardenQuestInfo>> _questsInfo;
  std::map<const GardenQuest*, Running> _questBuildings;
  GardenQuestsData* _questsData = nullptr;
  std::vector<IGardenQuestableBuilding*> _buildingsAtStart;
  // The boards whose quest is starting now.
  std::set<std::string> _starting;
  std::unique_ptr<platform::reactive::CompositeDisposable> _disposables;
  std::shared_ptr<std::vector<std::shared_ptr<GardenQuest>>> _retired =
      std::make_shared<std::vector<std::shared_ptr<GardenQuest>>>();
  platform::RoutineHandle _retiring;
};

class GardenQuestsModule final : public IGardenModule {
 public:
  using InjectConstructor = platform::di::Constructor<GardenQuestsController&>;
  explicit GardenQuestsModule(GardenQuestsController& controller) : _controller(&controller) {}

  platform::Routine InitializeAsync() override { return _controller->InitializeAsync(); }
  platform::Routine ReleaseAsync() override { return _controller->ReleaseAsync(); }

 private:
  GardenQuestsController* _controller;
};

}  // namespace Torvel::MiniGame::Garden
