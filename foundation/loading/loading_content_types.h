#pragma once

namespace Kordel::Script::Services::Modules::Loading {

// The loading screen's view, patterns, catalogue and installer, with the panel types they
// build on. Safe to call more than once.
void RegisterLoadingContentTypes();

}  // namespace Kordel::Script::Services::Modules::Loading
