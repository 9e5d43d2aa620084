// What the native TagLib references share: a stream that counts every call
// TagLib makes on a file, and the corpus's files listed as TagLib opens
// them.
#pragma once

#include <taglib/tfilestream.h>
#include <taglib/tiostream.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/bench/corpus.h"

namespace tarvolin::bench {

// What TagLib asks of a file, by operation. open and close are the stream's
// own fopen and fclose, one each per file.
struct StreamCalls {
  uint64_t open = 0, close = 0, read = 0, seek = 0, tell = 0, length = 0, other = 0;
  uint64_t Total() const { return open + close + read + seek + tell + length + other; }
  void Add(const StreamCalls& c) {
    open += c.open, close += c.close, read += c.read, seek += c.seek, tell += c.tell,
        length += c.length, other += c.other;
  }
};

// read_only false: for writing.
class CountingStream : public TagLib::IOStream {
 public:
  CountingStream(const char* path, StreamCalls& calls, bool read_only = true)
      : inner_(path, read_only), calls_(calls) {
    ++calls_.open;
  }
  ~CountingStream() override { ++calls_.close; }

  TagLib::FileName name() const override { return inner_.name(); }
  TagLib::ByteVector readBlock(unsigned long length) override {
    ++calls_.read;
    return inner_.readBlock(length);
  }
  void writeBlock(const TagLib::ByteVector& data) override {
    ++calls_.other;
    inner_.writeBlock(data);
  }
  void insert(const TagLib::ByteVector& data, unsigned long start, unsigned long replace) override {
    ++calls_.other;
    inner_.insert(data, start, replace);
  }
  void removeBlock(unsigned long start, unsigned long length) override {
    ++calls_.other;
    inner_.removeBlock(start, length);
  }
  bool readOnly() const override {
    ++calls_.other;
    return inner_.readOnly();
  }
  bool isOpen() const override {
    ++calls_.other;
    return inner_.isOpen();
  }
  void seek(long offset, Position p) override {
    ++calls_.seek;
    inner_.seek(offset, p);
  }
  void clear() override {
    ++calls_.other;
    inner_.clear();
  }
  long tell() const override {
    ++calls_.tell;
    return inner_.tell();
  }
  long length() override {
    ++calls_.length;
    return inner_.length();
  }
  void truncate(long length) override {
    ++calls_.other;
    inner_.truncate(length);
  }

 private:
  TagLib::FileStream inner_;
  StreamCalls& calls_;
};

struct Entry {
  std::string path;
  int kind;
};

inline std::vector<Entry> ListCorpus(const std::string& root) {
  std::vector<Entry> list;
  for (const auto& item : std::filesystem::recursive_directory_iterator(root)) {
    if (!item.is_regular_file()) continue;
    std::string path = item.path().string();
    int kind = KindOfPath(path);
    if (kind >= 0) list.push_back({path, kind});
  }
  std::sort(list.begin(), list.end(),
            [](const Entry& a, const Entry& b) { return a.path < b.path; });
  return list;
}

}  // namespace tarvolin::bench
