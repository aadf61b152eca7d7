/*
 * Gives ability tests a light member in place of the full player or bot: it passes abilities to an
 * AbilityHolder and keeps speed, health and shield changes where a test can read them. The fixture
 * makes such members with or without a fake button and a fake throw machine, which record what
 * they are told and fire a click or a throw only when the test asks. Content types are registered
 * before the first member is made, and events are cleared so that a test counts only its own.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "characters/abilities/ability_effect_visual.h"
#include "characters/abilities/ability_holder.h"
#include "characters/game_member/i_character_ability_view.h"
#include "characters/addon_types.h"
#include "characters/characters_types.h"
#include "characters/game_member/base_game_member.h"
#include "characters/kit/q_character.h"
#include "characters/throw/throw_component_base.h"
#include "platform/content/asset.h"
#include "platform/render/particle_system.h"
#include "platform/engine/game_object.h"
#include "platform/reactive/reactive_command.h"
#include "services/analytics/testing/analytics_test_support.h"

namespace characters::testing {

namespace Abilities = Kordel::Script::Core::Abilities;
using Kordel::Script::Core::GameMember::Interface::IGameMember;

// The HUD ability button: counts what it is told and clicks on demand.
class FakeAbilityView : public platform::Behaviour, public Kordel::Script::UI::ICharacterAbilityView {
 public:
  platform::reactive::Observable<platform::reactive::Unit> OnActivateClick() const override {
    return clicks.AsObservable();
  }
  void SetSkillIcon(const std::string& sprite) override { icon = sprite; }
  void Show() override { shown = true; }
  void Hide() override { shown = false; }
  void Click() { clicks.Execute(); }

  platform::reactive::ReactiveCommand<> clicks;
  std::string icon;
  bool shown = false;
};

// The throw machine as the ability sees it: records the calls, throws on demand.
class FakeThrowStates : public Kordel::Script::Core::Throw::ThrowComponentBase {
 public:
  platform::reactive::Observable<platform::reactive::Unit> OnThrow() const override { return thrown.AsObservable(); }
  bool IsDisabledThrow() const override { return disabled; }
  // Changes the flag without an entry in calls, unlike EnableThrow and DisableThrow, so its effect
  // is visible only in disabled.
  void SetIsDisabledThrow(bool value) override { disabled = value; }
  void ActivateWeapon(bool) override {}
  // The argument is part of the text, so comparing the list checks both order and values: index 1
  // is kept as SetThrow 1.
  void SetThrow(int index) override { calls.push_back("SetThrow " + std::to_string(index)); }
  void EnableThrow() override {
    disabled = false;
    calls.push_back("EnableThrow");
  }
  void DisableThrow() override {
    disabled = true;
    calls.push_back("DisableThrow");
  }
  void CancelThrow() override { calls.push_back("CancelThrow"); }
  void EnableView(bool on) override { calls.push_back(on ? "EnableView on" : "EnableView off"); }
  // at() throws for an id outside the list. A negative id is caught too, because the cast makes it
  // a huge number; with the default names, 0 and 1 are valid.
  std::string GetThrowName(int id) const override { return names.at(static_cast<std::size_t>(id)); }
  void SetIcon(const std::string& sprite) override { icon = sprite; }
  int ThrowableCount() const override { return static_cast<int>(names.size()); }

  platform::reactive::ReactiveCommand<> thrown;
  std::vector<std::string> names{"Grenade", "Smoke"};
  std::vector<std::string> calls;
  std::string icon;
  bool disabled = true;
};

// A member that holds abilities the way the player and bot members do, maps the shield onto
// its kit character as the player does, and records speed and health.
class HolderMember : public Kordel::Script::Core::GameMember::Base::BaseGameMember {
 public:
  bool isPlayer = true;
  float speed = 1;
  int health = 0;
  std::unique_ptr<Abilities::AbilityHolder> holder;
  platform::Ref<Pelorn::qCharacterController::qCharacter> character;

  // Has to run before SetAbility, which uses holder unchecked. Either pointer may be null for a
  // member without that part, and a second call replaces the holder.
  void Make(bool player, Kordel::Script::UI::ICharacterAbilityView* view, Kordel::Script::Core::Throw::ThrowComponentBase* throwStates) {
    isPlayer = player;
    _abilityView = view;
    _throwStates = throwStates;
    holder = std::make_unique<Abilities::AbilityHolder>(player);
  }
  bool IsPlayer() const override { return isPlayer; }
  void SetAbility(std::shared_ptr<Abilities::ICharacterAbility> ability) override { holder->SetAbility(std::move(ability)); }
  void AddHealth(int value) override { health += value; }
  void SetSpeed(float value) override { speed = value; }
  void ResetSpeed() override { speed = 1; }
  void EnableRagdoll(bool isEnable) override {
    // Make does not set character. A test that needs the shield assigns it; until then the call
    // does nothing.
    if (auto* cc = character.Get()) {
      cc->isImmortal = isEnable;
      cc->RagdollShield = isEnable;
    }
  }
};

// An aura template: a visual with one looping particle system.
inline std::shared_ptr<platform::Template> AuraTemplate() {
  // Registered here as well, so the template can be made outside the fixture.
  platform::render::RegisterRenderContentTypes();
  Kordel::Script::RegisterCharactersTypes();
  platform::Json doc = platform::Json::parse(R"({"objects": [
    {"id": 1, "name": "Aura", "components": [
      {"type": "Platform.Render.ParticleSystem", "id": 2},
      {"type": "_Kordel.Script.Core.Abilities.AbilityEffectVisual",
       "fields": {"_particleSystems": [{"ref": 2}]}}]}]})");
  return std::make_shared<platform::Template>("Test/Aura", "Test/Aura.json", "", doc);
}

class AddOnTest : public Kordel::Script::Analytics::testing::HubTest {
 protected:
  AddOnTest() {
    Kordel::Script::RegisterCharactersTypes();
    Start();
    // Comes after Start, so that anything sent while starting is not counted by Sent.
    ClearEvents();
  }

  HolderMember& Member(bool isPlayer = true, bool withView = true, bool withThrow = false) {
    auto& go = platform::GameObject::Create(isPlayer ? "Player" : "Bot");
    go.SetTag(isPlayer ? "Player" : "Untagged");
    auto& member = go.AddComponent<HolderMember>();
    // The fakes sit on the member's own object and are added before Make, which stores plain
    // pointers to them.
    FakeAbilityView* view = withView ? &go.AddComponent<FakeAbilityView>() : nullptr;
    FakeThrowStates* states = withThrow ? &go.AddComponent<FakeThrowStates>() : nullptr;
    member.Make(isPlayer, view, states);
    return member;
  }
  // Only for a member made with withView, since the component found is dereferenced.
  static FakeAbilityView& ViewOf(HolderMember& member) { return *member.GetComponent<FakeAbilityView>(); }
  static FakeThrowStates& ThrowOf(HolderMember& member) { return *member.GetComponent<FakeThrowStates>(); }
  static std::size_t AurasUnder(HolderMember& member) {
    std::size_t count = 0;
    for (auto* visual : member.GetGameObject().GetComponentsInChildren<Abilities::AbilityEffectVisual>())
      count += visual->GetGameObject().IsPendingDestroy() ? 0 : 1;
    return count;
  }
  std::size_t Sent(std::string_view name) const { return flat->Named(name).size(); }
};

}  // namespace characters::testing
