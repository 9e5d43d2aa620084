// One set of checks for the copy, rename, deletion and size query of a file
// system, run on the Windows binding (real files) and on the in-memory one,
// so that native tests over memory see the same rules as the program on
// Windows.
// Header only, because it reports through GoogleTest.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "platform/file_system.h"

namespace tarvolin::testing {

// folder: an existing, empty folder of fs (without a trailing "\");
// write puts a file there; read gives a file's bytes or "<missing>".
inline void CheckCopyMoveDelete(
    FileSystem& fs, const std::string& folder,
    const std::function<void(const std::string&, const std::string&)>& write,
    const std::function<std::string(const std::string&)>& read) {
  const std::string a = folder + "\\a.mp3", b = folder + "\\b.mp3", c = folder + "\\c.mp3";
  write(a, "AAAA");
  write(b, "BBBB");

  // Copy: a new file gets the bytes; an existing one is never replaced.
  EXPECT_TRUE(fs.Copy(a, c).ok);
  EXPECT_EQ(read(c), "AAAA");
  const FileOpResult over = fs.Copy(b, c);
  EXPECT_FALSE(over.ok);
  EXPECT_FALSE(over.error.empty());
  EXPECT_EQ(read(c), "AAAA");
  EXPECT_FALSE(fs.Copy(folder + "\\missing.mp3", folder + "\\d.mp3").ok);
  EXPECT_FALSE(fs.Copy(a, folder + "\\no folder\\a.mp3").ok);

  // Move: never over an existing file; a change of letter case only is the
  // same file and is allowed.
  EXPECT_FALSE(fs.Move(a, b).ok);
  EXPECT_EQ(read(a), "AAAA");
  EXPECT_EQ(read(b), "BBBB");
  EXPECT_TRUE(fs.Move(a, folder + "\\moved.mp3").ok);
  EXPECT_EQ(read(a), "<missing>");
  EXPECT_EQ(read(folder + "\\moved.mp3"), "AAAA");
  EXPECT_TRUE(fs.Move(folder + "\\moved.mp3", folder + "\\MOVED.mp3").ok);
  EXPECT_TRUE(fs.FileExists(folder + "\\MOVED.mp3"));
  EXPECT_FALSE(fs.Move(folder + "\\missing.mp3", folder + "\\e.mp3").ok);

  // Folders are told from files.
  EXPECT_TRUE(fs.FolderExists(folder));
  EXPECT_FALSE(fs.FileExists(folder));
  EXPECT_FALSE(fs.FolderExists(folder + "\\MOVED.mp3")) << "a file is not a folder";
  EXPECT_FALSE(fs.FolderExists(folder + "\\none"));

  // Delete.
  EXPECT_TRUE(fs.Delete(b).ok);
  EXPECT_FALSE(fs.FileExists(b));
  const FileOpResult missing = fs.Delete(b);
  EXPECT_FALSE(missing.ok);
  EXPECT_FALSE(missing.error.empty());
}

// The size query on files written into folder (existing, without a
// trailing "\"): every file sized alike whatever its attributes, a folder
// as 0, nothing where no entry is.
inline void CheckFileSize(
    FileSystem& fs, const std::string& folder,
    const std::function<void(const std::string&, const std::string&)>& write) {
  const std::string plain = folder + "\\plain.mp3", hidden = folder + "\\hidden.mp3",
                    empty = folder + "\\empty.mp3";
  write(plain, std::string(5000, 'a'));
  write(hidden, "1234567");
  write(empty, "");
  fs.SetAttributes(hidden, kHiddenAttribute | kSystemAttribute | kReadOnlyAttribute);
  EXPECT_EQ(fs.FileSize(plain), std::optional<int64_t>(5000));
  EXPECT_EQ(fs.FileSize(hidden), std::optional<int64_t>(7));
  EXPECT_EQ(fs.FileSize(empty), std::optional<int64_t>(0));
  EXPECT_EQ(fs.FileSize(folder + "\\PLAIN.MP3"), std::optional<int64_t>(5000))
      << "names are matched without regard to case";
  EXPECT_EQ(fs.FileSize(folder), std::optional<int64_t>(0)) << "a folder";
  EXPECT_EQ(fs.FileSize(folder + "\\missing.mp3"), std::nullopt);
  EXPECT_EQ(fs.FileSize(folder + "\\no folder\\plain.mp3"), std::nullopt);
  EXPECT_EQ(fs.FileSize(""), std::nullopt);
}

}  // namespace tarvolin::testing
