// The walk-in button and the scene's pointer.
#include <gtest/gtest.h>

#include "climb/testing/climb_fixture.h"
#include "climb/triggers/player_trigger_button.h"
#include "platform/reactive/subject.h"
#include "platform/ui/selectable.h"

namespace climb::testing {
namespace {

namespace Base = Kordel::Script::Core::Ascendo::Triggers::Base;
namespace SM = KV::SomeProject::Infrastructure::SceneManager;
using platform::reactive::Unit;

// One subject feeds all four notifications, so a single OnNext raises every stage at once. The
// pointer listens to TransitionBegan alone.
class FakeSceneLoads : public SM::ISceneLoadNotifier {
 public:
  platform::reactive::Subject<Unit> began;
  platform::reactive::Observable<Unit> TransitionBegan() const override { return began.AsObservable(); }
  platform::reactive::Observable<Unit> ContentLoadBegan() const override { return began.AsObservable(); }
  platform::reactive::Observable<Unit> ContentLoadCompleted() const override { return began.AsObservable(); }
  platform::reactive::Observable<Unit> TransitionCompleted() const override { return began.AsObservable(); }
};

// Counts how often a press reaches the derived hook, which is the end of the chain from click to
// activation.
class CountingButton : public Base::PlayerTriggerButton {
 public:
  int activations = 0;

 protected:
  void OnTriggerActivated() override { ++activations; }
};

class ButtonTest : public ClimbFixture {
 protected:
  // Fills in the references before the first step, because Start subscribes to the button and the
  // notifier and does not look at them again. The panel list stays empty.
  Base::TargetPointer& Pointer() {
    auto& go = GameObject::Create("Pointer");
    auto& pointer = go.AddComponent<Base::TargetPointer>();
    pointer._sceneLoadNotifier = &loads;
    pointer._button = platform::Ref<platform::ui::Button>(&go.AddComponent<platform::ui::Button>());
    pointer._pointer = platform::Ref<platform::Transform>(&GameObject::Create("Graphic", &go.GetTransform()).GetTransform());
    pointer._advObject = platform::Ref<GameObject>(&GameObject::Create("Ad", &go.GetTransform()));
    return pointer;
  }
  // The zone serves as its own pointer target. An auto-activating button can be given a null
  // pointer, since that path never uses one.
  CountingButton& Button(Base::TargetPointer* pointer, bool autoActivate) {
    auto& zone = Box("Button", {0, 0, 0}, {2, 2, 2}, nullptr);
    auto& button = zone.AddComponent<CountingButton>();
    button._autoActivate = autoActivate;
    button._id = "door";
    button._pointerTarget = platform::Ref<platform::Transform>(&zone.GetTransform());
    button.Init(pointer);
    return button;
  }
  FakeSceneLoads loads;
};

// Follows one button through entry, click, a repeated click, a second visit and a reset. The count
// may rise only on the first click and on the click after the reset.
TEST_F(ButtonTest, AButtonIsPressedOnceThroughThePointerUntilItIsReset) {
  auto& pointer = Pointer();
  auto& button = Button(&pointer, false);
  auto& player = Member("Player", true, {10, 0, 0});
  // Lets Start run with the player still outside, so the pointer begins hidden.
  Steps(2);
  EXPECT_FALSE(pointer.GetGameObject().ActiveSelf());  // hidden until a button shows it
  MoveTo(player, {0, 0, 0});
  EXPECT_TRUE(pointer.GetGameObject().ActiveSelf());
  EXPECT_EQ(pointer.Target(), &button.GetGameObject().GetTransform());
  pointer._button->onClick.Invoke();
  EXPECT_EQ(button.activations, 1);
  EXPECT_FALSE(pointer.GetGameObject().ActiveSelf());
  EXPECT_EQ(pointer.Target(), nullptr);
  pointer._button->onClick.Invoke();  // no longer subscribed
  // Walking out and in again must not bring the pointer back, because the pressed flag outlives
  // the exit.
  MoveTo(player, {10, 0, 0});
  MoveTo(player, {0, 0, 0});
  EXPECT_FALSE(pointer.GetGameObject().ActiveSelf());
  EXPECT_EQ(button.activations, 1);
  // A reset with the player inside counts as a fresh entry.
  button.ResetTrigger();
  // The new entry comes from the physics step after the collider is switched back on, not from
  // ResetTrigger itself.
  Steps(2);
  EXPECT_TRUE(button.IsPlayerInside());
  EXPECT_TRUE(pointer.GetGameObject().ActiveSelf());
  pointer._button->onClick.Invoke();
  EXPECT_EQ(button.activations, 2);
}

// The gesture plays on entry and the press follows 0.2 s later. The player has left by then, which
// shows that the exit does not cancel it.
TEST_F(ButtonTest, AnAutoButtonPressesAfterItsGestureEvenWhenThePlayerLeaves) {
  auto& button = Button(nullptr, true);
  auto& player = Member("Player", true, {10, 0, 0});
  Steps(2);
  MoveTo(player, {0, 0, 0});
  EXPECT_EQ(player.gestures, 1);
  MoveTo(player, {10, 0, 0});
  // Still zero here: both moves together take less than the 0.2 s delay.
  EXPECT_EQ(button.activations, 0);
  Seconds(0.2);
  EXPECT_EQ(button.activations, 1);
  EXPECT_TRUE(button.IsButtonPressed());
}

// Covers the two ways a lock is set: directly through Hide(true), and through the Dispose that a
// scene transition triggers.
TEST_F(ButtonTest, ALockedPointerStaysHiddenUntilUnlockedAndATransitionDisposesIt) {
  auto& pointer = Pointer();
  // Start has to run first, since it subscribes to the transition and does its own hiding.
  Steps(1);
  pointer.Hide(true);
  pointer.Show(false);
  EXPECT_FALSE(pointer.GetGameObject().ActiveSelf());
  pointer.Show(true);
  EXPECT_TRUE(pointer.GetGameObject().ActiveSelf());
  EXPECT_FALSE(pointer.IsLocked());
  int presses = 0;
  // This handler sits on the pointer's own event, which Dispose leaves alone. A count of zero
  // therefore shows that the link from the UI button was cut.
  pointer.OnButtonPressed.Add([&] { ++presses; });
  loads.began.OnNext();
  EXPECT_FALSE(pointer.GetGameObject().ActiveSelf());
  EXPECT_TRUE(pointer.IsLocked());
  pointer._button->onClick.Invoke();
  EXPECT_EQ(presses, 0);
}

}  // namespace
}  // namespace climb::testing
