#pragma once

namespace Kordel::Script {

// The meta layer's content types: rewards, skins, emotions, the league and chests.
void RegisterMetaTypes();

}  // namespace Kordel::Script
