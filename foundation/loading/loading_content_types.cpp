#include "foundation/loading/loading_content_types.h"

#include "foundation/loading/loading_module_installer.h"
#include "foundation/loading/loading_overlay.h"
#include "foundation/loading/loading_pattern_catalog.h"
#include "foundation/panels/panel_content_types.h"
#include "platform/content/type_registry.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"

namespace Kordel::Script::Services::Modules::Loading {

void RegisterLoadingContentTypes() {
  static const bool once = [] {
    Corvane::PanelManager::RegisterPanelContentTypes();
    using platform::TypeRegistry;
    using Runtime::Abstractions::LoadingPattern;
    using Runtime::Abstractions::Step;
    TypeRegistry::Record<Step>("Kordel.Script.Services.Modules.Loading.Runtime.Abstractions.Step")
        .Field("Target", &Step::Target)
        .Field("Duration", &Step::Duration)
        .Field("WaitAfter", &Step::WaitAfter);
    TypeRegistry::Record<LoadingPattern>("Kordel.Script.Services.Modules.Loading.Runtime.Abstractions.LoadingPattern")
        .Field("BeforeProgressDelay", &LoadingPattern::BeforeProgressDelay)
        .Field("ProgressGroupFadeDuration", &LoadingPattern::ProgressGroupFadeDuration)
        .Field("CompleteDuration", &LoadingPattern::CompleteDuration)
        .Field("Steps", &LoadingPattern::Steps);
    using Config::LoadingPatternCatalog;
    TypeRegistry::Asset<LoadingPatternCatalog>("Kordel.Script.Services.Modules.Loading.Config.LoadingPatternCatalog")
        .Field("Startup", &LoadingPatternCatalog::StartupPattern)
        .Field("Transition", &LoadingPatternCatalog::TransitionPattern);
    using Runtime::Installers::LoadingModuleInstaller;
    TypeRegistry::Component<LoadingModuleInstaller>(
        "Kordel.Script.Services.Modules.Loading.Runtime.Installers.LoadingModuleInstaller")
        .Base<platform::Behaviour>()
        .Field("_patterns", &LoadingModuleInstaller::_patterns);
    using UI::View::LoadingOverlay;
    TypeRegistry::Component<LoadingOverlay>("Kordel.Script.UI.View.LoadingOverlay")
        .Base<UI::View::Base::ReactivePanelBase>()
        .Field("_contentGroup", &LoadingOverlay::_contentGroup)
        .Field("_progressGroup", &LoadingOverlay::_progressGroup)
        .Field("_dimmerGroup", &LoadingOverlay::_dimmerGroup)
        .Field("_contentFadeDuration", &LoadingOverlay::_contentFadeDuration)
        .Field("_dimmerFadeDuration", &LoadingOverlay::_dimmerFadeDuration)
        .Field("_progressFadeDuration", &LoadingOverlay::_progressFadeDuration)
        .Field("_progressBar", &LoadingOverlay::_progressBar)
        .Field("_progressText", &LoadingOverlay::_progressText)
        .Field("_progressDuration", &LoadingOverlay::_progressDuration);
    Corvane::PanelManager::RegisterPanel<UI::Controller::LoadingOverlayController>();
    return true;
  }();
  (void)once;
}

}  // namespace Kordel::Script::Services::Modules::Loading
