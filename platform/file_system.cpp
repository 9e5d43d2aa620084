#include "platform/file_system.h"

namespace tarvolin {

// Supplied by the build: the Windows binding in the program, an in-memory
// file system in the native build.
FileSystem& DefaultFileSystem();

namespace {
FileSystem* g_current = nullptr;
// Windows' text for ERROR_NOT_SUPPORTED.
const char kNotSupported[] = "The request is not supported.";
}  // namespace

void File::Flush() { throw IoError(kNotSupported); }
int64_t File::ModifiedTime() { throw IoError(kNotSupported); }
void File::SetModifiedTime(int64_t) { throw IoError(kNotSupported); }
FileIdentity File::Identity() { throw IoError(kNotSupported); }
void File::DeleteWhenClosed() { throw IoError(kNotSupported); }

// A file system without short names (the in-memory one) has no aliases to give.
std::optional<std::string> FileSystem::ShortPath(const std::string&) { return std::nullopt; }
std::optional<std::string> FileSystem::LongPath(const std::string&) { return std::nullopt; }

FileSystem& Files() { return g_current ? *g_current : DefaultFileSystem(); }

ScopedFileSystem::ScopedFileSystem(FileSystem& fs) : previous_(g_current) { g_current = &fs; }

ScopedFileSystem::~ScopedFileSystem() { g_current = previous_; }

std::string JoinPath(const std::string& folder, const std::string& name) {
  if (!folder.empty() && folder.back() == '\\') return folder + name;
  return folder + "\\" + name;
}

IoError NamingFile(const std::string& path, const IoError& error) {
  return IoError(path + "\r" + error.what());
}

std::string WithLongNames(const std::string& path) {
  if (path.find('~') == std::string::npos) return path;
  return Files().LongPath(path).value_or(path);
}

std::string FileNamePart(const std::string& path) {
  const size_t cut = path.find_last_of("\\:");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

std::string FolderPart(const std::string& path) {
  const size_t cut = path.find_last_of("\\:");
  // The separator stays in the folder part: "C:\a\b.mp3" gives "C:\a\" and the drive-relative
  // "C:b.mp3" gives "C:".
  return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

}  // namespace tarvolin
