#include "platform/content/content_validator.h"

#include "platform/content/asset_database.h"
#include "platform/content/object_tree.h"
#include "platform/engine/engine.h"

namespace platform {

namespace {
std::vector<ContentObjectCheck>& ObjectChecks() {
  static std::vector<ContentObjectCheck> checks;
  return checks;
}
}  // namespace

void AddContentObjectCheck(ContentObjectCheck check) { ObjectChecks().push_back(std::move(check)); }

ContentErrors ValidateContent() {
  ContentErrors errors;
  auto& database = AssetDatabase::Instance();
  Engine& engine = Engine::Current();
  auto files = database.Files();
  errors.Append(database.IndexErrors());
  Scene& scratch = engine.CreateScene("$validation");
  scratch.SetLoaded(false);
  for (const ContentFile* file : files) {
    switch (file->kind) {
      case ContentFileKind::Broken:
        errors.Add(file->display, "", file->parseError);
        break;
      case ContentFileKind::Config:
        database.LoadConfig(file->path, errors);
        break;
      case ContentFileKind::Template:
        if (!database.LoadTemplate(file->path, errors)) break;
        [[fallthrough]];
      case ContentFileKind::Scene: {
        Engine::BuildScope scope(engine, &scratch);
        ObjectTreeBuilder builder(file->display, errors);
        const Json& document = *file->document;
        std::vector<GameObject*> roots = builder.Build(document["objects"], nullptr);
        for (const auto& check : ObjectChecks()) check(file->display, roots, errors);
        break;
      }
      case ContentFileKind::Keys: {
        const Json& keys = (*file->document)["keys"];
        if (!keys.is_object()) {
          errors.Add(file->display, "/keys", "expected an object of key -> content path");
          break;
        }
        for (const auto& [key, path] : keys.items()) {
          if (!path.is_string()) errors.Add(file->display, "/keys/" + key, "expected a content path");
          else if (!database.File(path.get<std::string>()))
            errors.Add(file->display, "/keys/" + key, "no content file " + path.get<std::string>());
        }
        break;
      }
    }
  }
  engine.UnloadSceneNow(scratch);
  return errors;
}

}  // namespace platform
