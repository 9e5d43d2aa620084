#include "platform/file_rewrite.h"

#include <atomic>
#include <memory>

namespace tarvolin {

namespace {

std::atomic<bool> g_keep_file_dates{false};

// How many names a rewrite tries for its new file before it gives up: more
// are taken only when earlier rewrites were cut off again and again.
constexpr int kTemporaryNames = 100;

// Creates the new version's file beside the one at path, as
// "<name>.<n>.tmp" with the first n not taken: the same folder, so that it
// can take the old one's place in one step, and a name that no loader takes
// for a track. Gives the name chosen in name.
std::unique_ptr<File> CreateBeside(const std::string& path, std::string& name) {
  for (int n = 1;; ++n) {
    name = path + "." + std::to_string(n) + ".tmp";
    try {
      return Files().CreateNew(name);
    } catch (const FileExistsError&) {
      if (n == kTemporaryNames) throw;
    }
  }
}

}  // namespace

bool KeepFileDates() { return g_keep_file_dates.load(std::memory_order_relaxed); }

void SetKeepFileDates(bool keep) { g_keep_file_dates.store(keep, std::memory_order_relaxed); }

void RewriteFile(const std::string& path,
                 const std::function<void(File& original, File& replacement)>& write) {
  std::unique_ptr<File> original = Files().Open(path, OpenMode::kRead);
  std::string temporary;
  std::unique_ptr<File> replacement = CreateBeside(path, temporary);
  try {
    write(*original, *replacement);
    replacement->Flush();
    if (KeepFileDates()) replacement->SetModifiedTime(original->ModifiedTime());
    // Neither file may be open while one takes the other's place.
    original.reset();
    replacement.reset();
    const FileOpResult replaced = Files().Replace(path, temporary);
    if (!replaced) throw IoError(replaced.error);
  } catch (...) {
    // The new file goes; should that fail too, the first failure is the
    // one the user needs to hear of.
    replacement.reset();
    Files().Delete(temporary);
    throw;
  }
}

KeptModifiedTime::KeptModifiedTime(File& file) : file_(file) {
  if (!KeepFileDates()) return;
  time_ = file.ModifiedTime();
  keep_ = true;
}

void KeptModifiedTime::Restore() {
  if (keep_) file_.SetModifiedTime(time_);
}

}  // namespace tarvolin
