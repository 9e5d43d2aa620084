// The "Browser" page of the main window: the folder tree, the folder's MP3
// files with in-place renaming, and the buttons that fill the track list
// from them.
#pragma once

#include <windows.h>

#include <functional>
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

class BrowserPage {
 public:
  // tracks: the track list; window: the main window's part of the loaders;
  // options: read at the moment a command runs ("Read tag on file load",
  // "Minimize program on file load").
  BrowserPage(TrackList& tracks, LoadWindow& window, std::function<LoadOptions()> options);
  ~BrowserPage();
  BrowserPage(const BrowserPage&) = delete;
  BrowserPage& operator=(const BrowserPage&) = delete;

  // Builds the page's controls on parent (TabSheet4) at their design places,
  // and lists the folder selected at start (the tree's top entry, so the
  // list starts empty).
  void Create(HWND parent);
  // Places the controls within the page when the main window's size changes.
  void ApplyLayout(const MainLayout& layout);

  // The tree's selected path: a drive's root ends with "\", other folders do
  // not; empty when nothing is selected.
  std::string BrowserFolderPath() const;
  // Lists the selected folder's "*.mp3" entries.
  void ShellTreeView1Change();
  // Renames the file on disk and the track-list rows that name it.
  void ListView1Edited(int index, const std::string& old_caption, const std::string& new_text);
  void SpeedButton5Click();  // Add directory
  void SpeedButton6Click();  // Add all files
  void SpeedButton7Click();  // Add selected (also ListView1's double click)
  void Listview2Click();     // View > List view
  void Smallicons1Click();   // View > Small icons
  // The captions of ListView1's selected items, in list order.
  std::vector<std::string> SelectedCaptions() const;

  // Commands that come with later work; the page only calls them.
  std::function<void()> OnOpenPlaylist;  // SpeedButton8 "Open playlist"
  std::function<void()> OnDeleteFiles;   // PopupMenu4 "Delete file(s)..." (F8)

  ui::ShellTree ShellTreeView1;
  ui::FileList ListView1;
  ui::Panel Panel8, Panel7;
  ui::CheckBox CheckBox9;
  ui::SpeedButton SpeedButton5, SpeedButton6, SpeedButton7, SpeedButton8;
  // "View" > "List view", "Small icons"; a separator; "Delete file(s)..." F8.
  std::unique_ptr<ui::Menu> PopupMenu4;

 private:
  LoadOptions Options() const;
  std::vector<std::string> Captions() const;

  TrackList& tracks_;
  LoadWindow& window_;
  std::function<LoadOptions()> options_;
};

}  // namespace tarvolin
