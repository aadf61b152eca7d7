#pragma once

#include <string>
#include <vector>

namespace platform {

// One fault found while reading content: the file, the JSON pointer inside it and what is wrong.
struct ContentError {
  std::string file;
  std::string path;
  std::string message;
  // "content/Scenes/1.MetaScene.json: /objects/2/components/0/fields/speed: expected a number"
  std::string ToString() const;
};

class ContentErrors {
 public:
  void Add(std::string file, std::string path, std::string message);
  void Append(const ContentErrors& other);
  const std::vector<ContentError>& All() const { return errors_; }
  bool Empty() const { return errors_.empty(); }
  std::size_t Count() const { return errors_.size(); }
  // Each error as one error log line.
  void LogAll() const;

 private:
  std::vector<ContentError> errors_;
};

}  // namespace platform
