#include "platform/content/persistent_event.h"

#include "platform/core/log.h"

namespace platform {

const char* CallModeName(CallMode mode) {
  switch (mode) {
    case CallMode::None: return "none";
    case CallMode::Int: return "int";
    case CallMode::Float: return "float";
    case CallMode::Bool: return "bool";
    case CallMode::String: return "string";
    case CallMode::Object: return "object";
    case CallMode::Forward: return "forward";
  }
  return "?";
}

namespace {
bool ParseMode(std::string_view text, CallMode& mode) {
  for (CallMode m : {CallMode::None, CallMode::Int, CallMode::Float, CallMode::Bool, CallMode::String, CallMode::Object,
                     CallMode::Forward}) {
    if (text == CallModeName(m)) {
      mode = m;
      return true;
    }
  }
  return false;
}

ArgKind KindOfMode(CallMode mode) {
  switch (mode) {
    case CallMode::Int: return ArgKind::Int;
    case CallMode::Float: return ArgKind::Float;
    case CallMode::Bool: return ArgKind::Bool;
    case CallMode::String: return ArgKind::String;
    case CallMode::Object: return ArgKind::Object;
    default: return ArgKind::None;
  }
}

// A constant of one kind passes to an operation of another only between the two number kinds.
bool Compatible(ArgKind given, ArgKind wanted) {
  if (given == wanted) return true;
  return (given == ArgKind::Int && wanted == ArgKind::Float) || (given == ArgKind::Float && wanted == ArgKind::Int);
}
}  // namespace

void PersistentEventBase::InvokePersistent(const OpArg& forwarded) const {
  // A call may change the list (a listener rebinding the button); walk a copy.
  auto calls = calls_;
  for (const auto& call : calls) {
    Object* target = call.target.Get();
    if (!target) {
      Log::Warning("Event call '" + call.operation + "' skipped: its target is destroyed");
      continue;
    }
    const OperationInfo* op = TypeRegistry::FindOperation(*target, call.operation);
    if (!op) {
      Log::Warning("Event call skipped: " + target->ToString() + " has no operation '" + call.operation + "'");
      continue;
    }
    try {
      op->invoke(*target, call.mode == CallMode::Forward ? forwarded : call.argument);
    } catch (const std::exception& e) {
      Log::Exception(e, target->ToString() + " " + call.operation);
    }
  }
}

namespace content_detail {

void ReadEvent(const Json& json, PersistentEventBase& event, ReadContext& context) {
  event.ClearPersistentCalls();
  if (json.is_null()) return;
  const Json* list = &json;
  if (json.is_object() && json.contains("calls")) list = &json["calls"];
  if (!list->is_array()) return context.Error(std::string("expected a list of calls, got ") + codec::KindName(json));
  std::size_t index = 0;
  for (const Json& entry : *list) {
    ReadContext::Member at(context, index++);
    if (!entry.is_object()) {
      context.Error(std::string("expected a call object, got ") + codec::KindName(entry));
      continue;
    }
    PersistentCall call;
    Object* target = nullptr;
    {
      ReadContext::Member t(context, "target");
      auto it = entry.find("target");
      if (it == entry.end() || it->is_null()) {
        context.Error("a call needs a target");
        continue;
      }
      target = ResolveObjectRef(*it, context);
      if (!target) continue;
    }
    auto opIt = entry.find("operation");
    if (opIt == entry.end() || !opIt->is_string()) {
      ReadContext::Member o(context, "operation");
      context.Error("a call needs an operation name");
      continue;
    }
    call.operation = opIt->get<std::string>();
    const OperationInfo* op = TypeRegistry::FindOperation(*target, call.operation);
    if (!op) {
      ReadContext::Member o(context, "operation");
      const TypeInfo* type = TypeRegistry::TypeOf(*target);
      context.Error("unknown operation '" + call.operation + "' on " + (type ? type->fullName : target->ToString()));
      continue;
    }
    if (auto modeIt = entry.find("mode"); modeIt != entry.end()) {
      ReadContext::Member m(context, "mode");
      if (!modeIt->is_string() || !ParseMode(modeIt->get_ref<const std::string&>(), call.mode)) {
        context.Error("mode is one of none, int, float, bool, string, object, forward");
        continue;
      }
    } else if (op->arg != ArgKind::None) {
      context.Error("operation '" + call.operation + "' takes " + ArgKindName(op->arg) + ": the call needs a mode");
      continue;
    }
    ArgKind given = call.mode == CallMode::Forward ? event.ForwardedKind() : KindOfMode(call.mode);
    if (op->arg != ArgKind::None && !Compatible(given, op->arg)) {
      ReadContext::Member m(context, "mode");
      context.Error("operation '" + call.operation + "' takes " + ArgKindName(op->arg) + ", the call gives " +
                    ArgKindName(given));
      continue;
    }
    if (call.mode != CallMode::None && call.mode != CallMode::Forward) {
      ReadContext::Member a(context, "argument");
      auto argIt = entry.find("argument");
      const Json& arg = argIt == entry.end() ? Json() : *argIt;
      std::size_t before = context.Errors().Count();
      switch (call.mode) {
        case CallMode::Int: {
          int v = 0;
          ReadValue(arg, v, context);
          call.argument = v;
          break;
        }
        case CallMode::Float: {
          float v = 0;
          ReadValue(arg, v, context);
          call.argument = v;
          break;
        }
        case CallMode::Bool: {
          bool v = false;
          ReadValue(arg, v, context);
          call.argument = v;
          break;
        }
        case CallMode::String: {
          std::string v;
          ReadValue(arg, v, context);
          call.argument = v;
          break;
        }
        case CallMode::Object:
          call.argument = Ref<Object>(ResolveObjectRef(arg, context));
          break;
        default: break;
      }
      if (context.Errors().Count() != before) continue;
    }
    call.target = Ref<Object>(target);
    event.AddPersistentCall(std::move(call));
  }
}

Json WriteEvent(const PersistentEventBase& event, WriteContext& context) {
  Json out = Json::array();
  for (const auto& call : event.PersistentCalls()) {
    Json entry = Json::object();
    entry["target"] = context.ObjectRef(call.target.Get());
    entry["operation"] = call.operation;
    entry["mode"] = CallModeName(call.mode);
    const OpArg& a = call.argument;
    switch (call.mode) {
      case CallMode::Int: entry["argument"] = std::holds_alternative<int>(a) ? std::get<int>(a) : 0; break;
      case CallMode::Float:
        entry["argument"] = codec::FloatToJsonNumber(std::holds_alternative<float>(a) ? std::get<float>(a) : 0.0f);
        break;
      case CallMode::Bool: entry["argument"] = std::holds_alternative<bool>(a) && std::get<bool>(a); break;
      case CallMode::String:
        entry["argument"] = std::holds_alternative<std::string>(a) ? std::get<std::string>(a) : std::string();
        break;
      case CallMode::Object:
        entry["argument"] =
            context.ObjectRef(std::holds_alternative<Ref<Object>>(a) ? std::get<Ref<Object>>(a).Get() : nullptr);
        break;
      default: break;
    }
    out.push_back(std::move(entry));
  }
  return out;
}

}  // namespace content_detail
}  // namespace platform
