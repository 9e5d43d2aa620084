#include "playlists/ui/text_file.h"

#include <windows.h>

#include <algorithm>
#include <atomic>

#include "platform/file_system.h"
#include "platform/win32_file_system.h"

namespace tarvolin {
namespace {

// Bytes after which writes fail, or -1 for none. Set before a job starts
// and read by its worker thread.
std::atomic<int64_t> g_fail_after{-1};

// Big enough that a table of a hundred thousand rows takes a few calls.
constexpr size_t kChunk = 1 << 20;

}  // namespace

ScopedTextFileWriteFault::ScopedTextFileWriteFault(size_t bytes) {
  g_fail_after = static_cast<int64_t>(bytes);
}

ScopedTextFileWriteFault::~ScopedTextFileWriteFault() { g_fail_after = -1; }

void WriteTextFile(const std::string& path, const std::string& text) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) throw IoError(SystemErrorText(GetLastError()));
  const int64_t fail_after = g_fail_after;
  DWORD error = ERROR_SUCCESS;
  size_t written = 0;
  while (written < text.size() && error == ERROR_SUCCESS) {
    size_t chunk = std::min(text.size() - written, kChunk);
    if (fail_after >= 0)
      chunk = std::min(chunk, static_cast<size_t>(std::max<int64_t>(
                                  0, fail_after - static_cast<int64_t>(written))));
    DWORD put = 0;
    if (chunk > 0 &&
        !WriteFile(file, text.data() + written, static_cast<DWORD>(chunk), &put, nullptr))
      error = GetLastError();
    else if (put == 0)
      error = chunk == 0 ? ERROR_DISK_FULL : ERROR_WRITE_FAULT;
    written += put;
  }
  if (!CloseHandle(file) && error == ERROR_SUCCESS) error = GetLastError();
  if (error != ERROR_SUCCESS) {
    DeleteFileA(path.c_str());
    throw IoError(SystemErrorText(error));
  }
}

}  // namespace tarvolin
