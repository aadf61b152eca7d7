/*
 * Moves a strip of panels by changing one number, the content's anchored x, and derives the panel
 * positions from it. Dragging shifts that x directly; ending the drag picks the nearest panel and
 * fixes a target that LateUpdate eases towards. Panels are placed again after the x has changed,
 * so wrapped ones jump to the side where they are needed. Call Setup after adding or removing
 * panels, since it sizes the content and resets any drag or snap.
 */
#include "platform/ui/snap_list.h"

#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/time.h"

namespace platform::ui {

RectTransform& HorizontalSnapList::EnsureContent() {
  if (!content) {
    auto& go = GameObject::CreateWith<RectTransform>("Content", &GetTransform());
    content = static_cast<RectTransform*>(&go.GetTransform());
  }
  return *content;
}

int HorizontalSnapList::AddPanel(RectTransform& panel) {
  RectTransform& c = EnsureContent();
  if (panel.Parent() != &c) panel.SetParent(&c, false);
  panel.SetAsLastSibling();
  panels_.push_back(&panel);
  return PanelCount() - 1;
}

RectTransform* HorizontalSnapList::RemovePanel(int index) {
  if (index < 0 || index >= PanelCount()) return nullptr;
  RectTransform* panel = panels_[static_cast<std::size_t>(index)].Get();
  // Panels after the removed one move down by one index.
  panels_.erase(panels_.begin() + index);
  return panel;
}

void HorizontalSnapList::RemoveAllPanels() {
  panels_.clear();
  snapping_ = false;
}

RectTransform* HorizontalSnapList::Panel(int index) const {
  if (index < 0 || index >= PanelCount()) return nullptr;
  return panels_[static_cast<std::size_t>(index)].Get();
}

float HorizontalSnapList::PanelWidth(int index) const {
  RectTransform* p = Panel(index);
  // A null panel counts as zero width, so its neighbours close the gap.
  return p ? p->SizeDelta().x : 0;
}

float HorizontalSnapList::TotalWidth() const {
  float total = 0;
  for (int i = 0; i < PanelCount(); ++i) total += PanelWidth(i);
  return total;
}

float HorizontalSnapList::CentreOf(int index) const {
  float left = 0;
  for (int i = 0; i < index; ++i) left += PanelWidth(i);
  return left + PanelWidth(index) * 0.5f;
}

float HorizontalSnapList::WrappedCentre(int index, float contentX) const {
  float c = contentX + CentreOf(index);
  float total = TotalWidth();
  if (!wrapAround || total <= 0) return c;
  // Subtracting whole strips brings the centre within half a strip of the middle: with a total of
  // 2000, 1300 becomes -700.
  return c - std::round(c / total) * total;
}

float HorizontalSnapList::TargetFor(int index, float contentX) const {
  // Takes the shorter way round. With twenty panels of 100 and x at -1950, panel 0 has a wrapped
  // centre of 100, so the target is -2050 and not -50.
  return contentX - WrappedCentre(index, contentX);
}

float HorizontalSnapList::ContentX() const { return content ? content->AnchoredPosition().x : 0; }

void HorizontalSnapList::SetContentX(float x) {
  RectTransform& c = EnsureContent();
  Vector2 p = c.AnchoredPosition();
  if (p.x != x) c.SetAnchoredPosition({x, p.y});
}

void HorizontalSnapList::PlacePanels() {
  if (!content) return;
  float x = ContentX();
  float total = TotalWidth();
  for (int i = 0; i < PanelCount(); ++i) {
    RectTransform* p = Panel(i);
    if (!p) continue;
    float centre = CentreOf(i);
    // Shifts the panel by whole strips in content space. In the same example panel 0 moves from 50
    // to 2050, which shows at 100 once x is added.
    if (wrapAround && total > 0) centre += WrappedCentre(i, x) - (x + centre);
    if (p->AnchorMin() != Vector2{0, 0.5f} || p->AnchorMax() != Vector2{0, 0.5f}) p->SetAnchors({0, 0.5f}, {0, 0.5f});
    if (p->Pivot() != Vector2{0.5f, 0.5f}) p->SetPivot({0.5f, 0.5f});
    if (p->AnchoredPosition() != Vector2{centre, 0}) p->SetAnchoredPosition({centre, 0});
  }
}

void HorizontalSnapList::Setup() {
  RectTransform& c = EnsureContent();
  auto& own = static_cast<RectTransform&>(GetTransform());
  c.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  // The left pivot makes the anchored x the edge that CentreOf measures from.
  c.SetPivot({0, 0.5f});
  c.SetSizeDelta({TotalWidth(), own.GetRect().height});
  snapping_ = false;
  dragging_ = false;
  int start = PanelCount() > 0 ? Mathf::Clamp(startingPanel, 0, PanelCount() - 1) : 0;
  SetContentX(PanelCount() > 0 ? -CentreOf(start) : 0);
  PlacePanels();
}

int HorizontalSnapList::CurrentPanel() const {
  int best = 0;
  float bestDistance = INFINITY;
  float x = ContentX();
  for (int i = 0; i < PanelCount(); ++i) {
    float d = std::fabs(WrappedCentre(i, x));
    // The strict comparison gives a tie to the lower index; an empty strip yields 0.
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  return best;
}

void HorizontalSnapList::SnapTo(int index) {
  if (PanelCount() == 0) return;
  snapIndex_ = index;
  // The target is fixed here, so the choice of repeat cannot flip during the snap.
  snapTarget_ = TargetFor(index, ContentX());
  snapping_ = true;
}

void HorizontalSnapList::GoToPanel(int index) {
  if (index < 0 || index >= PanelCount()) return;
  SnapTo(index);
}

void HorizontalSnapList::BeginDrag() {
  dragging_ = true;
  snapping_ = false;
}

void HorizontalSnapList::EndDrag() {
  dragging_ = false;
  SnapTo(CurrentPanel());
}

void HorizontalSnapList::OnBeginDrag(PointerEventData&) { BeginDrag(); }

void HorizontalSnapList::OnDrag(PointerEventData& data) {
  // Setup during a drag clears dragging_, and the rest of that drag is then ignored.
  if (!dragging_) return;
  float scale = GetTransform().LossyScale().x;
  // Converts screen pixels to local units: at scale 2, 10 pixels move the content by 5.
  SetContentX(ContentX() + data.delta.x / (scale != 0 ? scale : 1));
}

void HorizontalSnapList::OnEndDrag(PointerEventData&) { EndDrag(); }

void HorizontalSnapList::LateUpdate() {
  if (snapping_ && !dragging_) {
    float x = ContentX();
    // The clamp stops a long frame from overshooting. At speed 10 and 60 frames a second, each
    // frame covers a sixth of what remains.
    float step = Mathf::Clamp01(snapSpeed * Time::UnscaledDeltaTime());
    x += (snapTarget_ - x) * step;
    if (std::fabs(snapTarget_ - x) < 0.5f) {
      // At rest: keep the content x within one strip length so it never drifts far.
      x = wrapAround ? -CentreOf(snapIndex_) : snapTarget_;
      snapping_ = false;
      SetContentX(x);
      PlacePanels();
      // Raised after the state is settled and the panels are placed, so a listener may start
      // another snap at once.
      OnPanelCentered.Invoke(snapIndex_);
      return;
    }
    SetContentX(x);
  }
  PlacePanels();
}

}  // namespace platform::ui
