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
  // PopupMenu4 goes before the list's window: take it off the list, so that
  // no key finds it there meanwhile.
  if (ListView1.Handle()) ui::AssignPopupMenu(ListView1.Handle(), nullptr);
}

std::vector<ui::ShellTree::IconName> BrowserPage::ShellIcons() {
  return {{"folder", /*folder=*/true}, {"all.mp3", false}, {"selected.mp3", false}};
}

void BrowserPage::Create(HWND parent) {
  ShellTreeView1.Create({.parent = parent, .bounds = {0, 0, 281, 193}});
  ListView1.Create({.parent = parent, .bounds = {288, 0, 298, 193}});

  Panel8.Create({.parent = parent, .bounds = {0, 197, 281, 25}, .bevel = ui::Bevel::Lowered});
  CheckBox9.Create(
      {.parent = Panel8.Handle(), .text = "Recurse subdirectories", .bounds = {8, 6, 159, 17}});
  CheckBox9.SetChecked(true);  // "Add directory" always descends
  CheckBox9.SetEnabled(false);
  SpeedButton5.Create(
      {.parent = Panel8.Handle(), .text = "Add directory", .bounds = {168, 3, 110, 20}});

  Panel7.Create({.parent = parent, .bounds = {288, 197, 295, 25}, .bevel = ui::Bevel::Lowered});
  SpeedButton6.Create(
      {.parent = Panel7.Handle(), .text = "Add all files", .bounds = {3, 3, 90, 20}});
  SpeedButton7.Create(
      {.parent = Panel7.Handle(), .text = "Add selected", .bounds = {95, 3, 106, 20}});
  SpeedButton8.Create(
      {.parent = Panel7.Handle(), .text = "Open playlist", .bounds = {202, 3, 90, 20}});
  // The shell's pictures: a folder for the folder tree, an MP3 file for files.
  // Asked ahead by the shell's set-up when the start named them.
  const std::vector<ui::ShellTree::IconName> icons = ShellIcons();
  ui::SpeedButton* const buttons[] = {&SpeedButton5, &SpeedButton6, &SpeedButton7};
  for (size_t i = 0; i < icons.size(); ++i)
    buttons[i]->SetIcon(ui::ShellTree::PreparedSmallIcon(icons[i].name.c_str(), icons[i].folder));
  for (ui::Control* control :
       {static_cast<ui::Control*>(&CheckBox9), static_cast<ui::Control*>(&SpeedButton5),
        static_cast<ui::Control*>(&SpeedButton6), static_cast<ui::Control*>(&SpeedButton7),
        static_cast<ui::Control*>(&SpeedButton8)})
    control->SetBold(true);

  PopupMenu4 = std::make_unique<ui::Menu>(
      ui::Menu::Kind::Popup,
      std::vector<ui::MenuItem>{
          ui::Submenu("View", {ui::Item("List view", [this] { Listview2Click(); }),
                               ui::Item("Small icons", [this] { Smallicons1Click(); })}),
          ui::Separator(),
          ui::Item(
              "Delete file(s)...", [this] { context_.DeleteFiles(); }, ui::Key(VK_F8)),
      });
  ui::AssignPopupMenu(ListView1.Handle(), PopupMenu4.get());

  ShellTreeView1.OnChange = [this] { ShellTreeView1Change(); };
  ListView1.OnEdited = [this](int index, const std::string& old_caption,
                              const std::string& new_text) {
    ListView1Edited(index, old_caption, new_text);
  };
  ListView1.OnDblClick = [this] { SpeedButton7Click(); };
  ListView1.OnContextMenu = [this](POINT at) { PopupMenu4->Popup(ListView1.Handle(), at); };
  SpeedButton5.OnClick = [this] { SpeedButton5Click(); };
  SpeedButton6.OnClick = [this] { SpeedButton6Click(); };
  SpeedButton7.OnClick = [this] { SpeedButton7Click(); };
  SpeedButton8.OnClick = [this] { context_.OpenPlaylist(); };

  ShellTreeView1Change();  // the tree's top entry is selected by now
}

void BrowserPage::MeasureForLayout(MainLayoutInput& in) const {
  in.open_playlist_width = SpeedButton8.Width();
  in.add_selected_width = SpeedButton7.Width();
  in.add_directory_width = SpeedButton5.Width();
}

void BrowserPage::ApplyLayout(const MainLayout& layout) {
  Place(ListView1, layout.list_left, layout.list_width);
  Place(ShellTreeView1, ShellTreeView1.Left(), layout.tree_width);
  Place(Panel7, layout.panel7_left, layout.panel7_width);
  PlaceLeft(SpeedButton8, layout.open_playlist_left);
  PlaceLeft(SpeedButton7, layout.add_selected_left);
  Place(Panel8, Panel8.Left(), layout.panel8_width);
  PlaceLeft(SpeedButton5, layout.add_directory_left);
}

std::string BrowserPage::BrowserFolderPath() const { return ShellTreeView1.SelectedPath(); }

void BrowserPage::ShellTreeView1Change() {
  ui::WaitCursor wait;
  ListUpdate update(ListView1);
  ListView1.Clear();
  for (const std::string& name : FolderEntries(BrowserFolderPath())) ListView1.Add(name);
  // In list style the columns are only laid out anew by a change of style.
  if (ListView1.GetViewStyle() == ui::FileList::ViewStyle::kList) {
    ListView1.SetViewStyle(ui::FileList::ViewStyle::kSmallIcons);
    ListView1.SetViewStyle(ui::FileList::ViewStyle::kList);
  }
}

void BrowserPage::ListView1Edited(int /*index*/, const std::string& old_caption,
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

void BrowserPage::SpeedButton5Click() {
  ui::RunGuarded([this] { AddDirectory(tracks_, context_, Options(), BrowserFolderPath()); });
}

void BrowserPage::SpeedButton6Click() {
  ui::RunGuarded(
      [this] { AddAllFiles(tracks_, context_, Options(), BrowserFolderPath(), Captions()); });
}

void BrowserPage::SpeedButton7Click() {
  ui::RunGuarded([this] {
    AddSelected(tracks_, context_, Options(), BrowserFolderPath(), SelectedCaptions());
  });
}

void BrowserPage::Listview2Click() { ListView1.SetViewStyle(ui::FileList::ViewStyle::kList); }

void BrowserPage::Smallicons1Click() {
  ListView1.SetViewStyle(ui::FileList::ViewStyle::kSmallIcons);
}

std::vector<std::string> BrowserPage::Captions() const {
  std::vector<std::string> captions;
  const int count = ListView1.Count();
  captions.reserve(count);
  for (int i = 0; i < count; ++i) captions.push_back(ListView1.Caption(i));
  return captions;
}

std::vector<std::string> BrowserPage::SelectedCaptions() const {
  std::vector<std::string> captions;
  for (int i : ListView1.SelectedIndexes()) captions.push_back(ListView1.Caption(i));
  return captions;
}

}  // namespace tarvolin
