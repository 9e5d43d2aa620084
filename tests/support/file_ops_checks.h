// One set of checks for the copy, rename and deletion of a file system, run
// on the Windows binding (real files) and on the in-memory one, so that
// native tests over memory see the same rules as the program on Windows.
// Header only, because it reports through GoogleTest.
#pragma once

#include <gtest/gtest.h>

#include <functional>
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

}  // namespace tarvolin::testing
