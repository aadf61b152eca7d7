#include "platform/animation/state_machine_behaviour.h"

#include <map>

#include "platform/animation/state_behaviour_types.h"

namespace platform::animation {

std::vector<std::shared_ptr<StateMachineBehaviour>> StateBehaviourList::Make() const {
  std::vector<std::shared_ptr<StateMachineBehaviour>> out;
  out.reserve(entries_.size());
  for (const auto& entry : entries_)
    if (auto made = entry.make()) out.push_back(std::move(made));
  return out;
}

namespace detail {
namespace {
std::map<std::type_index, BehaviourMaker>& Makers() {
  static std::map<std::type_index, BehaviourMaker> makers;
  return makers;
}
}  // namespace

void AddBehaviourMaker(std::type_index type, BehaviourMaker maker) { Makers().insert_or_assign(type, maker); }

const BehaviourMaker* FindBehaviourMaker(std::type_index type) {
  auto it = Makers().find(type);
  return it == Makers().end() ? nullptr : &it->second;
}
}  // namespace detail

namespace {

// Entries are {"$type": <registered state behaviour>, <fields>...}. Each read is checked once
// here, so faults are reported with the file; animators read the fields again for their own
// instances.
class BehaviourListOps final : public ValueOps {
 public:
  BehaviourListOps() : ValueOps(FieldKind::List, typeid(StateBehaviourList)) {}

  void Read(const Json& json, void* value, ReadContext& context) const override {
    auto& list = *static_cast<StateBehaviourList*>(value);
    list.Clear();
    if (json.is_null()) return;
    if (!json.is_array()) return context.Error(std::string("expected an array, got ") + codec::KindName(json));
    for (std::size_t i = 0; i < json.size(); ++i) {
      ReadContext::Member at(context, i);
      const Json& entry = json[i];
      auto type = entry.is_object() ? entry.find("$type") : entry.end();
      if (!entry.is_object() || type == entry.end() || !type->is_string()) {
        context.Error("expected a state behaviour {\"$type\": name, fields...}");
        continue;
      }
      std::string error;
      const TypeInfo* info = TypeRegistry::FindByName(type->get_ref<const std::string&>(), &error);
      const detail::BehaviourMaker* maker = info ? detail::FindBehaviourMaker(info->type) : nullptr;
      if (!info) {
        context.Error(error);
        continue;
      }
      if (!maker || !info->IsOrDerives<StateMachineBehaviour>()) {
        context.Error(info->fullName + " is no state behaviour");
        continue;
      }
      auto trial = maker->make();
      TypeRegistry::ReadFields(*info, entry, maker->root(trial.get()), context, {"$type"});
      detail::BehaviourMaker copy = *maker;
      list.Add(
          [info, copy, entry] {
            auto made = copy.make();
            ContentErrors ignored;  // reported when the list was read
            ReadContext quiet("", ignored);
            TypeRegistry::ReadFields(*info, entry, copy.root(made.get()), quiet, {"$type"});
            return made;
          },
          entry);
    }
  }

  Json Write(const void* value, WriteContext&) const override {
    const auto& list = *static_cast<const StateBehaviourList*>(value);
    Json out = Json::array();
    for (std::size_t i = 0; i < list.Size(); ++i)
      if (!list.Source(i).is_null()) out.push_back(list.Source(i));
    return out;
  }

  void Reset(void* value) const override { static_cast<StateBehaviourList*>(value)->Clear(); }
};

}  // namespace
}  // namespace platform::animation

namespace platform {
template <>
const ValueOps& OpsOf<animation::StateBehaviourList>() {
  static const animation::BehaviourListOps ops;
  return ops;
}
}  // namespace platform
