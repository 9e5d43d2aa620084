// The "Browser" page of the main window: the folder tree, the folder's MP3
// files with in-place renaming, and the buttons that fill the track list
// from them.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "app/main_layout.h"
#include "platform/ui/controls.h"
#include "platform/ui/file_list.h"
#include "platform/ui/menu.h"
#include "platform/ui/shell_tree.h"
#include "tracklist/loading.h"
#include "tracklist/track_list.h"

namespace tarvolin {

// What the page needs of the main window: its part of the loaders, the
// loaders' options ("Read tag on file load", "Minimize program on file
// load", read at the moment a command runs), and the two commands that the
// page only starts.
class BrowserPageContext : public LoadWindow {
 public:
  virtual LoadOptions CurrentLoadOptions() const = 0;
  virtual void OpenPlaylist() = 0;  // open_playlist_button_ "Open playlist"
  virtual void DeleteFiles() = 0;   // file_list_menu_ "Delete file(s)..." (F8)
};

class BrowserPage {
 public:
  // The controls' IDs in the window tree (GWLP_ID), by which tests and tools
  // find them.
  enum ControlId : int {
    kFolderTree = 16500,
    kFileList,
    kDirectoryPanel,
    kFilesPanel,
    kRecurseCheck,
    kAddDirectoryButton,
    kAddAllFilesButton,
    kAddSelectedButton,
    kOpenPlaylistButton,
  };

  BrowserPage(TrackList& tracks, BrowserPageContext& context);
  ~BrowserPage();
  BrowserPage(const BrowserPage&) = delete;
  BrowserPage& operator=(const BrowserPage&) = delete;

  // Builds the page's controls on parent (the "Browser" tab) at their design places,
  // and lists the folder selected at start (the tree's top entry, so the
  // list starts empty).
  void Create(HWND parent);
  // The shell's pictures of "Add directory", "Add all files" and "Add
  // selected", for the start to ask ahead (ShellTree::PrepareShell).
  static std::vector<ui::ShellTree::IconName> ShellIcons();
  // Puts the widths of the page's buttons, which the layout keeps, into its
  // input.
  void MeasureForLayout(MainLayoutInput& in) const;
  // Places the controls within the page when the main window's size changes.
  void ApplyLayout(const MainLayout& layout);

  // The tree's selected path: a drive's root ends with "\", other folders do
  // not; empty when nothing is selected.
  std::string BrowserFolderPath() const;
  // Selects the folder in the tree and lists its files, as a click on it
  // does; false, with nothing changed, when the tree has no such folder.
  bool ShowFolder(const std::string& folder);
  // The captions of file_list_'s selected items, in list order.
  std::vector<std::string> SelectedCaptions() const;

 private:
  // Lists the selected folder's "*.mp3" entries.
  void OnFolderTreeChange();
  // Renames the file on disk and the track-list rows that name it.
  void OnFileListEdited(int index, const std::string& old_caption, const std::string& new_text);
  void OnAddDirectoryClick();  // Add directory
  void OnAddAllFilesClick();   // Add all files
  void OnAddSelectedClick();   // Add selected (also file_list_'s double click)
  void OnListViewClick();      // View > List view
  void OnSmallIconsClick();    // View > Small icons

  ui::ShellTree folder_tree_;
  ui::FileList file_list_;
  ui::Panel directory_panel_, files_panel_;
  ui::CheckBox recurse_check_;
  ui::SpeedButton add_directory_button_, add_all_files_button_, add_selected_button_,
      open_playlist_button_;
  // "View" > "List view", "Small icons"; a separator; "Delete file(s)..." F8.
  std::unique_ptr<ui::Menu> file_list_menu_;

  LoadOptions Options() const { return context_.CurrentLoadOptions(); }
  std::vector<std::string> Captions() const;

  TrackList& tracks_;
  BrowserPageContext& context_;
};

}  // namespace tarvolin
