#pragma once

#include <exception>
#include <stdexcept>
#include <string>

namespace KV::Lumo::SaveSystem {

inline namespace Core {

// The fixed texts of the library's failures.
namespace SaveErrors {
inline constexpr const char* RootDoesNotExist = "Root does not exist";
inline constexpr const char* DecryptionFailed = "Decryption failed";
inline constexpr const char* DecompressionFailed = "Decompression failed";
inline constexpr const char* DeserialisationFailed = "Deserialisation failed";
inline constexpr const char* KeyDoesNotExist = "Key does not exists";
inline constexpr const char* SerialisationFailed = "Serialisation failed";
inline constexpr const char* CompressionFailed = "Compression failed";
inline constexpr const char* EncryptionFailed = "Encryption failed";
inline constexpr const char* FailedToWriteToFile = "Failed to write to file";
inline constexpr const char* FailedToLoadFile = "Failed to load file";
}  // namespace SaveErrors

class SaveException : public std::runtime_error {
 public:
  SaveException();
  explicit SaveException(const std::string& message);
  // `inner` is the error of the step that failed.
  SaveException(const std::string& message, std::exception_ptr inner);

  std::exception_ptr InnerException() const { return inner_; }
  // The inner error's text, or empty when there is none.
  std::string InnerMessage() const;

 private:
  std::exception_ptr inner_;
};

}  // namespace Core

}  // namespace KV::Lumo::SaveSystem
