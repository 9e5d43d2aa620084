/*
 * Gathers bytes in pending_ and writes them at offset written_ once they reach kWritePiece. Close
 * flushes the rest and sets closed_; without that the destructor lets go of the file and deletes
 * it by its path.
 */
#include "platform/output_file.h"

namespace tarvolin {
namespace {

constexpr size_t kWritePiece = 64 * 1024;

}  // namespace

OutputFile::OutputFile(const std::string& path) : path_(path), file_(Files().Create(path)) {}

OutputFile::~OutputFile() {
  if (closed_) return;
  file_.reset();
  Files().Delete(path_);
}

void OutputFile::Write(std::string_view bytes) {
  pending_ += bytes;
  if (pending_.size() >= kWritePiece) Flush();
}

void OutputFile::WriteLine(std::string_view text) {
  pending_ += text;
  pending_ += "\r\n";
  if (pending_.size() >= kWritePiece) Flush();
}

void OutputFile::Close() {
  Flush();
  file_.reset();
  // Reached only when the flush did not throw, so a failed last piece still leads to the delete.
  closed_ = true;
}

void OutputFile::Flush() {
  if (pending_.empty() || !file_) return;
  // Handed on before the write, so that a failed piece is not tried again.
  std::string piece;
  piece.swap(pending_);
  file_->WriteAt(written_, piece.data(), piece.size());
  written_ += static_cast<int64_t>(piece.size());
}

void WriteTextFile(const std::string& path, std::string_view text) {
  OutputFile file(path);
  file.Write(text);
  file.Close();
}

}  // namespace tarvolin
