// The native build has no Windows file system: unless a test installs its
// own, the logic works on an empty in-memory one.
#include <string>

#include "platform/memory_file_system.h"

namespace tarvolin {

FileSystem& DefaultFileSystem() {
  static MemoryFileSystem files;
  return files;
}

// The user's local application-data folder of the tests' in-memory drive.
std::string DefaultAppDataFolder() { return "C:\\Users\\Tarvolin\\AppData\\Local"; }

}  // namespace tarvolin
