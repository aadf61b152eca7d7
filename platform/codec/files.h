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

// Which file a path held when it was read or written: a later stamp that differs means the file
// was replaced or rewritten since. (The change time is left out: a rename changes it.)
struct FileStamp {
  bool exists = false;
  unsigned long long device = 0, inode = 0;
  long long size = 0, modifiedNs = 0;
  bool operator==(const FileStamp&) const = default;
};

struct FileReadResult {
  FileStatus status = FileStatus::Missing;
  std::string content;
  std::string error;  // the system's reason when status is not Ok
  FileStamp stamp;    // of the file read, when status is Ok
  bool tooLarge = false;  // Unreadable because it holds more than the read takes
  bool ok() const { return status == FileStatus::Ok; }
};

struct FileWriteResult {
  bool ok = false;
  std::string error;
  FileStamp stamp;  // of the file written, when ok
  explicit operator bool() const { return ok; }
};

// What a read takes at most unless told otherwise.
inline constexpr std::size_t kDefaultMaxReadBytes = std::size_t{64} << 20;

// mkdir -p; true when the folder exists afterwards.
bool CreateDirectories(const std::string& path, std::string* error = nullptr);

// The whole file. A leading UTF-8 byte-order mark is dropped. Only regular files (or links to
// them) are read, without ever blocking on the open: a FIFO, a device or a folder is Unreadable,
// and so is a file of more than `maxBytes`.
FileReadResult ReadTextFile(const std::string& path, std::size_t maxBytes = kDefaultMaxReadBytes);
// The whole file, byte for byte, on the same terms.
FileReadResult ReadBinaryFile(const std::string& path, std::size_t maxBytes = kDefaultMaxReadBytes);

// The stamp of what is at the path now; `exists` is false when there is no regular file.
FileStamp StampOf(const std::string& path);

// Creates or truncates the file and writes the content in place.
FileWriteResult WriteFile(const std::string& path, std::string_view content);

// Writes the content to a temporary file in the same folder, flushes it to the disk and renames
// it over `path`. A failure at any step leaves an existing file at `path` as it was, and a crash
// or power cut leaves either the old or the new content there, never a mix. The temporary's name
// never collides with a file already there (one left by a killed process, say).
FileWriteResult ReplaceFileAtomically(const std::string& path, std::string_view content);
// Deletes the temporaries that interrupted replaces of `path` left behind; how many went.
int RemoveStaleTemporaries(const std::string& path);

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
