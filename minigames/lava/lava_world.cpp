/*
 * Builds, runs and clears the parts of a lava level: spawn points, coins, safe points, the lava's
 * damage and the bots. LavaLocation::Initialize prepares the level, and
 * LavaBotsManager::Initialize then draws one spawn point per bot from it. GameStart lets the
 * living bots wander before sending them to random zones, GameEnd stops them, and ClearBots and
 * Dispose remove what was created. Engine objects can vanish at any time, so they are kept as Ref
 * handles that turn empty, and raw interface pointers are used only after such a handle has been
 * checked.
 */
#include "minigames/lava/lava_world.h"

#include <algorithm>

#include "foundation/utility/list_extension.h"
#include "platform/content/instantiate.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"

namespace Kordel::Script::Core::MiniGames::Lava {

namespace {

// Goes depth first and leaves out the parent itself. Nodes that merely group others are collected
// too, so each transform below the container counts as a spawn point.
void CollectDescendants(platform::Transform& parent, std::vector<platform::Ref<platform::Transform>>& out) {
  for (platform::Transform* child : parent.Children()) {
    out.emplace_back(child);
    CollectDescendants(*child, out);
  }
}

}  // namespace

// ---- Spawn points --------------------------------------------------------------------------------

void LavaCharacterSpawn::LoadSpawnPoints() {
  // Starting from an empty list keeps a reload from entering the remaining points twice.
  _spawnPoints.clear();
  if (auto* container = _container.Get()) CollectDescendants(*container, _spawnPoints);
}

// Draws without putting back, so no point repeats until all have been used: with three points the
// fourth call reloads the list and may return any of them again. The result is null only if the
// container is missing or has no children.
platform::Transform* LavaCharacterSpawn::GetSpawnPoint() {
  // A point destroyed since the load would hand out nothing: drop it first.
  std::erase_if(_spawnPoints, [](const auto& point) { return !point; });
  if (_spawnPoints.empty()) LoadSpawnPoints();
  if (_spawnPoints.empty()) return nullptr;
  return Extensions::ListExtension::GetRandomAndRemove(_spawnPoints).Get();
}

// ---- Safe points ---------------------------------------------------------------------------------

void LavaSafePointTrigger::OnTriggerEnter(platform::physics::Collider& other) {
  if (other.GetGameObject().CompareTag("Player")) OnPlayerEnter.Invoke();
}

// ---- Level ---------------------------------------------------------------------------------------

platform::Vector3 LavaLocation::GetRandomPointOnBottomFace(const platform::physics::BoxCollider& zone, float inset) {
  // Picks x and z inside the bounds and keeps y at the bottom. The inset is taken off both ends: a
  // zone from -5 to 5 with an inset of 1.8 gives values from -3.2 to 3.2.
  const auto bounds = zone.Bounds();
  const platform::Vector3 min = bounds.Min();
  const platform::Vector3 max = bounds.Max();
  const float x = platform::Random::Range(min.x + inset, max.x - inset);
  const float z = platform::Random::Range(min.z + inset, max.z - inset);
  return {x, min.y, z};
}

// Has to be paired with Dispose: a second call without it would spawn another set of coins and
// hook each safe point twice.
void LavaLocation::Initialize(Currencies::ICurrencyProvider* currencyProvider) {
  _disposable = std::make_unique<platform::reactive::CompositeDisposable>();
  BindService<Currencies::ICurrencyProvider>(currencyProvider);
  if (auto* spawn = _spawnPointContainer.Get()) spawn->LoadSpawnPoints();
  SpawnCoins();
  // The token is stored with the handle because Dispose needs both, one to see whether the safe
  // point still exists and one to remove exactly this handler.
  for (const auto& ref : _safePointTriggers)
    if (auto* safePoint = ref.Get())
      _safePointHooks.emplace_back(ref, safePoint->OnPlayerEnter.Add([this] { RelaySafePoint(); }));
}

void LavaLocation::SpawnCoins() {
  const platform::Template* source = _coinTemplate.Get();
  if (!source) {
    platform::Log::Error("LavaLocation: no coin template on " + GetGameObject().Name());
    return;
  }
  for (const auto& ref : _saveZones) {
    auto* zone = ref.Get();
    if (!zone) continue;
    const platform::Vector3 at = GetRandomPointOnBottomFace(*zone, 1.8f);
    auto copy = platform::Instantiate(*source, at, platform::Quaternion::Identity(), nullptr);
    auto* coin = copy ? copy->GetComponent<Collectables::BaseCollectibleItem>() : nullptr;
    if (!coin) {
      platform::Log::Error("LavaLocation: the coin template has no collectible item");
      // A copy without the collectible component is of no use as a coin and would be left standing
      // in the level, since nothing tracks it.
      if (copy) platform::Object::Destroy(copy.Get());
      continue;
    }
    platform::Ref<Collectables::BaseCollectibleItem> handle(coin);
    _coins.push_back(handle);
    InstallItem(*coin);
    // Captures the handle and not the raw pointer, so a coin destroyed in the meantime is skipped.
    // Taking it out of _coins first leaves Dispose with only the coins nobody collected.
    coin->CompositeDisposable.Add(coin->OnMemberCollectItem.Subscribe([this, handle](IGameMember*) {
      std::erase(_coins, handle);
      if (auto* alive = handle.Get()) alive->Dispose();
    }));
  }
}

platform::GameObject* LavaLocation::GetRandomSaveZone() {
  std::vector<platform::physics::BoxCollider*> zones;
  // Destroyed zones are left out before the draw, so the remaining ones share the chance equally
  // and an empty pick cannot happen.
  for (const auto& ref : _saveZones)
    if (auto* zone = ref.Get()) zones.push_back(zone);
  if (zones.empty()) return nullptr;
  // The upper bound has to be exclusive for the index to fit: three zones give 0, 1 or 2.
  auto* zone = zones[static_cast<std::size_t>(platform::Random::Range(0, static_cast<int>(zones.size())))];
  // Each call creates a new object that the level does not track; the caller has to destroy it, as
  // ClearBots does with the bots' targets.
  auto& point = platform::GameObject::Create("SavePoint");
  point.GetTransform().SetPosition(GetRandomPointOnBottomFace(*zone));
  return &point;
}

// Coins still lying around go without their animation. The lists are emptied only after both
// loops, and safe points that are already gone need no unhooking.
void LavaLocation::Dispose() {
  for (const auto& ref : _coins)
    if (auto* coin = ref.Get()) {
      coin->DisposeNoAnim();
      platform::Object::Destroy(coin->GetGameObject());
    }
  for (auto& [ref, token] : _safePointHooks)
    if (auto* safePoint = ref.Get()) safePoint->OnPlayerEnter.Remove(token);
  _safePointHooks.clear();
  _coins.clear();
  if (_disposable) _disposable->Dispose();
}

// ---- Lava ----------------------------------------------------------------------------------------

void LavaTrigger::OnTriggerEnter(platform::physics::Collider& other) {
  if (_deactivated) return;
  auto* health = other.GetGameObject().GetComponent<Pelorn::qCharacterController::qIHealthController>();
  // There is one routine per health controller, so a second enter event for the same character
  // does not double its damage.
  if (!health || _damageRoutines.count(health)) return;
  // The health interface is not itself an engine object, so the handle is made from the component
  // behind it. If the cast fails the handle is empty and no hit is dealt.
  platform::Ref<platform::Component> target(dynamic_cast<platform::Component*>(health));
  _damageRoutines.emplace(health, StartRoutine(DamageRoutine(target, health)));
}

// Leaving ends the damage at once, even between two hits. Coming back starts a new routine, which
// hits immediately.
void LavaTrigger::OnTriggerExit(platform::physics::Collider& other) {
  auto* health = other.GetGameObject().GetComponent<Pelorn::qCharacterController::qIHealthController>();
  if (!health) return;
  auto found = _damageRoutines.find(health);
  if (found == _damageRoutines.end()) return;
  StopRoutine(found->second);
  _damageRoutines.erase(found);
}

platform::Routine LavaTrigger::DamageRoutine(platform::Ref<platform::Component> target,
                                             Pelorn::qCharacterController::qIHealthController* health) {
  // The delay is fixed when the character enters, while _damage is read again for each hit. With a
  // delay of 0.5 the hits fall at 0, 0.5 and 1 second.
  const float delay = _delay;
  // The handle guards the hit: a character destroyed while standing in the lava is not hit.
  while (target) {
    health->TakeDamage(_damage);
    co_await platform::WaitForSeconds{delay};
  }
  // The character is gone by now, so the pointer serves only as a key and must not be followed.
  _damageRoutines.erase(health);
}

// The flag is set first so that a late enter event cannot start a new routine, and the running
// ones are stopped before their handles are dropped.
void LavaTrigger::Deactivate() {
  _deactivated = true;
  if (auto* collider = _collider.Get()) collider->SetEnabled(false);
  for (auto& [health, routine] : _damageRoutines) StopRoutine(routine);
  _damageRoutines.clear();
}

// ---- Bots ----------------------------------------------------------------------------------------

LavaBotsManager::~LavaBotsManager() = default;

IGameMember* LavaBotsManager::CreateBot(platform::Transform& spawnPoint) {
  if (!_botBuilder) return nullptr;
  return _botBuilder->CreateBot(spawnPoint, _characteristicConfig.Get(), _aiBrain.Get());
}

void LavaBotsManager::Initialize(LavaLocation& location) {
  _location = &location;
  _botBuilder = std::make_unique<MiniGameBotBuilder>(_botsConfig.Get(), _botNameViewConfig.Get());
  // A negative setting becomes zero; cast directly, -1 would turn into a huge unsigned count.
  const std::size_t count = static_cast<std::size_t>(std::max(_maxBotsCount, 0));
  _spawnedBots.reserve(count);
  _liveBots.reserve(count);
  auto* spawn = location.SpawnPointContainer();
  for (std::size_t i = 0; i < count; ++i) {
    platform::Transform* point = spawn ? spawn->GetSpawnPoint() : nullptr;
    // A missing point ends the whole loop, because the next request would find the same empty
    // level; a bot that could not be built is only skipped. Bots made so far stay.
    if (!point) {
      platform::Log::Error("LavaBotsManager: the level has no spawn point");
      return;
    }
    IGameMember* bot = CreateBot(*point);
    if (!bot) continue;
    Bot entry{bot, platform::Ref<platform::GameObject>(bot->SceneObject()), {}};
    entry.deadToken = bot->OnDead().Add([this](IGameMember* dead) { OnBotDead(dead); });
    _spawnedBots.push_back(entry);
    _liveBots.push_back(bot);
  }
}

// Includes dead bots as long as their scene object exists.
std::vector<IGameMember*> LavaBotsManager::SpawnedBots() const {
  std::vector<IGameMember*> out;
  for (const Bot& bot : _spawnedBots)
    if (auto* alive = bot.Alive()) out.push_back(alive);
  return out;
}

// Walks the spawned list and looks each bot up in _liveBots, so the order is that of spawning and
// a destroyed bot is never returned.
std::vector<IGameMember*> LavaBotsManager::LiveBots() const {
  std::vector<IGameMember*> out;
  for (const Bot& bot : _spawnedBots)
    if (auto* alive = bot.Alive(); alive && std::find(_liveBots.begin(), _liveBots.end(), alive) != _liveBots.end())
      out.push_back(alive);
  return out;
}

void LavaBotsManager::GameStart() {
  if (!_location) return;
  for (const Bot& bot : _spawnedBots) {
    IGameMember* member = bot.Alive();
    if (!member || std::find(_liveBots.begin(), _liveBots.end(), member) == _liveBots.end()) continue;
    member->SetFSM(_wanderBrain.Get());
    platform::Ref<platform::GameObject> target(_location->GetRandomSaveZone());
    // Remembered here because the bot's death does not remove its target; ClearBots destroys them
    // all. Without a usable zone the bot still wanders and later gets an empty list of points.
    if (target) _targets.push_back(target);
    const float delay = platform::Random::Range(WANDER_MIN, WANDER_MAX);
    _botRoutines[member] = StartRoutine(WalkAfterWander(member, bot.object, target, delay));
  }
}

platform::Routine LavaBotsManager::WalkAfterWander(IGameMember* bot, platform::Ref<platform::GameObject> object,
                                                   platform::Ref<platform::GameObject> target, float delay) {
  co_await platform::WaitForSeconds{delay};
  // The routine removes its own entry before anything else, so neither a death nor StopRoutines
  // tries to stop it once it has gone past its wait.
  _botRoutines.erase(bot);
  // The bot pointer may be used only while its scene object exists; until this check it has served
  // just as a key.
  if (!object) co_return;
  bot->SetFSM(_aiBrain.Get());
  std::vector<platform::Ref<platform::GameObject>> points;
  if (target) points.push_back(target);
  bot->SetChallengePoints(points);
}

// Stops a walk that has not begun yet, so a dead bot gets no new brain or target. The entry in
// _spawnedBots stays, since ClearBots still has to destroy the body.
void LavaBotsManager::OnBotDead(IGameMember* bot) {
  std::erase(_liveBots, bot);
  auto found = _botRoutines.find(bot);
  if (found == _botRoutines.end()) return;
  StopRoutine(found->second);
  _botRoutines.erase(found);
}

void LavaBotsManager::StopRoutines() {
  for (auto& [bot, routine] : _botRoutines) StopRoutine(routine);
  _botRoutines.clear();
}

void LavaBotsManager::GameEnd() {
  // Has to come first: a bot still in its wander would otherwise receive its target after being
  // told to stop and dance.
  StopRoutines();
  for (IGameMember* bot : LiveBots()) {
    bot->SetChallengePoints({});
    bot->StartDance(-1);
  }
}

void LavaBotsManager::ClearBots() {
  StopRoutines();
  for (Bot& bot : _spawnedBots) {
    if (IGameMember* member = bot.Alive()) {
      // The handler goes before the object does, so destroying a bot cannot call back into
      // OnBotDead while the list is being walked.
      member->OnDead().Remove(bot.deadToken);
      platform::Object::Destroy(*bot.object);
    }
  }
  _spawnedBots.clear();
  _liveBots.clear();
  // The walk targets are the bots' own: they go with them, not with the scene.
  for (auto& target : _targets)
    if (auto* alive = target.Get()) platform::Object::Destroy(*alive);
  _targets.clear();
}

}  // namespace Kordel::Script::Core::MiniGames::Lava
