#include "foundation/account/account_types.h"

#include "foundation/account/application_data_saver.h"
#include "platform/content/type_registry.h"

namespace Kordel::Script::Data {

void RegisterAccountTypes() {
  static const bool once = [] {
    platform::TypeRegistry::Component<ApplicationDataSaver>("_Kordel.Script.Data.ApplicationDataSaver");
    return true;
  }();
  (void)once;
}

}  // namespace Kordel::Script::Data
