/*
 * Fills the content type registry with the UI components, pairing each text name with a C++ type,
 * its base and the members that content may set. Registration runs inside the initializer of a
 * local static, so the first call does the work and later calls skip it. Shared members are listed
 * once on a base type, which the widgets then name as their own base.
 */
#include "platform/ui/ui_content_types.h"

#include "platform/content/type_registry.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/safe_area.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_particle_effect.h"
#include "platform/ui/ui_system.h"

namespace platform::ui {

void RegisterUiContentTypes() {
  // The language runs this initializer once, even when several threads make the first call
  // together.
  static const bool once = [] {
    RectTransform::RegisterContentType();
    // The strings are the names content uses, separate from the C++ identifiers. Renaming a member
    // leaves them as they are; changing a string breaks templates that use it.
    TypeRegistry::Component<Canvas>("Platform.UI.Canvas")
        .Base<Behaviour>()
        .Field("pixelPerfect", &Canvas::pixelPerfect)
        .Field("overrideSorting", &Canvas::overrideSorting)
        .Field("sortingOrder", &Canvas::sortingOrder);
    TypeRegistry::Component<CanvasScaler>("Platform.UI.CanvasScaler")
        .Base<Behaviour>()
        .Field("referenceResolution", &CanvasScaler::referenceResolution)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
        .Field("referencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit);
    TypeRegistry::Component<GraphicRaycaster>("Platform.UI.GraphicRaycaster")
        .Base<Behaviour>()
        .Field("ignoreReversedGraphics", &GraphicRaycaster::ignoreReversedGraphics)
        .Field("blockingObjects", &GraphicRaycaster::blockingObjects);
    TypeRegistry::Component<CanvasGroup>("Platform.UI.CanvasGroup")
        .Base<Behaviour>()
        .Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
    // Registered before Image, RawImage and Text, which name it as their base and do not list
    // color or raycastTarget again.
    TypeRegistry::Interface<Graphic>("Platform.UI.Graphic")
        .Base<Behaviour>()
        .Field("color", &Graphic::color)
        .Field("raycastTarget", &Graphic::raycastTarget);
    TypeRegistry::Component<Image>("Platform.UI.Image")
        .Base<Graphic>()
        .Field("sprite", &Image::sprite)
        .Field("preserveAspect", &Image::preserveAspect);
    TypeRegistry::Component<RawImage>("Platform.UI.RawImage").Base<Graphic>().Field("texture", &RawImage::texture);
    // The content name is "text" although the member is text_; the pointer refers to the member
    // itself and not to a setter.
    TypeRegistry::Component<Text>("Platform.UI.Text")
        .Base<Graphic>()
        .Field("text", &Text::text_)
        .Field("fontSize", &Text::fontSize)
        .Field("richText", &Text::richText);
    // Holds the switch and target graphic for controls based on it, such as Slider below.
    TypeRegistry::Interface<Selectable>("Platform.UI.Selectable")
        .Base<Behaviour>()
        .Field("interactable", &Selectable::interactable)
        .Field("targetGraphic", &Selectable::targetGraphic);
    // Adds no fields of its own. The range and value are private and change through setters that
    // clamp and refresh the visuals.
    TypeRegistry::Component<Slider>("Platform.UI.Slider").Base<Selectable>();
    TypeRegistry::Component<EventSystem>("Platform.UI.EventSystem")
        .Base<Behaviour>()
        .Field("pixelDragThreshold", &EventSystem::pixelDragThreshold);
    TypeRegistry::Component<SafeArea>("Platform.UI.SafeArea").Base<Behaviour>();
    TypeRegistry::Component<UIParticleEffect>("Platform.UI.UIParticleEffect")
        .Base<Behaviour>()
        .Field("sprite", &UIParticleEffect::sprite)
        .Field("attractor", &UIParticleEffect::attractor)
        .Field("count", &UIParticleEffect::count)
        .Field("emissionInterval", &UIParticleEffect::emissionInterval)
        .Field("travelTime", &UIParticleEffect::travelTime)
        .Field("loop", &UIParticleEffect::loop)
        .Field("useUnscaledTime", &UIParticleEffect::useUnscaledTime);
    // The value only gives the static something to hold; the registrations are the point.
    return true;
  }();
  (void)once;
}

}  // namespace platform::ui
