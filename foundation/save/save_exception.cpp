#include "foundation/save/save_exception.h"

namespace KV::Lumo::SaveSystem {

SaveException::SaveException() : std::runtime_error("SaveException") {}

SaveException::SaveException(const std::string& message) : std::runtime_error(message) {}

SaveException::SaveException(const std::string& message, std::exception_ptr inner)
    : std::runtime_error(message), inner_(std::move(inner)) {}

std::string SaveException::InnerMessage() const {
  if (!inner_) return {};
  try {
    std::rethrow_exception(inner_);
  } catch (const std::exception& error) {
    return error.what();
  } catch (...) {
    return "unknown error";
  }
}

}  // namespace KV::Lumo::SaveSystem
