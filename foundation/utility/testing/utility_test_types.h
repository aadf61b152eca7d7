#pragma once

// Components the utility tests pool and spawn.

#include <string>
#include <vector>

#include "foundation/spawner/item_spawner.h"
#include "platform/content/type_registry.h"
#include "platform/engine/component.h"

namespace Kordel::Script::Testing {

class Coin : public platform::Behaviour {
 public:
  int value = 1;
};

// Writes its hooks to a journal so the order of hook and destruction shows.
class CoinSpawner : public Spawner::Base::ItemSpawner<Coin> {
 public:
  std::vector<std::string> journal;

 protected:
  void OnItemSpawned(Coin& item) override { journal.push_back("spawned " + Label(item)); }
  void OnItemDestroy(Coin& item) override {
    journal.push_back("destroy " + Label(item) + (item.GetGameObject().IsPendingDestroy() ? " (already gone)" : ""));
  }

 private:
  static std::string Label(Coin& item) {
    return item.GetGameObject().GetTransform().Parent()->GetGameObject().Name();
  }
};

inline void RegisterUtilityTestTypes() {
  static const bool once = [] {
    platform::TypeRegistry::Component<Coin>("Kordel.Script.Testing.Coin")
        .Base<platform::Behaviour>()
        .Field("value", &Coin::value);
    auto spawner = platform::TypeRegistry::Component<CoinSpawner>("Kordel.Script.Testing.CoinSpawner")
                       .Base<platform::Behaviour>();
    CoinSpawner::RegisterFields(spawner);
    return true;
  }();
  (void)once;
}

}  // namespace Kordel::Script::Testing
