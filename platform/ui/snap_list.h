#pragma once

#include <vector>

#include "platform/engine/callback_list.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"

namespace platform::ui {

// A horizontal strip of panels of their own widths that snaps a panel to its centre.
// The content's left edge sits at the list's centre plus the content's anchored x, so
// centring panel i puts the content at -(left of i + half its width). With wrap-around the
// panels repeat every total width, so any content x shows a full strip.
class HorizontalSnapList : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  // The rectangle that holds the panels; made as a child "Content" at the first panel if unset.
  Ref<RectTransform> content;
  bool wrapAround = true;
  // Share of the remaining distance covered per second while snapping (unscaled time).
  float snapSpeed = 10;
  int startingPanel = 0;
  // Raised with the panel index once a snap has come to rest.
  CallbackList<int> OnPanelCentered;

  // Puts the panel under the content, after the others; returns its index.
  int AddPanel(RectTransform& panel);
  // Takes the panel out of the strip (it stays under the content until the caller moves or
  // destroys it) and returns it.
  RectTransform* RemovePanel(int index);
  void RemoveAllPanels();
  int PanelCount() const { return static_cast<int>(panels_.size()); }
  RectTransform* Panel(int index) const;
  float PanelWidth(int index) const;
  float TotalWidth() const;

  // Lays the panels out again and centres the starting panel at once (no event).
  void Setup();
  // The panel nearest the centre now.
  int CurrentPanel() const;
  // Snaps to a panel from where the content is now.
  void GoToPanel(int index);

  // Drag mode: no snapping while it lasts; ending it snaps to the nearest panel.
  void BeginDrag();
  void EndDrag();
  bool IsDragging() const { return dragging_; }
  bool IsSnapping() const { return snapping_; }

  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;
  void LateUpdate() override;

  // Places the panels for the current content x (done every late update).
  void PlacePanels();

 private:
  RectTransform& EnsureContent();
  float ContentX() const;
  void SetContentX(float x);
  float CentreOf(int index) const;  // in content space, before wrapping
  float WrappedCentre(int index, float contentX) const;  // in list space
  float TargetFor(int index, float contentX) const;
  void SnapTo(int index);

  std::vector<Ref<RectTransform>> panels_;
  bool dragging_ = false;
  bool snapping_ = false;
  int snapIndex_ = 0;
  float snapTarget_ = 0;
};

}  // namespace platform::ui
