#include "platform/content/content_error.h"

#include "platform/core/log.h"

namespace platform {

std::string ContentError::ToString() const {
  std::string out = file;
  if (!path.empty()) out += ": " + path;
  return out + ": " + message;
}

void ContentErrors::Add(std::string file, std::string path, std::string message) {
  errors_.push_back({std::move(file), std::move(path), std::move(message)});
}

void ContentErrors::Append(const ContentErrors& other) {
  errors_.insert(errors_.end(), other.errors_.begin(), other.errors_.end());
}

void ContentErrors::LogAll() const {
  for (const auto& error : errors_) Log::Error(error.ToString());
}

}  // namespace platform
