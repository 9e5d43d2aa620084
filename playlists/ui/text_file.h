// Writing the generated text files (playlists, tables): the whole text in
// one buffer, through one handle.
#pragma once

#include <cstddef>
#include <string>

namespace tarvolin {

// Creates the file at path, or replaces it, and writes text into it as it
// is. Throws IoError with the system's text when the file cannot be created
// or written; a file that a failing write left incomplete is deleted, so
// that no half-written file stays behind.
void WriteTextFile(const std::string& path, const std::string& text);

// For tests: while it lives, every WriteTextFile writes `bytes` bytes and
// then fails as a full disk does. A disk cannot be made full here on demand.
class ScopedTextFileWriteFault {
 public:
  explicit ScopedTextFileWriteFault(size_t bytes);
  ~ScopedTextFileWriteFault();
  ScopedTextFileWriteFault(const ScopedTextFileWriteFault&) = delete;
  ScopedTextFileWriteFault& operator=(const ScopedTextFileWriteFault&) = delete;
};

}  // namespace tarvolin
