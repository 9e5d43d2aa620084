/*
 * Keeps files and folders in one table, nodes_, keyed by the path in upper case, so that paths
 * differing only in case lead to one entry. Find() looks entries up and follows folder links. An
 * open MemoryFile holds no data of its own: it goes back to the table by key and, through Entry(),
 * checks the entry's id. Counts of handles, writers and write-deniers in each node let Open(),
 * Create() and Delete() refuse what Windows' sharing would. One recursive mutex guards the table
 * and the handles, since public calls use one another while holding it.
 */
#include "platform/memory_file_system.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <mutex>
#include <stdexcept>

namespace tarvolin {

namespace {

// The cast to unsigned char is needed: std::toupper is undefined for a negative char, which a byte
// above 0x7F can be.
char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

// Cuts at the last "\": "C:\Music\a.mp3" gives "C:\Music", "C:\a.mp3" gives "C:\", and a bare name
// gives nothing. A drive root is its own parent, which AddFolder() and List() have to allow for.
std::string ParentOf(const std::string& path) {
  size_t slash = path.find_last_of('\\');
  if (slash == std::string::npos) return {};
  // A drive root keeps its "\" ("C:\").
  if (slash > 0 && path[slash - 1] == ':') return path.substr(0, slash + 1);
  return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  size_t slash = path.find_last_of('\\');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Texts as Windows words these failures.
const char kNotFound[] = "The system cannot find the file specified.";
const char kNegativeSeek[] =
    "An attempt was made to move the file pointer before the beginning of the file.";
const char kAccessDenied[] = "Access is denied.";
const char kEndOfFile[] = "Reached the end of the file.";
const char kPathNotFound[] = "The system cannot find the path specified.";
const char kFileExists[] = "The file exists.";
// Two wordings for a name that is taken: CreateNew() and Copy() give the one above, CreateFolder()
// and Move() this one.
const char kAlreadyExists[] = "Cannot create a file when that file already exists.";
const char kSharingViolation[] =
    "The process cannot access the file because it is being used by another process.";

}  // namespace

uint32_t AttributeBits(const FileAttributes& a) {
  return (a.read_only ? kReadOnlyAttribute : 0) | (a.hidden ? kHiddenAttribute : 0) |
         (a.system ? kSystemAttribute : 0) | (a.archive ? kArchiveAttribute : 0);
}

// The braces fill the fields by position, so their order must match FileAttributes. Bits other
// than these four are dropped: 0x21 and 0x31 both give read_only and archive.
FileAttributes FromAttributeBits(uint32_t bits) {
  return {(bits & kReadOnlyAttribute) != 0, (bits & kHiddenAttribute) != 0,
          (bits & kSystemAttribute) != 0, (bits & kArchiveAttribute) != 0};
}

// Walks name and mask together and remembers the last "*". On a mismatch that "*" takes one more
// character and matching starts again after it. For "aab" and "*ab", the "*" first takes nothing
// and the second "a" fails against "b"; then it takes one "a", and "ab" fits the rest. A "." in
// the mask is an ordinary character.
bool MatchesMask(const std::string& name, const std::string& mask) {
  size_t n = 0, m = 0, star = std::string::npos, resume = 0;
  while (n < name.size()) {
    if (m < mask.size() && (mask[m] == '?' || Upper(mask[m]) == Upper(name[n]))) {
      ++n;
      ++m;
    } else if (m < mask.size() && mask[m] == '*') {
      // star is the place of the "*" in the mask, resume the place in the name where its run ends;
      // at first the run is empty.
      star = m++;
      resume = n;
    } else if (star != std::string::npos) {
      m = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == '*') ++m;
  // Anything still left in the mask needs characters that the name does not have.
  return m == mask.size();
}

// Keeps the key and id of its entry rather than a pointer, as the entry can be removed, moved or
// replaced while the handle is open. Calls that go through Entry() then throw instead of reaching
// a node that is gone.
class MemoryFileSystem::MemoryFile : public File {
 public:
  MemoryFile(MemoryFileSystem& fs, std::string key, bool writable, bool denies_write,
             bool can_delete)
      : fs_(fs),
        key_(std::move(key)),
        writable_(writable),
        denies_write_(denies_write),
        can_delete_(can_delete) {
    std::lock_guard<std::recursive_mutex> lock(fs_.mutex_);
    ++fs_.open_count_;
    // Open() and Create() have made the sharing checks and still hold the lock, so the counts
    // raised here cannot clash with another opening.
    Node& node = Entry();
    ++node.open;
    id_ = node.id;
    if (writable_) ++node.writers;
    if (denies_write_) ++node.denying_write;
  }
  ~MemoryFile() override {
    std::lock_guard<std::recursive_mutex> lock(fs_.mutex_);
    --fs_.open_count_;
    auto it = fs_.nodes_.find(key_);
    // The entry may be gone, or another file may have taken its name, whose counts are not this
    // handle's to lower.
    if (it == fs_.nodes_.end() || it->second.id != id_) return;
    Node& node = it->second;
    --node.open;
    if (writable_) --node.writers;
    if (denies_write_) --node.denying_write;
    // The last handle to close carries out the deletion: with two open, the first close leaves
    // open at 1 and the entry stays.
    if (node.delete_pending && node.open == 0) fs_.nodes_.erase(it);
  }

  int64_t Size() override {
    std::lock_guard<std::recursive_mutex> lock(fs_.mutex_);
    return static_cast<int64_t>(Data().size());
  }

  size_t ReadAt(int64_t offset, void* buffer, size_t n) override {
    std::lock_guard<std::recursive_mutex> lock(fs_.mutex_);
    if (offset < 0) throw IoError(kNegativeSeek);
    const std::string& data = Data();
    // This test also keeps the subtraction below from wrapping. With 10 bytes, offset 8 and n 5,
    // count is min(5, 2) = 2.
    if (static_cast<uint64_t>(offset) >= data.size()) return 0;
    size_t count = std::min(n, data.size() - static_cast<size_t>(offset));
    std::memcpy(buffer, data.data() + offset, count);
    return count;
  }

  int64_t ReadTail(void* buffer, size_t n) override {
    std::lock_guard<std::recursive_mutex> lock(fs_.mutex_);
    // Size() and ReadAt() lock the mutex again, which a recursive one allows; holding it here
    // keeps the size from changing between them.
    const int64_t size = Size();
    if (size < static_cast<int64_t>(n)) throw ShortFileError(kNegativeSeek);
    if (ReadAt(size - static_cast<int64_t>(n), buffer, n) != n) throw IoError(kEndOfFile);
    return size;
  }

  void WriteAt(int64_t offset, const void* buffer, size_t n) override {
    std::lock_guard<std::recursive_mutex> lock(fs_.mutex_);
    if (offset < 0) throw IoError(kNegativeSeek);
    if (!writable_) throw IoError(kAccessDenied);
    std::string& data = Data();
    // A write past the end fills the gap with zeros: 3 bytes at offset 10 of a 4-byte file grow it
    // to 13, with bytes 4 to 9 zero.
    size_t end = static_cast<size_t>(offset) + n;
    if (data.size() < end) data.resize(end, '\0');
    std::memcpy(data.data() + offset, buffer, n);
    Changed();
  }

  void Truncate(int64_t size) override {
    std::lock_guard<std::recursive_mutex> lock(fs_.mutex_);
    if (size < 0) throw IoError(kNegativeSeek);
    if (!writable_) throw IoError(kAccessDenied);
    // A size above the present one lengthens the file with zero bytes.
    Data().resize(static_cast<size_t>(size), '\0');
    Changed();
  }

  uint32_t Attributes() override {
    std::lock_guard<std::recursive_mutex> lock(fs_.mutex_);
    auto it = fs_.nodes_.find(key_);
    // Does not use Entry(), which would throw where a missing entry has to give 0.
    return it == fs_.nodes_.end() ? 0 : AttributeBits(it->second.attributes);
  }

  void Flush() override {
    std::lock_guard<std::recursive_mutex> lock(fs_.mutex_);
    if (!writable_) throw IoError(kAccessDenied);
    // Only the mark is cleared, as the bytes are already in the node.
    Entry().unflushed = false;
  }

  int64_t ModifiedTime() override {
    std::lock_guard<std::recursive_mutex> lock(fs_.mutex_);
    return Entry().modified;
  }

  void SetModifiedTime(int64_t time) override {
    std::lock_guard<std::recursive_mutex> lock(fs_.mutex_);
    if (!writable_) throw IoError(kAccessDenied);
    // Must not go through Changed(), which would replace the time just given with a new tick.
    Entry().modified = time;
  }

  FileIdentity Identity() override {
    std::lock_guard<std::recursive_mutex> lock(fs_.mutex_);
    return {kVolume, Entry().id};
  }

  void DeleteWhenClosed() override {
    std::lock_guard<std::recursive_mutex> lock(fs_.mutex_);
    if (!can_delete_) throw IoError(kAccessDenied);
    // Only a mark: the destructor erases the entry. Until then Open() refuses the file, while its
    // name stays taken for CreateNew().
    Entry().delete_pending = true;
  }

 private:
  // The node this handle was opened on; one that took its name later is
  // another file.
  Node& Entry() {
    auto it = fs_.nodes_.find(key_);
    if (it == fs_.nodes_.end() || (id_ && it->second.id != id_)) throw IoError(kNotFound);
    return it->second;
  }
  std::string& Data() { return Entry().bytes; }

  // Every write moves the time on, one given before it too, as under Wine.
  void Changed() {
    Node& node = Entry();
    node.unflushed = true;
    node.modified = fs_.Tick();
  }

  // Not owned: the file system must outlive its handles, whose destructor locks its mutex.
  MemoryFileSystem& fs_;
  std::string key_;
  bool writable_;
  // This and writable_ must stay as constructed, since the destructor lowers by them the counts
  // that the constructor raised.
  bool denies_write_;
  bool can_delete_;
  // 0 until the constructor has found the entry; Entry() compares ids only once this is set.
  uint64_t id_ = 0;
};

// "c:\music\" gives "C:\MUSIC", while "c:\" keeps its "\" because a ":" stands before it. The
// spelling as given is kept in Node::path.
std::string MemoryFileSystem::Key(const std::string& path) {
  std::string key = path;
  while (key.size() > 1 && key.back() == '\\' && key[key.size() - 2] != ':') key.pop_back();
  std::transform(key.begin(), key.end(), key.begin(), Upper);
  return key;
}

// With "C:\A" linked to "D:\M", the path "C:\A\b" is tried as "C:" and then "C:\A", where the key
// becomes "D:\M\B" and the walk starts again from its beginning.
std::string MemoryFileSystem::ResolvedKey(const std::string& path) const {
  std::string key = Key(path);
  // Asks only whether there have been links at all, to spare most lookups the walk.
  if (links_ == 0) return key;
  // Component by component: a prefix that names a link is replaced by its
  // target, and the rest is taken from there.
  int followed = 0;
  size_t end = 0;
  while (end < key.size()) {
    end = key.find('\\', end + 1);
    if (end == std::string::npos) end = key.size();
    auto it = nodes_.find(Key(key.substr(0, end)));
    if (it == nodes_.end() || it->second.link_target.empty()) continue;
    // Links that lead to each other would go round forever; past kMaxLinks the walk gives up with
    // an empty key.
    if (++followed > kMaxLinks) return {};
    const std::string target = Key(it->second.link_target);
    key = target + key.substr(end);
    end = 0;  // the target may itself pass links
  }
  return key;
}

// A path that ends in a link finds the link's target, not the link. The pointer holds only as long
// as the entry stays, so callers keep the lock while they use it.
MemoryFileSystem::Node* MemoryFileSystem::Find(const std::string& path) {
  auto it = nodes_.find(ResolvedKey(path));
  return it == nodes_.end() ? nullptr : &it->second;
}

const MemoryFileSystem::Node* MemoryFileSystem::Find(const std::string& path) const {
  auto it = nodes_.find(ResolvedKey(path));
  return it == nodes_.end() ? nullptr : &it->second;
}

// The target need not exist yet, as it is looked up at each use. The link's own entry sits under
// the unresolved key, where ResolvedKey() meets it.
void MemoryFileSystem::AddFolderLink(const std::string& path, const std::string& target) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  std::string parent = ParentOf(path);
  if (!parent.empty() && !Find(parent)) AddFolder(parent);
  Node& node = nodes_[Key(path)];
  node.path = path;
  node.is_folder = true;
  node.link_target = target;
  ++links_;
}

// Makes missing parents first, by a recursion that stops at the drive root, its own parent:
// "C:\a\b" adds "C:\", "C:\a", then itself. For a folder that exists, the hidden and system flags
// are set anew.
void MemoryFileSystem::AddFolder(const std::string& path, bool hidden, bool system) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  std::string parent = ParentOf(path);
  if (!parent.empty() && parent != path && !Find(parent)) AddFolder(parent);
  Node& node = nodes_[Key(path)];
  node.path = path;
  node.is_folder = true;
  node.attributes.hidden = hidden;
  node.attributes.system = system;
}

// Makes none of the checks Create() does: missing parents are added, and an existing entry is
// overwritten even when read-only.
void MemoryFileSystem::AddFile(const std::string& path, std::string bytes, Attributes attributes) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  std::string parent = ParentOf(path);
  if (!parent.empty() && !Find(parent)) AddFolder(parent);
  Node& node = nodes_[Key(path)];
  node.path = path;
  node.is_folder = false;
  node.bytes = std::move(bytes);
  node.attributes = attributes;
  node.modified = Tick();
  // Open handles know the entry by its id, so it stays while one is open; otherwise the file
  // counts as a new one.
  if (node.open == 0) node.id = next_id_++;
}

// Takes out this one entry whatever its attributes or open handles, and without following links.
void MemoryFileSystem::Remove(const std::string& path) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  nodes_.erase(Key(path));
}

// The reference leads into the node itself, so it shows later writes and is good only while the
// entry exists.
const std::string& MemoryFileSystem::Bytes(const std::string& path) const {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  const Node* node = Find(path);
  if (!node || node->is_folder) throw std::out_of_range("no file " + path);
  return node->bytes;
}

int64_t MemoryFileSystem::ModifiedTimeOf(const std::string& path) const {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  const Node* node = Find(path);
  if (!node) throw std::out_of_range("no entry " + path);
  return node->modified;
}

// A write or Truncate() sets the mark, and Flush() on a writable handle clears it.
bool MemoryFileSystem::Unflushed(const std::string& path) const {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  const Node* node = Find(path);
  if (!node) throw std::out_of_range("no entry " + path);
  return node->unflushed;
}

MemoryFileSystem::Attributes MemoryFileSystem::AttributesOf(const std::string& path) const {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  const Node* node = Find(path);
  if (!node) throw std::out_of_range("no entry " + path);
  return node->attributes;
}

std::unique_ptr<File> MemoryFileSystem::Open(const std::string& path, OpenMode mode) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  Node* node = Find(path);
  if (!node || node->is_folder) throw IoError(kNotFound);
  if (node->delete_pending) throw IoError(kAccessDenied);
  const bool writable = mode != OpenMode::kRead;
  if (writable && node->attributes.read_only) throw IoError(kAccessDenied);
  // Windows' sharing rules: writing needs every other handle to share it,
  // and a handle that shares reading alone needs no other to write.
  if (writable && node->denying_write > 0) throw SharingViolationError(kSharingViolation);
  // With a kReadWrite handle open, writers is 1: another kReadWrite still opens, but kEdit fails
  // here. With a kEdit handle open, denying_write is 1 and only kRead gets through.
  if (mode == OpenMode::kEdit && node->writers > 0) throw SharingViolationError(kSharingViolation);
  return std::make_unique<MemoryFile>(*this, Key(path), writable, mode == OpenMode::kEdit, false);
}

std::unique_ptr<File> MemoryFileSystem::Create(const std::string& path) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  const Node* node = Find(path);
  if (node && (node->is_folder || node->attributes.read_only)) throw IoError(kAccessDenied);
  const Node* folder = Find(ParentOf(path));
  if (!folder || !folder->is_folder) throw IoError(kPathNotFound);
  // A reader's handle blocks the emptying too. So AddFile() finds no handle open and gives the
  // file a new id.
  if (node && node->open > 0) throw SharingViolationError(kSharingViolation);
  AddFile(path, "");
  return std::make_unique<MemoryFile>(*this, Key(path), true, true, true);
}

std::unique_ptr<File> MemoryFileSystem::CreateNew(const std::string& path) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  // The lock is held from this check through Create(), so two threads cannot both find the name
  // free. A folder of that name counts as well.
  if (Find(path)) throw FileExistsError(kFileExists);
  return Create(path);
}

std::unique_ptr<MemoryFileSystem> MemoryFileSystem::Snapshot() const {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  auto copy = std::make_unique<MemoryFileSystem>();
  for (const auto& [key, node] : nodes_) {
    if (node.delete_pending) continue;
    Node kept = node;
    // The copy has no handles of its own; counts carried over would block its files for good.
    kept.open = kept.writers = kept.denying_write = 0;
    copy->nodes_[key] = std::move(kept);
  }
  // Carried on so that new times and ids in the copy follow those of the entries it took over.
  copy->clock_ = clock_;
  copy->next_id_ = next_id_;
  return copy;
}

bool MemoryFileSystem::FileExists(const std::string& path) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  Node* node = Find(path);
  return node && !node->is_folder;
}

bool MemoryFileSystem::FolderExists(const std::string& path) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  Node* node = Find(path);
  return node && node->is_folder;
}

std::optional<int64_t> MemoryFileSystem::FileSize(const std::string& path) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  const Node* node = path.empty() ? nullptr : Find(path);
  if (!node) return std::nullopt;
  return node->is_folder ? 0 : static_cast<int64_t>(node->bytes.size());
}

void MemoryFileSystem::SetAttributes(const std::string& path, uint32_t attributes) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  if (Node* node = Find(path)) node->attributes = FromAttributeBits(attributes);
}

std::optional<uint32_t> MemoryFileSystem::GetAttributes(const std::string& path) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  const Node* node = Find(path);
  if (!node) return std::nullopt;
  // A folder shows the extra bit 0x10, so a hidden one gives 0x12; SetAttributes() ignores that
  // bit.
  return AttributeBits(node->attributes) | (node->is_folder ? 0x10u : 0u);
}

// Unlike AddFolder(), this does not make missing parents, and it refuses a name in use.
FileOpResult MemoryFileSystem::CreateFolder(const std::string& path) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  if (Find(path)) return {false, kAlreadyExists};
  const Node* parent = Find(ParentOf(path));
  if (!parent || !parent->is_folder) return {false, kPathNotFound};
  AddFolder(path);
  return {};
}

void MemoryFileSystem::List(const std::string& pattern,
                            const std::function<void(const FolderEntry&)>& visit) {
  std::string folder = ParentOf(pattern);
  std::string mask = NameOf(pattern);
  std::unique_lock<std::recursive_mutex> lock(mutex_);
  const Node* parent = Find(folder);
  if (!parent || !parent->is_folder) return;
  const std::string folder_key = ResolvedKey(folder);
  // Collect first: the visitor may change the file system.
  std::vector<FolderEntry> entries;
  for (const auto& [key, node] : nodes_) {
    // The first test leaves out a drive root, which would otherwise list itself as its own parent.
    // The second keeps direct children only, not deeper entries.
    if (key == folder_key || Key(ParentOf(node.path)) != folder_key) continue;
    std::string name = NameOf(node.path);
    if (!MatchesMask(name, mask)) continue;
    entries.push_back({name, node.is_folder, node.attributes.hidden, node.attributes.system,
                       !node.link_target.empty()});
  }
  // The visitor runs without the lock and sees the entries as they were when collected, even if it
  // deletes some of them.
  lock.unlock();
  for (const FolderEntry& entry : entries) visit(entry);
}

FileOpResult MemoryFileSystem::Copy(const std::string& from, const std::string& to) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  const Node* source = Find(from);
  if (!source || source->is_folder) return {false, kNotFound};
  if (Find(to)) return {false, kFileExists};
  const Node* folder = Find(ParentOf(to));
  if (!folder || !folder->is_folder) return {false, kPathNotFound};
  // Copies the whole node, so attributes and modification time come along; the handle counts and
  // the id must be the copy's own.
  Node copy = *source;
  copy.path = to;
  copy.open = copy.writers = copy.denying_write = 0;
  copy.id = next_id_++;
  nodes_[Key(to)] = std::move(copy);
  return {};
}

FileOpResult MemoryFileSystem::Move(const std::string& from, const std::string& to) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  if (!Find(from)) return {false, kNotFound};
  // Another case of the same name is the same entry: only its spelling changes.
  if (Find(to) && Key(to) != Key(from)) return {false, kAlreadyExists};
  const Node* folder = Find(ParentOf(to));
  if (!folder || !folder->is_folder) return {false, kPathNotFound};
  // The entry and, for a folder, everything under it.
  const std::string old_key = Key(from);
  std::vector<Node> moved;
  for (auto it = nodes_.begin(); it != nodes_.end();) {
    // The "\" test keeps apart names that merely begin alike: "C:\MUSIC2" is not inside
    // "C:\MUSIC".
    const bool inside = it->first.size() > old_key.size() &&
                        it->first.compare(0, old_key.size(), old_key) == 0 &&
                        it->first[old_key.size()] == '\\';
    if (it->first == old_key || inside) {
      Node node = std::move(it->second);
      // Only the front of the path changes: moving "C:\Music" to "C:\Pop" turns "C:\Music\a.mp3"
      // into "C:\Pop" plus "\a.mp3".
      node.path = to + node.path.substr(from.size());
      node.open = node.writers = node.denying_write = 0;  // handles stay with the old name
      moved.push_back(std::move(node));
      it = nodes_.erase(it);
    } else {
      ++it;
    }
  }
  // Put back only after the walk: a change of case alone gives the same key, which the loop could
  // otherwise meet again.
  for (Node& node : moved) {
    std::string key = Key(node.path);
    nodes_[key] = std::move(node);
  }
  return {};
}

// An open handle blocks this, a reader's too, which is why RewriteFile() closes its new file
// before deleting it.
FileOpResult MemoryFileSystem::Delete(const std::string& path) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  const Node* node = Find(path);
  if (!node) return {false, kNotFound};
  if (node->is_folder) return {false, kAccessDenied};
  if (node->attributes.read_only) return {false, kAccessDenied};
  // The binding opens files without sharing their deletion.
  if (node->open > 0) return {false, kSharingViolation};
  nodes_.erase(Key(path));
  return {};
}

}  // namespace tarvolin
