/*
 * Pays out the reward when a pickup is collected. Coins, stars, the chest, the tutorial note and
 * the throw pickup raise the shared events through BaseCollect and then give; healing and the two
 * effect pickups give first and raise the events afterwards. Apart from a bot meeting a tutorial
 * note, the events go out even when nothing can be given. The two effect pickups share
 * HandAbility, which checks that the member can take the effect before building it.
 */
#include "characters/collectables/collectable_items.h"

#include <string>

#include "characters/abilities/ability_effects.h"
#include "characters/abilities/character_ability.h"
#include "characters/throw/throw_component_base.h"
#include "foundation/currency/currency.h"
#include "foundation/panels/panel_manager.h"
#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "services/analytics/analytics_manager.h"

namespace Kordel::Script::Core::Collectables {

namespace {

using Currencies::CurrencyType;
using Currencies::ICurrencyProvider;
using Corvane::PanelManager::IPanelManager;

// The value is passed on as it is, so a pickup without a config, whose Value is 0, asks for a
// change of 0. The pickup's object name goes along with the description and the source.
void ChangeCurrency(const Utility::GenericServiceItem& item, CurrencyType type, int value,
                    const char* description, const char* source) {
  item.GetService<ICurrencyProvider>()->GetCurrency(type).ChangeCurrency(value, description, source,
                                                                        item.GetGameObject().Name(), true);
}

}  // namespace

std::vector<std::type_index> CoinCollectableItem::Services() const { return {typeid(ICurrencyProvider)}; }

void CoinCollectableItem::Collect(IGameMember& gameMember) {
  // Listeners run while the old balance still stands: with 20 coins and a value of 7 they read 20,
  // and the balance is 27 only after the next step.
  BaseCollect(gameMember);
  ChangeCurrency(*this, CurrencyType::Coin, Value(), "CoinCollectableItem", "Core");
}

std::vector<std::type_index> StarCollectibleItem::Services() const { return {typeid(ICurrencyProvider)}; }

void StarCollectibleItem::Collect(IGameMember& gameMember) {
  BaseCollect(gameMember);
  ChangeCurrency(*this, CurrencyType::Star, Value(), "StarCollectibleItem", "CoreReward");
}

std::vector<std::type_index> ChestCollectableItem::Services() const { return {typeid(IPanelManager)}; }

void ChestCollectableItem::Collect(IGameMember& gameMember) {
  BaseCollect(gameMember);
  auto chest = LoadChestWindow(*GetService<IPanelManager>());
  // Without a window the pickup still counts as collected, since the events have already gone out.
  if (!chest.view) return;
  chest.view->SetChestConfig(_mapChestConfig.Get())
      .SetRewardSourceType(RewardSourceType())
      .SetIsActiveBanner(true)
      .SetNeedInterstitial(true);
  // Opened last, so that the window has its config and flags by then.
  chest.controller->Open();
}

std::vector<std::type_index> TutorialCollectableItem::Services() const { return {typeid(IPanelManager)}; }

void TutorialCollectableItem::Collect(IGameMember& gameMember) {
  // OnTriggerEnter already turns bots away; this covers direct calls to Collect. It must stay
  // ahead of BaseCollect, or listeners would take the note as used.
  if (!gameMember.IsPlayer()) return;
  BaseCollect(gameMember);
  auto overlay = LoadTutorialOverlay(*GetService<IPanelManager>());
  if (!overlay.view) return;
  overlay.view->SetTutorialTextConfig(_tutorialTextConfig.Get());
  overlay.controller->Open();
}

void HealingCollectableItem::Collect(IGameMember& gameMember) {
  // Health goes up first, so both the listeners and the analytics event find the member healed.
  gameMember.AddHealth(Value());
  BaseCollect(gameMember);
  if (auto* analytics = Analytics::AnalyticsManager::Instance()) analytics->SendGettingBoosterEvent("Health");
}

namespace {
std::string OutOfRange(int index, int count) {
  return "ThrowCollectableItem: throwable index " + std::to_string(index) + " is out of range (" +
         std::to_string(count) + " throwables); the pickup gives nothing";
}
}  // namespace

void ThrowCollectableItem::Awake() {
  BaseCollectibleItem::Awake();
  // No thrower is known yet, so the count is given as 0. A negative index is wrong for a list of
  // any length and can be reported this early.
  if (_granadeId < 0) platform::Log::Error(OutOfRange(_granadeId, 0) + " (" + GetGameObject().Name() + ")");
}

void ThrowCollectableItem::Collect(IGameMember& gameMember) {
  BaseCollect(gameMember);
  auto* states = gameMember.ThrowStates();
  // A member that cannot throw uses the pickup up and gets nothing.
  if (!states) return;
  // An index the thrower does not hold would fault later, mid-throw; refuse it here.
  if (_granadeId < 0 || _granadeId >= states->ThrowableCount()) {
    platform::Log::Error(OutOfRange(_granadeId, states->ThrowableCount()));
    return;
  }
  if (_collectibleItemConfig) states->SetIcon(_collectibleItemConfig->Icon());
  // Built only after the range check, because GetThrowName takes the same index.
  gameMember.SetAbility(
      std::make_shared<Abilities::ThrowGrenadeAbility>(*states, _granadeId, states->GetThrowName(_granadeId)));
}

namespace {

// The ability half of the two ability pickups: the view's icon, then the ability handed over.
template <typename Modify, typename Effect>
void HandAbility(BaseCollectibleItem& item, BaseCollectibleItem::IGameMember& member, const char* name,
                 std::function<std::shared_ptr<Effect>(Modify&)> makeEffect) {
  auto* view = member.AbilityView();
  // The icon belongs to the player's own view, so a bot's pickup leaves it alone; the view and the
  // config may each be absent.
  if (member.IsPlayer() && view && item._collectibleItemConfig) view->SetSkillIcon(item._collectibleItemConfig->Icon());
  // Asks at run time whether the member's own class also implements Modify; null means it cannot
  // take this effect.
  auto* modify = dynamic_cast<Modify*>(&member);
  if (!modify) {
    platform::Log::Warning(std::string(name) + ": the member takes no such effect; the pickup gives nothing");
    return;
  }
  // makeEffect runs here, before the function returns, so callers may pass a lambda that captures
  // their locals by reference.
  member.SetAbility(std::make_shared<Abilities::EffectAbility>(makeEffect(*modify), view, name));
}

}  // namespace

void SpeedBoostCollectableItem::Collect(IGameMember& gameMember) {
  using Modify = GameMember::Interface::ICharacterMovementModify;
  using Effect = Abilities::ChangeSpeedAbilityAbilityEffect;
  // Both types are spelled out because they cannot be deduced from a lambda passed as a
  // std::function.
  HandAbility<Modify, Effect>(*this, gameMember, "SpeedBoost", [&](Modify& modify) {
    return std::make_shared<Effect>(modify, _speedMultiplier, gameMember.Transform(), _auraTemplate.Shared(), _duration);
  });
  // Raised after the ability is handed over, so listeners already find it on the member.
  BaseCollect(gameMember);
}

void RagdollShieldCollectableItem::Collect(IGameMember& gameMember) {
  using Modify = GameMember::Interface::IRagdollModify;
  using Effect = Abilities::RagdollShieldAbilityAbilityEffect;
  HandAbility<Modify, Effect>(*this, gameMember, "Shield", [&](Modify& modify) {
    return std::make_shared<Effect>(modify, gameMember.Transform(), _auraTemplate.Shared(), _duration);
  });
  BaseCollect(gameMember);
}

}  // namespace Kordel::Script::Core::Collectables
