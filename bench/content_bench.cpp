// Scene loading and template instantiation through the content layer.
#include <benchmark/benchmark.h>

#include <unordered_map>

#include "bench/side_by_side.h"
#include "platform/content/asset_database.h"
#include "platform/content/object_tree.h"
#include "platform/content/instantiate.h"
#include "platform/content/scene_loader.h"
#include "platform/content/type_registry.h"
#include "platform/engine/engine.h"
#include "platform/engine/transform.h"

namespace {

using platform::Json;
using platform::Scene;

// The payload both builders fill on every object: a whole number, a float, a vector, a reference
// to another object and a list, so each build has to convert several kinds of JSON value per
// object.
class Marker : public platform::Behaviour {
 public:
  int index = 0;
  float speed = 1;
  platform::Vector3 offset;
  platform::Ref<platform::GameObject> next;
  std::vector<int> steps;
};

void RegisterOnce() {
  // The initialiser of a function-local static runs once per process, so each benchmark can call
  // this first and the type is still registered a single time.
  static const bool done = [] {
    // The type name and the field names below must match the keys MakeObjects writes.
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
  // The object with this id gets a null "next", so no reference points past the end: 500 roots of
  // 10 give ids 1 to 5000, and 5000 names nothing.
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
    // The root takes its id before its children, so ids follow file order. With perRoot 10, root 1
    // holds 2 to 10 and the next root is 11, which makes object 10 refer across to another root.
    Json root = object(id++);
    Json children = Json::array();
    for (int c = 1; c < perRoot; ++c) children.push_back(object(id++));
    root["children"] = std::move(children);
    objects.push_back(std::move(root));
  }
  return objects;
}

// The plain counterpart of building: the same objects made in code, each value read from the
// parsed JSON by hand, references set once every object exists.
struct PlainBuilder {
  std::unordered_map<long long, platform::GameObject*> ids;
  // References wait here with their target id, because "next" names an object that is created
  // later than the marker holding it.
  std::vector<std::pair<Marker*, long long>> links;

  static platform::Vector3 Vec(const Json& j) {
    return {j["x"].get<float>(), j["y"].get<float>(), j["z"].get<float>()};
  }
  // Creates the object before recursing, so that its transform can serve as the parent of its
  // children.
  void Object(const Json& o, platform::Transform* parent) {
    auto& go = platform::GameObject::Create(o["name"].get<std::string>(), parent);
    ids.emplace(o["id"].get<long long>(), &go);
    const Json& t = o["transform"];
    go.GetTransform().SetLocalPosition(Vec(t["position"]));
    go.GetTransform().SetLocalEulerAngles(Vec(t["euler"]));
    for (const Json& c : o["components"]) {
      auto& marker = go.AddComponent<Marker>();
      const Json& f = c["fields"];
      marker.index = f["index"].get<int>();
      marker.speed = f["speed"].get<float>();
      marker.offset = Vec(f["offset"]);
      // The last object's null "next" is not a JSON object, so it adds no link and its reference
      // stays unset.
      if (const Json& next = f["next"]; next.is_object()) links.emplace_back(&marker, next["ref"].get<long long>());
      marker.steps = f["steps"].get<std::vector<int>>();
    }
    if (auto children = o.find("children"); children != o.end())
      for (const Json& child : *children) Object(child, &go.GetTransform());
  }
  // Use a builder for one build only: ids and links are not cleared, and emplace keeps the first
  // object stored under an id.
  std::vector<platform::GameObject*> Build(const Json& objects) {
    std::vector<platform::GameObject*> roots;
    for (const Json& o : objects) {
      roots.push_back(nullptr);
      Object(o, nullptr);
      // Object returns nothing, so the root is found again through its id.
      roots.back() = ids.at(o["id"].get<long long>());
    }
    // Runs after the whole tree exists; at() throws if a reference names an unknown id.
    for (auto [marker, id] : links) marker->next = ids.at(id);
    return roots;
  }
};

// Objects from an already parsed scene (no lifecycle), side by side with PlainBuilder.
void BM_BuildObjectsFromParsedScene(benchmark::State& state) {
  RegisterOnce();
  const Json objects = MakeObjects(500, 10);
  platform::Engine engine;
  Scene* scene = &engine.CreateScene("Bench.Build");
  {
    bench::SideBySide run(state);
    for (auto _ : state) {
      std::vector<platform::GameObject*> ours, plain;
      platform::ContentErrors errors;
      run.Run(
          [&] {
            platform::Engine::BuildScope scope(engine, scene);
            platform::ObjectTreeBuilder builder("Bench.Build", errors);
            ours = builder.Build(objects, nullptr);
          },
          [&] {
            platform::Engine::BuildScope scope(engine, scene);
            PlainBuilder builder;
            plain = builder.Build(objects);
          });
      // Compares only the number of roots, 500 on each side, and not the field values.
      if (!errors.Empty() || ours.size() != plain.size()) state.SkipWithError("the two builds differ");
      // Both builds went into this scene, so it is replaced each iteration to keep objects from
      // piling up; this happens outside the two measured lambdas.
      engine.UnloadSceneNow(*scene);
      scene = &engine.CreateScene("Bench.Build");
    }
  }
  state.SetItemsProcessed(state.iterations() * 5000);
}
BENCHMARK(BM_BuildObjectsFromParsedScene)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_LoadAndActivateScene5000Objects(benchmark::State& state) {
  RegisterOnce();
  platform::AssetDatabase::Instance().AddDocument("Scenes/Bench.Generated", Json{{"objects", MakeObjects(500, 10)}});
  platform::Engine engine;
  for (auto _ : state) {
    // The load advances through the ticks below, so their cost is part of the measured time.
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
  // Loaded once before the loop, which leaves only instantiation to be timed.
  auto source = platform::AssetDatabase::Instance().LoadTemplate("Bench/Template50", errors);
  if (!source) {
    state.SkipWithError("template did not load");
    return;
  }
  std::vector<platform::Ref<platform::GameObject>> made;
  // Room for a full batch up front keeps vector growth out of the timing; clear() below retains
  // the capacity for later iterations.
  made.reserve(1000);
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) made.push_back(platform::Instantiate(*source));
    state.PauseTiming();
    for (auto& m : made) platform::Object::DestroyNow(m.Get());
    made.clear();
    state.ResumeTiming();
  }
  // Counts template copies, not objects: 1000 per iteration, though each copy holds 50 objects.
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Instantiate50ObjectTemplate1000Times)->Unit(benchmark::kMillisecond);

}  // namespace
