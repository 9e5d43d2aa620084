#include "platform/win32_file_system.h"

#include <windows.h>
// After windows.h, whose types it needs.
#include <shlobj.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>

#include "platform/text_codec.h"
#include "platform/win32_wide.h"

namespace tarvolin {

std::string SystemErrorText(unsigned long code) {
  wchar_t* text = nullptr;
  DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::string result =
      length ? FromWide(std::wstring_view(text, length)) : "System error " + std::to_string(code);
  if (text) LocalFree(text);
  while (!result.empty() &&
         (result.back() == '\n' || result.back() == '\r' || result.back() == ' '))
    result.pop_back();
  return result;
}

namespace {

// The absolute path of a path, a relative one from the current folder.
std::optional<std::string> FullPath(const std::string& path) {
  const std::wstring wide = ToWide(path);
  const DWORD needed = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (needed == 0) return std::nullopt;
  std::wstring full(needed, L'\0');
  const DWORD length = GetFullPathNameW(wide.c_str(), needed, full.data(), nullptr);
  if (length == 0 || length >= needed) return std::nullopt;
  full.resize(length);
  return FromWide(full);
}

// How long a path may be before the system needs it in the "\\?\" form:
// MAX_PATH less the 12 characters CreateDirectory keeps for an 8.3 name.
constexpr size_t kLongestPlainPath = MAX_PATH - 12;

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

// A character that Windows refuses in a name (and a wildcard in a search).
bool IsForbiddenInName(wchar_t c) {
  return c < 32 || c == L'<' || c == L'>' || c == L'"' || c == L'|' || c == L'?' || c == L'*' ||
         c == L':';
}

// Where the names of an absolute path begin: after "C:\" or after
// "\\server\share\"; 0 for any other form ("\\?\", a relative path).
size_t RootLength(const std::wstring& path) {
  if (path.size() >= 3 && path[1] == L':' && IsSeparator(path[2])) return 3;
  if (path.size() < 3 || !IsSeparator(path[0]) || !IsSeparator(path[1]) || path[2] == L'?' ||
      path[2] == L'.')
    return 0;
  size_t at = 2;
  for (int part = 0; part < 2; ++part) {
    while (at < path.size() && !IsSeparator(path[at])) ++at;
    if (at == path.size()) return 0;
    ++at;
  }
  return at;
}

std::wstring FullWidePath(const std::wstring& path) {
  const DWORD needed = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (needed == 0) return path;
  std::wstring full(needed, L'\0');
  const DWORD length = GetFullPathNameW(path.c_str(), needed, full.data(), nullptr);
  if (length == 0 || length >= needed) return path;
  full.resize(length);
  return full;
}

// The "\\?\" form of a path long enough to need it, which the system takes
// as it stands, so the path is made absolute and whole first.
std::wstring WithLongPrefix(const std::wstring& path) {
  if (path.size() <= kLongestPlainPath || path.compare(0, 4, L"\\\\?\\") == 0) return path;
  const std::wstring full = FullWidePath(path);
  if (full.size() >= 3 && full[1] == L':') return L"\\\\?\\" + full;
  if (RootLength(full) > 0) return L"\\\\?\\UNC\\" + full.substr(2);
  return full;
}

// The name under which the system opens the entry called name in folder
// (an absolute path, without its "\\?\" form): the entry's 8.3 alias when
// name holds a character Windows forbids. Wine lists a Linux file such as
// `<html> "quotes".mp3` under its own name but opens it only by that alias
// (under any other name it fails with ERROR_INVALID_NAME, "\\?\" or not);
// in the search the forbidden characters are wildcards, so the folder is
// searched whole and the entry found by its exact name. A name no entry
// has stays as it is, and so fails as the system fails it.
std::wstring OpenableName(const std::wstring& folder, const std::wstring& name,
                          FileCallCounts& calls) {
  ++calls.list;
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileW(WithLongPrefix(folder + L"*").c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return name;
  std::wstring alias;
  do {
    ++calls.list;
    if (name == data.cFileName) {
      alias = data.cAlternateFileName;
      break;
    }
  } while (FindNextFileW(find, &data));
  FindClose(find);
  return alias.empty() ? name : alias;
}

}  // namespace

// Long paths: the "\\?\" form rather than the manifest's longPathAware,
// which Windows honours only where the LongPathsEnabled policy is set as
// well, while the "\\?\" form works on every Windows since XP with the wide
// calls. Wine takes both forms, and paths over MAX_PATH without either.
std::wstring SystemPath(const std::string& path, bool last_is_pattern, FileCallCounts& calls) {
  std::wstring wide = ToWide(path);
  if (wide.compare(0, 4, L"\\\\?\\") == 0 || wide.compare(0, 4, L"\\\\.\\") == 0) return wide;
  // Only a name with a forbidden character costs a search: a drive's colon
  // and a pattern's mask are no names.
  const size_t names_from = wide.size() >= 2 && wide[1] == L':' ? 2 : 0;
  size_t names_end = wide.size();
  if (last_is_pattern) {
    names_end = wide.find_last_of(L"\\/");
    if (names_end == std::wstring::npos || names_end < names_from) names_end = names_from;
  }
  if (std::find_if(wide.begin() + static_cast<std::ptrdiff_t>(names_from),
                   wide.begin() + static_cast<std::ptrdiff_t>(names_end),
                   IsForbiddenInName) != wide.begin() + static_cast<std::ptrdiff_t>(names_end)) {
    // Each folder or file name with a forbidden character, from the root
    // on, becomes the name the system opens.
    std::wstring full = FullWidePath(wide);
    const size_t root = RootLength(full);
    if (root > 0) {
      std::wstring mapped = full.substr(0, root);
      size_t at = root;
      while (at <= full.size()) {
        size_t end = at;
        while (end < full.size() && !IsSeparator(full[end])) ++end;
        const std::wstring name = full.substr(at, end - at);
        const bool last = end == full.size();
        if (!(last && last_is_pattern) &&
            std::find_if(name.begin(), name.end(), IsForbiddenInName) != name.end())
          mapped += OpenableName(mapped, name, calls);
        else
          mapped += name;
        if (last) break;
        mapped += L'\\';
        at = end + 1;
      }
      wide = std::move(mapped);
    }
  }
  return WithLongPrefix(wide);
}

namespace {

// The serial number of the volume a path lies on: that of its root ("C:\",
// "\\server\share\"), learnt once per root.
uint64_t VolumeSerialOf(const std::string& path) {
  const std::string full = FullPath(path).value_or(std::string());
  std::string root;
  if (full.size() >= 3 && full[1] == ':') {
    root = full.substr(0, 3);
  } else if (full.compare(0, 2, "\\\\") == 0) {
    const size_t server = full.find('\\', 2);
    const size_t share = server == std::string::npos ? server : full.find('\\', server + 1);
    root = (share == std::string::npos ? full : full.substr(0, share)) + "\\";
  }
  static std::mutex mutex;
  static std::map<std::string, uint64_t> serials;
  std::lock_guard<std::mutex> lock(mutex);
  auto it = serials.find(root);
  if (it != serials.end()) return it->second;
  DWORD serial = 0;
  if (!root.empty())
    GetVolumeInformationW(ToWide(root).c_str(), nullptr, 0, &serial, nullptr, nullptr, nullptr, 0);
  serials.emplace(root, serial);
  return serial;
}

[[noreturn]] void ThrowError(DWORD code) {
  if (code == ERROR_SHARING_VIOLATION || code == ERROR_LOCK_VIOLATION)
    throw SharingViolationError(SystemErrorText(code));
  throw IoError(SystemErrorText(code));
}

[[noreturn]] void ThrowLastError() { ThrowError(GetLastError()); }

// Reads and writes go through the handle's own file pointer, moved only when
// it is not where the next access starts: under Wine a read at an explicit
// offset (an OVERLAPPED position) costs about half again as much as one at
// the file pointer.
class Win32File : public File {
 public:
  Win32File(HANDLE handle, FileCallCounts& calls, std::string path)
      : handle_(handle), calls_(calls), path_(std::move(path)) {}
  ~Win32File() override {
    ++calls_.close;
    CloseHandle(handle_);
  }

  int64_t Size() override {
    ++calls_.size;
    LARGE_INTEGER size;
    if (!GetFileSizeEx(handle_, &size)) ThrowLastError();
    return size.QuadPart;
  }

  size_t ReadAt(int64_t offset, void* buffer, size_t n) override {
    if (offset < 0) throw IoError(SystemErrorText(ERROR_NEGATIVE_SEEK));
    MoveTo(offset);
    return ReadHere(buffer, n);
  }

  int64_t ReadTail(void* buffer, size_t n) override {
    // One positioning from the end gives the size and the start of the tail;
    // a file shorter than n fails here with the system's own error.
    ++calls_.seek;
    LARGE_INTEGER distance, at;
    distance.QuadPart = -static_cast<int64_t>(n);
    if (!SetFilePointerEx(handle_, distance, &at, FILE_END)) {
      position_ = -1;
      const DWORD code = GetLastError();
      if (code == ERROR_NEGATIVE_SEEK) throw ShortFileError(SystemErrorText(code));
      throw IoError(SystemErrorText(code));
    }
    position_ = at.QuadPart;
    if (ReadHere(buffer, n) != n) throw IoError(SystemErrorText(ERROR_HANDLE_EOF));
    return at.QuadPart + static_cast<int64_t>(n);
  }

  void WriteAt(int64_t offset, const void* buffer, size_t n) override {
    if (offset < 0) throw IoError(SystemErrorText(ERROR_NEGATIVE_SEEK));
    MoveTo(offset);
    size_t total = 0;
    while (total < n) {
      ++calls_.write;
      DWORD chunk = static_cast<DWORD>(std::min<size_t>(n - total, 1u << 30));
      DWORD put = 0;
      BOOL ok = WriteFile(handle_, static_cast<const char*>(buffer) + total, chunk, &put, nullptr);
      position_ += put;
      if (!ok) ThrowLastError();
      if (put == 0) throw IoError(SystemErrorText(ERROR_WRITE_FAULT));
      total += put;
    }
  }

  void Truncate(int64_t size) override {
    if (size < 0) throw IoError(SystemErrorText(ERROR_NEGATIVE_SEEK));
    MoveTo(size);
    ++calls_.truncate;
    if (!SetEndOfFile(handle_)) ThrowLastError();
  }

  uint32_t Attributes() override {
    ++calls_.handle_info;
    FILE_BASIC_INFO info{};
    if (!GetFileInformationByHandleEx(handle_, FileBasicInfo, &info, sizeof info)) return 0;
    return info.FileAttributes;
  }

  void Flush() override {
    ++calls_.flush;
    if (!FlushFileBuffers(handle_)) ThrowLastError();
  }

  int64_t ModifiedTime() override {
    ++calls_.times;
    FILETIME written;
    if (!GetFileTime(handle_, nullptr, nullptr, &written)) ThrowLastError();
    return static_cast<int64_t>((static_cast<uint64_t>(written.dwHighDateTime) << 32) |
                                written.dwLowDateTime);
  }

  void SetModifiedTime(int64_t time) override {
    ++calls_.times;
    FILETIME written;
    written.dwLowDateTime = static_cast<DWORD>(static_cast<uint64_t>(time));
    written.dwHighDateTime = static_cast<DWORD>(static_cast<uint64_t>(time) >> 32);
    if (!SetFileTime(handle_, nullptr, nullptr, &written)) ThrowLastError();
  }

  // The file's index on its volume (FileInternalInformation) and the serial
  // number of the volume its path names. Both by the calls that cost least:
  // under Wine every call that gives the serial with the index (
  // GetFileInformationByHandle, FileIdInfo) queries the volume, about 0.5 ms
  // each, while the index alone costs a status call, and the serial is
  // learnt once per volume.
  FileIdentity Identity() override {
    ++calls_.handle_info;
    using Query = LONG(WINAPI*)(HANDLE, void*, void*, ULONG, int);
    static const auto query = reinterpret_cast<Query>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQueryInformationFile")));
    void* status[2];  // IO_STATUS_BLOCK
    LARGE_INTEGER index;
    constexpr int kFileInternalInformation = 6;
    if (!query || query(handle_, status, &index, sizeof index, kFileInternalInformation) < 0) {
      BY_HANDLE_FILE_INFORMATION info;
      if (!GetFileInformationByHandle(handle_, &info)) ThrowLastError();
      return {info.dwVolumeSerialNumber,
              (static_cast<uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
    }
    return {VolumeSerialOf(path_), static_cast<uint64_t>(index.QuadPart)};
  }

  void DeleteWhenClosed() override {
    ++calls_.remove;
    FILE_DISPOSITION_INFO disposition{TRUE};
    if (!SetFileInformationByHandle(handle_, FileDispositionInfo, &disposition, sizeof disposition))
      ThrowLastError();
  }

 private:
  void MoveTo(int64_t offset) {
    if (offset == position_) return;
    ++calls_.seek;
    LARGE_INTEGER where;
    where.QuadPart = offset;
    if (!SetFilePointerEx(handle_, where, nullptr, FILE_BEGIN)) {
      position_ = -1;
      ThrowLastError();
    }
    position_ = offset;
  }

  size_t ReadHere(void* buffer, size_t n) {
    size_t total = 0;
    while (total < n) {
      ++calls_.read;
      DWORD chunk = static_cast<DWORD>(std::min<size_t>(n - total, 1u << 30));
      DWORD got = 0;
      BOOL ok = ReadFile(handle_, static_cast<char*>(buffer) + total, chunk, &got, nullptr);
      position_ += got;
      if (!ok) ThrowLastError();
      total += got;
      if (got < chunk) break;  // end of file
    }
    return total;
  }

  HANDLE handle_;
  FileCallCounts& calls_;
  std::string path_;      // as opened
  int64_t position_ = 0;  // where the file pointer stands; -1 when unknown
};

}  // namespace

std::unique_ptr<File> Win32FileSystem::Open(const std::string& path, OpenMode mode) {
  ++calls_.open;
  DWORD access = GENERIC_READ | (mode != OpenMode::kRead ? GENERIC_WRITE : 0);
  DWORD share = FILE_SHARE_READ | (mode != OpenMode::kEdit ? FILE_SHARE_WRITE : 0);
  HANDLE handle = CreateFileW(SystemPath(path, false, calls_).c_str(), access, share, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) ThrowLastError();
  return std::make_unique<Win32File>(handle, calls_, path);
}

std::unique_ptr<File> Win32FileSystem::Create(const std::string& path) {
  ++calls_.open;
  HANDLE handle =
      CreateFileW(SystemPath(path, false, calls_).c_str(), GENERIC_READ | GENERIC_WRITE,
                  FILE_SHARE_READ, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) ThrowLastError();
  return std::make_unique<Win32File>(handle, calls_, path);
}

std::unique_ptr<File> Win32FileSystem::CreateNew(const std::string& path) {
  ++calls_.open;
  HANDLE handle =
      CreateFileW(SystemPath(path, false, calls_).c_str(), GENERIC_READ | GENERIC_WRITE | DELETE,
                  FILE_SHARE_READ, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD code = GetLastError();
    if (code == ERROR_FILE_EXISTS || code == ERROR_ALREADY_EXISTS)
      throw FileExistsError(SystemErrorText(code));
    ThrowError(code);
  }
  return std::make_unique<Win32File>(handle, calls_, path);
}

bool Win32FileSystem::FileExists(const std::string& path) {
  ++calls_.attributes;
  DWORD attributes = GetFileAttributesW(SystemPath(path, false, calls_).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

void Win32FileSystem::SetAttributes(const std::string& path, uint32_t attributes) {
  ++calls_.attributes;
  SetFileAttributesW(SystemPath(path, false, calls_).c_str(), attributes);
}

std::optional<uint32_t> Win32FileSystem::GetAttributes(const std::string& path) {
  ++calls_.attributes;
  const DWORD attributes = GetFileAttributesW(SystemPath(path, false, calls_).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return std::nullopt;
  return attributes;
}

void Win32FileSystem::List(const std::string& pattern,
                           const std::function<void(const FolderEntry&)>& visit) {
  ++calls_.list;
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileW(SystemPath(pattern, true, calls_).c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return;
  // A visit may throw to end the listing early (a listing that is no longer
  // wanted): the search is closed all the same.
  struct Closer {
    HANDLE find;
    ~Closer() { FindClose(find); }
  } closer{find};
  do {
    FolderEntry entry;
    entry.name = FromWide(data.cFileName);
    entry.is_folder = data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY;
    entry.hidden = data.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN;
    entry.system = data.dwFileAttributes & FILE_ATTRIBUTE_SYSTEM;
    // A reparse point stands for another name (a symbolic link, a junction,
    // a mounted volume) when its tag says so; Wine gives a Linux symbolic
    // link to a folder the attribute with no tag (0x410). Other kinds, such
    // as cloud files' placeholders, are folders of their own.
    const DWORD tag = data.dwReserved0;
    entry.link = entry.is_folder && (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) &&
                 (tag == 0 || IsReparseTagNameSurrogate(tag));
    visit(entry);
    ++calls_.list;
  } while (FindNextFileW(find, &data));
}

namespace {

FileOpResult Outcome(BOOL ok) {
  if (ok) return {};
  return {false, SystemErrorText(GetLastError())};
}

}  // namespace

FileOpResult Win32FileSystem::Copy(const std::string& from, const std::string& to) {
  ++calls_.copy;
  return Outcome(CopyFileW(SystemPath(from, false, calls_).c_str(),
                           SystemPath(to, false, calls_).c_str(), /*bFailIfExists=*/TRUE));
}

FileOpResult Win32FileSystem::Move(const std::string& from, const std::string& to) {
  ++calls_.move;
  return Outcome(
      MoveFileW(SystemPath(from, false, calls_).c_str(), SystemPath(to, false, calls_).c_str()));
}

FileOpResult Win32FileSystem::Delete(const std::string& path) {
  ++calls_.remove;
  return Outcome(DeleteFileW(SystemPath(path, false, calls_).c_str()));
}

namespace {

// A path converted by one of the name calls, which answer how long a buffer
// they need when the one given is too short.
std::optional<std::string> ConvertedPath(const std::string& path,
                                         DWORD(WINAPI* convert)(LPCWSTR, LPWSTR, DWORD)) {
  const std::wstring wide = ToWide(path);
  std::wstring out(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = convert(wide.c_str(), out.data(), static_cast<DWORD>(out.size()));
    if (n == 0) return std::nullopt;
    if (n < out.size()) {
      out.resize(n);
      return FromWide(out);
    }
    out.assign(n, L'\0');
  }
}

}  // namespace

std::optional<std::string> Win32FileSystem::ShortPath(const std::string& path) {
  ++calls_.attributes;
  return ConvertedPath(path, GetShortPathNameW);
}

std::optional<std::string> Win32FileSystem::LongPath(const std::string& path) {
  ++calls_.attributes;
  return ConvertedPath(path, GetLongPathNameW);
}

FileOpResult Win32FileSystem::CreateFolder(const std::string& path) {
  ++calls_.attributes;
  return Outcome(CreateDirectoryW(SystemPath(path, false, calls_).c_str(), nullptr));
}

bool Win32FileSystem::FolderExists(const std::string& path) {
  ++calls_.attributes;
  const DWORD attributes = GetFileAttributesW(SystemPath(path, false, calls_).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::optional<int64_t> Win32FileSystem::FileSize(const std::string& path) {
  if (path.empty()) return std::nullopt;
  // The search takes the absolute path, a relative one from the current folder.
  const std::string full_path = FullPath(path).value_or(std::string());
  if (full_path.empty()) return std::nullopt;
  const std::wstring full = SystemPath(full_path, false, calls_);
  ++calls_.list;
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileW(full.c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return std::nullopt;
  FindClose(find);
  return static_cast<int64_t>((static_cast<uint64_t>(data.nFileSizeHigh) << 32) |
                              data.nFileSizeLow);
}

Win32FileSystem& WindowsFiles() {
  static Win32FileSystem files;
  return files;
}

FileSystem& DefaultFileSystem() { return WindowsFiles(); }

std::string DefaultAppDataFolder() {
  wchar_t folder[MAX_PATH];
  if (SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA | CSIDL_FLAG_CREATE, nullptr,
                       SHGFP_TYPE_CURRENT, folder) != S_OK)
    return {};
  return FromWide(folder);
}

}  // namespace tarvolin
