#include "climb/course/ascendo_location.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "characters/game_member/i_game_member.h"
#include "characters/player/player_manager.h"
#include "foundation/account/account_data_controller.h"
#include "foundation/currency/currency.h"
#include "foundation/panels/panel_manager.h"
#include "platform/content/instantiate.h"
#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "services/analytics/analytics_manager.h"
#include "services/rate_us/rate_us_controller.h"

namespace Kordel::Script::Core::Ascendo {

namespace {
std::optional<std::type_index>& CompleteStageOverlayType() {
  static std::optional<std::type_index> type;
  return type;
}
}  // namespace

void AscendoLocation::SetCompleteStageOverlayType(std::optional<std::type_index> type) {
  CompleteStageOverlayType() = type;
}

void AscendoLocation::Initialize(Data::AccountDataController* dataController,
                                 Corvane::PanelManager::IPanelManager* panelManager,
                                 Player::PlayerManager* playerManager,
                                 Advertisement::IAdvertisementManager* advManager) {
  // An id below two challenges would leave no save point to resume at and no finish.
  if (_challenges.size() < 2)
    throw std::logic_error("AscendoLocation: " + GetGameObject().Name() + " has " +
                           std::to_string(_challenges.size()) + " challenge(s); a course needs at least 2");
  _dataController = dataController;
  _playerManager = playerManager;
  _advManager = advManager;
  _panelManager = panelManager;
  if (_progressCollectableItemManager)
    _progressCollectableItemManager->Initialize(Id(), panelManager, dataController, _currencyProvider);
  if (_completeRaceTrigger)
    _disposable.Add(_completeRaceTrigger->OnMemberCompleteRace.Subscribe([this](IGameMember*) { CompleteAscendo(); }));
  if (_mapFallPoint) _mapFallPoint->Init(this);

  const int currentId = ResumeChallengeId();
  for (const auto& challengeRef : _challenges) {
    AscendoChallenge* challenge = challengeRef.Get();
    if (!challenge) continue;
    _disposable.Add(challenge->OnGameMemberFall.Subscribe([this](IGameMember* member) { GameMemberFall(member); }));
    _disposable.Add(challenge->OnSavePointActivated.Subscribe(
        [this](const AscendoChallengeSavePointInfo& info) { SavePointActivated(info); }));
    challenge->Initialize();
    if (currentId >= challenge->Id()) challenge->SetActivatedSavePoint();
    if (currentId == challenge->Id()) _currentSavePointInfo = challenge->SavePointInfo();
  }
  _startCheckPointTime = platform::Time::GameTime();
}

// The stored id, 1 on a fresh run; an id that names no challenge (a shortened course) is moved
// to the highest challenge id below it, so the player always has a save point to stand on.
int AscendoLocation::ResumeChallengeId() {
  if (!_dataController) return 1;
  const std::string map = Id();
  int stored = _dataController->GetAscendoLocationData(map).CurrentAscendoChallengeId;
  if (stored == 0) {
    _dataController->UpdateAscendoLocationCurrentPointId(map, 1);
    return 1;
  }
  for (const auto& challenge : _challenges)
    if (challenge && challenge->Id() == stored) return stored;
  int clamped = 0;
  for (const auto& challenge : _challenges)
    if (challenge && challenge->Id() <= stored) clamped = std::max(clamped, challenge->Id());
  if (clamped == 0) clamped = 1;
  platform::Log::Warning("AscendoLocation: stored challenge " + std::to_string(stored) + " of " + map +
                         " names no challenge; resuming at " + std::to_string(clamped));
  // Written straight to the record: a correction is no new progress and earns no league point.
  _dataController->GetAscendoLocationData(map).CurrentAscendoChallengeId = clamped;
  return clamped;
}

void AscendoLocation::CompleteAscendo() { OnPlayerFinished.Execute(); }

void AscendoLocation::Dispose() {
  _disposable.Clear();
  _rewardDisposable.Clear();
  if (_progressCollectableItemManager) _progressCollectableItemManager->Dispose();
}

bool AscendoLocation::IsPending(const IGameMember* member) const {
  return std::find(_teleportingGameMembers.begin(), _teleportingGameMembers.end(), member) !=
         _teleportingGameMembers.end();
}

void AscendoLocation::RemovePending(const IGameMember* member) { std::erase(_teleportingGameMembers, member); }

void AscendoLocation::GameMemberFall(IGameMember* member) {
  if (!member || IsPending(member)) return;
  platform::Ref<platform::Transform> point(_currentSavePointInfo.SpawnPoint);
  if (member->IsPlayer()) {
    if (auto* analytics = Analytics::AnalyticsManager::Instance()) {
      analytics->SendPlayerFallEvent(member->Transform()->Position());
      analytics->AddPlayerFallCount();
    }
    ++_playerFallCount;
  }
  _teleportingGameMembers.push_back(member);
  if (auto* ragdoll = dynamic_cast<GameMember::Interface::IRagdollModify*>(member))
    ragdoll->ActivateRagdoll(RAGDOLL_TIME);
  platform::Ref<platform::GameObject> particle;
  if (_fallParticleSystem) {
    particle = platform::Instantiate(*_fallParticleSystem, member->Transform(), false);
    if (particle) {
      auto& t = particle->GetTransform();
      t.SetPosition(t.Position() + platform::Vector3{0, 1, 0});
    }
  }
  StartRoutine(FallRoutine(member, platform::Ref<platform::GameObject>(member->SceneObject()), particle, point));
}

platform::Routine AscendoLocation::FallRoutine(IGameMember* member, platform::Ref<platform::GameObject> memberObject,
                                               platform::Ref<platform::GameObject> particle,
                                               platform::Ref<platform::Transform> point) {
  co_await platform::WaitForSeconds{FALL_DELAY};
  // On every branch: a back press or a skip meanwhile must not leave the effect on the character.
  if (particle) platform::Object::Destroy(particle.Get());
  if (!IsPending(member)) co_return;
  RemovePending(member);
  if (!memberObject) co_return;
  if (member->IsPlayer()) {
    if (point) member->Teleport(*point, true);
    _startCheckPointTime = platform::Time::GameTime();
  } else {
    OnGameMemberFall.Execute(member);
  }
}

void AscendoLocation::TeleportOnCurrentSavePoint(IGameMember* member) {
  RemovePending(member);
  if (_currentSavePointInfo.SpawnPoint) member->Teleport(*_currentSavePointInfo.SpawnPoint, true);
  OnTeleportOnCurrentSavePoint.Execute(member);
}

void AscendoLocation::TeleportPlayerOnLevel(int id, IGameMember* member) {
  for (const auto& challenge : _challenges)
    if (challenge && challenge->SavePointInfo().Id == id) {
      _currentSavePointInfo = challenge->SavePointInfo();
      break;
    }
  if (member && _currentSavePointInfo.SpawnPoint) member->Teleport(*_currentSavePointInfo.SpawnPoint, true);
}

platform::Transform* AscendoLocation::GetChallengeSavePoint(int id) const {
  for (const auto& challenge : _challenges)
    if (challenge && challenge->Id() == id) return challenge->StartPoint();
  return nullptr;
}

int AscendoLocation::MaxSavePointId() const {
  if (_challenges.size() < 2) return 0;
  const auto& last = _challenges[_challenges.size() - 2];
  return last ? last->Id() : 0;
}

AscendoChallenge* AscendoLocation::GetNextChallenge(int currentChallengeId) const {
  int highest = 0;
  for (const auto& challenge : _challenges)
    if (challenge) highest = std::max(highest, challenge->Id());
  for (const auto& challenge : _challenges)
    if (challenge && challenge->Id() == currentChallengeId + 1)
      return challenge->Id() == highest ? nullptr : challenge.Get();
  return nullptr;
}

AscendoChallengeSavePointInfo AscendoLocation::GetNextChallengeSavePointInfo(
    const AscendoChallengeSavePointInfo& info) const {
  if (info.Id + 1 == _finishChallengeId) return info;
  for (const auto& challenge : _challenges)
    if (challenge && challenge->Id() == info.Id + 1) return challenge->SavePointInfo();
  return info;
}

void AscendoLocation::SavePointActivated(const AscendoChallengeSavePointInfo& info) {
  if (!info.GameMember || !info.GameMember->IsPlayer()) {
    OnSavePointActivated.Execute(info);
    return;
  }
  if (info.Id <= _currentSavePointInfo.Id) return;
  const double now = platform::Time::GameTime();
  const int falls = _playerFallCount;
  const int seconds = static_cast<int>(std::floor(now - _startCheckPointTime));
  _startCheckPointTime = now;
  _playerFallCount = 0;
  info.GameMember->StartDance(-1);
  _currentSavePointInfo = info;
  if (_dataController) _dataController->UpdateAscendoLocationCurrentPointId(Id(), info.Id);
  if (info.Trigger) info.Trigger->Activate();
  OnTriggerCheckPoint.Execute(std::make_tuple(info.Id, falls, seconds));
  TakePreviousCoins(info.Id);
  if (info.MapStageData) {
    OpenCompleteStage(*info.MapStageData);
  } else if (_needShowRateUs && !info.IgnoreRateUs && _rateUsController && _rateUsController->NeedShowRateUs()) {
    _rateUsController->ShowRateUsWindow();
    info.GameMember->StopCharacter();
  } else if (!info.IgnoreAdv) {
    ShowInterstitial();
  }
}

void AscendoLocation::OpenCompleteStage(const MapStageData& data) {
  const auto& type = CompleteStageOverlayType();
  if (!_panelManager || !type) {
    platform::Log::Warning("AscendoLocation: no stage-complete overlay to show stage " +
                           std::to_string(data.StageNumber()));
    return;
  }
  auto controller = _panelManager->LoadPanel(*type);
  if (!controller) return;
  if (auto* receiver = dynamic_cast<IMapStageDataReceiver*>(controller.get())) receiver->SetData(data);
  controller->Open();
}

void AscendoLocation::TakePreviousCoins(int challengeId) {
  if (!_progressCollectableItemManager) return;
  const int amount = _progressCollectableItemManager->GetNotCollectedCoins(challengeId - 1);
  if (amount > 0 && _currencyProvider)
    _currencyProvider->GetCurrency(Currencies::CurrencyType::Coin)
        .ChangeCurrency(amount, "TakePreviousCoins", "Core", "PreviousCoins", false);
}

void AscendoLocation::SetRateUs(RateUs::RateUsController* controller) {
  _rateUsController = controller;
  _needShowRateUs = true;
}

IGameMember* AscendoLocation::Player() const { return _playerManager ? _playerManager->Player() : nullptr; }

Characteristics::CharacterGameCharacteristics AscendoLocation::CharacterCharacteristics() const {
  return _characterCharacteristicConfig ? _characterCharacteristicConfig->CharacterCharacteristics()
                                        : Characteristics::CharacterGameCharacteristics{};
}

std::vector<ProgressItems::ProgressCollectableItemType> AscendoLocation::RespawnItemTypes() const {
  return _progressCollectableItemManager ? _progressCollectableItemManager->RespawnItemTypes()
                                         : std::vector<ProgressItems::ProgressCollectableItemType>{};
}

}  // namespace Kordel::Script::Core::Ascendo
