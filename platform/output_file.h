// Writing the generated files (playlists, tables, pages, workbooks): a file
// written from its start through the file binding, so that tests can fail
// its writes, and never left half-written.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace tarvolin {

// Created, or emptied when it exists, as it is made. Writes are gathered
// and handed on in pieces of 64 KB; Close hands on the rest. A failure is
// an IoError with the system's text; a file that was not closed is then
// deleted, so that no half-written file stays behind.
class OutputFile {
 public:
  explicit OutputFile(const std::string& path);
  // A file that was not closed (its writing failed) is deleted.
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  void Write(std::string_view bytes);
  // The text and CR LF.
  void WriteLine(std::string_view text);
  void Close();

 private:
  void Flush();
  std::string path_;
  std::unique_ptr<File> file_;
  bool closed_ = false;
  int64_t written_ = 0;
  std::string pending_;
};

// Creates the file at path, or replaces it, and writes text into it as it
// is, with OutputFile's rules.
void WriteTextFile(const std::string& path, std::string_view text);

}  // namespace tarvolin
