#include "platform/tween/transform_tweens.h"

#include <memory>

#include "platform/tween/tween_manager.h"

namespace platform::tween {
namespace detail {

Tween& BindTarget(Tween& tween, Component& component) {
  if (auto& core = tween.Core()) {
    core->target = &component;
    core->targetLife = component.GetLifeline();
    core->HoldUsualRun();
  }
  return tween;
}

PathShape::PathShape(std::vector<Vector3> points, PathType type) : points_(std::move(points)), type_(type) {
  if (points_.size() < 2) return;
  const int steps = type_ == PathType::Linear ? 1 : 16;
  samples_.push_back({0, 0, 0});
  Vector3 last = points_.front();
  for (std::size_t i = 0; i + 1 < points_.size(); ++i) {
    for (int s = 1; s <= steps; ++s) {
      float t = static_cast<float>(s) / static_cast<float>(steps);
      Vector3 p = Segment(i, t);
      total_ += Vector3::Distance(last, p);
      last = p;
      samples_.push_back({total_, i, t});
    }
  }
}

Vector3 PathShape::Segment(std::size_t i, float t) const {
  const Vector3& p1 = points_[i];
  const Vector3& p2 = points_[i + 1];
  if (type_ == PathType::Linear) return p1 + (p2 - p1) * t;
  // Uniform Catmull-Rom; the end points stand in for the missing neighbours.
  const Vector3& p0 = i > 0 ? points_[i - 1] : p1;
  const Vector3& p3 = i + 2 < points_.size() ? points_[i + 2] : p2;
  float t2 = t * t, t3 = t2 * t;
  return ((p1 * 2.0f) + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
          (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
         0.5f;
}

Vector3 PathShape::At(float progress) const {
  if (points_.empty()) return Vector3::Zero();
  if (samples_.empty() || total_ <= 0) return points_.back();
  if (progress <= 0) return points_.front();
  if (progress >= 1) return points_.back();
  float wanted = progress * total_;
  std::size_t hi = 1;
  while (hi < samples_.size() - 1 && samples_[hi].length < wanted) ++hi;
  const Sample& a = samples_[hi - 1];
  const Sample& b = samples_[hi];
  float span = b.length - a.length;
  float f = span > 0 ? (wanted - a.length) / span : 1.0f;
  float ta = a.segment == b.segment ? a.t : 0.0f;
  return Segment(b.segment, ta + (b.t - ta) * f);
}

namespace {

class PathTween final : public TweenCore {
 public:
  PathTween(Transform& transform, std::vector<Vector3> points, PathType type, bool local)
      : transform_(transform), points_(std::move(points)), type_(type), local_(local) {}

 protected:
  void Startup() override {
    std::vector<Vector3> all;
    all.reserve(points_.size() + 1);
    Vector3 from = local_ ? transform_.LocalPosition() : transform_.Position();
    all.push_back(from);
    for (const Vector3& p : points_) all.push_back(relative ? from + p : p);
    shape_ = PathShape(std::move(all), type_);
  }
  void Apply(float eased, int) override {
    Vector3 p = shape_.At(eased);
    if (local_)
      transform_.SetLocalPosition(p);
    else
      transform_.SetPosition(p);
  }

 private:
  Transform& transform_;
  std::vector<Vector3> points_;
  PathType type_;
  bool local_;
  PathShape shape_;
};

Tween Bound(Tween tween, Transform& transform) {
  detail::BindTarget(tween, transform);
  return tween;
}

enum Axis { X, Y, Z };

float& AxisOf(Vector3& v, Axis axis) { return axis == X ? v.x : (axis == Y ? v.y : v.z); }

Tween MoveAxis(Transform& t, float to, float duration, Axis axis, bool local) {
  Transform* tr = &t;
  return Bound(Tween::To(
                   [tr, axis, local] {
                     Vector3 p = local ? tr->LocalPosition() : tr->Position();
                     return AxisOf(p, axis);
                   },
                   [tr, axis, local](float v) {
                     Vector3 p = local ? tr->LocalPosition() : tr->Position();
                     AxisOf(p, axis) = v;
                     local ? tr->SetLocalPosition(p) : tr->SetPosition(p);
                   },
                   to, duration),
               t);
}

Tween RotateWith(Transform& t, Vector3 to, float duration, RotateMode mode, bool local) {
  Transform* tr = &t;
  auto read = [tr, local] { return local ? tr->LocalRotation() : tr->Rotation(); };
  auto write = [tr, local](Quaternion q) { local ? tr->SetLocalRotation(q) : tr->SetRotation(q); };
  switch (mode) {
    case RotateMode::Fast:
      return Bound(Tween::To(read, write, Quaternion::Euler(to), duration), t);
    case RotateMode::FastBeyond360:
      return Bound(Tween::To([read] { return read().EulerAngles(); },
                             [write](Vector3 e) { write(Quaternion::Euler(e)); }, to, duration),
                   t);
    case RotateMode::LocalAxisAdd:
    case RotateMode::WorldAxisAdd: {
      // The getter runs once, at the start: it notes the rotation the angles are added to.
      auto start = std::make_shared<Quaternion>(Quaternion::Identity());
      bool localAxes = mode == RotateMode::LocalAxisAdd;
      return Bound(Tween::To(
                       [read, start] {
                         *start = read();
                         return Vector3::Zero();
                       },
                       [write, start, localAxes](Vector3 e) {
                         Quaternion add = Quaternion::Euler(e);
                         write(localAxes ? *start * add : add * *start);
                       },
                       to, duration),
                   t);
    }
  }
  return Tween();
}

Tween MakePath(Transform& t, std::vector<Vector3> points, float duration, PathType type, bool local) {
  auto core = std::make_shared<PathTween>(t, std::move(points), type, local);
  core->duration = duration > 0 ? duration : 0;
  TweenManager::Current().Add(core);
  return Bound(Tween(core), t);
}

}  // namespace
}  // namespace detail

using detail::Bound;

Tween Move(Transform& t, Vector3 to, float duration) {
  Transform* tr = &t;
  return Bound(Tween::To([tr] { return tr->Position(); }, [tr](Vector3 p) { tr->SetPosition(p); }, to, duration), t);
}
Tween MoveX(Transform& t, float to, float duration) { return detail::MoveAxis(t, to, duration, detail::X, false); }
Tween MoveY(Transform& t, float to, float duration) { return detail::MoveAxis(t, to, duration, detail::Y, false); }
Tween MoveZ(Transform& t, float to, float duration) { return detail::MoveAxis(t, to, duration, detail::Z, false); }

Tween LocalMove(Transform& t, Vector3 to, float duration) {
  Transform* tr = &t;
  return Bound(
      Tween::To([tr] { return tr->LocalPosition(); }, [tr](Vector3 p) { tr->SetLocalPosition(p); }, to, duration), t);
}
Tween LocalMoveX(Transform& t, float to, float duration) { return detail::MoveAxis(t, to, duration, detail::X, true); }
Tween LocalMoveY(Transform& t, float to, float duration) { return detail::MoveAxis(t, to, duration, detail::Y, true); }
Tween LocalMoveZ(Transform& t, float to, float duration) { return detail::MoveAxis(t, to, duration, detail::Z, true); }

Tween Rotate(Transform& t, Vector3 to, float duration, RotateMode mode) {
  return detail::RotateWith(t, to, duration, mode, false);
}
Tween LocalRotate(Transform& t, Vector3 to, float duration, RotateMode mode) {
  return detail::RotateWith(t, to, duration, mode, true);
}

Tween RotateTo(Transform& t, Quaternion to, float duration) {
  Transform* tr = &t;
  return Bound(Tween::To([tr] { return tr->Rotation(); }, [tr](Quaternion q) { tr->SetRotation(q); }, to, duration),
               t);
}
Tween LocalRotateTo(Transform& t, Quaternion to, float duration) {
  Transform* tr = &t;
  return Bound(
      Tween::To([tr] { return tr->LocalRotation(); }, [tr](Quaternion q) { tr->SetLocalRotation(q); }, to, duration),
      t);
}

Tween Scale(Transform& t, Vector3 to, float duration) {
  Transform* tr = &t;
  return Bound(
      Tween::To([tr] { return tr->LocalScale(); }, [tr](Vector3 s) { tr->SetLocalScale(s); }, to, duration), t);
}
Tween Scale(Transform& t, float uniform, float duration) { return Scale(t, Vector3{uniform, uniform, uniform}, duration); }

Tween PathMove(Transform& t, std::vector<Vector3> points, float duration, PathType type) {
  return detail::MakePath(t, std::move(points), duration, type, false);
}
Tween LocalPathMove(Transform& t, std::vector<Vector3> points, float duration, PathType type) {
  return detail::MakePath(t, std::move(points), duration, type, true);
}

}  // namespace platform::tween
