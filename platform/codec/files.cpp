#include "platform/codec/files.h"

#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace platform::codec {
namespace {

std::string ErrnoText(std::string_view what, const std::string& path, int code) {
  return std::string(what) + " '" + path + "': " + std::strerror(code);
}

// Closes on scope exit unless released.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }
  // close() can report a delayed write error, so callers that write check it.
  int Close() {
    const int result = ::close(fd_);
    fd_ = -1;
    return result;
  }

 private:
  int fd_;
};

bool WriteAll(int fd, std::string_view content, int& errorCode) {
  const char* data = content.data();
  std::size_t left = content.size();
  while (left > 0) {
    const ssize_t written = ::write(fd, data, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      errorCode = errno;
      return false;
    }
    data += written;
    left -= static_cast<std::size_t>(written);
  }
  return true;
}

FileStamp StampFrom(const struct stat& info) {
  FileStamp stamp;
  stamp.exists = true;
  stamp.device = static_cast<unsigned long long>(info.st_dev);
  stamp.inode = static_cast<unsigned long long>(info.st_ino);
  stamp.size = static_cast<long long>(info.st_size);
  stamp.modifiedNs = static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec;
  return stamp;
}

FileReadResult ReadFile(const std::string& path, std::size_t maxBytes) {
  FileReadResult result;
  // Non-blocking, so that a FIFO put in the file's place cannot hang the open; regular files
  // read the same either way.
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (fd.get() < 0) {
    const int code = errno;
    result.status = (code == ENOENT || code == ENOTDIR) ? FileStatus::Missing : FileStatus::Unreadable;
    result.error = ErrnoText("cannot open", path, code);
    return result;
  }
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) {
    result.status = FileStatus::Unreadable;
    result.error = ErrnoText("cannot stat", path, errno);
    return result;
  }
  if (!S_ISREG(info.st_mode)) {
    result.status = FileStatus::Unreadable;
    result.error = S_ISDIR(info.st_mode) ? ErrnoText("cannot read", path, EISDIR)
                                         : "cannot read '" + path + "': not a regular file";
    return result;
  }
  auto tooLarge = [&] {
    result.status = FileStatus::Unreadable;
    result.tooLarge = true;
    result.error = "cannot read '" + path + "': larger than " + std::to_string(maxBytes) + " bytes";
    result.content.clear();
    return result;
  };
  if (static_cast<unsigned long long>(info.st_size) > maxBytes) return tooLarge();
  result.stamp = StampFrom(info);
  if (info.st_size > 0) result.content.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fd.get(), buffer, sizeof(buffer));
    if (got < 0) {
      if (errno == EINTR) continue;
      result.status = FileStatus::Unreadable;
      result.error = ErrnoText("cannot read", path, errno);
      result.content.clear();
      return result;
    }
    if (got == 0) break;
    // A file that grows while it is read is held to the limit too.
    if (result.content.size() + static_cast<std::size_t>(got) > maxBytes) return tooLarge();
    result.content.append(buffer, static_cast<std::size_t>(got));
  }
  result.status = FileStatus::Ok;
  return result;
}

std::string ParentOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

FileWriteResult WriteFailure(std::string error) { return FileWriteResult{false, std::move(error), {}}; }

// The names of a file's temporaries start with this.
std::string TemporaryPrefix(const std::string& name) { return "." + name + ".tmp-"; }


}  // namespace

bool CreateDirectories(const std::string& path, std::string* error) {
  std::error_code code;
  std::filesystem::create_directories(path, code);
  if (std::filesystem::is_directory(path)) return true;
  if (error) *error = "cannot create folder '" + path + "': " + (code ? code.message() : "not a folder");
  return false;
}

FileReadResult ReadTextFile(const std::string& path, std::size_t maxBytes) {
  FileReadResult result = ReadFile(path, maxBytes);
  constexpr std::string_view kBom = "\xEF\xBB\xBF";
  if (result.ok() && std::string_view(result.content).substr(0, kBom.size()) == kBom) {
    result.content.erase(0, kBom.size());
  }
  return result;
}

FileReadResult ReadBinaryFile(const std::string& path, std::size_t maxBytes) { return ReadFile(path, maxBytes); }

FileStamp StampOf(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return {};
  return StampFrom(info);
}

FileWriteResult WriteFile(const std::string& path, std::string_view content) {
  FileDescriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
  if (fd.get() < 0) return WriteFailure(ErrnoText("cannot open", path, errno));
  int code = 0;
  if (!WriteAll(fd.get(), content, code)) return WriteFailure(ErrnoText("cannot write", path, code));
  if (fd.Close() != 0) return WriteFailure(ErrnoText("cannot close", path, errno));
  return FileWriteResult{true, {}, {}};
}

FileWriteResult ReplaceFileAtomically(const std::string& path, std::string_view content) {
  static std::atomic<unsigned> counter{0};
  const std::string folder = ParentOf(path);
  // Hidden and without the target's extension, so listings never take it for a real file. The
  // process id and a counter make the name unique among live writers; a stale file of a killed
  // process that had the same id is stepped over.
  const std::string prefix = JoinPath(folder, TemporaryPrefix(NameOf(path)) + std::to_string(::getpid()) + "-");
  std::string temp;
  int fdValue = -1;
  for (int attempt = 0; attempt < 1000 && fdValue < 0; ++attempt) {
    temp = prefix + std::to_string(counter.fetch_add(1));
    fdValue = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fdValue < 0 && errno != EEXIST) break;
  }
  FileDescriptor fd(fdValue);
  if (fd.get() < 0) return WriteFailure(ErrnoText("cannot create", temp, errno));
  auto fail = [&](std::string message) {
    if (fd.get() >= 0) fd.Close();
    ::unlink(temp.c_str());
    return FileWriteResult{false, std::move(message), {}};
  };
  int code = 0;
  if (!WriteAll(fd.get(), content, code)) return fail(ErrnoText("cannot write", temp, code));
  if (::fsync(fd.get()) != 0) return fail(ErrnoText("cannot flush", temp, errno));
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) return fail(ErrnoText("cannot stat", temp, errno));
  if (fd.Close() != 0) return fail(ErrnoText("cannot close", temp, errno));
  // The folder is not synced: a power cut right after may bring back the old file, never a torn one.
  if (::rename(temp.c_str(), path.c_str()) != 0) return fail(ErrnoText("cannot replace", path, errno));
  return {true, {}, StampFrom(info)};
}

int RemoveStaleTemporaries(const std::string& path) {
  int removed = 0;
  const std::string folder = ParentOf(path);
  const std::string prefix = TemporaryPrefix(NameOf(path));
  std::error_code code;
  for (std::filesystem::directory_iterator it(folder, code), end; !code && it != end; it.increment(code)) {
    const std::string name = it->path().filename().string();
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    if (::unlink(it->path().c_str()) == 0) ++removed;
  }
  return removed;
}

FileWriteResult MoveFile(const std::string& from, const std::string& to) {
  struct stat info {};
  if (::lstat(to.c_str(), &info) == 0) return WriteFailure(ErrnoText("cannot move to", to, EEXIST));
  if (::rename(from.c_str(), to.c_str()) != 0) return WriteFailure(ErrnoText("cannot move", from, errno));
  return FileWriteResult{true, {}, {}};
}

bool FileExists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool DeleteFile(const std::string& path) {
  if (::unlink(path.c_str()) == 0) return true;
  return errno == ENOENT;
}

std::vector<std::string> ListFiles(const std::string& folder, std::string_view pattern) {
  std::vector<std::string> names;
  std::error_code code;
  const std::string glob(pattern);
  for (std::filesystem::directory_iterator it(folder, code), end; !code && it != end; it.increment(code)) {
    std::error_code entryCode;
    if (!it->is_regular_file(entryCode)) continue;
    std::string name = it->path().filename().string();
    if (::fnmatch(glob.c_str(), name.c_str(), FNM_PERIOD) == 0) names.push_back(std::move(name));
  }
  if (code) return {};
  std::sort(names.begin(), names.end());
  return names;
}

std::string JoinPath(std::string_view folder, std::string_view name) {
  if (folder.empty()) return std::string(name);
  std::string path(folder);
  if (path.back() != '/') path.push_back('/');
  path.append(name);
  return path;
}

}  // namespace platform::codec
