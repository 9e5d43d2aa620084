// The browser's folder tree: the computer as the top entry,
// its drives below it and their folders below them, hidden folders
// included, with the shell's icons. An entry's children are read from disk
// each time it is expanded, so the tree follows what changed meanwhile.
#pragma once

#include <windows.h>
// After windows.h, whose types it needs.
#include <commctrl.h>

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/ui/window.h"

namespace tarvolin::ui {

class ShellTree : public Window {
 public:
  // The path of the top entry, which stands for the computer: the shell's
  // parsing name of the computer, which names no folder on disk (a search
  // below it finds nothing).
  static const char* const kComputerPath;

  ShellTree() = default;
  ~ShellTree() override;

  // A small icon of the shell's, as ShellSmallIcon names it.
  struct IconName {
    std::string name;
    bool folder = false;
  };
  // Starts the shell's one-time set-up (its system image list and the
  // computer's entry), then asks for the small icons named, on a thread of
  // its own, so that it runs while other windows are created; Create and
  // PreparedSmallIcon wait for it. The first call of the shell for icons
  // costs far more than all the others together.
  static void PrepareShell(std::vector<IconName> icons = {});
  // The icon that PrepareShell asked for name, given once; any other is
  // asked now (ShellSmallIcon). The caller destroys it.
  static HICON PreparedSmallIcon(const char* name, bool folder);

  // Fills the tree: the computer expanded and selected. Throws WindowError
  // when the window cannot be created.
  void Create(const ControlArgs& args);

  // The file-system path of the selected entry: a drive's root ends with
  // "\", other folders do not; kComputerPath for the top entry, the empty
  // text when nothing is selected.
  std::string SelectedPath() const;
  // Selects the folder of a path (any letter case; a trailing "\" or none),
  // expanding the entries on the way. False, with the selection unchanged,
  // when no entry leads there.
  bool SelectPath(const std::string& path);

  HTREEITEM TopItem() const;
  std::string ItemText(HTREEITEM item) const;
  std::string ItemPath(HTREEITEM item) const;
  std::vector<HTREEITEM> Children(HTREEITEM item) const;
  // The entry's children as read from disk now, and the entry expanded.
  void Expand(HTREEITEM item);

  // Another entry was selected.
  std::function<void()> OnChange;

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) override;
  bool OnNotify(NMHDR* header, LRESULT* result) override;

 private:
  struct Node {
    std::string path;
    int has_children = -1;  // not yet known
  };

  HTREEITEM Insert(HTREEITEM parent, const std::string& text, const std::string& path, int icon,
                   int open_icon, int children);
  Node* NodeOf(HTREEITEM item) const;
  // Whether a TVM_EXPAND with this action opens the entry.
  bool Expanding(HTREEITEM item, WPARAM action) const;
  void RefreshChildren(HTREEITEM item);
  struct Entry {
    std::string text;
    std::string path;
    int icon;
    int open_icon;
    int children;  // 1, or I_CHILDRENCALLBACK to look when shown
  };
  std::vector<Entry> Drives() const;
  std::vector<Entry> Folders(const std::string& folder) const;
  // Makes the entry's children those wanted: keeps the ones still there,
  // deletes the ones gone, adds the new ones, in order.
  void MergeChildren(HTREEITEM item, const std::vector<Entry>& wanted);
  // Orders two children's nodes by their place in a map of sort keys.
  static int CALLBACK CompareByOrder(LPARAM a, LPARAM b, LPARAM order);

  // Every entry's node, by address (the entry's lParam); freed when the
  // entry is deleted.
  std::unordered_map<const Node*, std::unique_ptr<Node>> nodes_;
  bool refreshing_ = false;
};

}  // namespace tarvolin::ui
