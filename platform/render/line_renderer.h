#pragma once

#include <vector>

#include "platform/core/math.h"
#include "platform/render/renderer.h"

namespace platform::render {

void RegisterRenderContentTypes();

// A polyline of points with a width and colour running from the first point to the last.
class LineRenderer final : public Renderer {
 public:
  bool useWorldSpace = true;
  bool loop = false;
  float startWidth = 1;
  float endWidth = 1;
  float widthMultiplier = 1;
  Color startColor = Color::White();
  Color endColor = Color::White();

  int PositionCount() const { return static_cast<int>(positions_.size()); }
  // Added points start at the origin.
  void SetPositionCount(int count);
  Vector3 GetPosition(int index) const;
  void SetPosition(int index, Vector3 position);
  void SetPositions(std::vector<Vector3> positions) { positions_ = std::move(positions); }
  const std::vector<Vector3>& Positions() const { return positions_; }
  // A point in world space, whatever the line's space.
  Vector3 WorldPosition(int index) const;

 protected:
  bool LocalBounds(Bounds& out) const override;
  bool WorldBounds(Bounds& out) const override;

 private:
  friend void RegisterRenderContentTypes();
  std::vector<Vector3> positions_;
};

// A ribbon of the object's recent positions: a point is added whenever the object has moved
// minVertexDistance while emitting, and dropped `time` seconds of game time after it was added.
class TrailRenderer final : public Renderer {
 public:
  float time = 5;
  float minVertexDistance = 0.1f;
  float startWidth = 1;
  float endWidth = 0;
  Color startColor = Color::White();
  Color endColor = Color::White();
  bool emitting = true;

  // Drops every point.
  void Clear() { points_.clear(); }
  int PositionCount() const { return static_cast<int>(points_.size()); }
  Vector3 GetPosition(int index) const;

  // One step of the effects pass at game time `now`.
  void Sample(double now);

  void OnEnable() override;
  void OnDisable() override;

 protected:
  bool LocalBounds(Bounds&) const override { return false; }
  bool WorldBounds(Bounds& out) const override;

 private:
  struct Point {
    Vector3 position;
    double born;
  };
  std::vector<Point> points_;
};

}  // namespace platform::render
