#pragma once

namespace Kordel::Script::Analytics {

// The analytics components that scenes name: the hub and the scene reporters.
void RegisterAnalyticsTypes();

}  // namespace Kordel::Script::Analytics
