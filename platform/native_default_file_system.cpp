// The native build has no Windows file system: unless a test installs its
// own, the logic works on an empty in-memory one.
#include "platform/memory_file_system.h"

namespace tarvolin {

FileSystem& DefaultFileSystem() {
  static MemoryFileSystem files;
  return files;
}

}  // namespace tarvolin
