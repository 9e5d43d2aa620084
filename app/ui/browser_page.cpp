#include "app/ui/browser_page.h"

#include <algorithm>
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

}  // namespace

BrowserPage::BrowserPage(TrackList& tracks, BrowserPageContext& context)
    : tracks_(tracks), context_(context) {}

BrowserPage::~BrowserPage() {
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

void BrowserPage::OnFolderTreeChange() {
  ui::WaitCursor wait;
  ListUpdate update(file_list_);
  file_list_.Clear();
  for (const std::string& name : FolderEntries(BrowserFolderPath())) file_list_.Add(name);
  // In list style the columns are only laid out anew by a change of style.
  if (file_list_.GetViewStyle() == ui::FileList::ViewStyle::kList) {
    file_list_.SetViewStyle(ui::FileList::ViewStyle::kSmallIcons);
    file_list_.SetViewStyle(ui::FileList::ViewStyle::kList);
  }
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

void BrowserPage::OnAddAllFilesClick() {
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
