#include "foundation/runtime/runtime_constants.h"

#include "platform/engine/application.h"

namespace Kordel::Script {
namespace {
int g_bundleVersion = -1;
}

const std::string& RuntimeConstants::AppVersion::Version() { return platform::Application::Version(); }
int RuntimeConstants::AppVersion::BundleVersion() { return g_bundleVersion; }
void RuntimeConstants::AppVersion::SetBundleVersion(int version) { g_bundleVersion = version; }

}  // namespace Kordel::Script
