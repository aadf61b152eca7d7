#include "platform/ui/layout.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"

namespace platform::ui {

namespace LayoutUtility {
namespace {
template <typename Get>
float Pick(const RectTransform& rect, Get get, float fallback) {
  float best = fallback;
  int bestPriority = -1 << 30;
  for (auto* e : rect.GetGameObject().GetComponents<ILayoutElement>()) {
    auto* c = dynamic_cast<Component*>(e);
    if (c && !c->Enabled()) continue;
    if (auto* le = dynamic_cast<LayoutElement*>(e); le && le->ignoreLayout) continue;
    float v = get(*e);
    if (v < 0) continue;
    int pr = e->LayoutPriority();
    if (pr > bestPriority) {
      bestPriority = pr;
      best = v;
    } else if (pr == bestPriority) {
      best = std::max(best, v);
    }
  }
  return best;
}
}  // namespace

float GetMinSize(const RectTransform& rect, int axis) {
  return Pick(rect, [axis](const ILayoutElement& e) { return e.MinSize(axis); }, 0);
}
float GetPreferredSize(const RectTransform& rect, int axis) {
  float pref = Pick(rect, [axis](const ILayoutElement& e) { return e.PreferredSize(axis); }, 0);
  return std::max(GetMinSize(rect, axis), pref);
}
float GetFlexibleSize(const RectTransform& rect, int axis) {
  return Pick(rect, [axis](const ILayoutElement& e) { return e.FlexibleSize(axis); }, 0);
}
}  // namespace LayoutUtility

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
  std::vector<RectTransform*> out;
  for (Transform* child : GetTransform().Children()) {
    if (!child->IsRect() || !child->GetGameObject().ActiveInHierarchy()) continue;
    auto* le = child->GetGameObject().GetComponent<LayoutElement>();
    if (le && le->Enabled() && le->ignoreLayout) continue;
    out.push_back(static_cast<RectTransform*>(child));
  }
  return out;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
  int a = static_cast<int>(childAlignment);
  if (axis == 0) return static_cast<float>(a % 3) * 0.5f;
  return static_cast<float>(a / 3) * 0.5f;  // upper 0, middle 0.5, lower 1 (from the top)
}

float LayoutGroup::StartOffset(int axis, float requiredSpaceWithoutPadding) const {
  float required = requiredSpaceWithoutPadding + static_cast<float>(axis == 0 ? padding.Horizontal() : padding.Vertical());
  float available = AxisValue(Rect().GetRect().Size(), axis);
  float surplus = available - required;
  return static_cast<float>(axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

// Children are placed from the top-left corner; y grows downward in layout terms.
void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
  child.SetAnchors({0, 1}, {0, 1});
  Vector2 sd = child.SizeDelta();
  SetAxisValue(sd, axis, size);
  child.SetSizeDelta(sd);
  SetChildAlongAxis(child, axis, pos);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) {
  if (child.AnchorMin() != Vector2{0, 1} || child.AnchorMax() != Vector2{0, 1}) child.SetAnchors({0, 1}, {0, 1});
  float size = AxisValue(child.SizeDelta(), axis);
  Vector2 ap = child.AnchoredPosition();
  float pivot = AxisValue(child.Pivot(), axis);
  SetAxisValue(ap, axis, axis == 0 ? pos + size * pivot : -pos - size * (1 - pivot));
  child.SetAnchoredPosition(ap);
}

void HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform& child, int axis, bool control, bool expand,
                                                 float& min, float& preferred, float& flexible) const {
  if (!control) {
    min = AxisValue(child.SizeDelta(), axis);
    preferred = min;
    flexible = 0;
  } else {
    min = LayoutUtility::GetMinSize(child, axis);
    preferred = LayoutUtility::GetPreferredSize(child, axis);
    flexible = LayoutUtility::GetFlexibleSize(child, axis);
  }
  if (expand) flexible = std::max(flexible, 1.0f);
}

LayoutGroup::AxisTotals HorizontalOrVerticalLayoutGroup::Totals(int axis) const {
  float pad = static_cast<float>(axis == 0 ? padding.Horizontal() : padding.Vertical());
  bool control = axis == 0 ? childControlWidth : childControlHeight;
  bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  bool alongOther = vertical_ ^ (axis == 1);
  AxisTotals t{pad, pad, 0};
  auto children = LayoutChildren();
  for (RectTransform* child : children) {
    float min, pref, flex;
    ChildSizes(*child, axis, control, expand, min, pref, flex);
    if (alongOther) {
      t.min = std::max(min + pad, t.min);
      t.preferred = std::max(pref + pad, t.preferred);
      t.flexible = std::max(flex, t.flexible);
    } else {
      t.min += min + spacing;
      t.preferred += pref + spacing;
      t.flexible += flex;
    }
  }
  if (!alongOther && !children.empty()) {
    t.min -= spacing;
    t.preferred -= spacing;
  }
  t.preferred = std::max(t.min, t.preferred);
  return t;
}

void HorizontalOrVerticalLayoutGroup::SetLayout(int axis) {
  float size = AxisValue(Rect().GetRect().Size(), axis);
  bool control = axis == 0 ? childControlWidth : childControlHeight;
  bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  float alignment = AlignmentOnAxis(axis);
  bool alongOther = vertical_ ^ (axis == 1);
  auto children = LayoutChildren();
  if (reverseArrangement) std::reverse(children.begin(), children.end());
  float pad = static_cast<float>(axis == 0 ? padding.Horizontal() : padding.Vertical());

  if (alongOther) {
    float inner = size - pad;
    for (RectTransform* child : children) {
      float min, pref, flex;
      ChildSizes(*child, axis, control, expand, min, pref, flex);
      float required = Mathf::Clamp(inner, min, flex > 0 ? size : pref);
      float start = StartOffset(axis, required);
      if (control) {
        SetChildAlongAxis(*child, axis, start, required);
      } else {
        float offsetInCell = (required - AxisValue(child->SizeDelta(), axis)) * alignment;
        SetChildAlongAxis(*child, axis, start + offsetInCell);
      }
    }
    return;
  }

  AxisTotals totals = Totals(axis);
  float pos = static_cast<float>(axis == 0 ? padding.left : padding.top);
  float flexMultiplier = 0;
  float surplus = size - totals.preferred;
  if (surplus > 0) {
    if (totals.flexible == 0) pos = StartOffset(axis, totals.preferred - pad);
    else flexMultiplier = surplus / totals.flexible;
  }
  float minMaxLerp = 0;
  if (totals.min != totals.preferred) minMaxLerp = Mathf::Clamp01((size - totals.min) / (totals.preferred - totals.min));
  for (RectTransform* child : children) {
    float min, pref, flex;
    ChildSizes(*child, axis, control, expand, min, pref, flex);
    float childSize = Mathf::LerpUnclamped(min, pref, minMaxLerp) + flex * flexMultiplier;
    if (control) {
      SetChildAlongAxis(*child, axis, pos, childSize);
    } else {
      float offsetInCell = (childSize - AxisValue(child->SizeDelta(), axis)) * alignment;
      SetChildAlongAxis(*child, axis, pos + offsetInCell);
    }
    pos += childSize + spacing;
  }
}

namespace {
int CellsAlongX(const GridLayoutGroup& g, float width) {
  float cell = g.cellSize.x + g.spacing.x;
  if (cell <= 0) return 1;
  return std::max(1, static_cast<int>(std::floor((width - static_cast<float>(g.padding.Horizontal()) + g.spacing.x + 0.001f) / cell)));
}
int CellsAlongY(const GridLayoutGroup& g, float height) {
  float cell = g.cellSize.y + g.spacing.y;
  if (cell <= 0) return 1;
  return std::max(1, static_cast<int>(std::floor((height - static_cast<float>(g.padding.Vertical()) + g.spacing.y + 0.001f) / cell)));
}
}  // namespace

LayoutGroup::AxisTotals GridLayoutGroup::Totals(int axis) const {
  int count = static_cast<int>(LayoutChildren().size());
  auto ceilDiv = [](int a, int b) { return b > 0 ? (a + b - 1) / b : a; };
  if (axis == 0) {
    int minColumns = 1, preferredColumns = 1;
    if (constraint == Constraint::FixedColumnCount) {
      minColumns = preferredColumns = std::max(1, constraintCount);
    } else if (constraint == Constraint::FixedRowCount) {
      minColumns = preferredColumns = std::max(1, ceilDiv(count, std::max(1, constraintCount)));
    } else {
      preferredColumns = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count)))));
    }
    float pad = static_cast<float>(padding.Horizontal());
    return {pad + (cellSize.x + spacing.x) * static_cast<float>(minColumns) - spacing.x,
            pad + (cellSize.x + spacing.x) * static_cast<float>(preferredColumns) - spacing.x, -1};
  }
  int minRows;
  if (constraint == Constraint::FixedColumnCount) minRows = ceilDiv(count, std::max(1, constraintCount));
  else if (constraint == Constraint::FixedRowCount) minRows = std::max(1, constraintCount);
  else minRows = ceilDiv(count, CellsAlongX(*this, Rect().GetRect().width));
  float pad = static_cast<float>(padding.Vertical());
  float h = pad + (cellSize.y + spacing.y) * static_cast<float>(minRows) - spacing.y;
  return {h, h, -1};
}

void GridLayoutGroup::SetLayout(int axis) {
  auto children = LayoutChildren();
  int count = static_cast<int>(children.size());
  Vector2 size = Rect().GetRect().Size();
  int cellsX, cellsY;
  if (constraint == Constraint::FixedColumnCount) {
    cellsX = std::max(1, constraintCount);
    cellsY = std::max(1, (count + cellsX - 1) / cellsX);
  } else if (constraint == Constraint::FixedRowCount) {
    cellsY = std::max(1, constraintCount);
    cellsX = std::max(1, (count + cellsY - 1) / cellsY);
  } else {
    cellsX = CellsAlongX(*this, size.x);
    cellsY = CellsAlongY(*this, size.y);
  }
  int perMain = startAxis == Axis::Horizontal ? cellsX : cellsY;
  int actualX, actualY;
  if (startAxis == Axis::Horizontal) {
    actualX = std::clamp(cellsX, 1, std::max(1, count));
    actualY = std::clamp(cellsY, 1, std::max(1, (count + perMain - 1) / perMain));
  } else {
    actualY = std::clamp(cellsY, 1, std::max(1, count));
    actualX = std::clamp(cellsX, 1, std::max(1, (count + perMain - 1) / perMain));
  }
  Vector2 required{static_cast<float>(actualX) * cellSize.x + static_cast<float>(actualX - 1) * spacing.x,
                   static_cast<float>(actualY) * cellSize.y + static_cast<float>(actualY - 1) * spacing.y};
  float start = StartOffset(axis, AxisValue(required, axis));
  for (int i = 0; i < count; ++i) {
    int x = startAxis == Axis::Horizontal ? i % perMain : i / perMain;
    int y = startAxis == Axis::Horizontal ? i / perMain : i % perMain;
    int index = axis == 0 ? x : y;
    float cell = AxisValue(cellSize, axis), gap = AxisValue(spacing, axis);
    SetChildAlongAxis(*children[static_cast<std::size_t>(i)], axis, start + (cell + gap) * static_cast<float>(index), cell);
  }
}

void ContentSizeFitter::SetLayout(int axis) {
  FitMode mode = axis == 0 ? horizontalFit : verticalFit;
  if (mode == FitMode::Unconstrained) return;
  auto& rect = static_cast<RectTransform&>(GetTransform());
  float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rect, axis) : LayoutUtility::GetPreferredSize(rect, axis);
  if (AxisValue(rect.GetRect().Size(), axis) != size) rect.SetSizeWithCurrentAnchors(axis, size);
}

}  // namespace platform::ui
