// The repository's committed files, for the Windows tests that compare with
// them: read through Wine's drive Z: from the source folder the build was
// configured with (not through __FILE__, which a compiler cache may make
// relative).
#pragma once

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#ifndef TARVOLIN_SOURCE_DIR
#error "TARVOLIN_SOURCE_DIR names the repository's folder (tests/CMakeLists.txt sets it)"
#endif

namespace tarvolin {

// A path below the repository's root, e.g. "resources/splash.jpg".
inline std::string SourceFilePath(const std::string& relative) {
  std::string path = std::string(TARVOLIN_SOURCE_DIR) + "/" + relative;
  if (path[0] == '/') path = "Z:" + path;
  return path;
}

// The file's bytes; empty when it cannot be read.
inline std::vector<char> ReadSourceFile(const std::string& relative) {
  std::ifstream in(SourceFilePath(relative), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace tarvolin
