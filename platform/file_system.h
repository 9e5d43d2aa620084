// The file binding: the few file operations the tag engine and the loaders
// need, behind an interface so that the window-free logic builds natively and
// tests can run it over an in-memory file system or inject failures.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace tarvolin {

// An input or output error. The text is the platform's own description of
// the failure (what FormatMessage gives on Windows).
class IoError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The error ReadTail gives for a file shorter than the tail it asks for:
// positioning before the start of the file. A reader that takes such a file
// as one without a trailer catches this one alone.
class ShortFileError : public IoError {
 public:
  using IoError::IoError;
};

// The error CreateNew gives when something already has the name.
class FileExistsError : public IoError {
 public:
  using IoError::IoError;
};

// The error an opening gives when another program holds the file in a way
// that does not let this one have it: open for writing while this one asks
// to be the only writer, or without sharing what this one asks for.
class SharingViolationError : public IoError {
 public:
  using IoError::IoError;
};

// What tells a file apart from every other while it exists, whatever names
// or links lead to it: its volume's serial number and its index there.
struct FileIdentity {
  uint64_t volume = 0;
  uint64_t index = 0;
  bool operator==(const FileIdentity&) const = default;
};

// A file's attributes, numbered as Windows numbers them; bits that the
// program does not name are carried along unchanged.
inline constexpr uint32_t kReadOnlyAttribute = 0x1;
inline constexpr uint32_t kHiddenAttribute = 0x2;
inline constexpr uint32_t kSystemAttribute = 0x4;
inline constexpr uint32_t kArchiveAttribute = 0x20;

// An open file. The destructor closes it, so a file is closed on every path.
class File {
 public:
  virtual ~File() = default;
  // Size in bytes.
  virtual int64_t Size() = 0;
  // Reads up to n bytes at offset; returns how many were read (fewer only at
  // the end of the file). A negative offset fails as positioning before the
  // start of the file does.
  virtual size_t ReadAt(int64_t offset, void* buffer, size_t n) = 0;
  // Reads the last n bytes of the file into buffer and returns the file's
  // size. A file shorter than n fails with ShortFileError, as positioning
  // before its start does.
  virtual int64_t ReadTail(void* buffer, size_t n) = 0;
  // Writes all n bytes at offset or fails.
  virtual void WriteAt(int64_t offset, const void* buffer, size_t n) = 0;
  // Cuts the file at the given size.
  virtual void Truncate(int64_t size) = 0;
  // The file's attributes as the open handle knows them; 0 when they cannot
  // be learnt.
  virtual uint32_t Attributes() = 0;
  // Writes what the system still holds of the file's data to the disk.
  virtual void Flush();
  // The file's modification time, in 100 ns ticks since 1601 (a FILETIME).
  virtual int64_t ModifiedTime();
  // Gives the file this modification time. A later write may move it on
  // again (Wine's does), so it comes after the last one.
  virtual void SetModifiedTime(int64_t time);
  // The file's identity (GetFileInformationByHandle).
  virtual FileIdentity Identity();
  // Marks the file to be deleted when this handle closes; no other opening
  // finds it from then on. Needs a file made by CreateNew.
  virtual void DeleteWhenClosed();
  // Kinds of file that cannot do the calls above (wrappers made before
  // them) keep these defaults, which fail as an unsupported request does.
};

// kEdit: reading and writing while others may only read: fails with
// SharingViolationError while another handle has the file open for writing
// (or does not share writing), and keeps others from writing until closed.
enum class OpenMode { kRead, kReadWrite, kEdit };

struct FolderEntry {
  std::string name;
  bool is_folder = false;
  bool hidden = false;
  bool system = false;
  // A folder that is a symbolic link, a junction or a mounted volume: a name
  // that leads to another folder (a reparse point that stands for a name).
  bool link = false;
};

// The outcome of a copy, rename or deletion. The commands that make them
// handle a failure themselves (they report it, go on or stop), so it is
// given back rather than thrown.
struct FileOpResult {
  bool ok = true;
  std::string error;  // the platform's text for the failure
  explicit operator bool() const { return ok; }
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // Opens an existing file; fails with IoError.
  virtual std::unique_ptr<File> Open(const std::string& path, OpenMode mode) = 0;
  // Creates a file, or empties the one that exists, and opens it for
  // reading and writing; fails with IoError (a missing folder, a name that
  // cannot be a file's).
  virtual std::unique_ptr<File> Create(const std::string& path) = 0;
  // Creates a file that must be new and opens it for reading and writing,
  // sharing reading alone, and able to delete itself (DeleteWhenClosed);
  // fails with FileExistsError when something already has the name, with
  // IoError otherwise.
  virtual std::unique_ptr<File> CreateNew(const std::string& path) = 0;
  // True when a file (not a folder) exists at path.
  virtual bool FileExists(const std::string& path) = 0;
  // True when a folder exists at path.
  virtual bool FolderExists(const std::string& path) = 0;
  // The size in bytes of what is at path, learnt from its folder entry
  // without opening it, so that hidden, system and read-only files are sized
  // alike; a folder's is 0. Nothing when no entry is found there.
  virtual std::optional<int64_t> FileSize(const std::string& path) = 0;
  // Gives the file at path these attributes (SetFileAttributesA). The
  // outcome is not reported.
  virtual void SetAttributes(const std::string& path, uint32_t attributes) = 0;
  // The attributes of what is at path (GetFileAttributesA); nothing when
  // no entry is found there.
  virtual std::optional<uint32_t> GetAttributes(const std::string& path) = 0;
  // Makes a folder whose parent exists; fails when it cannot, or when
  // something already has the name.
  virtual FileOpResult CreateFolder(const std::string& path) = 0;
  // Calls visit for each entry matching pattern (a folder, "\" and a
  // wildcard mask, matched without regard to case). A folder that cannot be
  // listed gives no entries.
  virtual void List(const std::string& pattern,
                    const std::function<void(const FolderEntry&)>& visit) = 0;
  // Copies a file; fails when a file already exists at to, which is left as
  // it is.
  virtual FileOpResult Copy(const std::string& from, const std::string& to) = 0;
  // Gives a file or folder a new name (a new path on the same drive); fails
  // when something already exists at to.
  virtual FileOpResult Move(const std::string& from, const std::string& to) = 0;
  // Deletes a file.
  virtual FileOpResult Delete(const std::string& path) = 0;
  // The path with each folder and file name given by its short (8.3) alias
  // where it has one (GetShortPathNameW), for programs that cannot take the
  // long name; nothing when the path is not found. A volume without short
  // names gives the long names back; a file system without them, nothing.
  virtual std::optional<std::string> ShortPath(const std::string& path);
  // The path with every short alias in it given by its long name
  // (GetLongPathNameW); nothing when the path is not found or the file
  // system has no short names.
  virtual std::optional<std::string> LongPath(const std::string& path);
};

// The file system the program works on: the Windows one in the program, an
// in-memory one in native tests. Tests may swap it with ScopedFileSystem.
FileSystem& Files();

class ScopedFileSystem {
 public:
  explicit ScopedFileSystem(FileSystem& fs);
  ~ScopedFileSystem();
  ScopedFileSystem(const ScopedFileSystem&) = delete;
  ScopedFileSystem& operator=(const ScopedFileSystem&) = delete;

 private:
  FileSystem* previous_;
};

// Joins a folder and a name: directly when the folder ends with "\", with a
// "\" between them otherwise.
std::string JoinPath(const std::string& folder, const std::string& name);

// The error as a message that names the file it concerns: the path, a line
// break, then the error's own text. For the commands that load many files,
// where the system's text alone does not say which file failed.
IoError NamingFile(const std::string& path, const IoError& error);

// The path with the short (8.3) aliases that the system generates (they
// hold a "~") given by their long names (FileSystem::LongPath), as another
// program may have been given a file, so that it reads as the program's
// own list names it. A path without "~" is taken as it is, its letter case
// kept; so is one that is not found.
std::string WithLongNames(const std::string& path);

// The file name part of a path: what follows its last "\" or ":".
std::string FileNamePart(const std::string& path);
// The folder part of a path, up to and with its last "\" or ":"; empty for
// a bare name.
std::string FolderPart(const std::string& path);

}  // namespace tarvolin
