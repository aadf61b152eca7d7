#include "platform/animation/animator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/animation/state_behaviour_types.h"
#include "platform/content/asset_database.h"
#include "platform/content/instantiate.h"
#include "platform/content/testing/content_test_types.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"

namespace platform::animation {
namespace {

constexpr double kFrame = 0.05;

std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

// Fires once per entry when the state's normalised time reaches `time`, as the throw events do.
class OnceAtTime : public StateMachineBehaviour {
 public:
  float time = 0.5f;
  std::string label = "once";
  bool fired = false;
  void OnStateEnter(Animator&, const AnimatorStateInfo&, int) override {
    fired = false;
    Journal().push_back(label + ".enter");
  }
  void OnStateUpdate(Animator&, const AnimatorStateInfo& state, int) override {
    if (fired || state.normalizedTime < time) return;
    fired = true;
    Journal().push_back(label + ".fire");
  }
  void OnStateExit(Animator&, const AnimatorStateInfo&, int) override { Journal().push_back(label + ".exit"); }
};

class Throwing : public StateMachineBehaviour {
 public:
  void OnStateUpdate(Animator&, const AnimatorStateInfo&, int) override { throw std::runtime_error("bad behaviour"); }
};

// Receives clip events by operation name, as the chest's keyframe player does.
class Keyframes : public Behaviour {
 public:
  void PlayOpenParticle() { Journal().push_back("open@" + Now()); }
  void ShakeCamera(float strength) { Journal().push_back("shake " + std::to_string(static_cast<int>(strength))); }
  void Say(std::string text) { Journal().push_back("say " + text); }
  void OnRootMotion(Vector3 position, Quaternion) override { moved = moved + position; }
  Vector3 moved{};

 private:
  static std::string Now() { return std::to_string(static_cast<int>(Time::GameTime() * 100 + 0.5)); }
};

void RegisterTestTypes() {
  static const bool once = [] {
    RegisterAnimationContentTypes();
    RegisterStateBehaviour<OnceAtTime>("Test.Animation.OnceAtTime")
        .Field("time", &OnceAtTime::time)
        .Field("label", &OnceAtTime::label);
    TypeRegistry::Component<Keyframes>("Test.Animation.Keyframes")
        .Base<Behaviour>()
        .Operation("PlayOpenParticle", &Keyframes::PlayOpenParticle)
        .Operation("ShakeCamera", &Keyframes::ShakeCamera)
        .Operation("Say", &Keyframes::Say);
    return true;
  }();
  (void)once;
}

AnimatorControllerParameter Param(std::string name, AnimatorControllerParameterType type) {
  AnimatorControllerParameter p;
  p.name = std::move(name);
  p.type = type;
  return p;
}

AnimatorState StateOf(std::string name, std::string clip, bool loop = false) {
  AnimatorState s;
  s.name = std::move(name);
  s.clip = std::move(clip);
  s.loop = loop;
  return s;
}

AnimatorStateTransition To(std::string destination, std::vector<AnimatorCondition> conditions, float duration = 0.1f) {
  AnimatorStateTransition t;
  t.destination = std::move(destination);
  t.conditions = std::move(conditions);
  t.duration = duration;
  return t;
}

// Idle (1 s, looping) and Jump (2 s) on the base layer; Jump goes back to Idle at its end.
std::shared_ptr<AnimatorController> MakeController() {
  auto c = std::make_shared<AnimatorController>();
  c->parameters = {Param("Jump", AnimatorControllerParameterType::Trigger),
                   Param("Grounded", AnimatorControllerParameterType::Bool),
                   Param("Speed", AnimatorControllerParameterType::Float),
                   Param("ActionState", AnimatorControllerParameterType::Int)};
  c->animationClips = {{"IdleClip", 1.0f, {}, {}, 0}, {"JumpClip", 2.0f, {}, {}, 0}};
  AnimatorControllerLayer layer;
  layer.states = {StateOf("Idle", "IdleClip", true), StateOf("Jump", "JumpClip")};
  layer.states[0].tag = "Locomotion";
  layer.states[0].transitions = {To("Jump", {{AnimatorConditionMode::If, "Jump", 0}})};
  AnimatorStateTransition back = To("Idle", {}, 0.2f);
  back.hasExitTime = true;
  back.exitTime = 0.9f;
  layer.states[1].transitions = {back};
  c->layers = {layer};
  return c;
}

class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTestTypes();
    Journal().clear();
  }
  Animator& Make(std::shared_ptr<AnimatorController> controller = MakeController()) {
    auto& object = GameObject::Create("Hero");
    keyframes = &object.AddComponent<Keyframes>();
    auto& animator = object.AddComponent<Animator>();
    animator.SetController(std::move(controller));
    return animator;
  }
  Engine engine;
  Keyframes* keyframes = nullptr;
};

TEST_F(AnimatorTest, CrossFadesLastTheirFixedOrNormalisedTime) {
  struct Case {
    const char* name;
    bool fixed;
    float duration;
    int framesInFade;  // 0.05 s frames during which the fade still runs
  };
  // Jump is 2 s long: a normalised 0.1 is 0.2 s.
  for (const Case& c : {Case{"fixed 0.25 s", true, 0.25f, 4}, Case{"normalised 0.1", false, 0.1f, 3},
                        Case{"fixed 0 switches at once", true, 0.0f, 0}}) {
    SCOPED_TRACE(c.name);
    Animator& animator = Make();
    engine.Tick(kFrame);
    if (c.fixed) animator.CrossFadeFixed("Jump", c.duration);
    else animator.CrossFadeNormalised("Jump", c.duration);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Idle")) << "requests wait for the animator phase";
    for (int frame = 1; frame <= c.framesInFade; ++frame) {
      engine.Tick(kFrame);
      ASSERT_TRUE(animator.IsInTransition(0)) << "frame " << frame;
      EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
      EXPECT_TRUE(animator.GetNextAnimatorStateInfo(0).IsName("Base Layer.Jump"));
      EXPECT_NEAR(animator.GetTransitionProgress(0), frame * kFrame / (c.fixed ? c.duration : 0.2f), 1e-4);
    }
    engine.Tick(kFrame);
    EXPECT_FALSE(animator.IsInTransition(0));
    AnimatorStateInfo jump = animator.GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(jump.IsName("Jump"));
    // The destination ran from the fade's first frame: frames x 0.05 s of a 2 s clip.
    EXPECT_NEAR(jump.normalizedTime, (c.framesInFade + 1) * kFrame / 2.0, 1e-4);
    EXPECT_FLOAT_EQ(jump.length, 2.0f);
    Object::DestroyNow(animator.GetGameObject());
  }
}

TEST_F(AnimatorTest, TransitionsFollowParametersExitTimesAndConsumeTriggers) {
  Animator& animator = Make();
  engine.Tick(kFrame);
  animator.SetTrigger("Jump");
  engine.Tick(kFrame);
  EXPECT_TRUE(animator.IsInTransition(0));
  EXPECT_TRUE(animator.GetNextAnimatorStateInfo(0).IsName("Jump"));
  engine.AdvanceSeconds(0.1, kFrame);
  EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Jump"));
  // Jump leaves at 0.9 of its 2 s: 1.8 s after it started, then fades back in 0.2 s.
  engine.AdvanceSeconds(1.6, kFrame);
  EXPECT_FALSE(animator.IsInTransition(0));
  engine.AdvanceSeconds(0.15, kFrame);
  EXPECT_TRUE(animator.IsInTransition(0));
  EXPECT_TRUE(animator.GetNextAnimatorStateInfo(0).IsTag("Locomotion"));
  engine.AdvanceSeconds(0.25, kFrame);
  EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  // The trigger was used up by the first jump: Idle stays.
  engine.AdvanceSeconds(0.5, kFrame);
  EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  EXPECT_FALSE(animator.IsInTransition(0));
}

TEST_F(AnimatorTest, AnyStateTransitionsFireFromEveryStateUnlessToThemselves) {
  auto controller = MakeController();
  AnimatorStateTransition fall = To("Jump", {{AnimatorConditionMode::IfNot, "Grounded", 0}}, 0);
  fall.canTransitionToSelf = false;
  controller->layers[0].anyStateTransitions = {fall};
  controller->parameters[1].defaultBool = true;
  Animator& animator = Make(controller);
  engine.Tick(kFrame);
  EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  animator.SetBool("Grounded", false);
  engine.Tick(kFrame);
  EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Jump"));
  float started = animator.GetCurrentAnimatorStateInfo(0).normalizedTime;
  engine.AdvanceFrames(4, kFrame);
  EXPECT_GT(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, started) << "not restarted every frame";
}

TEST_F(AnimatorTest, AStateBehaviourFiresOncePerEntry) {
  auto controller = MakeController();
  controller->layers[0].states[0].behaviours.Add<OnceAtTime>([](OnceAtTime& b) {
    b.time = 0.5f;
    b.label = "idle";
  });
  Animator& animator = Make(controller);
  engine.AdvanceSeconds(3.0, kFrame);  // three loops of Idle: still one entry
  EXPECT_EQ(Journal(), (std::vector<std::string>{"idle.enter", "idle.fire"}));
  animator.Play("Jump");
  engine.Tick(kFrame);
  animator.Play("Idle");
  engine.AdvanceSeconds(0.6, kFrame);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"idle.enter", "idle.fire", "idle.exit", "idle.enter", "idle.fire"}));
  // A behaviour that throws is logged with its names; the animator goes on.
  controller->layers[0].states[1].behaviours.Add<Throwing>();
  animator.Rebind();
  LogCapture log(true);
  animator.Play("Jump");
  engine.AdvanceFrames(2, kFrame);
  EXPECT_TRUE(log.Contains(LogLevel::Exception, "OnStateUpdate of"));
  EXPECT_TRUE(log.Contains(LogLevel::Exception, "bad behaviour"));
  EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Jump"));
}

TEST_F(AnimatorTest, ClipEventsCallRegisteredOperationsOnTheObject) {
  auto controller = MakeController();
  auto& events = controller->animationClips[0].events;  // Idle, 1 s, looping
  // Times between frame boundaries, so float sums of 0.05 s frames cannot move them.
  events.push_back({0.52f, "PlayOpenParticle", 0, 0, ""});
  events.push_back({0.0f, "ShakeCamera", 0, 3.0f, ""});
  events.push_back({0.27f, "Say", 0, 0, "hello"});
  events.push_back({0.77f, "Nobody", 0, 0, ""});
  LogCapture log(true);
  Make(controller);
  engine.AdvanceSeconds(1.9, kFrame);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"shake 3", "say hello", "open@55", "shake 3", "say hello", "open@155"}));
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u) << "an event without a receiver is warned about once";
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "'Nobody' of clip 'IdleClip' has no receiver"));
}

TEST_F(AnimatorTest, NormalModeStopsAtTimeScaleZeroAndUnscaledGoesOn) {
  Animator& scaled = Make();
  Animator& unscaled = Make();
  unscaled.updateMode = AnimatorUpdateMode::UnscaledTime;
  unscaled.speed = 0.75f;
  engine.Tick(kFrame);
  Time::SetTimeScale(0);
  engine.AdvanceFrames(4, kFrame);
  EXPECT_NEAR(scaled.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.05f, 1e-5);
  EXPECT_NEAR(unscaled.GetCurrentAnimatorStateInfo(0).normalizedTime, 5 * 0.05f * 0.75f, 1e-5);
}

TEST_F(AnimatorTest, ParametersRequestsAndHistory) {
  Animator& animator = Make();
  LogCapture log(true);
  animator.SetFloat("Speed", 2.5f);
  animator.SetInteger(Animator::StringToHash("ActionState"), 1);
  animator.SetBool("Missing", true);
  animator.SetBool("Missing", true);
  animator.SetFloat("ActionState", 1.0f);
  animator.CrossFadeFixed("Nowhere", 0.2f);
  EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 2.5f);
  EXPECT_EQ(animator.GetInteger("ActionState"), 1);
  EXPECT_EQ(log.Count(LogLevel::Warning), 3u) << "unknown names and a wrong type, each once";
  ASSERT_EQ(animator.Calls().size(), 6u);
  EXPECT_EQ(animator.Calls()[1].kind, AnimatorCall::Kind::SetInteger);
  EXPECT_EQ(animator.Calls()[1].Name(), "ActionState");
  EXPECT_EQ(animator.Calls()[5].kind, AnimatorCall::Kind::CrossFadeFixed);
  EXPECT_EQ(animator.Calls()[5].Name(), "Nowhere");
  EXPECT_FLOAT_EQ(animator.Calls()[5].duration, 0.2f);
  // Damped writes approach the value.
  animator.SetFloat("Speed", 0.0f, 0.5f, 0.25f);
  EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 1.25f);
}

TEST_F(AnimatorTest, ReplacingTheControllerOrDisablingStartsOverOnDefaults) {
  Animator& animator = Make();
  engine.Tick(kFrame);
  animator.SetInteger("ActionState", 4);
  animator.Play("Jump");
  engine.Tick(kFrame);
  ASSERT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Jump"));

  animator.SetEnabled(false);
  animator.SetEnabled(true);
  EXPECT_EQ(animator.GetInteger("ActionState"), 0);
  engine.Tick(kFrame);
  EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Idle"));

  animator.keepAnimatorStateOnDisable = true;
  animator.SetInteger("ActionState", 4);
  animator.GetGameObject().SetActive(false);
  animator.GetGameObject().SetActive(true);
  EXPECT_EQ(animator.GetInteger("ActionState"), 4);

  auto other = MakeController();
  other->layers[0].defaultState = "Jump";
  animator.SetController(other);
  EXPECT_EQ(animator.GetInteger("ActionState"), 0);
  EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Jump"));
  EXPECT_EQ(animator.RuntimeAnimatorController(), other.get());
}

TEST_F(AnimatorTest, RootMotionIsReportedAndAppliedWhenSwitchedOn) {
  auto controller = MakeController();
  controller->animationClips[0].rootVelocity = {0, 0, 2};
  Animator& animator = Make(controller);
  animator.GetTransform().SetRotation(Quaternion::Euler(0, 90, 0));
  engine.AdvanceFrames(10, kFrame);
  EXPECT_NEAR(keyframes->moved.x, 1.0f, 1e-4) << "0.5 s at 2 m/s along the object's forward (+x)";
  EXPECT_NEAR(animator.GetTransform().Position().x, 0.0f, 1e-5);
  animator.applyRootMotion = true;
  engine.AdvanceFrames(10, kFrame);
  EXPECT_NEAR(animator.GetTransform().Position().x, 1.0f, 1e-4);
  EXPECT_NEAR(animator.DeltaPosition().x, 0.1f, 1e-5);
}

TEST_F(AnimatorTest, ControllersAndBehavioursComeFromContent) {
  testing::RegisterContentTestTypes();
  testing::TempContent content;
  content.Write("Animation/Chest", R"({"$type": "Platform.Animation.AnimatorController",
    "guid": "5c4e0000-0000-4000-8000-00000000c0de",
    "parameters": [{"name": "DropChest", "type": "Trigger"}],
    "animationClips": [{"name": "ChestDropInAnimation", "length": 0.5,
                        "events": [{"time": 0.5, "functionName": "PlayOpenParticle"}]}],
    "layers": [{"states": [
        {"name": "Idle", "transitions": [{"destination": "Drop", "duration": 0,
                                          "conditions": [{"mode": "If", "parameter": "DropChest"}]}]},
        {"name": "Drop", "clip": "ChestDropInAnimation",
         "behaviours": [{"$type": "Test.Animation.OnceAtTime", "time": 0.2, "label": "drop"}]}]}]})");
  content.Write("Chest", R"({"objects": [{"name": "Chest", "components": [
    {"type": "Test.Animation.Keyframes"},
    {"type": "Platform.Animation.Animator", "fields": {"controller": {"path": "Animation/Chest"}, "speed": 2}}]}]})");
  auto tmpl = Resources::Load<Template>("Chest");
  ASSERT_TRUE(tmpl);
  Ref<GameObject> chest = Instantiate(*tmpl);
  auto* animator = chest->GetComponent<Animator>();
  ASSERT_NE(animator, nullptr);
  ASSERT_NE(animator->RuntimeAnimatorController(), nullptr);
  EXPECT_FLOAT_EQ(animator->RuntimeAnimatorController()->FindClip("ChestDropInAnimation")->length, 0.5f);
  engine.Tick(kFrame);
  animator->SetTrigger("DropChest");
  engine.AdvanceFrames(4, kFrame);  // 0.2 s at speed 2 is 0.4 s of a 0.5 s clip
  EXPECT_EQ(Journal(), (std::vector<std::string>{"drop.enter", "drop.fire", "open@25"}));

  content.Write("Animation/Broken", R"({"$type": "Platform.Animation.AnimatorController",
    "guid": "5c4e0000-0000-4000-8000-00000000dead",
    "layers": [{"states": [{"name": "A", "clip": "Missing",
        "transitions": [{"destination": "B", "conditions": [{"parameter": "Nope"}]}],
        "behaviours": [{"$type": "Test.Content.Probe"}, {"$type": "NoSuchType"}]}]}]})");
  ContentErrors errors;
  AssetDatabase::Instance().LoadConfig("Animation/Broken", errors);
  std::string all;
  for (const auto& e : errors.All()) all += e.ToString() + "\n";
  EXPECT_NE(all.find("Test.Content.Probe is no state behaviour"), std::string::npos) << all;
  EXPECT_NE(all.find("unknown type 'NoSuchType'"), std::string::npos) << all;
  EXPECT_NE(all.find("unknown clip 'Missing'"), std::string::npos) << all;
  EXPECT_NE(all.find("transition to unknown state 'B'"), std::string::npos) << all;
  EXPECT_NE(all.find("unknown parameter 'Nope'"), std::string::npos) << all;
}

}  // namespace
}  // namespace platform::animation
