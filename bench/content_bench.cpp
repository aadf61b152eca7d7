// Scene loading and template instantiation through the content layer.
#include <benchmark/benchmark.h>

#include "platform/content/asset_database.h"
#include "platform/content/instantiate.h"
#include "platform/content/scene_loader.h"
#include "platform/content/type_registry.h"
#include "platform/engine/engine.h"

namespace {

using platform::Json;

class Marker : public platform::Behaviour {
 public:
  int index = 0;
  float speed = 1;
  platform::Vector3 offset;
  platform::Ref<platform::GameObject> next;
  std::vector<int> steps;
};

void RegisterOnce() {
  static const bool done = [] {
    platform::TypeRegistry::Component<Marker>("Bench.Content.Marker")
        .Base<platform::Behaviour>()
        .Field("index", &Marker::index)
        .Field("speed", &Marker::speed)
        .Field("offset", &Marker::offset)
        .Field("next", &Marker::next)
        .Field("steps", &Marker::steps);
    return true;
  }();
  (void)done;
}

// `roots` roots with `perRoot - 1` children each; every object has a marker naming the next
// object, so references are resolved across the whole file.
Json MakeObjects(int roots, int perRoot) {
  Json objects = Json::array();
  int id = 1;
  const int total = roots * perRoot;
  auto object = [&](int n) {
    Json o = {{"id", n},
              {"name", "Object " + std::to_string(n)},
              {"transform", {{"position", {{"x", n}, {"y", 0}, {"z", 1}}}, {"euler", {{"x", 0}, {"y", 90}, {"z", 0}}}}},
              {"components",
               Json::array({{{"type", "Bench.Content.Marker"},
                             {"fields",
                              {{"index", n},
                               {"speed", 2.5},
                               {"offset", {{"x", 1}, {"y", 2}, {"z", 3}}},
                               {"next", n < total ? Json{{"ref", n + 1}} : Json()},
                               {"steps", Json::array({1, 2, 3})}}}}})}};
    return o;
  };
  for (int r = 0; r < roots; ++r) {
    Json root = object(id++);
    Json children = Json::array();
    for (int c = 1; c < perRoot; ++c) children.push_back(object(id++));
    root["children"] = std::move(children);
    objects.push_back(std::move(root));
  }
  return objects;
}

void BM_LoadAndActivateScene5000Objects(benchmark::State& state) {
  RegisterOnce();
  platform::AssetDatabase::Instance().AddDocument("Scenes/Bench.Generated", Json{{"objects", MakeObjects(500, 10)}});
  platform::Engine engine;
  for (auto _ : state) {
    auto op = platform::LoadScene("Bench.Generated", platform::LoadSceneMode::Additive);
    while (!op.IsDone()) engine.Tick(1.0 / 60.0);
    if (!op.Succeeded()) state.SkipWithError(op.Error().c_str());
    state.PauseTiming();
    engine.UnloadSceneNow(*op.GetScene());
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * 5000);
}
BENCHMARK(BM_LoadAndActivateScene5000Objects)->Unit(benchmark::kMillisecond);

void BM_Instantiate50ObjectTemplate1000Times(benchmark::State& state) {
  RegisterOnce();
  platform::AssetDatabase::Instance().AddDocument("Bench/Template50", Json{{"objects", MakeObjects(1, 50)}});
  platform::Engine engine;
  platform::ContentErrors errors;
  auto source = platform::AssetDatabase::Instance().LoadTemplate("Bench/Template50", errors);
  if (!source) {
    state.SkipWithError("template did not load");
    return;
  }
  std::vector<platform::Ref<platform::GameObject>> made;
  made.reserve(1000);
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) made.push_back(platform::Instantiate(*source));
    state.PauseTiming();
    for (auto& m : made) platform::Object::DestroyNow(m.Get());
    made.clear();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Instantiate50ObjectTemplate1000Times)->Unit(benchmark::kMillisecond);

}  // namespace
