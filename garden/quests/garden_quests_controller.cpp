/*
 * Gives each questable board a running quest and replaces it when it ends. Activation resumes the
 * board's saved record or picks a new quest, subscribes to its completion and end, starts it and
 * then tells the board. Completion pays the rewards once; the end removes the record and activates
 * the board again, which closes the loop. The maps of running quests and starting boards are
 * shared by these steps, and their order matters because a quest can complete or end while it is
 * still being set up.
 */
#include "garden/quests/garden_quests_controller.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "foundation/utility/list_extension.h"
#include "garden/events/garden_analytics_events.h"
#include "garden/events/garden_events.h"
#include "garden/framework/garden_injection_utils.h"
#include "platform/content/asset_database.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"

namespace Torvel::MiniGame::Garden {

namespace {

// The coroutine holds its own share of the list, so the list outlives the controller if that is
// destroyed during the wait.
platform::Routine DropNextFrame(std::shared_ptr<std::vector<std::shared_ptr<GardenQuest>>> retired) {
  co_await platform::NextFrame{};
  retired->clear();
}

}  // namespace

GardenQuestsController::GardenQuestsController(platform::di::IObjectResolver& garden,
                                               GardenBuildingsController& buildings, GardenDataController& data,
                                               GardenUserController& user, AccountDataController& account,
                                               GardenEventBus& bus, IGardenHost& host)
    : _garden(&garden),
      _buildings(&buildings),
      _data(&data),
      _user(&user),
      _account(&account),
      _bus(&bus),
      _host(&host) {}

// The bus subscriptions go first, so an unlock event cannot start a new quest during teardown. The
// pointer is null if Initialize has not run.
GardenQuestsController::~GardenQuestsController() {
  if (_disposables) _disposables->Dispose();
  ReleaseQuests();
  ActiveQuests.Dispose();
}

platform::Routine GardenQuestsController::InitializeAsync() {
  std::vector<std::shared_ptr<const GardenQuestInfo>> infos;
  for (auto& info : platform::Resources::LoadAll<GardenQuestInfo>(GardenQuestInfo::kFolder)) infos.push_back(info);
  Initialize(infos);
  co_await platform::NextFrame{};
}

// Saved records and infos must be in place before the first board is activated, because activation
// looks up both.
void GardenQuestsController::Initialize(const std::vector<std::shared_ptr<const GardenQuestInfo>>& infos) {
  _disposables = std::make_unique<platform::reactive::CompositeDisposable>();
  _questsData = &_data->GetQuestsData();
  LoadInfos(infos);
  _buildingsAtStart = _buildings->GetQuestableBuildings();
  for (IGardenQuestableBuilding* board : _buildingsAtStart) OnActivateBuilding(*board);
  // The lookup gives null for a building that is not questable, and such an event is ignored.
  _disposables->Add(_bus->Subscribe<GardenBuildingUnlockedEvent>([this](const GardenBuildingUnlockedEvent& event) {
    if (IGardenQuestableBuilding* board = _buildings->GetQuestableBuilding(event.BuildingId)) OnActivateBuilding(*board);
  }));
}

platform::Routine GardenQuestsController::ReleaseAsync() {
  if (_disposables) _disposables->Dispose();
  // A restart starts the boards again: quests left running would tick on into the same records.
  ReleaseQuests();
  co_await platform::NextFrame{};
}

// Subscriptions are disposed before the quests are released, so nothing raised on release can
// reach OnQuestEnd and start a successor. The saved records are left untouched, which lets the
// quests resume later.
void GardenQuestsController::ReleaseQuests() {
  for (auto& [quest, running] : _questBuildings)
    if (running.subscriptions) running.subscriptions->Dispose();
  _questBuildings.clear();
  for (const auto& quest : ActiveQuests) quest->Release();
  ActiveQuests.Clear();
}

// Null entries are skipped. With two infos of the same GUID the first is kept, as emplace does not
// overwrite, and the second is just logged.
void GardenQuestsController::LoadInfos(const std::vector<std::shared_ptr<const GardenQuestInfo>>& infos) {
  _questsInfo.clear();
  for (const auto& info : infos) {
    if (!info) continue;
    if (!_questsInfo.emplace(info->Guid(), info).second) platform::Log::Warning(kDuplicateInfo + info->Guid());
  }
}

std::shared_ptr<GardenQuest> GardenQuestsController::QuestOf(const std::string& buildingId) const {
  for (const auto& [quest, running] : _questBuildings)
    if (running.board->Id() == buildingId) return running.quest.lock();
  return nullptr;
}

// Does nothing for a board whose quest is running, so repeated activation is harmless. While the
// board's id is in _starting, OnQuestEnd leaves the choice of a successor to this method;
// otherwise both would start one.
void GardenQuestsController::OnActivateBuilding(IGardenQuestableBuilding& board) {
  if (QuestOf(board.Id())) return;
  std::shared_ptr<GardenQuest> quest = CreateQuest(board);
  if (!quest) return;
  ActiveQuests.Add(quest);
  _starting.insert(board.Id());
  quest->Start();
  _starting.erase(board.Id());
  // OnQuestEnd erases the map entry, so a missing entry means that the quest ended inside Start.
  // The local shared pointer still keeps its info readable.
  if (!_questBuildings.contains(quest.get())) {
    // Ended as it started: resumed with its last second, or a lifetime too short to tick at all
    // (which would start the next one for ever).
    if (quest->Info().TimeUpdate > 1) {
      OnActivateBuilding(board);
    } else {
      platform::Log::Error("Quest " + quest->Info().Guid() + " ends as it starts: its TimeUpdate must be above 1 s");
    }
    return;
  }
  // Reached only by a quest that survived its start, so neither the board nor analytics sees a
  // start for one already over.
  board.OnQuestStart(quest);
  _bus->Publish(GardenBuildingQuestStartedAnalyticsEvent(board.Id(), quest->Info().Guid()));
}

// Returns null when the board has nothing to offer. Otherwise the info is found: the record was
// either checked against FindInfo or made from the board's own list.
std::shared_ptr<GardenQuest> GardenQuestsController::CreateQuest(IGardenQuestableBuilding& board) {
  std::shared_ptr<GardenQuestData> record = GetQuestData(board);
  if (!record) return nullptr;
  std::shared_ptr<const GardenQuestInfo> info = FindInfo(record->Id, board);
  auto quest = GardenInjectionUtils::Construct<GardenQuest>(*_garden, info);
  quest->Initialize(record);

  // Mapped before the subscriptions: a quest resumed complete reports it at once.
  Running& running = _questBuildings[quest.get()];
  running.quest = quest;
  running.board = &board;
  running.subscriptions = std::make_unique<platform::reactive::CompositeDisposable>();
  // Captured raw, because a shared pointer held by the quest's own subscriber would keep the quest
  // alive in a cycle.
  GardenQuest* raw = quest.get();
  running.subscriptions->Add(quest->OnEnd().Subscribe([this](GardenQuest* ended) { OnQuestEnd(*ended); }));
  running.subscriptions->Add(quest->IsCompleted().AsObservable().Subscribe([this, raw](bool completed) {
    if (completed) OnQuestCompleted(*raw);
  }));
  return quest;
}

// Resumes the saved record if its info still exists and time remains; otherwise erases it and
// creates a new one.
std::shared_ptr<GardenQuestData> GardenQuestsController::GetQuestData(IGardenQuestableBuilding& board) {
  auto& quests = _questsData->Quests;
  const auto saved = std::find_if(quests.begin(), quests.end(), [&](const std::shared_ptr<GardenQuestData>& record) {
    return record && record->BuildingId == board.Id();
  });
  if (saved != quests.end()) {
    std::shared_ptr<GardenQuestData> record = *saved;
    if (!FindInfo(record->Id, board)) {
      // A quest taken out of the configuration: the board starts another.
      platform::Log::Warning("Saved quest " + record->Id + " of building " + board.Id() +
                             " names no quest info; it is dropped");
      quests.erase(saved);
    } else {
      // A clock set back gives no time back.
      const double elapsed =
          std::max(0.0, (platform::Clock::Current().UtcNow() - record->TimeUpdateAt).TotalSeconds());
      // With Time 90 and 30.7 s elapsed, Time becomes 60 and the stamp moves forward 30 s, so the
      // remaining 0.7 s is still counted later. With 90 s or more elapsed, the record is dropped
      // instead.
      if (elapsed < record->Time) {
        const double whole = std::trunc(elapsed);
        record->Time -= static_cast<float>(whole);
        // The time taken off is counted as of then, so the first tick does not count it again.
        record->TimeUpdateAt = record->TimeUpdateAt.AddSeconds(whole);
        return record;
      }
      quests.erase(saved);
    }
  }
  std::shared_ptr<const GardenQuestInfo> info = GetRandomQuestInfo(board);
  if (!info) return nullptr;
  std::shared_ptr<GardenQuestData> record = GardenQuestData::Default(*info, board.Id());
  quests.push_back(record);
  // Saves the new record together with the history entry that the pick has just added.
  _data->Save();
  return record;
}

// Goes through the board's quests without repeats until all have been offered. With A, B and C
// listed and A and B in the history, C is picked; the next call finds no candidates, clears the
// history and draws from all three, so C may come up again at once.
std::shared_ptr<const GardenQuestInfo> GardenQuestsController::GetRandomQuestInfo(IGardenQuestableBuilding& board) {
  std::vector<std::shared_ptr<const GardenQuestInfo>> all;
  for (const auto& quest : board.QuestsAvailable())
    if (quest) all.push_back(quest.Shared());
  if (all.empty()) {
    platform::Log::Error("Quest building " + board.Id() + " has no quests to offer");
    return nullptr;
  }
  // The lookup creates an empty history for a board seen for the first time. It is a reference, so
  // the changes below go straight into the saved data.
  std::vector<std::string>& history = _questsData->QuestsBuildingsHistory[board.Id()];
  std::vector<std::shared_ptr<const GardenQuestInfo>> candidates;
  for (const auto& quest : all)
    if (std::find(history.begin(), history.end(), quest->Guid()) == history.end()) candidates.push_back(quest);
  if (candidates.empty()) {
    history.clear();
    candidates = all;
  }
  std::shared_ptr<const GardenQuestInfo> picked = Kordel::Script::Core::Extensions::ListExtension::GetRandomItem(candidates);
  history.push_back(picked->Guid());
  return picked;
}

std::shared_ptr<const GardenQuestInfo> GardenQuestsController::FindInfo(const std::string& id,
                                                                        const IGardenQuestableBuilding& board) const {
  if (const auto cached = _questsInfo.find(id); cached != _questsInfo.end()) return cached->second;
  // A board may list a quest kept outside the quests folder.
  for (const auto& quest : board.QuestsAvailable())
    if (quest && quest->Guid() == id) return quest.Shared();
  return nullptr;
}

// Also runs during CreateQuest for a quest resumed with full goals. The RewardsPaid flag in the
// record is what keeps such a quest from paying again.
void GardenQuestsController::OnQuestCompleted(GardenQuest& quest) {
  const auto it = _questBuildings.find(&quest);
  if (it == _questBuildings.end()) {
    platform::Log::Warning(kNoBuildingOnCompleted);
    return;
  }
  // Paid before a restart: the board shows it completed, nothing is paid again.
  if (quest.Data().RewardsPaid) return;
  IGardenQuestableBuilding& board = *it->second.board;
  PayRewards(quest.Info());
  // Flagged and saved before the board and the bus are told, so whatever they do in response
  // already sees the rewards as paid.
  quest.Data().RewardsPaid = true;
  _data->Save();
  board.OnQuestCompleted(it->second.quest.lock());
  _bus->Publish(GardenBuildingQuestCompletedAnalyticsEvent(board.Id(), quest.Info().Guid()));
}

// Garden coins go to the garden user and project coins to the main account. A value outside the
// enum throws instead of being skipped silently.
void GardenQuestsController::PayRewards(const GardenQuestInfo& info) {
  for (const auto& reward : info.Rewards) {
    switch (reward.CoinType) {
      case GardenCoinsType::GardenCoin:
        _user->AddCoins(reward.Count);
        break;
      case GardenCoinsType::ProjectCoin:
        _account->ChangeCurrency(reward.Count, "GardenQuest_" + info.Guid(), "Core", "GardenQuestCompleted", true);
        break;
      default:
        throw std::out_of_range("GardenCoinsType " + std::to_string(static_cast<int>(reward.CoinType)));
    }
  }
}

// Runs inside the quest's own end event. The values needed later are copied out first, because
// erasing the map entry invalidates the iterator and the held pointer is moved away; the board
// reference stays valid, as it points to the board and not into the map.
void GardenQuestsController::OnQuestEnd(GardenQuest& quest) {
  const auto it = _questBuildings.find(&quest);
  if (it == _questBuildings.end()) {
    platform::Log::Warning(kNoBuildingOnEnd);
    return;
  }
  IGardenQuestableBuilding& board = *it->second.board;
  const std::string id = quest.Info().Guid();
  const bool completed = quest.IsCompleted().Value();
  std::shared_ptr<GardenQuest> held = it->second.quest.lock();

  board.OnQuestEnd(held);
  ActiveQuests.Remove(held);
  // Moved out because erasing the entry would destroy the container before Dispose could be called
  // on it.
  std::unique_ptr<platform::reactive::CompositeDisposable> subscriptions = std::move(it->second.subscriptions);
  _questBuildings.erase(it);
  // Only this board's record: another board may run the same quest.
  _questsData->RemoveQuest(id, board.Id());
  if (subscriptions) subscriptions->Dispose();
  // Released after its subscriptions are gone, so the release cannot lead back into this method.
  quest.Release();
  // The quest is still on the call stack here. Dropping what may be the last reference would
  // destroy it in the middle of its own event, so it is kept until the next frame.
  Retire(std::move(held));

  _bus->Publish(GardenBuildingQuestEndedAnalyticsEvent(board.Id(), id, completed));
  // A quest that ends while it starts is replaced by its activation.
  if (!_starting.contains(board.Id())) OnActivateBuilding(board);
  // Needed even though a new record saves itself: if no successor was created here, this call is
  // what stores the removal.
  _data->Save();
}

// One routine serves every quest retired before it runs, since it clears the whole list. Another
// is started only when none is waiting.
void GardenQuestsController::Retire(std::shared_ptr<GardenQuest> quest) {
  if (!quest) return;
  _retired->push_back(std::move(quest));
  if (!_retiring.IsRunning()) _retiring = _host->StartRoutine(DropNextFrame(_retired));
}

}  // namespace Torvel::MiniGame::Garden
