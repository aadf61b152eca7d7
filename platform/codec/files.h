#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform::codec {

// File access for saves and settings. Text is UTF-8 without a byte-order mark; contents are
// passed as bytes in a std::string. Nothing here throws: results report what went wrong.

enum class FileStatus {
  Ok,
  Missing,     // no such file (or a folder on the way is missing)
  Unreadable,  // the file is there (or cannot be told apart) but reading it failed
};

struct FileReadResult {
  FileStatus status = FileStatus::Missing;
  std::string content;
  std::string error;  // the system's reason when status is not Ok
  bool ok() const { return status == FileStatus::Ok; }
};

struct FileWriteResult {
  bool ok = false;
  std::string error;
  explicit operator bool() const { return ok; }
};

// mkdir -p; true when the folder exists afterwards.
bool CreateDirectories(const std::string& path, std::string* error = nullptr);

// The whole file. A leading UTF-8 byte-order mark is dropped.
FileReadResult ReadTextFile(const std::string& path);
// The whole file, byte for byte.
FileReadResult ReadBinaryFile(const std::string& path);

// Creates or truncates the file and writes the content in place.
FileWriteResult WriteFile(const std::string& path, std::string_view content);

// Writes the content to a temporary file in the same folder, flushes it to the disk and renames
// it over `path`. A failure at any step leaves an existing file at `path` as it was, and a crash
// or power cut leaves either the old or the new content there, never a mix.
FileWriteResult ReplaceFileAtomically(const std::string& path, std::string_view content);

// Renames within one file system; fails when `to` exists already.
FileWriteResult MoveFile(const std::string& from, const std::string& to);

// A regular file (or a link to one) is at the path.
bool FileExists(const std::string& path);
// True when the file is gone afterwards.
bool DeleteFile(const std::string& path);

// Names (without folder) of the regular files in `folder` that match the shell-style
// `pattern` ("*.json"), sorted. Empty when the folder cannot be listed.
std::vector<std::string> ListFiles(const std::string& folder, std::string_view pattern);

// "a/b" from "a" and "b", with one separator.
std::string JoinPath(std::string_view folder, std::string_view name);

}  // namespace platform::codec
