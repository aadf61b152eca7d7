/*
 * These tests drive an InteractionCharacter with an animator whose controller is built in SetUp.
 * They read the outcome from the animator's recorded calls, its LoopAction bool, the bubble's
 * objects and the log. Time is moved with the fixture's Seconds and Steps, so the end of an
 * interaction can be checked against the countdown in InteractionState.
 */
#include <gtest/gtest.h>

#include "characters/npc/interaction_character.h"
#include "characters/testing/character_fixture.h"
#include "platform/core/log.h"
#include "platform/engine/time.h"

namespace characters::testing {
namespace {

using namespace Kordel::Script::Core::Npc;

// An NPC with a loop, a one-second interaction clip, the terrified state and a dialogue cloud.
class NpcTest : public CharacterFixture {
 protected:
  void SetUp() override {
    CharacterFixture::SetUp();
    auto controller = std::make_shared<animation::AnimatorController>();
    // LoopState and TerrifiedState write this bool, and Looping reads it back.
    controller->parameters.push_back({"LoopAction", animation::AnimatorControllerParameterType::Bool});
    animation::AnimatorControllerLayer layer;
    layer.defaultState = "Idle";
    for (const char* name : {"Idle", "Dance", "Clap", "Wave", "Terrified"}) {
      animation::AnimatorState state;
      state.name = name;
      // State and clip share one name because InteractionState uses a single AnimationName both to
      // find the clip and to fade to the state.
      state.clip = name;
      layer.states.push_back(state);
      controller->animationClips.push_back({name, std::string(name) == "Wave" ? 1.0f : 2.0f, {}});
    }
    controller->layers.push_back(layer);
    npc = &GameObject::Create("Npc");
    animator = &npc->AddComponent<animation::Animator>();
    animator->SetController(controller);
    auto& bubble = GameObject::Create("Bubble", &npc->GetTransform());
    text = &GameObject::Create("Text", &bubble.GetTransform()).AddComponent<platform::ui::Text>();
    icon = &GameObject::Create("Icon", &bubble.GetTransform()).AddComponent<platform::ui::Image>();
    cloud = &npc->AddComponent<DialogueCloud>();
    cloud->_parent = &bubble;
    cloud->_text = text;
    cloud->_icon = icon;
    character = &npc->AddComponent<InteractionCharacter>();
    // Both references must be set before Init, which hands them to the states as it builds them.
    character->_animator = animator;
    character->_dialogueCloud = cloud;
    // Init enters idle, which plays nothing, so the list of fades is still empty when a test
    // begins.
    character->Init();
  }

  static StateSettingsPtr Loop(const std::string& name) {
    auto settings = std::make_shared<LoopStateSettings>();
    settings->AnimationName = name;
    return settings;
  }
  // Gives the names in call order, so a test can check repeats as well as the latest fade.
  std::vector<std::string> NormalisedFades() const {
    std::vector<std::string> out;
    for (const auto& call : animator->Calls())
      if (call.kind == animation::AnimatorCall::Kind::CrossFadeNormalised) out.push_back(call.Name());
    return out;
  }
  bool Looping() { return animator->GetBool("LoopAction"); }

  GameObject* npc = nullptr;
  animation::Animator* animator = nullptr;
  platform::ui::Text* text = nullptr;
  platform::ui::Image* icon = nullptr;
  DialogueCloud* cloud = nullptr;
  InteractionCharacter* character = nullptr;
};

// A loop keeps its animation until the NPC leaves it; disabling and enabling restarts it.
TEST_F(NpcTest, ALoopKeepsItsAnimationUntilLeftAndRestartsWhenReEnabled) {
  EXPECT_TRUE(character->IsIn<IdleState>());
  character->ChangeState<LoopState>(Loop("Dance"));
  EXPECT_TRUE(Looping());
  character->ChangeState<LoopState>(Loop("Clap"));  // dropped: already looping
  // The second request named the current state's type and returned before any Exit or Enter.
  EXPECT_EQ(NormalisedFades(), (std::vector<std::string>{"Dance"}));

  npc->SetActive(false);
  npc->SetActive(true);
  // OnEnable enters the loop again with the settings it kept, so Dance is repeated and the dropped
  // Clap does not appear.
  EXPECT_EQ(NormalisedFades(), (std::vector<std::string>{"Dance", "Dance"}));

  // Leaving for idle clears the bool and changes the current type, which lets the next loop
  // request through.
  character->ChangeState<IdleState>();
  EXPECT_FALSE(Looping());
  character->ChangeState<LoopState>(Loop("Clap"));
  EXPECT_EQ(NormalisedFades().back(), "Clap");

  character->ChangeState<TerrifiedState>();
  // The loop's Exit cleared the bool, so true here comes from the terrified state's Enter.
  EXPECT_TRUE(Looping());
  EXPECT_EQ(NormalisedFades().back(), "Terrified");
}

// An interaction plays its clip once with the bubble and ends after clip length + 0.1 s of
// game time; a paused game never ends it.
TEST_F(NpcTest, AnInteractionEndsAfterItsClipOnGameTime) {
  // DialogueIcon stays empty so that the icon object should be switched off while the text is on.
  auto settings = std::make_shared<InteractionStateSettings>();
  settings->AnimationName = "Wave";
  settings->NeedShowDialogueCloud = true;
  settings->DialogueText = "Hello!";
  character->ChangeState<InteractionState>(settings);
  EXPECT_EQ(NormalisedFades().back(), "Wave");
  EXPECT_TRUE(cloud->_parent->ActiveSelf());
  EXPECT_EQ(text->GetText(), "Hello!");
  EXPECT_TRUE(text->GetGameObject().ActiveSelf());
  EXPECT_FALSE(icon->GetGameObject().ActiveSelf()) << "no icon given";

  platform::Time::SetTimeScale(0);
  // At time scale 0 the countdown loses nothing, so the full 1.1 s is still to run afterwards.
  Seconds(3);
  EXPECT_TRUE(character->IsIn<InteractionState>());
  platform::Time::SetTimeScale(1);
  // This leaves about 0.1 s of the 1.1 s; the next 0.2 s goes past the end.
  Seconds(1.0);
  EXPECT_TRUE(character->IsIn<InteractionState>());
  Seconds(0.2);
  EXPECT_TRUE(character->IsIn<IdleState>());
  EXPECT_FALSE(cloud->_parent->ActiveSelf());
}

// Faults: a clip the controller lacks is logged and plays nothing; settings of another record
// type are refused with the cast text.
TEST_F(NpcTest, AMissingClipIsLoggedAndWrongSettingsAreRefused) {
  platform::LogCapture logs(true);
  auto settings = std::make_shared<InteractionStateSettings>();
  settings->AnimationName = "Backflip";
  character->ChangeState<InteractionState>(settings);
  EXPECT_EQ(logs.Count(platform::LogLevel::Error), 1u);
  EXPECT_EQ(logs.Lines(platform::LogLevel::Error)[0], "Animation clip Backflip not found in animator controller.");
  // InteractionState looks for the clip before it fades, so a missing one leaves no call behind.
  EXPECT_TRUE(NormalisedFades().empty());
  // The countdown stayed at 0, so a single update is enough to return to idle.
  Steps(1);
  EXPECT_TRUE(character->IsIn<IdleState>()) << "nothing played: nothing to wait for";

  try {
    // The character is idle here, so the request is not dropped as a repeat and reaches the cast
    // in ApplySettings.
    character->ChangeState<LoopState>(settings);
    FAIL() << "no error";
  } catch (const InvalidCastError& error) {
    EXPECT_NE(std::string(error.what()).find("Cannot cast "), std::string::npos);
    // The word after the type name fixes the order in the message: the given record first, the
    // wanted one second.
    EXPECT_NE(std::string(error.what()).find("InteractionStateSettings to "), std::string::npos);
    EXPECT_NE(std::string(error.what()).find("LoopStateSettings"), std::string::npos);
  }
}

// A dancer plays one of its dances at its own speed.
TEST_F(NpcTest, ADancerLoopsOneOfItsDances) {
  auto& dancer = npc->AddComponent<DancingNPC>();
  dancer._interactionCharacter = character;
  dancer._danceAnimations = {"Dance", "Clap"};
  // Start reads the fields filled in above, so they must be set before this step. It also calls
  // Init again, which rebuilds the states and begins from idle.
  Steps(1);
  EXPECT_TRUE(character->IsIn<LoopState>());
  ASSERT_FALSE(NormalisedFades().empty());
  const std::string danced = NormalisedFades().back();
  // The pick is random, so either dance is right.
  EXPECT_TRUE(danced == "Dance" || danced == "Clap") << danced;
  EXPECT_FLOAT_EQ(animator->speed, 0.75f);
}

}  // namespace
}  // namespace characters::testing
