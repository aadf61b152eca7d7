/*
 * Places a track's collectables and puts them back when its quest progresses, and runs the cycle
 * that drops, rolls and recycles orbs. Items are tied to account records by a generated name, so
 * placing, collecting and respawning must all build the same one. An orb passes through SpawnOrb,
 * HandleRolling and HandleStopAndFall, each started by the completion of the previous tween, while
 * a separate timer starts the next orb. The locations connect these parts: they initialise tracks
 * and orb controllers after their base class, and they choose the save point for the jump-rope
 * course.
 */
#include "climb/variants/orb_map.h"

#include <algorithm>
#include <cmath>

#include "characters/game_member/i_game_member.h"
#include "characters/player/player_game_member_base.h"
#include "climb/course/ascendo_challenge.h"
#include "foundation/account/account_data_controller.h"
#include "platform/content/instantiate.h"
#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/tween/transform_tweens.h"

namespace Kordel::Script::Core::Ascendo::ProgressItems {

// The result doubles as the key of the account record: "Easy", "Coin" and 0 give "Easy Coin 0".
// Changing the format would cut existing records off from their items, and collected ones would be
// placed again.
std::string TrackCollectableItemManager::ItemName(const std::string& prefix, const std::string& itemName, int index) {
  return prefix + " " + itemName + " " + std::to_string(index);
}

// Call this before CreateCollectableItem, which looks up collected items under _mapId. The
// pointers are kept but not owned, so the services must outlive their use here.
void TrackCollectableItemManager::Initialize(std::string mapId, Corvane::PanelManager::IPanelManager* panelManager,
                                             Data::AccountDataController* dataController,
                                             Currencies::ICurrencyProvider* currencyProvider) {
  _mapId = std::move(mapId);
  _panelManager = panelManager;
  _dataController = dataController;
  _currencyProvider = currencyProvider;
  BindService<Corvane::PanelManager::IPanelManager>(panelManager);
  BindService<Data::AccountDataController>(dataController);
  BindService<Currencies::ICurrencyProvider>(currencyProvider);
}

// The first entry of a type wins; later entries of the same type are not read. The static empty
// vector lets an unknown type return a valid reference.
const std::vector<platform::Ref<platform::Transform>>& TrackCollectableItemManager::PointsOf(
    ProgressCollectableItemType type) const {
  static const std::vector<platform::Ref<platform::Transform>> none;
  for (const auto& entry : _pointsOfProgressCollectableItemType)
    if (entry.Type == type) return entry.Points;
  return none;
}

// Places an item at each point whose name is not yet recorded as collected. It does not look for
// items already standing, so RespawnItem removes those before calling it.
void TrackCollectableItemManager::CreateCollectableItem(ProgressCollectableItemType itemType,
                                                        const std::string& namePrefix) {
  if (!_config) return;
  const auto entry = _config->GetByType(itemType);
  if (!entry || !entry->Item()) return;
  const auto& points = PointsOf(itemType);
  for (std::size_t i = 0; i < points.size(); ++i) {
    // The index counts every point, including null and collected ones, which keeps names stable.
    // With three points and the second collected, items 0 and 2 are placed and keep their names.
    const std::string name = ItemName(namePrefix, entry->ItemName(), static_cast<int>(i));
    if (_dataController && _dataController->CheckProgressItemCollected(_mapId, itemType, name)) continue;
    platform::Transform* point = points[i].Get();
    if (!point) continue;
    platform::Ref<platform::GameObject> spawned =
        platform::Instantiate(*entry->Item(), point->Position(), point->Rotation(), nullptr);
    auto* item = spawned ? spawned->GetComponent<Collectables::BaseCollectibleItem>() : nullptr;
    if (!item) continue;
    // The number passed to the item starts at 1, while the one inside its name starts at 0.
    item->SetData(static_cast<int>(i) + 1, name, itemType);
    InstallItem(*item);
    _containersDataBase.emplace_back(item);
    _compositeDisposable.Add(
        item->OnItemCollected.Subscribe([this](Collectables::BaseCollectibleItem* collected) { ItemCollected(collected); }));
  }
}

// Runs from the item's own OnItemCollected event. The account record is written first, so a later
// CreateCollectableItem skips this item; dead references are swept from the list along the way.
void TrackCollectableItemManager::ItemCollected(Collectables::BaseCollectibleItem* item) {
  if (!item) return;
  if (_dataController) _dataController->AddProgressItem(_mapId, item->Type(), item->DataName(), true);
  std::erase_if(_containersDataBase, [item](const auto& ref) { return !ref || ref.Get() == item; });
  item->Dispose();
}

// Both the standing item and its account record must go before the final call, because
// CreateCollectableItem skips any name still recorded as collected. The loop covers every point of
// the type, whether its item was collected or not.
void TrackCollectableItemManager::RespawnItem(ProgressCollectableItemType itemType, const std::string& namePrefix) {
  if (!_config) return;
  const auto entry = _config->GetByType(itemType);
  if (!entry) return;
  const auto& points = PointsOf(itemType);
  for (std::size_t i = 0; i < points.size(); ++i) {
    const std::string name = ItemName(namePrefix, entry->ItemName(), static_cast<int>(i));
    DestroyItemByName(name);
    if (_dataController) _dataController->RemoveProgressItemsByName(_mapId, name);
  }
  CreateCollectableItem(itemType, namePrefix);
}

// Does nothing when no live item has the name, as after a collection. The pointer is taken before
// the erase, which invalidates the iterator.
void TrackCollectableItemManager::DestroyItemByName(const std::string& name) {
  auto it = std::find_if(_containersDataBase.begin(), _containersDataBase.end(),
                         [&](const auto& ref) { return ref && ref->DataName() == name; });
  if (it == _containersDataBase.end()) return;
  Collectables::BaseCollectibleItem* item = it->Get();
  _containersDataBase.erase(it);
  item->DisposeNoAnim();
  platform::Object::Destroy(item->GetGameObject());
}

// Ends the collection subscriptions only; placed items stay in the scene and in Items().
void TrackCollectableItemManager::Dispose() { _compositeDisposable.Clear(); }

}  // namespace Kordel::Script::Core::Ascendo::ProgressItems

namespace Kordel::Script::Core::MiniGames::OrbMap {

using platform::Vector3;
using platform::tween::Tween;
namespace tw = platform::tween;
using Data::ProgressCollectableItemType;

void QuestRunChallenge::Initialize(const std::string& mapName, Corvane::PanelManager::IPanelManager* panelManager,
                                   Data::AccountDataController* accountDataController,
                                   Currencies::ICurrencyProvider* currencyProvider) {
  auto* items = _trackCollectableItemManager.Get();
  if (!items) return;
  items->Initialize(mapName, panelManager, accountDataController, currencyProvider);
  items->CreateCollectableItem(ProgressCollectableItemType::Coin, _trackName);
  items->CreateCollectableItem(ProgressCollectableItemType::Chest, _trackName);
  // A missing quest, or one that is not an IQuestProgressSource, makes the cast null, and the
  // track then simply never respawns. The handler captures this struct's address, so the vector
  // holding the challenges must not grow or be reordered while subscribed.
  if (auto* source = dynamic_cast<Ascendo::IQuestProgressSource*>(_multiplyMapQuest.Get()))
    _questSubscription = source->SubscribeQuestProgress([this](Data::QuestId id) { RespawnItems(id); });
}

// The quest id is only logged: whichever quest reports, both coins and chests come back.
void QuestRunChallenge::RespawnItems(Data::QuestId questId) {
  platform::Log::Info("Respawning items for quest: " + std::to_string(static_cast<int>(questId)));
  auto* items = _trackCollectableItemManager.Get();
  if (!items) return;
  items->RespawnItem(ProgressCollectableItemType::Coin, _trackName);
  items->RespawnItem(ProgressCollectableItemType::Chest, _trackName);
}

// The quest subscription ends first, so no progress report can place new items once the manager's
// own subscriptions are gone.
void QuestRunChallenge::Dispose() {
  _questSubscription.Dispose();
  _questSubscription = {};
  if (_trackCollectableItemManager) _trackCollectableItemManager->Dispose();
}

void MapQuestLocation::Initialize(Data::AccountDataController* dataController,
                                  Corvane::PanelManager::IPanelManager* panelManager,
                                  Player::PlayerManager* playerManager,
                                  Advertisement::IAdvertisementManager* advManager) {
  AscendoLocation::Initialize(dataController, panelManager, playerManager, advManager);
  // All tracks save under the same map id, so their items are told apart by _trackName, which has
  // to differ between tracks that share an item name.
  for (auto& challenge : _ballRunChallenges) challenge.Initialize(Id(), panelManager, dataController, _currencyProvider);
  if (_boosterManager)
    _boosterManager->Init(panelManager, dynamic_cast<GameMember::PlayerGameMemberBase*>(Player()));
}

void MapQuestLocation::Dispose() {
  AscendoLocation::Dispose();
  for (auto& challenge : _ballRunChallenges) challenge.Dispose();
  if (_boosterManager) _boosterManager->Dispose();
}

// Divides the distance by the circumference: at radius 2 the circumference is about 12.57, so
// rolling 12.57 gives 360 degrees. A zero or negative radius gives 0 and avoids the division.
float OrbController::RollAngle(float distance, float radius) {
  if (radius <= 0) return 0;
  return distance / (radius * 2 * platform::Mathf::PI) * 360.0f;
}

// For dir (0, 0, -1) the cross product is (-1, 0, 0). Straight down, or a zero dir, gives a zero
// vector that cannot be normalised, hence the fallback.
Vector3 OrbController::FallAxis(Vector3 dir) {
  Vector3 axis = Vector3::Cross(Vector3::Up(), dir);
  if (axis.SqrMagnitude() < 1e-10f) axis = Vector3::Right();
  return axis.Normalized();
}

void OrbController::Init() {
  // Returning here leaves _pool null, which makes SpawnOrb do nothing. Later code can therefore
  // call _orbPath.back() without checking for an empty path.
  if (_orbPath.empty() || !_startPoint) {
    platform::Log::Error("OrbController: " + GetGameObject().Name() + " has no orb path or start point");
    return;
  }
  // The default times add up to 1 + 7 + 2 = 10 s, which fits the 12 s interval. A shorter interval
  // is reported but still runs.
  if (_spawnInterval < _spawnFallTime + _rollingTime + _fallingTime)
    platform::Log::Warning("OrbController: " + GetGameObject().Name() +
                           ": the spawn interval is shorter than an orb's run; a new orb takes over the one in flight");
  // This is the straight line from start to end, not the length along the path, so on a curved
  // track the spin is based on the shorter distance.
  _distance = (_orbPath.back() - _startPoint->Position()).Magnitude();
  _canSpawnOrb = true;
  _pool = std::make_unique<GenericObjectPool<OrbItem>>(_orbItems, _spawnPoint.Get());
  // The first orb is spawned directly. The timer is started before its start event is subscribed,
  // so an event raised inside StartTimer does not spawn a second orb.
  SpawnOrb();
  _spawnIntervalTimer.StartTimer(_spawnInterval);
  // Outside the timer's own group, which every restart clears.
  _subscriptions.Add(_spawnIntervalTimer.OnTimerStart.Subscribe([this] { SpawnOrb(); }));
  // The end of the interval spawns nothing itself: it restarts the timer, and the start handler
  // above calls SpawnOrb.
  _subscriptions.Add(_spawnIntervalTimer.OnTimerEnded.Subscribe([this] {
    if (_canSpawnOrb) _spawnIntervalTimer.RestartTimer(_spawnInterval);
  }));
  // The blocker is optional. A player inside it pauses only the countdown to the next orb; the
  // tweens of an orb already under way are not touched.
  if (auto* blocker = _spawnBlockerTrigger.Get()) {
    _blockerTokens.push_back(blocker->OnPlayerEnterEvent.Add([this] {
      _canSpawnOrb = false;
      platform::Log::Info("Orb spawn blocked by player");
      _spawnIntervalTimer.PauseTimer();
    }));
    _blockerTokens.push_back(blocker->OnPlayerExitEvent.Add([this] {
      _canSpawnOrb = true;
      platform::Log::Info("Orb spawn unblocked by player");
      _spawnIntervalTimer.ResumeTimer();
    }));
  }
}

void OrbController::SpawnOrb() {
  if (!_pool || !_startPoint) return;
  _currentOrbItem = _pool->GetRandomObject();
  OrbItem* orb = _currentOrbItem.Get();
  if (!orb) return;
  // The collider radius is scaled by the orb's local x scale, so 0.5 at scale 2 gives 1.
  // HandleRolling and HandleStopAndFall use this value for their spin.
  _radius = orb->Radius() * orb->GetTransform().LocalScale().x;
  // Raised before the drop tween is created, so listeners can prepare the orb before it starts
  // moving.
  OnOrbSpawned.Invoke(orb);
  _orbSpawnTween.Kill();
  _orbSpawnTween = tw::Move(orb->GetTransform(), _startPoint->Position(), _spawnFallTime)
                       .SetEase(_spawnFallEase)
                       .OnComplete([this] { HandleRolling(); });
}

void OrbController::HandleRolling() {
  OrbItem* orb = _currentOrbItem.Get();
  if (!orb || !_startPoint) return;
  OnOrbStartRolling.Invoke();
  auto& t = orb->GetTransform();
  _orbRollingSequence.Kill();
  _orbRollingSequence = Tween::Sequence().Append(tw::PathMove(t, _orbPath, _rollingTime).SetEase(_rollingEase));
  // Without a radius the orb still follows the path but does not spin. Otherwise the spin shares
  // the path's duration and ease, which keeps turning in step with travel.
  if (_radius > 0) {
    Vector3 dir = _orbPath.back() - _startPoint->Position();
    dir = dir.Magnitude() < 1e-5f ? Vector3{} : dir.Normalized();
    const float angle = RollAngle(_distance, _radius);
    _orbRollingSequence.Join(tw::LocalRotate(t, Vector3::Cross(Vector3::Up(), dir) * angle, _rollingTime,
                                             tw::RotateMode::LocalAxisAdd)
                                 .SetEase(_rollingEase));
  }
  _orbRollingSequence.OnComplete([this] { HandleStopAndFall(); });
}

void OrbController::HandleStopAndFall() {
  OrbItem* orb = _currentOrbItem.Get();
  if (!orb) return;
  auto& t = orb->GetTransform();
  const Vector3 from = t.Position();
  std::vector<Vector3> path;
  // Each offset is measured from where the orb stopped, not from the previous point. From (0, 5,
  // 0) the defaults give (0, 5, -3), (0, 3, -4) and (0, -5, -4.5).
  for (const Vector3& offset : _originalFallPathOffsets) path.push_back(from + offset);
  float length = 0;
  Vector3 previous = from;
  for (const Vector3& p : path) {
    // Adds up straight segments, an approximation of the smooth curve used below. The default
    // offsets give about 3 + 2.24 + 8.02 = 13.25, or some 759 degrees at radius 1.
    length += (p - previous).Magnitude();
    previous = p;
  }
  const Vector3 dir = path.empty() ? Vector3{} : (path.front() - from).Normalized();
  const Vector3 axis = FallAxis(dir);
  const float angle = RollAngle(length, _radius);
  _orbFallingTween.Kill();
  _orbFallingTween =
      Tween::Sequence()
          .Append(tw::PathMove(t, path, _fallingTime, tw::PathType::CatmullRom).SetEase(_fallingEase))
          .Join(tw::LocalRotate(t, axis * -angle, _fallingTime, tw::RotateMode::LocalAxisAdd).SetEase(tw::Ease::Linear))
          .OnComplete([this] {
            // Listeners run while CurrentOrb() still returns the fallen orb. The reference is
            // tested again afterwards because a listener may have destroyed it.
            OnOrbFall.Invoke();
            if (!_currentOrbItem) return;
            // Tweens are killed before the orb goes back to the pool, so none of them can move it
            // while it waits there or after it is reused.
            StopAllOrbAnimations();
            OrbItem* done = _currentOrbItem.Get();
            if (_pool) _pool->ReturnObject(*done);
            if (_spawnPoint) done->GetTransform().SetPositionAndRotation(_spawnPoint->Position(), {});
            _currentOrbItem = {};
          });
}

void OrbController::StopAllOrbAnimations() {
  _orbSpawnTween.Kill();
  _orbRollingSequence.Kill();
  _orbFallingTween.Kill();
}

// The tweens, timer handlers and blocker handlers all capture this controller, so each must be
// stopped or removed before it goes away. Enter and exit tokens share one list, which is why both
// events are asked to remove each token.
void OrbController::OnDestroy() {
  StopAllOrbAnimations();
  _spawnIntervalTimer.StopTimer();
  _subscriptions.Clear();
  if (auto* blocker = _spawnBlockerTrigger.Get()) {
    for (const auto& token : _blockerTokens) {
      blocker->OnPlayerEnterEvent.Remove(token);
      blocker->OnPlayerExitEvent.Remove(token);
    }
  }
}

// Squared distance gives the same order without a square root, and height is ignored. From the
// origin, (3, 10, 4) scores 25 and comes before (6, 0, 0) with 36, although it is farther away in
// 3D. Null points score 0 and move to the front; equal scores keep their order.
void OrbController::SortTrackComponentsByDistanceXZ() {
  if (!_startPoint) return;
  const Vector3 start = _startPoint->Position();
  auto xz = [&](const platform::Ref<platform::Transform>& t) {
    if (!t) return 0.0f;
    const Vector3 d = t->Position() - start;
    return d.x * d.x + d.z * d.z;
  };
  std::stable_sort(_track.begin(), _track.end(), [&](const auto& a, const auto& b) { return xz(a) < xz(b); });
}

// Sorting comes first because the orb follows _orbPath in list order. Each point is raised along
// its own up direction, so a tilted piece of track shifts the path at right angles to its surface.
// Null points are skipped, which can leave the path shorter than _track.
void OrbController::CalcOrbPath() {
  SortTrackComponentsByDistanceXZ();
  float radius = 2;
  if (_orbItems.empty() || !_orbItems.front()) {
    platform::Log::Warning("Orb items list is empty, using default radius of 2");
  } else {
    radius = _orbItems.front()->Radius();
  }
  _orbPath.clear();
  for (const auto& point : _track)
    if (point) _orbPath.push_back(point->Position() + point->Up() * radius);
}

void BallRunLocation::Initialize(Data::AccountDataController* dataController,
                                 Corvane::PanelManager::IPanelManager* panelManager,
                                 Player::PlayerManager* playerManager,
                                 Advertisement::IAdvertisementManager* advManager) {
  MapQuestLocation::Initialize(dataController, panelManager, playerManager, advManager);
  for (const auto& controller : _orbControllers) {
    if (!controller) continue;
    // Subscribed before Init, because Init spawns the first orb at once and that orb's obstacle
    // would otherwise miss its setup. The handler runs at every spawn, so a reused orb is set up
    // again.
    controller->OnOrbSpawned.Add([this](OrbItem* orb) {
      if (orb && orb->Obstacle()) orb->Obstacle()->Init(this);
    });
    controller->Init();
  }
}

// Null challenges are skipped, and a location without any yields a default save point. With ids 3,
// 1, 1 the second entry is chosen, since a later equal id does not replace it.
Ascendo::AscendoChallengeSavePointInfo JumpRopeLocation::FirstSavePoint(const Ascendo::AscendoLocation& location) {
  Ascendo::AscendoChallenge* first = nullptr;
  for (const auto& challenge : location._challenges)
    if (challenge && (!first || challenge->Id() < first->Id())) first = challenge.Get();
  return first ? first->SavePointInfo() : Ascendo::AscendoChallengeSavePointInfo{};
}

void JumpRopeLocation::SetSavePoint(const Ascendo::AscendoChallengeSavePointInfo& savePointInfo) {
  SetCurrentSavePointInfo(savePointInfo);
}

// Looks the first challenge up again at each reset instead of remembering an earlier save point.
void JumpRopeLocation::ResetSavePoint() { SetCurrentSavePointInfo(FirstSavePoint(*this)); }

}  // namespace Kordel::Script::Core::MiniGames::OrbMap
