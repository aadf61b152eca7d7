#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/input/auto_shoot_inputs.h"
#include "characters/input/joystick_movement.h"
#include "characters/input/move_camera.h"
#include "characters/input/test_save_points.h"
#include "characters/kit/q_health_controller.h"
#include "characters/testing/character_fixture.h"
#include "platform/input/input_system.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"

namespace characters::testing {
namespace {

namespace input = platform::input;
using platform::Vector2;

class PlayerInputTest : public CharacterFixture {
 protected:
  static platform::ui::PointerEventData Pointer(int id, Vector2 position) {
    platform::ui::PointerEventData data;
    data.pointerId = id;
    data.position = position;
    return data;
  }
  float LookX() const { return input::Input::GetAxis("Mouse X"); }
  float LookY() const { return input::Input::GetAxis("Mouse Y"); }
};

// One finger on the floating stick, one on the camera pad: lifting the stick finger leaves the
// pad finger as the only touch, and the pad still follows that finger, not the list position.
TEST_F(PlayerInputTest, TwoFingersOnStickAndPad) {
  auto& area = GameObject::CreateWith<platform::ui::RectTransform>("Stick Area");
  auto& root = GameObject::CreateWith<platform::ui::RectTransform>("Stick Root", &area.GetTransform());
  root.GetTransform().SetLocalPosition({-300, -200, 0});
  auto& knob = GameObject::CreateWith<platform::ui::RectTransform>("Knob", &root.GetTransform());
  auto& stick = knob.AddComponent<PelornJoystick>();
  auto& floating = area.AddComponent<Dev::Scripts::JoystickMovement>();
  floating._joystick = &root.GetTransform();
  floating._onScreenStick = &stick;
  int moves = 0;
  floating.OnMove().Add([&] { ++moves; });
  auto& pad = GameObject::Create("Pad").AddComponent<MoveCamera>();
  pad._sensitivityX = 0.5f;
  Keys().MouseMove({5, 5});  // far from the fingers: the pad must not read it for a finger
  Steps(2);  // axes registered

  auto& rect = static_cast<platform::ui::RectTransform&>(area.GetTransform());
  const Vector2 origin = rect.ScreenPointToLocal({0, 0});
  const Vector2 stickPress{100 - origin.x, 100 - origin.y};
  Keys().Press(stickPress, 0);
  auto down = Pointer(0, stickPress);
  floating.OnPointerDown(down);
  EXPECT_NEAR(root.GetTransform().LocalPosition().x, 100, 1e-3f);  // the stick jumped under the finger
  Keys().Press({800, 300}, 1);
  auto padDown = Pointer(1, {800, 300});
  pad.OnPointerDown(padDown);
  Steps(1);
  floating.OnBeginDrag(down);
  auto drag = Pointer(0, {stickPress.x + 250, stickPress.y});
  floating.OnDrag(drag);
  Keys().Move({810, 304}, 1);
  Steps(1);
  EXPECT_EQ(moves, 1);
  EXPECT_NEAR(input::Input::GetAxis("Horizontal"), 1, 1e-3f);
  EXPECT_NEAR(LookX(), 10 * 0.5f, 1e-3f);
  EXPECT_NEAR(LookY(), 4, 1e-3f);

  // Holding still gives no look input, however far from the press point.
  Steps(1);
  EXPECT_NEAR(LookX(), 0, 1e-3f);

  // The stick finger lifts: the stick goes home, the pad keeps following its own finger.
  Keys().Release(stickPress, 0);
  floating.OnPointerUp(down);
  Steps(2);
  EXPECT_NEAR(root.GetTransform().LocalPosition().x, -300, 1e-3f);
  EXPECT_NEAR(input::Input::GetAxis("Horizontal"), 0, 1e-3f);
  ASSERT_EQ(input::Input::TouchCount(), 1);
  Keys().Move({830, 304}, 1);
  Steps(1);
  EXPECT_NEAR(LookX(), 20 * 0.5f, 1e-3f);
  EXPECT_NEAR(LookY(), 0, 1e-3f);

  // Lifting the pad finger zeroes both axes at once.
  Keys().Move({900, 400}, 1);
  auto padUp = Pointer(1, {900, 400});
  pad.OnPointerUp(padUp);
  EXPECT_FALSE(pad.IsDragging());
  EXPECT_EQ(input::Input::System().GetAxisRaw("Mouse X"), 0);
  Steps(1);
  EXPECT_NEAR(LookX(), 0, 1e-3f);
  EXPECT_NEAR(LookY(), 0, 1e-3f);
}

// The crosshair check of the shooter (15 m, target in front) and the melee input (3 m, no
// in-front test), against targets placed on the camera ray.
TEST_F(PlayerInputTest, AutoShootChecksTheTargetUnderTheCrosshair) {
  struct Case {
    const char* name;
    float targetZ;  // on the camera's ray along +z; the character stands at z 0 facing +z
    bool dead, tagged, weapon;
    bool shooter, melee;
  };
  const Case cases[] = {
      {"enemy in front, near", 1.5f, false, true, true, true, true},
      {"enemy in front, beyond melee reach", 8, false, true, true, true, false},
      {"enemy behind the character on the ray", -0.5f, false, true, true, false, true},
      {"dead enemy", 1.5f, true, true, true, false, false},
      {"no matching tag", 1.5f, false, false, true, false, false},
      {"no weapon", 1.5f, false, true, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NewWorld();
    auto& eye = GameObject::Create("Main Camera");
    eye.SetTag(platform::render::Camera::MainCameraTag);
    eye.AddComponent<platform::render::Camera>();
    eye.GetTransform().SetPosition({0, 1, -1});
    auto& target = GameObject::Create("Enemy");
    target.SetTag(c.tagged ? "Enemy" : "Untagged");
    target.GetTransform().SetPosition({0, 1, c.targetZ});
    target.AddComponent<platform::physics::BoxCollider>().SetSize({1, 1, 0.2f});
    auto& health = target.AddComponent<Pelorn::qCharacterController::qHealthController>();
    auto& character = GameObject::Create("Character");
    auto& shooterManager = character.AddComponent<Pelorn::qShooter::qShooterManager>();
    auto& meleeManager = character.AddComponent<Pelorn::qShooter::qMeleeManager>();
    auto& shooter = character.AddComponent<Dev::Scripts::cShooterMeleeInput>();
    auto& melee = character.AddComponent<Dev::Scripts::cMeleeInput>();
    shooter.SetAutoShootTags({"Enemy"});
    melee.SetAutoShootTags({"Enemy"});
    shooter.shooterManager = &shooterManager;
    melee.meleeManager = &meleeManager;
    if (c.weapon) {
      auto& gun = GameObject::Create("Gun", &character.GetTransform());
      shooterManager.EquipWeapon(&gun.AddComponent<Pelorn::qShooter::qShooterWeapon>());
      meleeManager.SetRightWeapon(&gun);
    }
    Steps(1);
    if (c.dead) health.ChangeHealth(-1000);
    shooter.TryShoots();
    melee.TryShoots();
    EXPECT_EQ(shooter.shotInputGetButton(), c.shooter);
    EXPECT_EQ(melee.shotInputGetButtonDown(), c.melee);
  }
}

TEST_F(PlayerInputTest, ASecondShotDuringAShakeStartsNoOtherShake) {
  auto& eye = GameObject::Create("Main Camera");
  eye.SetTag(platform::render::Camera::MainCameraTag);
  eye.AddComponent<platform::render::Camera>();
  auto& character = GameObject::Create("Character");
  auto& shooterManager = character.AddComponent<Pelorn::qShooter::qShooterManager>();
  auto& gun = GameObject::Create("Gun", &character.GetTransform());
  shooterManager.EquipWeapon(&gun.AddComponent<Pelorn::qShooter::qShooterWeapon>());
  auto& shooter = character.AddComponent<Dev::Scripts::cShooterMeleeInput>();
  Steps(1);
  shooterManager.Shoot();
  ASSERT_TRUE(shooter.IsShaking());
  Steps(2);
  shooterManager.Shoot();  // still shaking
  Seconds(0.1);
  EXPECT_FALSE(shooter.IsShaking());  // ended 0.1 s after the first shot
  EXPECT_LT(eye.GetTransform().Position().Magnitude(), 1e-4f);
}

// Locked on while the camera pad is idle, let go while it is dragged, and reset once no target
// is in view.
TEST_F(PlayerInputTest, LockOnFollowsThePadsIdleState) {
  Floor();
  auto& cameraObject = GameObject::Create("Camera");
  cameraObject.AddComponent<Pelorn::qCamera::qThirdPersonCamera>();
  auto& go = GameObject::Create("Shooter");
  go.SetActive(false);
  auto& capsule = go.AddComponent<platform::physics::CapsuleCollider>();
  capsule.SetCenter({0, 1, 0});
  go.AddComponent<platform::physics::Rigidbody>();
  go.AddComponent<animation::Animator>().SetController(PlayerAnimatorController());
  go.AddComponent<kit::qThirdPersonController>();
  auto& shooterInput = go.AddComponent<Dev::Scripts::cShooterMeleeInput>();
  auto& lockOn = go.AddComponent<Dev::Scripts::cLockOnShooter>();
  auto& pad = GameObject::Create("Pad").AddComponent<MoveCamera>();
  lockOn._input = &shooterInput;
  lockOn._touchPad = &pad;
  go.SetActive(true);
  auto& enemy = GameObject::Create("Enemy");
  enemy.SetTag("Enemy");
  enemy.GetTransform().SetPosition({0, 1, 5});
  enemy.AddComponent<platform::physics::BoxCollider>();
  Steps(2);
  EXPECT_TRUE(lockOn.isLockingOn());
  EXPECT_EQ(lockOn.currentTarget(), &enemy.GetTransform());

  auto press = PlayerInputTest::Pointer(-1, {500, 300});
  pad.OnPointerDown(press);
  Steps(1);
  EXPECT_FALSE(lockOn.isLockingOn());
  pad.OnPointerUp(press);
  Steps(1);
  EXPECT_TRUE(lockOn.isLockingOn());

  platform::Object::Destroy(enemy);
  Steps(2);
  EXPECT_EQ(lockOn.currentTarget(), nullptr);
}

// The test save points: a walk-in point sets the current point, a fall volume puts the player
// there; a point without a manager ignores the player.
TEST_F(PlayerInputTest, TestSavePointsMoveThePlayerBack) {
  Floor();
  auto player = MakePlayer({0, 0, 0});
  auto volume = [](const char* name, Vector3 at) -> GameObject& {
    auto& go = GameObject::Create(name);
    go.GetTransform().SetPosition(at);
    auto& box = go.AddComponent<platform::physics::BoxCollider>();
    box.SetSize({2, 2, 2});
    box.SetIsTrigger(true);
    return go;
  };
  auto& save = volume("Save", {0, 1, 5}).AddComponent<Dev::Scripts::CharacterSavePoint>();
  auto& fall = volume("Fall", {0, 1, -5}).AddComponent<Dev::Scripts::CharacterFallPoint>();
  volume("Loose", {8, 1, 0}).AddComponent<Dev::Scripts::CharacterFallPoint>();
  Dev::Scripts::SavePointManager manager;
  manager._player = &player.go->GetTransform();
  manager._savePoints = {&save, &fall};
  manager.Initialize({0, 0, 0});

  auto walkTo = [&](Vector3 at) {
    player.go->GetTransform().SetPosition(at);
    Steps(3);
  };
  walkTo({8, 0, 0});
  EXPECT_GT(player.go->GetTransform().Position().x, 7);  // no manager: ignored
  walkTo({0, 0, 5});
  EXPECT_EQ(manager.CurrentPoint(), (Vector3{0, 1, 5}));
  walkTo({0, 0, -5});
  EXPECT_NEAR(player.go->GetTransform().Position().z, 5, 0.3f);
}

}  // namespace
}  // namespace characters::testing
