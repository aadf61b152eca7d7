#pragma once

namespace platform::ui {

// Registers the canvas, widget and event-system types with the content type registry, so view
// templates can name them ("Platform.UI.Image"...). Safe to call more than once.
void RegisterUiContentTypes();

}  // namespace platform::ui
