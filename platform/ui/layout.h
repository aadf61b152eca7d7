#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/ui/rect_transform.h"

namespace platform::ui {

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

// Sizes a node offers to a layout group, per axis (0 width, 1 height); -1 means "no opinion".
// Among a node's elements the highest priority with an opinion wins, and among equals the largest.
class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  virtual float MinSize(int axis) const = 0;
  virtual float PreferredSize(int axis) const = 0;
  virtual float FlexibleSize(int axis) const = 0;
  virtual int LayoutPriority() const = 0;
};

class LayoutElement : public Behaviour, public ILayoutElement {
 public:
  bool ignoreLayout = false;
  float minWidth = -1, minHeight = -1;
  float preferredWidth = -1, preferredHeight = -1;
  float flexibleWidth = -1, flexibleHeight = -1;
  int layoutPriority = 1;

  float MinSize(int axis) const override { return axis == 0 ? minWidth : minHeight; }
  float PreferredSize(int axis) const override { return axis == 0 ? preferredWidth : preferredHeight; }
  float FlexibleSize(int axis) const override { return axis == 0 ? flexibleWidth : flexibleHeight; }
  int LayoutPriority() const override { return layoutPriority; }
};

namespace LayoutUtility {
float GetMinSize(const RectTransform& rect, int axis);
float GetPreferredSize(const RectTransform& rect, int axis);
float GetFlexibleSize(const RectTransform& rect, int axis);
}  // namespace LayoutUtility

struct RectOffset {
  int left = 0, right = 0, top = 0, bottom = 0;
  int Horizontal() const { return left + right; }
  int Vertical() const { return top + bottom; }
};

// Places the active children of its node that do not ignore layout, in sibling order.
class LayoutGroup : public Behaviour, public ILayoutElement {
 public:
  RectOffset padding;
  TextAnchor childAlignment{};

  RectTransform& Rect() const { return static_cast<RectTransform&>(GetTransform()); }
  std::vector<RectTransform*> LayoutChildren() const;

  // Layout pass: size and place the children along one axis.
  virtual void SetLayout(int axis) = 0;

  float MinSize(int axis) const override { return Totals(axis).min; }
  float PreferredSize(int axis) const override { return Totals(axis).preferred; }
  float FlexibleSize(int axis) const override { return Totals(axis).flexible; }
  int LayoutPriority() const override { return 0; }

 protected:
  struct AxisTotals {
    float min = 0, preferred = 0, flexible = 0;
  };
  virtual AxisTotals Totals(int axis) const = 0;
  float AlignmentOnAxis(int axis) const;
  float StartOffset(int axis, float requiredSpaceWithoutPadding) const;
  static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);
  static void SetChildAlongAxis(RectTransform& child, int axis, float pos);
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;
  bool childControlWidth = true;
  bool childControlHeight = true;
  bool reverseArrangement = false;

  void SetLayout(int axis) override;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
  AxisTotals Totals(int axis) const override;

 private:
  void ChildSizes(const RectTransform& child, int axis, bool control, bool expand, float& min, float& preferred,
                  float& flexible) const;
  bool vertical_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
  enum class Axis { Horizontal, Vertical };
  Vector2 cellSize{100, 100};
  Vector2 spacing{};
  Axis startAxis = Axis::Horizontal;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  void SetLayout(int axis) override;

 protected:
  AxisTotals Totals(int axis) const override;
};

// Sizes its own node to its content's min or preferred size.
class ContentSizeFitter : public Behaviour {
 public:
  enum class FitMode { Unconstrained, MinSize, PreferredSize };
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  void SetLayout(int axis);
};

}  // namespace platform::ui
