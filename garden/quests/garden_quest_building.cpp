/*
 * Runs one quest board: shows its current quest on labels, models and an interact box, and turns a
 * player's stay in the two trigger zones into a hand-in or a refresh. A stay first passes the
 * checks, then waits on the timer inside a routine held by the operation lock, and acts on the
 * quest when the wait is over. Both zones share that timer and lock, so one wait runs at a time.
 * The quest's start and completion move the board between its unlocked and complete states.
 */
#include "garden/quests/garden_quest_building.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "garden/buildings/garden_building_record.h"
#include "garden/events/garden_analytics_events.h"
#include "garden/events/garden_events.h"
#include "platform/content/instantiate.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"

namespace Torvel::MiniGame::Garden {

namespace {

constexpr float kTickSeconds = 0.01f;
const platform::Color kCompleteColor{0, 1, 0, 1};

// A float as its default text: whole numbers without a fraction.
std::string NumberText(float value) {
  // Whole numbers get their own format because %g keeps six digits and would print 1234567 as
  // 1.23457e+06. Here 299 gives "299" and 2.5 gives "2.5".
  char text[32];
  if (value == std::trunc(value) && std::fabs(value) < 1e9f)
    std::snprintf(text, sizeof text, "%.0f", static_cast<double>(value));
  else
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  return text;
}

void SetText(const platform::Ref<platform::ui::Text>& text, const std::string& value) {
  if (text) text->SetText(value);
}

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string joined;
  for (std::size_t i = 0; i < lines.size(); ++i) joined += (i ? "\n" : "") + lines[i];
  return joined;
}

}  // namespace

void GardenQuestBuildingController::UnlockedState::Enter(GardenQuestBuildingController& board) {
  if (GardenBuildingBase* building = board.Building()) building->GetGameObject().SetActive(true);
}

void GardenQuestBuildingController::LockedState::Enter(GardenQuestBuildingController& board) {
  if (GardenBuildingBase* building = board.Building()) building->GetGameObject().SetActive(false);
}

void GardenQuestBuildingController::CompleteState::Enter(GardenQuestBuildingController& board) {
  board.SetCompleteLook(true);
}

void GardenQuestBuildingController::CompleteState::Exit(GardenQuestBuildingController& board) {
  board.SetCompleteLook(false);
}

// The complete look also closes the put zone. The colour is stored on entry and put back on exit,
// so the calls have to alternate: a second true in a row would store the green as the board's own
// colour.
void GardenQuestBuildingController::SetCompleteLook(bool complete) {
  GardenQuestBuilding* board = Board();
  if (!board) return;
  if (board->TriggerPut) {
    if (platform::physics::BoxCollider* zone = board->TriggerPut->Collider()) zone->SetEnabled(!complete);
  }
  if (!board->RewardsText) return;
  if (complete) {
    _rewardsColor = board->RewardsText->color;
    board->RewardsText->color = kCompleteColor;
  } else {
    board->RewardsText->color = _rewardsColor;
  }
}

GardenQuestBuildingController::GardenQuestBuildingController(GardenQuestBuilding& building)
    : GardenBuildingControllerBase(building), _board(building), _type(building.Type()), _quests(building.Quests()) {
  _states = std::make_unique<StateMachine>(*this, std::make_shared<UnlockedState>());
  _states->Add(std::make_shared<LockedState>());
  _states->Add(std::make_shared<CompleteState>());
}

GardenQuestBuildingController::~GardenQuestBuildingController() {
  _questDisposables.Dispose();
  _onUnlocked.Dispose();
}

// A board with no saved record starts locked; BindSavedState gets this function for that case.
std::shared_ptr<GardenQuestBuildingController::Data> GardenQuestBuildingController::DefaultData(const std::string& id) {
  auto record = std::make_shared<Data>();
  record->Id = id;
  record->State = TypeToken::Of<LockedState>();
  return record;
}

// Takes the rarity from the first goal of the first quest. The checks run from the outside in, so
// an empty list, a null quest or a missing item ends in an exception that names the board.
GardenRarity GardenQuestBuildingController::Rarity() const {
  if (_quests.empty() || !_quests.front() || _quests.front()->Goals.empty() || !_quests.front()->Goals.front().Item)
    throw std::out_of_range("Quest building " + Id() + " has no quest goal to take its rarity from");
  return _quests.front()->Goals.front().Item->Rarity;
}

bool GardenQuestBuildingController::IsLocked() const { return _states->Current() == typeid(LockedState); }

// The state is set before subscribers hear of it, so they find the board already unlocked. Returns
// false for a complete board too, since IsLocked is true in the locked state alone.
bool GardenQuestBuildingController::TryUnlock() {
  if (!IsLocked()) return false;
  _states->Set(typeid(UnlockedState));
  _onUnlocked.OnNext(this);
  return true;
}

platform::Routine GardenQuestBuildingController::InitializeAsync() {
  co_await GardenBuildingControllerBase::InitializeAsync();
  _settings = _config->BuildingModuleSettings.QuestBuildingSettings;

  _record = BindSavedState<Data>(*_data, Id(), *_states, Disposables(), &DefaultData);

  GardenQuestBuilding& board = *Board();
  using platform::physics::Collider;
  // OnStay keeps coming while the body is in the zone, which is what starts the next wait after a
  // finished one; the handlers start nothing while the lock is running.
  if (board.TriggerUpdate) {
    Disposables().Add(board.TriggerUpdate->OnStay().Subscribe([this](Collider*) { OnUpdateStart(); }));
    Disposables().Add(board.TriggerUpdate->OnExit().Subscribe([this](Collider*) { OnUpdateEnd(); }));
  }
  if (board.TriggerPut) {
    Disposables().Add(board.TriggerPut->OnStay().Subscribe([this](Collider*) { OnPutStart(); }));
    Disposables().Add(board.TriggerPut->OnExit().Subscribe([this](Collider*) { OnPutEnd(); }));
  }
  _timer->Initialize(_settings.PutTime, kTickSeconds);
  Disposables().Add(_timer->OnTickFloat().Subscribe([this](float remaining) { ShowProgress(remaining); }));
}

// The timer counts down and the widget counts up: with 0.5 of 2 seconds remaining it shows 1.5 of
// 2.
void GardenQuestBuildingController::ShowProgress(float remaining) {
  _player->SetInteractionProgress(_currentTimeInteraction - remaining, _currentTimeInteraction, 0);
}

// Old subscriptions go first, so a previous quest can no longer redraw this board. A null quest
// just leaves the board without one.
void GardenQuestBuildingController::OnQuestStart(const std::shared_ptr<IGardenQuest>& quest) {
  _questDisposables.Clear();
  _quest = quest;
  if (!quest) return;
  GardenQuestBuilding* board = Board();
  if (!board) return;
  const GardenQuestInfo& info = quest->Info();
  if (board->UpdateInteractBoxView) board->UpdateInteractBoxView->SetPrice(info.PriceUpdate);

  DestroyModels();
  if (info.ChestTemplate && board->ChestContainer) {
    _chest = platform::Instantiate(*info.ChestTemplate, board->ChestContainer.Get(), false);
    if (_chest) _chest->GetTransform().SetLocalPosition(platform::Vector3{0, 0, 0});
  }
  if (info.ItemTemplate && board->ItemContainer) {
    _item = platform::Instantiate(*info.ItemTemplate, board->ItemContainer.Get(), false);
    if (_item) _item->GetTransform().SetLocalPosition(platform::Vector3{0, 0, 0});
  }

  // Count replays its current value, so subscribing also draws the goals for the first time.
  for (const IGardenQuestGoal* goal : quest->Goals())
    _questDisposables.Add(goal->Count().AsObservable().Subscribe([this](int) { RedrawGoals(); }));

  std::vector<std::string> rewards;
  for (const auto& reward : info.Rewards) rewards.push_back("REWARD: " + std::to_string(reward.Count));
  SetText(board->RewardsText, JoinLines(rewards));
  SetText(board->PriceText, "new quest\n" + std::to_string(info.PriceUpdate));
  platform::Ref<platform::ui::Text> timeText = board->TimeUpdateText;
  _questDisposables.Add(quest->Time().AsObservable().Subscribe(
      [timeText](float seconds) { SetText(timeText, "new quest\nin " + NumberText(seconds) + " sec"); }));

  // A quest resumed as completed goes straight to the complete state. After a refresh this leaves
  // that state, whose exit restores the colour and the put zone.
  _states->Set(quest->IsCompleted().Value() ? std::type_index(typeid(CompleteState)) : typeid(UnlockedState));
}

void GardenQuestBuildingController::RedrawGoals() {
  GardenQuestBuilding* board = Board();
  if (!board || !_quest) return;
  std::vector<std::string> lines;
  for (const IGardenQuestGoal* goal : _quest->Goals()) {
    const GardenQuestInfo::Goal& info = goal->Info();
    lines.push_back("Grow " + std::to_string(goal->Count().Value()) + "/" + std::to_string(info.Count) + " " +
                    (info.Item ? info.Item->Name : std::string()));
  }
  SetText(board->GoalsText, JoinLines(lines));
}

void GardenQuestBuildingController::OnQuestCompleted(const std::shared_ptr<IGardenQuest>&) {
  _states->Set(typeid(CompleteState));
  if (GardenQuestBuilding* board = Board()) _particles->PlayCoinsAddFromTransform(board->GetTransform());
}

// The state is left as it is: a complete board stays green until the next OnQuestStart.
void GardenQuestBuildingController::OnQuestEnd(const std::shared_ptr<IGardenQuest>&) {
  DestroyModels();
  _questDisposables.Clear();
  _quest = nullptr;
}

void GardenQuestBuildingController::DestroyModels() {
  if (_chest) platform::Object::Destroy(_chest.Get());
  if (_item) platform::Object::Destroy(_item.Get());
  _chest = {};
  _item = {};
}

// Needs a running quest, which OnPutStart checks. An item the player does not hold stays in with a
// count of 0: with the tomato goal full and no carrots held, the result is the carrot with 0.
GardenQuestBuildingController::Request GardenQuestBuildingController::BuildRequest() const {
  Request request;
  std::vector<std::string> named;
  for (const IGardenQuestGoal* goal : _quest->Goals()) {
    const auto& item = goal->Info().Item;
    if (!item || std::find(named.begin(), named.end(), item->Guid()) != named.end()) continue;
    // The quest hands an item to its first goal only, so that goal decides for the item.
    named.push_back(item->Guid());
    // A full goal takes nothing: offering it would run a refused put after every wait.
    if (goal->IsCompleted().Value()) continue;
    GardenItemModelPtr stack = _inventory->GetItem(item->Guid());
    request.emplace_back(item.Shared(), stack ? stack->CountValue() : 0);
  }
  return request;
}

void GardenQuestBuildingController::OnPutStart() {
  GardenQuestBuilding* board = Board();
  if (board && board->PutInteractBoxView) board->PutInteractBoxView->SetInteract(true);
  if (IsLocked() || !_quest || _lock->IsRunning()) return;
  Request request = BuildRequest();
  // all_of is also true for an empty list, so a quest whose goals are all full shows the same
  // text.
  if (std::all_of(request.begin(), request.end(), [](const auto& entry) { return entry.second <= 0; })) {
    _player->SetInteractionInfoText(kNoItems);
    return;
  }
  _lock->Run(Put(std::move(request)));
}

// The length is stored before the timer starts, because ShowProgress reads it on the ticks. If the
// timer is not running after Start, there is nothing to await and the routine goes on at once.
platform::Routine GardenQuestBuildingController::WaitInteraction(float seconds) {
  _currentTimeInteraction = seconds;
  _timer->SetTime(seconds);
  if (_timer->GetState() == GardenTimer::State::None) _timer->Start();
  if (_timer->GetState() != GardenTimer::State::None) co_await _timer->WaitUntilFinished();
}

platform::Routine GardenQuestBuildingController::Put(Request request) {
  co_await WaitInteraction(_settings.PutTime);
  // Things may change during the wait, so the quest is checked and the stack looked up again. The
  // count is capped at the present stack because TryPut refuses more than it holds: 7 offered with
  // 4 left becomes 4.
  for (const auto& [item, count] : request) {
    if (count <= 0 || !_quest) continue;
    GardenItemModelPtr stack = _inventory->GetItem(item->Guid());
    if (!stack) continue;
    // Flows and analytics follow what the quest took, not what was offered.
    const int taken = _quest->TryPut(*stack, std::min(count, stack->CountValue()));
    if (taken <= 0) continue;
    if (GardenQuestBuilding* board = Board()) {
      platform::Transform* from = _player->PlayerTransform();
      const platform::Vector3 start = from ? from->Position() : board->GetTransform().Position();
      for (int unit = 0; unit < taken; ++unit)
        _particles->PlayPickupFlowFromTemplate(start, item->Template.Get(), &board->GetTransform());
    }
    _bus->Publish(GardenBuildingQuestPutAnalyticsEvent(Id(), _quest->Info().Guid(), item->Guid(), taken));
  }
  // Resets the zone before the event goes out, which it does even when nothing was taken.
  OnPutEnd();
  _bus->Publish(GardenBuildingInteractEvent(Id(), GardenBuildingInteractType::QuestPut));
}

// Serves both an early exit and a finished put. On an early exit, breaking the lock abandons the
// waiting routine, so nothing is handed in.
void GardenQuestBuildingController::OnPutEnd() {
  if (GardenQuestBuilding* board = Board(); board && board->PutInteractBoxView)
    board->PutInteractBoxView->SetInteract(false);
  _timer->Stop();
  _player->ClearInteractionUI();
  _lock->Break();
}

void GardenQuestBuildingController::OnUpdateStart() {
  GardenQuestBuilding* board = Board();
  if (board && board->UpdateInteractBoxView) board->UpdateInteractBoxView->SetInteract(true);
  if (IsLocked() || !_quest || _lock->IsRunning()) return;
  // Checked here so that a player short of coins is told at once; TryUpdate still decides when the
  // wait is over.
  if (!_user->IsEnoughCoins(_quest->Info().PriceUpdate)) {
    _player->SetInteractionInfoText(kNoMoney);
    return;
  }
  _lock->Run(Update());
}

platform::Routine GardenQuestBuildingController::Update() {
  co_await WaitInteraction(_settings.UpdateTime);
  if (_quest) {
    // The quest ends inside TryUpdate and the board gets the next one: note the old one first.
    const std::string id = _quest->Info().Guid();
    const int price = _quest->Info().PriceUpdate;
    // The coins may have gone during the wait. Then there is no effect and no update event, but
    // the interaction event below is still published.
    if (_quest->TryUpdate()) {
      if (GardenQuestBuilding* board = Board()) _particles->PlayCoinsRemoveFromTransform(board->GetTransform());
      _bus->Publish(GardenBuildingQuestUpdateAnalyticsEvent(Id(), id, price));
    }
  }
  _bus->Publish(GardenBuildingInteractEvent(Id(), GardenBuildingInteractType::QuestUpdate));
}

void GardenQuestBuildingController::OnUpdateEnd() {
  if (GardenQuestBuilding* board = Board(); board && board->UpdateInteractBoxView)
    board->UpdateInteractBoxView->SetInteract(false);
  _timer->Stop();
  _player->ClearInteractionUI();
  _lock->Break();
}

}  // namespace Torvel::MiniGame::Garden
