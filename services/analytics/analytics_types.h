#pragma once

namespace Kordel::Script::Analytics {

// The analytics components that scenes name: the hub, the scene reporters and the fall heat map.
void RegisterAnalyticsTypes();

}  // namespace Kordel::Script::Analytics
