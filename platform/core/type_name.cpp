#include "platform/core/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <memory>

namespace platform {
namespace {

std::map<std::type_index, TypeNameInfo>& Names() {
  static std::map<std::type_index, TypeNameInfo> names;
  return names;
}

std::string ShortOf(const std::string& full) {
  // Template arguments may hold dots of their own; cut at the last dot outside them.
  int depth = 0;
  for (std::size_t i = full.size(); i-- > 0;) {
    char c = full[i];
    if (c == '>') ++depth;
    if (c == '<') --depth;
    if (depth == 0 && (c == '.' || c == '+')) return full.substr(i + 1);
  }
  return full;
}

TypeNameInfo Make(std::string full) {
  TypeNameInfo info;
  info.shortName = ShortOf(full);
  info.full = std::move(full);
  return info;
}

std::string DefaultFullName(const char* mangled) {
  std::string name = TypeNames::Demangle(mangled);
  std::string out;
  out.reserve(name.size());
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
      out.push_back('.');
      ++i;
    } else {
      out.push_back(name[i]);
    }
  }
  return out;
}

}  // namespace

std::string TypeNames::Demangle(const char* mangled) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                    std::free);
  return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
}

const TypeNameInfo& TypeNames::Of(std::type_index type) {
  auto& names = Names();
  auto it = names.find(type);
  if (it != names.end()) return it->second;
  return names.emplace(type, Make(DefaultFullName(type.name()))).first->second;
}

const TypeNameInfo& TypeNames::Of(const std::type_info& type) { return Of(std::type_index(type)); }

void TypeNames::Register(const std::type_info& type, std::string fullName) {
  Names()[std::type_index(type)] = Make(std::move(fullName));
}

}  // namespace platform
