/*
 * Keeps one item in a character's hands and lets scene triggers fill or empty that slot. A pickup
 * attaches the item to the carry point, snaps it to its pose and then switches the animator; a
 * release destroys the item and switches the animator back. Triggers reach the manager through the
 * player provider and its current member, looked up afresh on each activation. The weak item
 * reference is the only record of carrying, so no separate flag can disagree with it.
 */
#include "characters/carry/light_carry_manager.h"

#include "characters/game_member/i_game_member.h"
#include "characters/game_member/i_player_member_provider.h"
#include "characters/kit/q_third_person_input.h"
#include "platform/core/log.h"
#include "platform/core/type_name.h"
#include "platform/engine/game_object.h"

namespace Kordel::Script::Core::Carry {

namespace {
const int HashActionState = platform::animation::Animator::StringToHash("ActionState");
}

// Call it after parenting, since all three values are local. Offsets add to the point's settings,
// but the scale is replaced: 0.5 gives 0.5 whatever it was before.
void CarryableItem::SnapToCarryPose(const CarryPointSettings& settings) {
  auto& t = GetTransform();
  t.SetLocalPosition(settings.LocalPosition + _positionOffset);
  t.SetLocalEulerAngles(settings.LocalEulerAngles + _rotationOffset);
  t.SetLocalScale(_scale);
}

void LightCarryManager::Awake() {
  _thirdPersonInput.Reset(GetComponentInParent<Pelorn::qCharacterController::qThirdPersonInput>());
  if (!_carryPoint) platform::Log::Warning("LightCarryManager: Carry point reference is missing.");
  if (!_thirdPersonInput) platform::Log::Error("LightCarryManager: No qThirdPersonInput found in parents.");
}

platform::animation::Animator* LightCarryManager::Animator() const {
  auto* input = _thirdPersonInput.Get();
  return input ? input->animator() : nullptr;
}

void LightCarryManager::StartCarry(CarryableItem* item) {
  if (!item) {
    platform::Log::Warning("LightCarryManager: Tried to carry a NULL item.");
    return;
  }
  if (IsCarrying()) return;
  _currentItem.Reset(item);
  // False drops the world pose, as the snap on the next line sets the local one.
  item->GetTransform().SetParent(_carryPoint.Get(), false);
  item->SnapToCarryPose(_carryPointSettings);
  SetCarryState(1, _carryAnimation);
}

void LightCarryManager::StopCarry() {
  auto* item = _currentItem.Get();
  if (!item) return;
  platform::Object::Destroy(item->GetGameObject());
  _currentItem.Reset(nullptr);
  SetCarryState(0, "null");
}

void LightCarryManager::StartCarry(platform::GameObject& item) { StartCarry(item.GetComponent<CarryableItem>()); }

platform::GameObject* LightCarryManager::CarriedObject() const {
  auto* item = _currentItem.Get();
  return item ? &item->GetGameObject() : nullptr;
}

// The reference is read before it is cleared. Unlike StopCarry this leaves the animator as it is;
// true keeps the item's world pose.
platform::GameObject* LightCarryManager::TakeItem() {
  auto* item = _currentItem.Get();
  _currentItem.Reset(nullptr);
  if (!item) return nullptr;
  item->GetTransform().SetParent(nullptr, true);
  return &item->GetGameObject();
}

// Does nothing without an animator, so the slot still fills and empties on a character that has no
// input component.
void LightCarryManager::SetCarryState(int actionState, const std::string& state) {
  auto* animator = Animator();
  if (!animator) return;
  animator->SetInteger(HashActionState, actionState);
  animator->CrossFadeFixed(state, _crossFadeDuration);
}

LightCarryManager* ItemCarryActionTrigger::CarryManager() const {
  auto* provider = dynamic_cast<GameMember::Interface::IPlayerMemberProvider*>(PlayerManager.Get());
  auto* member = provider ? provider->PlayerMember() : nullptr;
  return member ? member->CarryManager() : nullptr;
}

// The base call comes first, so the scene event and the callback have run even when no manager is
// found.
void ItemCarryActionTrigger::Activate(Callback onComplete) {
  EventTriggerAnimation::Activate(std::move(onComplete));
  auto* carryManager = CarryManager();
  if (!carryManager) {
    platform::Log::Warning("[" + TypeName() + "] no CarryManager found on PlayerManager.");
    return;
  }
  PerformCarryAction(*carryManager);
}

void PickupItemTrigger::PerformCarryAction(LightCarryManager& carryManager) {
  auto* item = _itemToCarry.Get();
  if (!item) {
    platform::Log::Warning("[PickupItemTrigger] no item assigned");
    return;
  }
  carryManager.StartCarry(item);
}

}  // namespace Kordel::Script::Core::Carry
