#include "app/ui/browser_page.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <exception>
#include <utility>

#include "app/browser_page.h"
#include "platform/file_system.h"
#include "platform/ui/application.h"

namespace tarvolin {

namespace {

// Keeps the list's redrawing suspended for as long as it lives.
class ListUpdate {
 public:
  explicit ListUpdate(ui::FileList& list) : list_(list) { list_.BeginUpdate(); }
  ~ListUpdate() { list_.EndUpdate(); }
  ListUpdate(const ListUpdate&) = delete;
  ListUpdate& operator=(const ListUpdate&) = delete;

 private:
  ui::FileList& list_;
};

// Moves a control within its parent, keeping its top and height.
void Place(ui::Window& control, int left, int width) {
  RECT r = control.Bounds();
  control.SetBounds(left, r.top, width, r.bottom - r.top);
}

void PlaceLeft(ui::Window& control, int left) { Place(control, left, control.Width()); }

// A slice of the filling: at most kFillSliceNames, and no longer than this,
// so that the window answers between slices however slowly the list takes
// its items (under Wine a list view takes a few thousand a second).
constexpr auto kSliceTime = std::chrono::milliseconds(25);
// How often the list is drawn while it fills.
constexpr auto kShowEvery = std::chrono::milliseconds(300);

}  // namespace

// Reads a folder's names on a thread of its own and hands them to the page,
// unless it was told to stop meanwhile (a newer choice, the page closing).
class BrowserPage::FolderReader : public ui::WorkerThread {
 public:
  FolderReader(BrowserPage& page, int listing, std::string folder)
      : page_(page), listing_(listing), folder_(std::move(folder)) {}
  ~FolderReader() override { WaitFor(); }

  // On the user-interface thread; the names are handed over on that thread
  // too, so a reader told to stop hands nothing over.
  void Stop() { stopped_ = true; }

 protected:
  void Execute() override {
    std::vector<std::string> names;
    try {
      names = FolderEntries(folder_, [this] { return stopped_.load(); });
    } catch (const std::exception&) {
      // A folder that cannot be read lists nothing, as one that cannot be
      // listed.
      names.clear();
    }
    Synchronize([&] {
      if (!stopped_) page_.OnFolderRead(listing_, std::move(names));
    });
  }

 private:
  BrowserPage& page_;
  const int listing_;
  const std::string folder_;
  std::atomic<bool> stopped_{false};
};

BrowserPage::BrowserPage(TrackList& tracks, BrowserPageContext& context)
    : tracks_(tracks), context_(context) {}

BrowserPage::~BrowserPage() {
  // The readers still running stop and hand nothing over; the slot waits
  // for them as it goes.
  readers_.ForEach([](ui::WorkerThread& reader) { static_cast<FolderReader&>(reader).Stop(); });
  readers_.WaitFor();
  // file_list_menu_ goes before the list's window: take it off the list, so that
  // no key finds it there meanwhile.
  if (file_list_.Handle()) ui::AssignPopupMenu(file_list_.Handle(), nullptr);
}

std::vector<ui::ShellTree::IconName> BrowserPage::ShellIcons() {
  return {{"folder", /*folder=*/true}, {"all.mp3", false}, {"selected.mp3", false}};
}

void BrowserPage::Create(HWND parent) {
  folder_tree_.Create({.parent = parent, .bounds = {0, 0, 281, 193}});
  file_list_.Create({.parent = parent, .bounds = {288, 0, 298, 193}});

  directory_panel_.Create(
      {.parent = parent, .bounds = {0, 197, 281, 25}, .bevel = ui::Bevel::Lowered});
  recurse_check_.Create({.parent = directory_panel_.Handle(),
                         .text = "Recurse subdirectories",
                         .bounds = {8, 6, 159, 17}});
  recurse_check_.SetChecked(true);  // "Add directory" always descends
  recurse_check_.SetEnabled(false);
  add_directory_button_.Create(
      {.parent = directory_panel_.Handle(), .text = "Add directory", .bounds = {168, 3, 110, 20}});

  files_panel_.Create(
      {.parent = parent, .bounds = {288, 197, 295, 25}, .bevel = ui::Bevel::Lowered});
  add_all_files_button_.Create(
      {.parent = files_panel_.Handle(), .text = "Add all files", .bounds = {3, 3, 90, 20}});
  add_selected_button_.Create(
      {.parent = files_panel_.Handle(), .text = "Add selected", .bounds = {95, 3, 106, 20}});
  open_playlist_button_.Create(
      {.parent = files_panel_.Handle(), .text = "Open playlist", .bounds = {202, 3, 90, 20}});
  // The shell's pictures: a folder for the folder tree, an MP3 file for files.
  // Asked ahead by the shell's set-up when the start named them.
  const std::vector<ui::ShellTree::IconName> icons = ShellIcons();
  ui::SpeedButton* const buttons[] = {&add_directory_button_, &add_all_files_button_,
                                      &add_selected_button_};
  for (size_t i = 0; i < icons.size(); ++i)
    buttons[i]->SetIcon(ui::ShellTree::PreparedSmallIcon(icons[i].name.c_str(), icons[i].folder));
  for (ui::Control* control : {static_cast<ui::Control*>(&recurse_check_),
                               static_cast<ui::Control*>(&add_directory_button_),
                               static_cast<ui::Control*>(&add_all_files_button_),
                               static_cast<ui::Control*>(&add_selected_button_),
                               static_cast<ui::Control*>(&open_playlist_button_)})
    control->SetBold(true);

  file_list_menu_ = std::make_unique<ui::Menu>(
      ui::Menu::Kind::Popup,
      std::vector<ui::MenuItem>{
          ui::Submenu("View", {ui::Item("List view", [this] { OnListViewClick(); }),
                               ui::Item("Small icons", [this] { OnSmallIconsClick(); })}),
          ui::Separator(),
          ui::Item(
              "Delete file(s)...", [this] { context_.DeleteFiles(); }, ui::Key(VK_F8)),
      });
  ui::AssignPopupMenu(file_list_.Handle(), file_list_menu_.get());

  fill_timer_.OnTimer = [this] { FillSlice(); };
  folder_tree_.OnChange = [this] { OnFolderTreeChange(); };
  file_list_.OnEdited = [this](int index, const std::string& old_caption,
                               const std::string& new_text) {
    OnFileListEdited(index, old_caption, new_text);
  };
  file_list_.OnDblClick = [this] { OnAddSelectedClick(); };
  file_list_.OnContextMenu = [this](POINT at) { file_list_menu_->Popup(file_list_.Handle(), at); };
  add_directory_button_.OnClick = [this] { OnAddDirectoryClick(); };
  add_all_files_button_.OnClick = [this] { OnAddAllFilesClick(); };
  add_selected_button_.OnClick = [this] { OnAddSelectedClick(); };
  open_playlist_button_.OnClick = [this] { context_.OpenPlaylist(); };

  OnFolderTreeChange();  // the tree's top entry is selected by now
  ui::SetControlIds({
      {&folder_tree_, kFolderTree},
      {&file_list_, kFileList},
      {&directory_panel_, kDirectoryPanel},
      {&files_panel_, kFilesPanel},
      {&recurse_check_, kRecurseCheck},
      {&add_directory_button_, kAddDirectoryButton},
      {&add_all_files_button_, kAddAllFilesButton},
      {&add_selected_button_, kAddSelectedButton},
      {&open_playlist_button_, kOpenPlaylistButton},
  });
}

void BrowserPage::MeasureForLayout(MainLayoutInput& in) const {
  in.open_playlist_width = open_playlist_button_.Width();
  in.add_selected_width = add_selected_button_.Width();
  in.add_directory_width = add_directory_button_.Width();
}

void BrowserPage::ApplyLayout(const MainLayout& layout) {
  Place(file_list_, layout.list_left, layout.list_width);
  Place(folder_tree_, folder_tree_.Left(), layout.tree_width);
  Place(files_panel_, layout.files_panel_left, layout.files_panel_width);
  PlaceLeft(open_playlist_button_, layout.open_playlist_left);
  PlaceLeft(add_selected_button_, layout.add_selected_left);
  Place(directory_panel_, directory_panel_.Left(), layout.directory_panel_width);
  PlaceLeft(add_directory_button_, layout.add_directory_left);
}

std::string BrowserPage::BrowserFolderPath() const { return folder_tree_.SelectedPath(); }

bool BrowserPage::ShowFolder(const std::string& folder) {
  const std::string before = BrowserFolderPath();
  if (!folder_tree_.SelectPath(folder)) return false;
  // The tree's change reaction lists the folder; a selection the tree
  // already had raises none.
  if (BrowserFolderPath() == before) OnFolderTreeChange();
  return true;
}

bool BrowserPage::Listing() const { return reading_ || !pending_.empty(); }

void BrowserPage::OnFolderTreeChange() {
  ++listing_;
  readers_.ForEach([](ui::WorkerThread& reader) { static_cast<FolderReader&>(reader).Stop(); });
  fill_timer_.SetEnabled(false);
  ReleaseUpdate();
  pending_.clear();
  next_pending_ = 0;
  file_list_.Clear();
  file_list_.SetFilling(true);
  reading_ = true;
  readers_.Start(std::make_unique<FolderReader>(*this, listing_, BrowserFolderPath()));
}

void BrowserPage::OnFolderRead(int listing, std::vector<std::string> names) {
  if (listing != listing_) return;  // an older choice's
  reading_ = false;
  pending_ = std::move(names);
  next_pending_ = 0;
  // A small folder is listed at once, with no wait for the message loop.
  FillSlice();
}

void BrowserPage::FillSlice() {
  const bool first = next_pending_ == 0;
  {
    ListUpdate update(file_list_);
    const auto start = std::chrono::steady_clock::now();
    for (size_t added = 0;
         next_pending_ < pending_.size() && added < static_cast<size_t>(kFillSliceNames); ++added) {
      file_list_.Add(pending_[next_pending_++]);
      if (std::chrono::steady_clock::now() - start >= kSliceTime) break;
    }
  }
  if (next_pending_ >= pending_.size()) {
    EndFilling();
    return;
  }
  // The first slice is shown at once; then the list is drawn a few times a
  // second (drawing it after every slice costs about as much as the slices
  // themselves), so that it follows a scroll meanwhile.
  const auto now = std::chrono::steady_clock::now();
  if (first || now - last_shown_ >= kShowEvery) {
    ReleaseUpdate();
    UpdateWindow(file_list_.Handle());
    last_shown_ = now;
    file_list_.BeginUpdate();
    held_update_ = true;
  }
  fill_timer_.SetEnabled(true);
}

void BrowserPage::ReleaseUpdate() {
  if (!held_update_) return;
  held_update_ = false;
  file_list_.EndUpdate();
}

void BrowserPage::EndFilling() {
  fill_timer_.SetEnabled(false);
  {
    ListUpdate update(file_list_);
    while (next_pending_ < pending_.size()) file_list_.Add(pending_[next_pending_++]);
    // In list style the columns are only laid out anew by a change of style.
    if (file_list_.GetViewStyle() == ui::FileList::ViewStyle::kList) {
      file_list_.SetViewStyle(ui::FileList::ViewStyle::kSmallIcons);
      file_list_.SetViewStyle(ui::FileList::ViewStyle::kList);
    }
  }
  ReleaseUpdate();
  pending_.clear();
  next_pending_ = 0;
  file_list_.SetFilling(false);
}

void BrowserPage::CompleteListing() {
  if (!Listing()) return;
  ui::WaitCursor wait;
  // The newest reader is this listing's; the wait runs its hand-over, which
  // ends the reading.
  if (reading_ && readers_.Newest()) readers_.Newest()->WaitFor();
  reading_ = false;
  EndFilling();
}

void BrowserPage::OnFileListEdited(int /*index*/, const std::string& old_caption,
                                   const std::string& new_text) {
  const std::string folder = BrowserFolderPath();
  if (folder.empty()) return;  // no folder chosen: the caption names no file
  const std::string old_path = JoinPath(folder, old_caption);
  const std::string new_path = JoinPath(folder, new_text);
  // A failure (the name exists, is invalid, the file is in use) is silent;
  // the item shows the typed text until the folder is listed again.
  if (!Files().Move(old_path, new_path)) return;
  for (int row = 1; row < tracks_.RowCount(); ++row)
    if (tracks_.Cell(kFilenameColumn, row) == old_path)  // exactly, letter case too
      tracks_.SetCell(kFilenameColumn, row, new_path);
}

// The loaders end with an IoError when a tag cannot be read; the command
// stops there and the standard error message box shows it, whichever way
// the command was started.

void BrowserPage::OnAddDirectoryClick() {
  ui::RunGuarded([this] { AddDirectory(tracks_, context_, Options(), BrowserFolderPath()); });
}

// "Add all files" during a listing first completes it: the command adds
// every entry of the chosen folder, as the list shows once complete.
// "Add selected" adds the selected entries, which are among those listed
// so far.
void BrowserPage::OnAddAllFilesClick() {
  CompleteListing();
  ui::RunGuarded(
      [this] { AddAllFiles(tracks_, context_, Options(), BrowserFolderPath(), Captions()); });
}

void BrowserPage::OnAddSelectedClick() {
  ui::RunGuarded([this] {
    AddSelected(tracks_, context_, Options(), BrowserFolderPath(), SelectedCaptions());
  });
}

void BrowserPage::OnListViewClick() { file_list_.SetViewStyle(ui::FileList::ViewStyle::kList); }

void BrowserPage::OnSmallIconsClick() {
  file_list_.SetViewStyle(ui::FileList::ViewStyle::kSmallIcons);
}

std::vector<std::string> BrowserPage::Captions() const {
  std::vector<std::string> captions;
  const int count = file_list_.Count();
  captions.reserve(count);
  for (int i = 0; i < count; ++i) captions.push_back(file_list_.Caption(i));
  return captions;
}

std::vector<std::string> BrowserPage::SelectedCaptions() const {
  std::vector<std::string> captions;
  for (int i : file_list_.SelectedIndexes()) captions.push_back(file_list_.Caption(i));
  return captions;
}

}  // namespace tarvolin
