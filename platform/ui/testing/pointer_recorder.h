/*
 * Records pointer events as text, so a test can compare what arrived, and in which order, with a
 * list of strings. The handlers pass an event name to Note, which puts the object's name in front
 * and appends to a journal the test supplies. Recorders given the same journal produce one shared
 * sequence across objects.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/ui/event_system.h"

namespace platform::ui::testing {

// Writes "<object>.<event>" for every pointer event it receives; drags carry their delta.
class PointerRecorder : public Behaviour,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IPointerClickHandler,
                        public IBeginDragHandler,
                        public IDragHandler,
                        public IEndDragHandler {
 public:
  // Not owned: the vector must outlive the recorder's last event. While null, events are dropped.
  std::vector<std::string>* journal = nullptr;
  bool drags = true;  // off: only down, up and click

  void OnPointerDown(PointerEventData&) override { Note("Down"); }
  void OnPointerUp(PointerEventData&) override { Note("Up"); }
  void OnPointerClick(PointerEventData&) override { Note("Click"); }
  void OnBeginDrag(PointerEventData&) override { Note("BeginDrag"); }
  void OnDrag(PointerEventData& d) override {
    // The casts cut towards zero, so a delta of (-26.7, 0.8) is written as "Drag(-26,0)".
    Note("Drag(" + std::to_string(static_cast<int>(d.delta.x)) + "," + std::to_string(static_cast<int>(d.delta.y)) + ")");
  }
  void OnEndDrag(PointerEventData&) override { Note("EndDrag"); }

 private:
  void Note(const std::string& what) {
    if (journal) journal->push_back(Name() + "." + what);
  }
};

// Only presses and clicks: a button-like target that drags pass through.
class ClickRecorder : public Behaviour, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
 public:
  // Borrowed like the other recorder's journal, and the two can share one vector.
  std::vector<std::string>* journal = nullptr;
  void OnPointerDown(PointerEventData&) override { Note("Down"); }
  void OnPointerUp(PointerEventData&) override { Note("Up"); }
  void OnPointerClick(PointerEventData&) override { Note("Click"); }

 private:
  void Note(const std::string& what) {
    // A press on an object named "Cell3" adds "Cell3.Down".
    if (journal) journal->push_back(Name() + "." + what);
  }
};

}  // namespace platform::ui::testing
