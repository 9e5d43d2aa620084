// The "Browser" page of the main window: the folder tree, the folder's MP3
// files with in-place renaming, and the buttons that fill the track list
// from them.
#pragma once

#include <windows.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/main_layout.h"
#include "platform/ui/controls.h"
#include "platform/ui/file_list.h"
#include "platform/ui/menu.h"
#include "platform/ui/shell_tree.h"
#include "platform/ui/timer.h"
#include "platform/ui/worker.h"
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

  // The list is filled a slice at a time from the message loop, at most
  // this many names a slice (fewer when they take long).
  static constexpr int kFillSliceNames = 500;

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
  // Whether the chosen folder's listing is still under way: its folder
  // being read on a worker, or the names read being put into the list a
  // slice at a time from the message loop.
  bool Listing() const;

 private:
  class FolderReader;
  // Lists the selected folder's "*.mp3" entries: empties the list, ends
  // an older listing and starts reading the folder on a worker. The tree
  // shows the choice at once, and the window stays usable meanwhile.
  void OnFolderTreeChange();
  // The names of the listing numbered listing, read (on the user-interface
  // thread); those of an older listing are dropped.
  void OnFolderRead(int listing, std::vector<std::string> names);
  // Puts the next names into the list, for a slice of time at most.
  void FillSlice();
  // The list complete: the rest of the names put in, its columns laid out.
  void EndFilling();
  // Completes the listing under way at once: waits for its folder to be
  // read (painting meanwhile) and puts in every name.
  void CompleteListing();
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

  // The listing under way: its number (a newer choice takes the next one,
  // and a reader's result for an older number is dropped), whether its
  // folder is still being read, and the names read but not yet listed.
  int listing_ = 0;
  bool reading_ = false;
  std::vector<std::string> pending_;
  size_t next_pending_ = 0;
  // The list's redrawing held off between its showings during a filling.
  bool held_update_ = false;
  std::chrono::steady_clock::time_point last_shown_;
  void ReleaseUpdate();
  // Fills the list from the message loop: its messages come after input
  // and painting, so the window answers between slices.
  ui::Timer fill_timer_{1};
  // The readers; an older one that still runs is told to stop and is kept
  // until it has.
  ui::WorkerSlot readers_;
};

}  // namespace tarvolin
