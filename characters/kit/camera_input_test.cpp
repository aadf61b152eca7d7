/*
 * Exercises the third-person camera, throw manager, joystick and zipline cable by stepping live
 * components and checking what they report. The camera, throw and joystick tests build on
 * CharacterFixture, while the zipline test runs an engine of its own. Most checks follow a step
 * because the components act in their frame updates; those made without one show that a call takes
 * effect at once.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "characters/kit/pelorn_joystick.h"
#include "characters/kit/q_throw_manager.h"
#include "characters/kit/q_zipline_anchor_points.h"
#include "characters/testing/character_fixture.h"
#include "platform/core/log.h"
#include "platform/ui/rect_transform.h"

namespace characters::testing {
namespace {

using Pelorn::qCamera::qThirdPersonCamera;
using Pelorn::qCamera::qThirdPersonCameraListData;
using Pelorn::qCamera::qThirdPersonCameraState;

// The other two states start as copies of the first, so they share its zero smoothing, and the
// aiming state also keeps the height of 1.6.
std::shared_ptr<qThirdPersonCameraListData> CameraStates() {
  auto list = std::make_shared<qThirdPersonCameraListData>();
  qThirdPersonCameraState normal;
  normal.Name = "Default";
  normal.defaultDistance = 5;
  normal.height = 1.6f;
  normal.smooth = 0;  // snaps: positions are exact
  qThirdPersonCameraState aiming = normal;
  aiming.Name = "Aiming";
  aiming.defaultDistance = 2;
  aiming.right = 0.5f;
  qThirdPersonCameraState ride = normal;
  ride.Name = "FreeFallAttraction";
  ride.defaultDistance = 9;
  ride.height = 3;
  list->tpCameraStates = {normal, aiming, ride};
  return list;
}

class CameraTest : public CharacterFixture {
 protected:
  qThirdPersonCamera& AddCamera(Player& p) {
    auto& go = GameObject::Create("qThirdPersonCamera", &p.go->GetTransform());
    // The object is inactive while the component is added, so the state list is in place before
    // activation starts the camera.
    go.SetActive(false);
    auto& camera = go.AddComponent<qThirdPersonCamera>();
    camera.CameraStateList = platform::AssetRef<qThirdPersonCameraListData>(CameraStates());
    go.SetActive(true);
    return camera;
  }
  static float DistanceTo(const qThirdPersonCamera& camera, Vector3 pivot) {
    return Vector3::Distance(camera.GetTransform().Position(), pivot);
  }
};

TEST_F(CameraTest, FollowsThePlayerFromBehindAndSwitchesNamedStates) {
  Floor();
  Player p = MakePlayer({0, 0, 0});
  auto& camera = AddCamera(p);
  Steps(2);
  // The camera registers itself and the player's input finds it; the test links neither by hand.
  EXPECT_EQ(qThirdPersonCamera::instance(), &camera);
  EXPECT_EQ(p.input->tpCamera(), &camera);
  // AddCamera created it as a child of the player, so having no parent now shows that it detached
  // itself.
  EXPECT_EQ(camera.GetTransform().Parent(), nullptr);  // follows from the root
  EXPECT_EQ(camera.currentStateName(), "Default");
  // The pivot is the player's position raised by the state's height of 1.6.
  Vector3 pivot{0, 1.6f, 0};
  EXPECT_NEAR(DistanceTo(camera, pivot), 5, 1e-3f);
  // The player faces +z, so a distance of 5 behind puts the camera near z = -5.
  EXPECT_LT(camera.GetTransform().Position().z, -4.9f);  // behind the player

  // Moving: the camera keeps its distance to the moving pivot.
  SetMove(0, 1);
  Seconds(1.0);
  SetMove(0, 0);
  Steps(1);
  // The pivot is worked out again from where the player actually stopped.
  Vector3 moved = p.go->GetTransform().Position() + Vector3{0, 1.6f, 0};
  EXPECT_NEAR(DistanceTo(camera, moved), 5, 0.05f);

  struct Case {
    const char* state;
    float distance;
  };
  // Goes to another state and back, so the return to the default is a real change too.
  for (const Case& c : {Case{"FreeFallAttraction", 9}, Case{"Default", 5}}) {
    camera.ChangeState(c.state);
    Steps(1);
    EXPECT_EQ(camera.currentStateName(), c.state);
    EXPECT_NEAR(camera.currentState().defaultDistance, c.distance, 1e-4f);
  }

  // An unknown state is logged and changes nothing.
  platform::LogCapture logs;
  camera.ChangeState("NoSuchState");
  EXPECT_EQ(camera.currentStateName(), "Default");
  // The log must name the requested state, so a misspelt one can be found.
  EXPECT_TRUE(logs.Contains("NoSuchState"));
}

TEST_F(CameraTest, FreezeTargetResetAngleAndRotate) {
  Floor();
  Player p = MakePlayer({0, 0, 0});
  auto& camera = AddCamera(p);
  Steps(2);
  Vector3 frozenAt = camera.GetTransform().Position();
  camera.FreezeCamera();
  p.go->GetTransform().SetPosition({5, 0, 5});
  Steps(3);
  // Exact equality is wanted: a frozen camera must not move at all, although its target has jumped
  // away.
  EXPECT_EQ(camera.GetTransform().Position(), frozenAt);
  camera.UnFreezeCamera();
  Steps(1);
  EXPECT_NE(camera.GetTransform().Position(), frozenAt);

  auto& seat = GameObject::Create("Seat");
  seat.GetTransform().SetPosition({-10, 4, 0});
  camera.SetTarget(&seat.GetTransform());
  Steps(1);
  // The seat's height of 4 plus the state's 1.6 puts the pivot at 5.6.
  EXPECT_NEAR(DistanceTo(camera, {-10, 5.6f, 0}), 5, 1e-3f);
  camera.ResetTarget();
  // Checked without a step, so the target must be back as soon as the call returns.
  EXPECT_EQ(camera.currentTarget(), &p.go->GetTransform());

  camera.RotateCamera(10, 0);  // sensitivity 3 per unit
  // 10 units times 3 give 30 degrees, counted from a yaw of 0.
  EXPECT_NEAR(camera.mouseX(), 30, 1e-3f);
  camera.RotateCamera(0, 100);  // clamped at the lower limit
  // 100 units would turn the pitch by 300 degrees, far beyond the limit of -40.
  EXPECT_NEAR(camera.mouseY(), -40, 1e-3f);
  p.go->GetTransform().SetRotation(platform::Quaternion::Euler(0, 90, 0));
  camera.ResetAngle();
  // The yaw is taken from the player's new heading of 90 and the pitch goes back to level.
  EXPECT_NEAR(camera.mouseX(), 90, 1e-3f);
  EXPECT_NEAR(camera.mouseY(), 0, 1e-3f);
}

TEST_F(CameraTest, InputAsksForItsCustomStateAndDisabledInputStillLooks) {
  Floor();
  Player p = MakePlayer({0, 0, 0});
  auto& camera = AddCamera(p);
  Steps(2);
  p.input->customCameraState = "Aiming";
  p.input->changeCameraState = true;
  Steps(1);
  EXPECT_EQ(camera.currentStateName(), "Aiming");
  // The custom state's name stays set; clearing the flag alone must bring the default state back.
  p.input->changeCameraState = false;
  Steps(1);
  EXPECT_EQ(camera.currentStateName(), "Default");
  // A state set from outside stays while the input asks for none.
  camera.ChangeState("FreeFallAttraction");
  Steps(2);
  EXPECT_EQ(camera.currentStateName(), "FreeFallAttraction");

  // Disabled input: no per-frame work, but one look step on request.
  p.input->SetEnabled(false);
  float x = camera.mouseX();
  platform::input::Input::SetAxis("Mouse X", 1);
  Steps(2);
  // The axis is held at 1 for two steps, yet the angle stays because the disabled input does not
  // read it.
  EXPECT_FLOAT_EQ(camera.mouseX(), x);
  p.input->CameraInput();
  EXPECT_NE(camera.mouseX(), x);
  // The axis is set through a static call, so it is put back to zero once the check is done.
  platform::input::Input::SetAxis("Mouse X", 0);
}

TEST_F(CameraTest, SingletonsAreFoundAgainAfterTheirObjectsGo) {
  Floor();
  Player p = MakePlayer({0, 0, 0});
  auto& camera = AddCamera(p);
  Steps(2);
  ASSERT_EQ(qThirdPersonCamera::instance(), &camera);
  platform::Object::Destroy(camera.GetGameObject());
  Steps(1);
  // The accessor must not hand out a pointer to the destroyed camera.
  EXPECT_EQ(qThirdPersonCamera::instance(), nullptr);
  Player q = MakePlayer({5, 0, 0});
  auto& second = AddCamera(q);
  // No step lies between, so the new camera is found as soon as it has been added.
  EXPECT_EQ(qThirdPersonCamera::instance(), &second);

  auto* input = kit::qInput::instance();
  ASSERT_NE(input, nullptr);
  // The test never creates this object; asking for the instance is enough to get one.
  EXPECT_EQ(input->GetGameObject().Name(), "qInputType");
  EXPECT_EQ(kit::qInput::instance(), input);
  platform::Object::Destroy(input->GetGameObject());
  Steps(1);
  // After the object is destroyed, asking again must give a usable instance rather than null.
  EXPECT_NE(kit::qInput::instance(), nullptr);
}

class ThrowTest : public CharacterFixture {};

TEST_F(ThrowTest, CancelAlwaysFinishesAndSelectionStaysInTheList) {
  Floor();
  Player p = MakePlayer({0, 0, 0});
  auto& thrower = p.go->AddComponent<Pelorn::Throw::qThrowManager>();
  // Two counters, because the end of a throw is announced through two separate events.
  int finished = 0, finishedList = 0;
  thrower.FinishThrow.Add([&] { ++finished; });
  thrower.onFinishThrow.AddListener([&] { ++finishedList; });
  // Cancelling with no throw in progress must still report the end, so listeners waiting for it
  // are released.
  thrower.CancelThrow();  // idle
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(finishedList, 1);

  auto grenade = std::make_shared<platform::Template>(
      "Throwables/Grenade", "Grenade.json", "",
      platform::Json::parse(R"({"objects":[{"name":"Grenade","components":[]}]})"));
  // The same template twice gives two entries, so the valid indices are 0 and 1.
  thrower.Throwables = {platform::AssetRef<platform::Template>(grenade), platform::AssetRef<platform::Template>(grenade)};
  thrower.SelectThrowable(1);
  thrower.SelectThrowable(5);
  thrower.SelectThrowable(-1);
  // 5 and -1 are both outside the list. Staying at 1 after -1 shows that a bad index is ignored;
  // clamping would have given 0.
  EXPECT_EQ(thrower.CurrentThrowableIndex(), 1);
  ASSERT_TRUE(thrower.ThrowConditions());
  thrower.EnterThrowMode();
  EXPECT_TRUE(thrower.inThrowMode());
  EXPECT_FALSE(thrower.ThrowConditions());  // already aiming
  thrower.CancelThrow();
  EXPECT_FALSE(thrower.inThrowMode());
  EXPECT_EQ(finished, 2);

  // A launch also finishes.
  int thrown = 0;
  thrower.onThrow.Add([&](GameObject&) { ++thrown; });
  thrower.EnterThrowMode();
  // Stands in for the button press; the next step launches the throw.
  thrower.pressThrowInput = true;
  Steps(1);
  EXPECT_EQ(thrown, 1);
  // The three ends are the idle cancel, the cancel while aiming and this launch.
  EXPECT_EQ(finished, 3);
  // No throw while ragdolled.
  p.ragdoll->ActivateRagdoll();
  EXPECT_FALSE(thrower.ThrowConditions());
}

class JoystickTest : public CharacterFixture {};

TEST_F(JoystickTest, DragMovesTheKnobWithinRangeAndSetsTheAxes) {
  auto& canvas = GameObject::CreateWith<platform::ui::RectTransform>("Stick Area");
  // The knob is a child of the area, so its local position is its offset inside that area.
  auto& knobObject = GameObject::CreateWith<platform::ui::RectTransform>("Knob", &canvas.GetTransform());
  knobObject.GetTransform().SetLocalPosition({0, 0, 0});
  auto& stick = knobObject.AddComponent<PelornJoystick>();
  stick.horizontalAxisName = "StickX";
  stick.verticalAxisName = "StickY";
  Steps(1);
  EXPECT_FALSE(stick.AxesRegistered());  // waits one frame
  Steps(1);
  ASSERT_TRUE(stick.AxesRegistered());

  struct Case {
    Vector3 screenOffset;
    Vector3 knob;
    float x, y;
  };
  // The first and last drags go past the range of 100 and are held at it, giving a full axis. The
  // middle one drops fractions toward zero, -20.9 to -20, and then divides by 100, giving 0.3 and
  // -0.2.
  const Case cases[] = {
      {{250, 0, 0}, {100, 0, 0}, 1, 0},
      {{30.7f, -20.9f, 0}, {30, -20, 0}, 0.3f, -0.2f},
      {{0, -300, 0}, {0, -100, 0}, 0, -1},
  };
  auto& rect = static_cast<platform::ui::RectTransform&>(canvas.GetTransform());
  for (const auto& c : cases) {
    platform::ui::PointerEventData data;
    // The screen point whose local point in the parent is the offset.
    platform::Vector2 origin = rect.ScreenPointToLocal({0, 0});
    // Inverts the mapping for an unscaled area: if screen zero is local -400, an offset of 30
    // needs screen position 430.
    data.position = {c.screenOffset.x - origin.x, c.screenOffset.y - origin.y};
    stick.OnDrag(data);
    Vector3 knob = knobObject.GetTransform().LocalPosition();
    EXPECT_NEAR(knob.x, c.knob.x, 1e-3f);
    EXPECT_NEAR(knob.y, c.knob.y, 1e-3f);
    // The knob has already moved by now; the axes are read after the next frame.
    Steps(1);
    EXPECT_NEAR(platform::input::Input::GetAxis("StickX"), c.x, 1e-3f);
    EXPECT_NEAR(platform::input::Input::GetAxis("StickY"), c.y, 1e-3f);
  }
  platform::ui::PointerEventData up;
  stick.OnPointerUp(up);
  Steps(1);
  // Letting go must return the knob to the exact centre, and the axis must fall back to zero with
  // it.
  EXPECT_EQ(knobObject.GetTransform().LocalPosition(), Vector3::Zero());
  EXPECT_EQ(platform::input::Input::GetAxis("StickX"), 0);
}

TEST(ZiplineTest, StretchCablePutsItBetweenThePointsFacingB) {
  platform::Engine engine;
  auto& a = GameObject::Create("A");
  a.GetTransform().SetPosition({0, 10, 0});
  auto& b = GameObject::Create("B");
  b.GetTransform().SetPosition({0, 4, 8});
  auto& cable = GameObject::Create("Cable");
  // The three scales differ, so a change to the wrong axis would show.
  cable.GetTransform().SetLocalScale({0.1f, 0.2f, 1});
  auto& handle = GameObject::Create("Handle");
  auto& zipline = GameObject::Create("Zipline").AddComponent<qZiplineAnchorPoints>();
  zipline._pointA.Reset(&a.GetTransform());
  zipline._pointB.Reset(&b.GetTransform());
  zipline._cable.Reset(&cable.GetTransform());
  zipline.ZiplineHandle.Reset(&handle);
  engine.Tick(0.02);
  EXPECT_FALSE(handle.ActiveSelf());  // hidden at start
  zipline.StretchCable();
  // The midpoint of (0, 10, 0) and (0, 4, 8) is (0, 7, 4).
  EXPECT_NEAR((cable.GetTransform().Position() - Vector3{0, 7, 4}).Magnitude(), 0, 1e-4f);
  // From A to B is (0, -6, 8) with length 10, so the unit direction is (0, -0.6, 0.8).
  EXPECT_NEAR((cable.GetTransform().Forward() - Vector3{0, -0.6f, 0.8f}).Magnitude(), 0, 1e-4f);
  // The z scale becomes the distance between the points, 10, while the thickness in x is left
  // alone.
  EXPECT_NEAR(cable.GetTransform().LocalScale().z, 10, 1e-4f);
  EXPECT_NEAR(cable.GetTransform().LocalScale().x, 0.1f, 1e-6f);
  // Without a point nothing moves.
  zipline._pointB.Reset();
  // A position that stretching would not produce, so any write to the cable would be noticed.
  cable.GetTransform().SetPosition({1, 1, 1});
  zipline.StretchCable();
  EXPECT_EQ(cable.GetTransform().Position(), Vector3(1, 1, 1));
}

}  // namespace
}  // namespace characters::testing
