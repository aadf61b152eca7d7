#include "platform/tween/transform_tweens.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/engine/time.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/ui_tweens.h"

namespace platform::tween {
namespace {

constexpr double kFrame = 0.25;

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

void ExpectSameRotation(Quaternion actual, Quaternion expected) {
  EXPECT_NEAR(std::fabs(Quaternion::Dot(actual, expected)), 1.0f, 1e-4f)
      << "angle " << Quaternion::Angle(actual, expected);
}

class TransformTweenTest : public ::testing::Test {
 protected:
  void Frames(int n) { engine.AdvanceFrames(n, kFrame); }
  Engine engine;
  GameObject& parent = GameObject::Create("parent");
  GameObject& child = GameObject::Create("child", &parent.GetTransform());
  Transform& t = child.GetTransform();
};

TEST_F(TransformTweenTest, MovesWorldLocalSingleAxisAndRelative) {
  parent.GetTransform().SetPosition({10, 0, 0});
  t.SetLocalPosition({1, 2, 3});
  Move(t, {0, 0, 0}, 1).SetEase(Ease::Linear);
  Frames(2);
  ExpectNear(t.Position(), {5.5f, 1, 1.5f});
  Frames(2);
  ExpectNear(t.Position(), {0, 0, 0});
  ExpectNear(t.LocalPosition(), {-10, 0, 0});

  LocalMoveY(t, 4, 1).SetEase(Ease::Linear);
  LocalMoveX(t, 2, 1).SetRelative().SetEase(Ease::Linear);
  Frames(4);
  ExpectNear(t.LocalPosition(), {-8, 4, 0});  // each axis tween leaves the others alone
}

struct RotateCase {
  const char* name;
  RotateMode mode;
  Quaternion start;
  Vector3 to;
  Quaternion atQuarter;  // after a quarter of the time (linear)
  Quaternion atEnd;
};

TEST_F(TransformTweenTest, RotateModes) {
  const Quaternion yaw30 = Quaternion::Euler(0, 30, 0);
  const Quaternion none = Quaternion::Identity();
  const std::vector<RotateCase> cases = {
      {"fast", RotateMode::Fast, none, {0, 90, 0}, Quaternion::Euler(0, 22.5f, 0), Quaternion::Euler(0, 90, 0)},
      {"fast takes the short way", RotateMode::Fast, none, {0, 270, 0}, Quaternion::Euler(0, -22.5f, 0),
       Quaternion::Euler(0, -90, 0)},
      {"beyond 360", RotateMode::FastBeyond360, none, {0, 720, 0}, Quaternion::Euler(0, 180, 0), none},
      {"local axis add", RotateMode::LocalAxisAdd, yaw30, {90, 0, 0}, yaw30 * Quaternion::Euler(22.5f, 0, 0),
       yaw30 * Quaternion::Euler(90, 0, 0)},
      {"world axis add", RotateMode::WorldAxisAdd, yaw30, {90, 0, 0}, Quaternion::Euler(22.5f, 0, 0) * yaw30,
       Quaternion::Euler(90, 0, 0) * yaw30},
      {"axis add turns fully", RotateMode::WorldAxisAdd, yaw30, {0, 360, 0}, Quaternion::Euler(0, 120, 0), yaw30},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    t.SetLocalRotation(c.start);
    Tween r = LocalRotate(t, c.to, 1, c.mode).SetEase(Ease::Linear);
    Frames(1);
    ExpectSameRotation(t.LocalRotation(), c.atQuarter);
    Frames(3);
    ExpectSameRotation(t.LocalRotation(), c.atEnd);
    EXPECT_FALSE(r.IsActive());
  }
}

TEST_F(TransformTweenTest, ScaleAndWorldRotation) {
  parent.GetTransform().SetRotation(Quaternion::Euler(0, 90, 0));
  Scale(t, 3, 1);
  Rotate(t, {0, 0, 0}, 1);  // world identity: local must undo the parent's turn
  Frames(4);
  ExpectNear(t.LocalScale(), {3, 3, 3});
  ExpectSameRotation(t.Rotation(), Quaternion::Identity());
  ExpectSameRotation(t.LocalRotation(), Quaternion::Euler(0, -90, 0));
}

TEST_F(TransformTweenTest, PathMovesAtAnEvenSpeedThroughItsPoints) {
  parent.GetTransform().SetPosition({0, 0, 0});
  t.SetLocalPosition({0, 0, 0});
  PathMove(t, {{1, 0, 0}, {1, 3, 0}}, 1).SetEase(Ease::Linear);  // length 4
  Frames(1);
  ExpectNear(t.Position(), {1, 0, 0});
  Frames(1);
  ExpectNear(t.Position(), {1, 1, 0});
  Frames(2);
  ExpectNear(t.Position(), {1, 3, 0});

  detail::PathShape curve({{0, 0, 0}, {1, 0, 0}, {1, 3, 0}}, PathType::CatmullRom);
  float closest = 1e9f, longestStep = 0;
  Vector3 last = curve.At(0);
  for (int i = 1; i <= 1000; ++i) {
    Vector3 p = curve.At(static_cast<float>(i) / 1000.0f);
    closest = std::fmin(closest, Vector3::Distance(p, {1, 0, 0}));
    longestStep = std::fmax(longestStep, Vector3::Distance(p, last));
    last = p;
  }
  EXPECT_LT(closest, 0.01f);  // through the middle point
  EXPECT_LT(longestStep, 2.0f * curve.Length() / 1000.0f);  // no jumps, even speed
  ExpectNear(curve.At(1), {1, 3, 0});
}

TEST_F(TransformTweenTest, WiggleSequenceEndsWhereItStartedAndDiesWithItsTransform) {
  t.SetLocalPosition({0, 0, 0});
  Tween wiggle = Tween::Sequence();
  wiggle.Append(LocalMove(t, {0, 1, 0}, 0.5f)).Append(LocalMove(t, {0, 0, 0}, 0.5f)).SetLink(child);
  Frames(2);
  ExpectNear(t.LocalPosition(), {0, 1, 0});
  Frames(2);
  ExpectNear(t.LocalPosition(), {0, 0, 0});

  Tween move = LocalMove(t, {5, 5, 5}, 1);
  EXPECT_EQ(TweenManager::Current().KillByTarget(&t), 1);
  Tween orphan = LocalMove(t, {5, 5, 5}, 1);
  Object::DestroyNow(child);
  Frames(2);  // must not touch the destroyed transform
  EXPECT_FALSE(orphan.IsActive());
  orphan.Complete();
}

// Stand-ins with the accessors the UI classes offer.
struct FakeGroup {
  float alpha = 1;
  float Alpha() const { return alpha; }
  void SetAlpha(float a) { alpha = a; }
};

class FakeImage : public Behaviour {
 public:
  Color color = Color::White();
  float fill = 0;
  Color GetColor() const { return color; }
  void SetColor(Color c) { color = c; }
  float FillAmount() const { return fill; }
  void SetFillAmount(float f) { fill = f; }
};

TEST_F(TransformTweenTest, UiShortcutsWorkOnAnyClassWithTheAccessors) {
  FakeGroup group;
  auto& image = child.AddComponent<FakeImage>();
  FadeTo(group, 0, 1).SetEase(Ease::Linear);
  ColorTo(image, Color::Clear(), 1).SetEase(Ease::Linear);
  Tween fill = FillTo(image, 1, 1);
  Frames(2);
  EXPECT_FLOAT_EQ(group.alpha, 0.5f);
  EXPECT_FLOAT_EQ(image.color.a, 0.5f);
  EXPECT_FLOAT_EQ(image.color.r, 0.5f);
  Object::DestroyNow(image);
  Frames(1);
  EXPECT_FALSE(fill.IsActive());
  Frames(2);
  EXPECT_EQ(group.alpha, 0);
}

// Float tweens that sit side by side in the manager's lists but differ in their setter's type,
// their clock or their target are played apart; one that throws or loses its target stops
// alone, wherever it stands among tweens of its own kind.
TEST_F(TransformTweenTest, NeighbouringFloatTweensKeepTheirOwnClockTargetAndFailure) {
  LogCapture capture(/*muteConsole=*/true);
  Time::SetTimeScale(0.5f);
  enum Kind { kScaled, kUnscaled, kTargeted, kWrapped };
  constexpr int kCount = 16;
  std::vector<float> values(kCount, 0.0f);
  std::vector<FakeImage*> images(kCount, nullptr);
  std::vector<Tween> tweens;
  const float* bad = &values[5];  // a scaled tween with scaled neighbours of its own kind
  // One setter type for the scaled and unscaled ones, so that they share a stretch of the pass.
  auto same = [bad](float* v) {
    return [v, bad](float f) {
      if (v == bad && f > 3) throw std::runtime_error("setter");
      *v = f;
    };
  };
  auto kind = [](int i) { return i >= 4 && i <= 6 ? kScaled : static_cast<Kind>(i % 4); };
  for (int i = 0; i < kCount; ++i) {
    float* v = &values[static_cast<std::size_t>(i)];
    switch (kind(i)) {
      case kScaled:
        tweens.push_back(Tween::To([v] { return *v; }, same(v), 10.0f, 1));
        break;
      case kUnscaled:
        tweens.push_back(Tween::To([v] { return *v; }, same(v), 10.0f, 1).SetUpdate(UpdateMode::Unscaled));
        break;
      case kTargeted:
        images[static_cast<std::size_t>(i)] = &child.AddComponent<FakeImage>();
        tweens.push_back(FillTo(*images[static_cast<std::size_t>(i)], 10, 1));
        break;
      case kWrapped: {
        // Not trivially copyable: reached through its std::function.
        auto keep = std::make_shared<int>(0);
        tweens.push_back(Tween::To([v] { return *v; }, [v, keep](float f) { *v = f; }, 10.0f, 1));
        break;
      }
    }
    tweens.back().SetEase(Ease::Linear);
  }
  auto value = [&](int i) {
    const auto at = static_cast<std::size_t>(i);
    return images[at] ? images[at]->fill : values[at];
  };
  Frames(2);
  Object::DestroyNow(*images[10]);  // ASan: no write after this
  images[10] = nullptr;
  Frames(2);
  EXPECT_TRUE(capture.Contains(LogLevel::Exception, "setter"));
  for (int i = 0; i < kCount; ++i) {
    SCOPED_TRACE("tween " + std::to_string(i));
    if (i == 5) {
      EXPECT_FALSE(tweens[5].IsActive());
      EXPECT_EQ(value(i), 2.5f);  // the last value before the throw at 3.75
    } else if (i == 10) {
      EXPECT_FALSE(tweens[10].IsActive());
    } else if (kind(i) == kUnscaled) {
      EXPECT_EQ(value(i), 10);
      EXPECT_FALSE(tweens[static_cast<std::size_t>(i)].IsActive());
    } else {
      EXPECT_FLOAT_EQ(value(i), 5);
      EXPECT_FLOAT_EQ(tweens[static_cast<std::size_t>(i)].Elapsed(), 0.5f);
    }
  }
  Time::SetTimeScale(1);
}

}  // namespace
}  // namespace platform::tween
