/*
 * Runs a real character, built from the shipped player template with a recording carry slot
 * swapped in, through creation, skin changes, car switches and the mini-game builder, and checks
 * what survives each step. The fixture wires a manager to fakes kept in one Services object. Tests
 * act by firing the fakes' commands or editing the account data, then step the engine, because a
 * skin respawn is a routine that ends some frames later. Expectations are read from the current
 * member and from what the fakes recorded, so a member reference has to be fetched again after a
 * skin change.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "characters/carry/i_carry_slot.h"
#include "characters/characters_types.h"
#include "characters/emotions/dance_animation.h"
#include "characters/kit/q_input.h"
#include "characters/player/escape_player_manager.h"
#include "characters/player/mini_game_player_builder.h"
#include "characters/player/player_game_member_base.h"
#include "characters/player/player_manager.h"
#include "characters/player/player_views.h"
#include "characters/testing/character_fixture.h"
#include "characters/testing/shipped_content.h"
#include "foundation/bootstrap/foundation_types.h"
#include "foundation/contracts/testing/fixed_remote_config.h"
#include "platform/content/asset_database.h"
#include "platform/content/content.h"
#include "platform/content/type_registry.h"
#include "platform/core/log.h"

namespace characters::testing {
namespace {

using Kordel::Script::Core::Carry::ICarrySlot;
using Kordel::Script::Core::GameMember::PlayerGameMemberBase;
using Kordel::Script::Core::GameMember::Interface::IGameMember;
using Kordel::Script::Core::Player::PlayerManager;
namespace Panels = Corvane::PanelManager;

// A carry slot on the character's object: the item becomes its child.
class TestCarrySlot : public platform::Behaviour, public ICarrySlot {
 public:
  // The handle is weak: once the item is destroyed it reads empty, and the slot counts as free
  // without a call to TakeItem.
  bool IsCarrying() const override { return static_cast<bool>(_item); }
  GameObject* CarriedObject() const override { return _item.Get(); }
  void StartCarry(GameObject& item) override {
    _item = &item;
    item.GetTransform().SetParent(&GetTransform(), false);
  }
  GameObject* TakeItem() override {
    GameObject* item = _item.Get();
    _item = nullptr;
    // StartCarry made the item a child of the character. It has to leave that hierarchy here, or
    // it would be destroyed together with the old character's object.
    if (item) item->GetTransform().SetParent(nullptr, true);
    return item;
  }

 private:
  platform::Ref<GameObject> _item;
};

// The skin source under the test's control. Tests execute selected to start a respawn; destroyed
// is executed by the code under test, and a test only counts it.
class TestSkins : public Kordel::Script::Meta::IPlayerSkinSource {
 public:
  // An empty current reads as null, the case in which CreatePlayer makes no player.
  const platform::Template* CurrentCharacterTemplate() const override { return current.get(); }
  platform::reactive::ReactiveCommand<>& SkinSelectedCommand() override { return selected; }
  platform::reactive::ReactiveCommand<>& CharacterDestroyedCommand() override { return destroyed; }

  std::shared_ptr<platform::Template> current;
  platform::reactive::ReactiveCommand<> selected;
  platform::reactive::ReactiveCommand<> destroyed;
};

// The HUD controller: records the stick switch.
class TestHud : public Panels::IPanelController, public Kordel::Script::UI::IJoystickHud {
 public:
  void Open() override {}
  void Close() override {}
  // Throwing turns an unexpected use of the panel into a test failure instead of handing out a
  // made-up one.
  Panels::IPanel& GetPanel() override { throw std::logic_error("unused"); }
  void Release() override {}
  Panels::CallbackDispatcher& Callbacks() override { throw std::logic_error("unused"); }
  Panels::IPanelManager* GetPanelManager() const override { return nullptr; }
  void SetPanelManager(Panels::IPanelManager*) override {}
  void NotifyLoaded() override {}
  void Dispose() override {}
  void EnableJoystick(bool isEnable) override { joystick.push_back(isEnable); }
  std::vector<bool> joystick;
};

// Both ways of loading ignore the type asked for and give the same hud, so the stick switches made
// for several members collect in one list, in call order.
class TestPanels : public Panels::IPanelManager {
 public:
  Panels::PanelDispatcher& GetPanelDispatcher() override { throw std::logic_error("unused"); }
  std::shared_ptr<Panels::IPanelController> LoadPanel(const Panels::PanelTypeInfo&) override { return hud; }
  std::shared_ptr<Panels::IPanelController> LoadPanel(std::type_index) override { return hud; }
  void OpenPanels(std::initializer_list<std::type_index>) override {}
  void ClosePanels(std::initializer_list<std::type_index>) override {}
  bool IsLoaded(std::type_index) const override { return true; }
  std::shared_ptr<TestHud> hud = std::make_shared<TestHud>();
};

// Knows a single id, known-emotion. Any other id, the empty one included, is unlisted and has an
// empty animation name.
class TestCatalogue : public Kordel::Script::Core::Emotions::IEmotionCatalogue {
 public:
  bool HasEmotion(const std::string& guid) const override { return guid == "known-emotion"; }
  std::string GetAnimationName(const std::string& guid) const override { return HasEmotion(guid) ? "Dance_Wave" : ""; }
  std::string RandomEmotionGuid() const override { return "known-emotion"; }
};

// A pickup's speed effect: sets the multiplier on its member and puts it back when stopped.
class TestSpeedEffect : public Kordel::Script::Core::Abilities::IAbilityEffect {
 public:
  // The target is kept as a bare pointer, so the effect has to be cleared while its member is
  // still alive: Clear writes to it.
  explicit TestSpeedEffect(Kordel::Script::Core::GameMember::Interface::ICharacterMovementModify& target)
      : _target(&target) {}
  platform::reactive::ReactiveCommand<IAbilityEffect*>& OnActionIsOver() override { return _over; }
  void Activate() override { _target->SetSpeed(1.5f); }
  void Clear() override {
    // Counted so that a test can tell exactly one stop from none or from a repeated one.
    ++cleared;
    _target->ResetSpeed();
    _disposables.Clear();
  }
  platform::reactive::CompositeDisposable& EffectDisposables() override { return _disposables; }
  int cleared = 0;

 private:
  Kordel::Script::Core::GameMember::Interface::ICharacterMovementModify* _target;
  platform::reactive::ReactiveCommand<IAbilityEffect*> _over;
  platform::reactive::CompositeDisposable _disposables;
};

// Activating the ability does not touch the speed itself: it sends the effect to the subscribers
// of OnActivated, and the speed changes when the effect's own Activate is called. The effect is
// shared, so the test can still read its counter after the member has gone.
class TestSpeedAbility : public Kordel::Script::Core::Abilities::ICharacterAbility {
 public:
  explicit TestSpeedAbility(std::shared_ptr<Kordel::Script::Core::Abilities::IAbilityEffect> effect)
      : _effect(std::move(effect)) {}
  const std::string& Name() const override { return _name; }
  platform::reactive::ReactiveCommand<std::shared_ptr<Kordel::Script::Core::Abilities::IAbilityEffect>>& OnActivated()
      override {
    return _activated;
  }
  platform::reactive::CompositeDisposable& AbilityDisposable() override { return _disposables; }
  void Activate() override { _activated.Execute(_effect); }  // applied at once, as without a button
  void Dispose() override { _disposables.Clear(); }
  void Enable() override {}
  void Cancel() override {}

 private:
  std::string _name = "SpeedBoost";
  std::shared_ptr<Kordel::Script::Core::Abilities::IAbilityEffect> _effect;
  platform::reactive::ReactiveCommand<std::shared_ptr<Kordel::Script::Core::Abilities::IAbilityEffect>> _activated;
  platform::reactive::CompositeDisposable _disposables;
};

class PlayerManagerTest : public CharacterFixture {
 protected:
  // Also called directly by the respawn table after NewWorld, so it has to be repeatable: it
  // replaces the services, the manager and the spawn point rather than adding to them.
  void SetUp() override {
    CharacterFixture::SetUp();
    UseShippedContent();
    // The registry outlives a test while SetUp runs many times, so the type is registered once per
    // process. The name has to match the one written into the template document below.
    static const bool once = [] {
      platform::TypeRegistry::Component<TestCarrySlot>("Test.TestCarrySlot").Base<platform::Behaviour>();
      return true;
    }();
    (void)once;
    services = std::make_unique<Services>();
    auto shipped = platform::Resources::Load<platform::Template>("Characters/PlayerShooterCharacter");
    ASSERT_TRUE(shipped);
    // auto takes a copy, so the edits below stay out of the loaded template.
    auto document = shipped->Document();
    // A recording slot stands in for the shipped carry manager.
    auto& components = document["objects"][0]["components"];
    // erase returns the element after the removed one, so the iterator moves on by itself only
    // when nothing was removed; adding one in both cases would skip a component. end() is asked
    // again each round because an erase changes it.
    for (auto it = components.begin(); it != components.end();)
      it = (*it)["type"] == "_Kordel.Script.Core.Carry.LightCarryManager" ? components.erase(it) : it + 1;
    components.push_back({{"type", "Test.TestCarrySlot"}});
    services->skins.current = std::make_shared<platform::Template>("Test/Player", "test", "test-guid", document);
    services->account.Data.AccountName = "Climber";
    services->account.Data.CurrentEmotion = "known-emotion";
    // Switched on so that the creation and respawn tests can see the value arrive in the member,
    // and so that the builder test can show it is ignored there.
    services->remote.root.UseJumpMomentum = true;
    Floor();
    manager = &GameObject::Create("PlayerManager").AddComponent<PlayerManager>();
    // Construct is called by hand in place of injection. Init is not called here; the first test
    // checks that the container exists once CreatePlayer has returned.
    manager->Construct(services->skins, services->account, services->panels, services->blocker, services->data, services->remote);
    manager->SetHudPanelType(typeid(TestHud));
    manager->SetEmotionCatalogue(&services->catalogue);
    spawn = &GameObject::Create("Spawn");
    // Away from the origin, so a member left at the default position would be noticed.
    spawn->GetTransform().SetPosition({3, 0, 4});
  }

  // For on-foot members only: the car member is not a PlayerGameMemberBase, and the result is
  // dereferenced.
  PlayerGameMemberBase& Member(IGameMember* member) {
    auto* player = dynamic_cast<PlayerGameMemberBase*>(member);
    EXPECT_NE(player, nullptr);
    return *player;
  }
  // A skin change, run to its end.
  void ChangeSkin() {
    // The command only starts the respawn. Two steps carry it to its end, after which Player gives
    // the new member and references to the old one must not be used.
    services->skins.selected.Execute();
    Steps(2);
  }

  // The manager's services, made afresh with every world.
  struct Services {
    TestSkins skins;
    Kordel::Script::Data::AccountDataController account;
    TestPanels panels;
    Kordel::Script::Services::InputBlockerService blocker;
    Kordel::Script::Core::Ascendo::AscendoDataProvider data;
    Kordel::Script::RemoteConfig::Interfaces::FixedRemoteConfig remote;
    TestCatalogue catalogue;
  };
  // The manager holds bare pointers into this object, so it has to live as long as the manager
  // works. Replacing the pointer also drops the subscriptions made on the old commands.
  std::unique_ptr<Services> services;
  PlayerManager* manager = nullptr;
  GameObject* spawn = nullptr;
};

// The player is made under the point with the account's name and emotion, bound to the input
// blocker (locked at once under a blocking screen), with the stick shown and jump momentum
// from the remote configuration; no characteristics and no respawn report.
TEST_F(PlayerManagerTest, CreatePlayerSetsUpTheMemberFromTheAccount) {
  int respawns = 0;
  manager->OnPlayerRespawned.Subscribe([&](IGameMember*) { ++respawns; });
  // Added before the creation: the member has to take the blocker's present state when it is
  // bound, since no further change arrives before the check.
  services->blocker.AddBlock();
  auto* created = manager->CreatePlayer(spawn->GetTransform());
  ASSERT_NE(created, nullptr);
  auto& member = Member(created);
  EXPECT_EQ(manager->Player(), created);
  EXPECT_EQ(member.GetTransform().Parent(), &spawn->GetTransform());
  EXPECT_EQ(member.GetTransform().Position(), (Vector3{3, 0, 4}));
  EXPECT_EQ(member.Name(), "Climber");
  EXPECT_EQ(member._danceAnimation->CurrentDanceAnimationGuid(), "known-emotion");
  EXPECT_TRUE(member.BaseInput()->lockInput());
  // The whole list is compared, which also rules out a second or a contrary switch.
  EXPECT_EQ(services->panels.hud->joystick, (std::vector<bool>{true}));
  EXPECT_TRUE(member.JumpMomentumEnable());
  // One jump is what a member has before characteristics are applied; applying them is left to the
  // caller of CreatePlayer.
  EXPECT_EQ(member.MaxJumpCount(), 1);
  EXPECT_EQ(respawns, 0);
  ASSERT_NE(manager->PlayerContainer(), nullptr);
  EXPECT_EQ(manager->PlayerContainer()->Name(), "PlayerContainer");
  services->blocker.RemoveBlock();
  // The same member unlocks when the only block goes, so the binding follows later changes and is
  // not a one-time copy of the state.
  EXPECT_FALSE(member.BaseInput()->lockInput());

  // A second call makes a second character, which becomes the player.
  auto* second = manager->CreatePlayer(spawn->GetTransform());
  EXPECT_EQ(manager->Player(), second);
  EXPECT_FALSE(member.IsDestroyed());
}

// The saved id is checked in one of two places: against the catalogue when one is set, otherwise
// by the character's dance list. Both have to end at the default emotion with one warning for an
// unknown id.
TEST_F(PlayerManagerTest, AnEmotionNoLongerListedFallsBackToTheDefault) {
  services->account.Data.CurrentEmotion = "removed-emotion";
  platform::LogCapture logs(true);
  auto& member = Member(manager->CreatePlayer(spawn->GetTransform()));
  EXPECT_EQ(member._danceAnimation->CurrentDanceAnimationGuid(), Kordel::Script::Data::kDefaultEmotionGuid);
  EXPECT_EQ(logs.Count(platform::LogLevel::Warning), 1u);

  // A change of emotion reaches the current member.
  services->account.OnEmotionChanged.Execute("known-emotion");
  // The account still holds removed-emotion at this point, so the new id can have come only
  // through the event.
  EXPECT_EQ(member._danceAnimation->CurrentDanceAnimationGuid(), "known-emotion");

  // No list set: the character's own dance list (the shipped emotions) checks the saved id.
  manager->SetEmotionCatalogue(nullptr);
  // One id the dance list lacks and one it holds, so both outcomes of its check are covered.
  for (const char* saved : {"removed-emotion", StandInEmotions::Guid}) {
    services->account.Data.CurrentEmotion = saved;
    auto& next = Member(manager->CreatePlayer(spawn->GetTransform()));
    // The comparison goes through std::string because saved is a plain character pointer, and
    // comparing two pointers would compare addresses instead of text.
    EXPECT_EQ(next._danceAnimation->CurrentDanceAnimationGuid(),
              saved == std::string(StandInEmotions::Guid) ? saved : Kordel::Script::Data::kDefaultEmotionGuid);
  }
  // One warning from the catalogue check at the start and one from the dance list for
  // removed-emotion. The listed id and the change event add none: 1 + 1 = 2.
  EXPECT_EQ(logs.Count(platform::LogLevel::Warning), 2u);
}

// What a skin change keeps: the boosts of the old character (re-applied after the respawn
// subscribers, which re-apply the characteristics) and the carried item.
TEST_F(PlayerManagerTest, SkinRespawnKeepsBoostsAndTheCarriedItem) {
  struct Case {
    const char* name;
    int characteristicJumps;  // what the respawn subscriber applies
    bool doubleJumpBooster;
    // Given to both the running and the jump multiplier of the old member; 1.0 means no boost.
    float speed;
    bool carrying;
    // The characteristics are applied first and a kept booster then sets two jumps. From one jump
    // the booster therefore gives 2, and from three it gives 2 as well, not 3.
    int expectedJumps;
  };
  const Case cases[] = {
      {"plain", 1, false, 1.0f, false, 1},
      {"double jump booster over one jump", 1, true, 1.0f, false, 2},
      {"three jumps from the characteristics", 3, false, 1.0f, false, 3},
      {"speed booster", 1, false, 1.3f, false, 1},
      {"carrying", 1, false, 1.0f, true, 1},
      {"double jump booster on a three-jump map", 3, true, 1.3f, true, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // SetUp has already run once for the test itself. Each row starts from an empty world with new
    // services, so characters and subscriptions of the row before cannot affect its counts.
    NewWorld();
    SetUp();
    auto& old = Member(manager->CreatePlayer(spawn->GetTransform()));
    Kordel::Script::Core::Characteristics::CharacterGameCharacteristics record;
    record._health = 100;
    record._maxJumpCount = c.characteristicJumps;
    // The record goes in before the booster, because SetCharacteristics writes the jump count and
    // would undo a booster set earlier.
    old.SetCharacteristics(record);
    if (c.doubleJumpBooster) old.SetDoubleJump(true);
    old.SetSpeed(c.speed);
    old.SetJumpSpeed(c.speed);
    GameObject* item = nullptr;
    if (c.carrying) {
      item = &GameObject::Create("Box");
      old.GetComponent<TestCarrySlot>()->StartCarry(*item);
    }
    // Off the spawn point at (3, 0, 4), so a new member made there instead of at the old one's
    // place would fail the distance check.
    old.GetTransform().SetPosition({5, 0, 6});
    Steps(1);
    // Read after the step, in case that step settles the character on the floor. The new member is
    // compared with this position and not with the one set above.
    const Vector3 pose = old.GetTransform().Position();

    // old dangles once the skin has changed. This weak handle reads empty instead, which is how
    // the destruction is checked.
    platform::Ref<PlayerGameMemberBase> oldRef = &old;
    int destroyedFired = 0;
    // AddTo ties the subscription to the manager of this row's world; the lambda refers to a
    // counter that lives no longer than the row.
    services->skins.destroyed.Subscribe([&](platform::reactive::Unit) { ++destroyedFired; }).AddTo(*manager);
    std::vector<IGameMember*> respawned;
    manager->OnPlayerRespawned.Subscribe([&](IGameMember* member) {
      respawned.push_back(member);
      // Plays the level code that applies characteristics to each new member. Boosts restored
      // before this call would be overwritten here, and the two double jump rows would end at 1
      // and 3 instead of 2.
      member->SetCharacteristics(record);
    });
    ChangeSkin();

    EXPECT_EQ(destroyedFired, 1);
    EXPECT_FALSE(oldRef);
    ASSERT_EQ(respawned.size(), 1u);
    auto& fresh = Member(respawned[0]);
    EXPECT_EQ(manager->Player(), &fresh);
    EXPECT_LT(Vector3::Distance(fresh.GetTransform().Position(), pose), 0.01f);
    EXPECT_EQ(fresh.MaxJumpCount(), c.expectedJumps);
    EXPECT_FLOAT_EQ(fresh.SpeedMult(), c.speed);
    EXPECT_FLOAT_EQ(fresh.JumpSpeedMult(), c.speed);
    EXPECT_TRUE(fresh.JumpMomentumEnable());
    auto* slot = fresh.GetComponent<TestCarrySlot>();
    if (c.carrying) {
      // The item hung under the old character, so it is alive only if it was taken out of the slot
      // before that object was destroyed.
      ASSERT_FALSE(item->IsDestroyed());
      EXPECT_EQ(slot->CarriedObject(), item);
      EXPECT_EQ(item->GetTransform().Parent(), &fresh.GetTransform());
    } else {
      EXPECT_FALSE(slot->IsCarrying());
    }
    EXPECT_EQ(manager->CarryableItem(), nullptr);  // handed over, not kept for later
  }
}

// A pickup's running speed effect ends with the old character: the new one does not keep its
// multiplier for good, and nothing of the effect is left to reach the old one.
TEST_F(PlayerManagerTest, ARunningSpeedEffectDoesNotOutliveASkinChange) {
  auto& old = Member(manager->CreatePlayer(spawn->GetTransform()));
  auto effect = std::make_shared<TestSpeedEffect>(old);
  // The ability sends its effect at once, without a button, so the speed has gone from 1 to 1.5 by
  // the time SetAbility returns.
  old.SetAbility(std::make_shared<TestSpeedAbility>(effect));
  ASSERT_FLOAT_EQ(old.SpeedMult(), 1.5f);
  ASSERT_EQ(old.ActiveEffectCount(), 1u);
  ChangeSkin();
  auto& fresh = Member(manager->Player());
  EXPECT_EQ(effect->cleared, 1);
  // The effect has to be cleared before the old speed is read for the new member. Read first, 1.5
  // would pass for a lasting boost like the 1.3 in the table above and be applied again, with no
  // effect left to reset it.
  EXPECT_FLOAT_EQ(fresh.SpeedMult(), 1);
  // The controller has a multiplier field of its own, so it is checked apart from the member's
  // value.
  EXPECT_FLOAT_EQ(fresh._personController->speedMultiplier, 1);
  EXPECT_EQ(fresh.ActiveEffectCount(), 0u);
}

// An item dropped and destroyed after a respawn never reaches a later character.
TEST_F(PlayerManagerTest, ADestroyedItemIsNotCarriedByALaterRespawn) {
  auto& first = Member(manager->CreatePlayer(spawn->GetTransform()));
  auto& item = GameObject::Create("Box");
  first.GetComponent<TestCarrySlot>()->StartCarry(item);
  // This respawn passes the box through the manager to the second member. The rest of the test
  // looks for a handle left behind on that path.
  ChangeSkin();
  auto& second = Member(manager->Player());
  ASSERT_EQ(second.GetComponent<TestCarrySlot>()->CarriedObject(), &item);
  platform::Object::Destroy(item);
  // The step lets the destruction finish, so the weak handles to the box read empty before the
  // next skin change.
  Steps(1);
  ChangeSkin();
  EXPECT_FALSE(Member(manager->Player()).GetComponent<TestCarrySlot>()->IsCarrying());
  // A plain creation is tried too, in case an item still held by the manager reached the next
  // member that way.
  auto* third = manager->CreatePlayer(spawn->GetTransform());
  EXPECT_FALSE(Member(third).GetComponent<TestCarrySlot>()->IsCarrying());
}

// The kit camera and input objects go with the old character; a second skin change while one
// runs does not make a second character.
TEST_F(PlayerManagerTest, RespawnDestroysTheKitObjectsAndRunsOnce) {
  manager->CreatePlayer(spawn->GetTransform());
  // The character gets a few frames to bring up its camera before the instance is looked up.
  Steps(3);
  auto* camera = Pelorn::qCamera::qThirdPersonCamera::instance();
  ASSERT_NE(camera, nullptr);
  platform::Ref<GameObject> cameraObject = &camera->GetGameObject();
  int respawns = 0;
  manager->OnPlayerRespawned.Subscribe([&](IGameMember*) { ++respawns; });
  // Both commands come with no step between them, so the second arrives while the first respawn is
  // still running. It has to be dropped, not queued: one report and one character remain.
  services->skins.selected.Execute();
  services->skins.selected.Execute();
  Steps(2);
  EXPECT_FALSE(cameraObject);
  EXPECT_EQ(respawns, 1);
  EXPECT_EQ(engine->FindObjectsOfType<PlayerGameMemberBase>().size(), 1u);
}

// Adds nothing to CarBase; it exists so that a template can name a concrete car type through the
// registry.
class TestCar : public Kordel::Script::Core::Car::CarBase {};
class TestCarCamera : public Kordel::Script::Core::Car::CarCameraBase {
 public:
  void SetTarget(platform::Transform* value) override { target = value; }
  platform::Transform* target = nullptr;
};

// On foot to car and back: one controllable member at a time, the car made before the on-foot
// player goes, only the way back reported as a respawn; the stick is hidden while driving.
TEST_F(PlayerManagerTest, EscapeSwitchesKeepOneControllableMember) {
  using Kordel::Script::Core::Car::PlayerCarGameMember;
  // The templates below name these two types, so they have to be registered before a switch makes
  // objects from them.
  static const bool once = [] {
    platform::TypeRegistry::Component<TestCar>("Test.TestCar").Base<Kordel::Script::Core::Car::CarBase>();
    platform::TypeRegistry::Component<TestCarCamera>("Test.TestCarCamera").Base<Kordel::Script::Core::Car::CarCameraBase>();
    return true;
  }();
  (void)once;
  auto& escape = GameObject::Create("EscapePlayerManager").AddComponent<Kordel::Script::Core::Player::EscapePlayerManager>();
  escape.Construct(services->skins, services->account, services->panels, services->blocker, services->data, services->remote);
  escape.SetHudPanelType(typeid(TestHud));
  // The refs are ids within this document: 2 is the car component and 3 the CameraTarget child.
  // The member's fields are thus filled at creation without a shipped asset.
  escape._carGameMemberTemplate = std::make_shared<platform::Template>(
      "Test/Car", "test", "", platform::Json::parse(R"({"objects":[
        {"id": 1, "name": "Car", "components": [
          {"type": "Test.TestCar", "id": 2},
          {"type": "_Kordel.Script.Core.Car.PlayerCarGameMember",
           "fields": {"_carController": {"ref": 2}, "_cameraTarget": {"ref": 3}}}],
         "children": [{"id": 3, "name": "CameraTarget", "components": []}]}]})"));
  escape._cameraTemplate = std::make_shared<platform::Template>(
      "Test/CarCamera", "test", "", platform::Json::parse(R"({"objects":[{"name": "CarCamera", "components": [{"type": "Test.TestCarCamera"}]}]})"));
  // Has to be in place before the switch, because the car takes its input from it; the two are
  // compared below.
  escape._carInputManager = &GameObject::Create("CarInput").AddComponent<Kordel::Script::Core::Car::CarInputManager>();
  int respawns = 0;
  escape.OnPlayerRespawned.Subscribe([&](IGameMember*) { ++respawns; });

  platform::Ref<PlayerGameMemberBase> onFoot = &Member(escape.CreatePlayer(spawn->GetTransform()));
  Steps(1);
  escape.SwitchToCar(spawn->GetTransform());
  // The car is the player as soon as the call returns. Only the destruction of the on-foot object
  // needs the steps further down.
  auto* car = dynamic_cast<PlayerCarGameMember*>(escape.Player());
  ASSERT_NE(car, nullptr);
  EXPECT_TRUE(car->IsPlayer());
  // Unlike the on-foot player, the car and its camera are not made children of the point passed
  // in.
  EXPECT_EQ(car->GetTransform().Parent(), nullptr);
  ASSERT_NE(car->Car(), nullptr);
  EXPECT_EQ(car->Car()->Input(), escape._carInputManager->GetInput());
  auto* camera = dynamic_cast<TestCarCamera*>(car->Camera());
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->target, car->CameraTarget());
  EXPECT_EQ(camera->GetTransform().Parent(), nullptr);
  Steps(2);
  EXPECT_FALSE(onFoot);
  EXPECT_EQ(engine->FindObjectsOfType<PlayerGameMemberBase>().size(), 0u);
  EXPECT_EQ(respawns, 0) << "a switch to the car is no respawn";
  // The full history: shown once by CreatePlayer and hidden once by the switch.
  EXPECT_EQ(services->panels.hud->joystick, (std::vector<bool>{true, false}));
  car->Teleport(spawn->GetTransform(), true);
  // No step runs after the teleport, so the call itself has to bring the camera to the point.
  EXPECT_EQ(camera->GetTransform().Position(), spawn->GetTransform().Position());

  platform::Ref<PlayerCarGameMember> carRef = car;
  escape.SwitchToPlayer(spawn->GetTransform());
  // The report is made inside the call, whereas a skin respawn reports only after steps.
  EXPECT_EQ(respawns, 1);
  auto& back = Member(escape.Player());
  EXPECT_EQ(escape.PlayerMember(), &back);
  Steps(2);
  EXPECT_FALSE(carRef);
  EXPECT_EQ(engine->FindObjectsOfType<PlayerCarGameMember>().size(), 0u);
  EXPECT_EQ(engine->FindObjectsOfType<PlayerGameMemberBase>().size(), 1u);
  EXPECT_EQ(services->panels.hud->joystick.back(), true);
}

// The builder: the member under the point with name and emotion; the two-argument form applies
// the configuration; neither touches the input blocker, the HUD or jump momentum.
TEST_F(PlayerManagerTest, MiniGameBuilderMakesABarePlayer) {
  // The builder gets no panels, blocker or remote configuration, which is why the last three
  // checks expect no effect from them.
  Kordel::Script::Core::MiniGames::MiniGamePlayerBuilder builder(services->skins, services->account, &services->data);
  // A member bound to the blocker would be locked by this, as in the first test. Without a block,
  // the unlocked check below would prove nothing.
  services->blocker.AddBlock();
  Kordel::Script::Core::Characteristics::CharacterCharacteristicConfig config;
  config._characterCharacteristics._health = 100;
  // Three differs from the single jump a bare member has, so the check shows that the
  // configuration was applied.
  config._characterCharacteristics._maxJumpCount = 3;
  auto& member = Member(builder.CreatePlayer(spawn->GetTransform(), config));
  EXPECT_EQ(member.GetTransform().Parent(), &spawn->GetTransform());
  EXPECT_EQ(member.Name(), "Climber");
  EXPECT_EQ(member.Color(), platform::Color::White());
  EXPECT_EQ(member.MaxJumpCount(), 3);
  EXPECT_FALSE(member.BaseInput()->lockInput());
  EXPECT_TRUE(services->panels.hud->joystick.empty());
  EXPECT_FALSE(member.JumpMomentumEnable());
}

}  // namespace
}  // namespace characters::testing
