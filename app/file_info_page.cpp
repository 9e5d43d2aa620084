#include "app/file_info_page.h"

#include <array>

namespace tarvolin {

namespace {

constexpr int kRow = 23;  // from one field line to the next
constexpr int kFirstRow = 38;
constexpr int kLabelLeft = 8, kFieldLeft = 56;

// The controls of one tag group, which both groups lay out alike: the tag
// box and the track number in the top line, then title, artist, album,
// year with genre, and comment.
struct TagGroup {
  ui::GroupBox& group;
  ui::CheckBox& box;
  ui::Label& track_label;
  ui::Edit& track;
  std::array<ui::Label*, 6> labels;  // title, artist, album, year, genre, comment
  std::array<ui::Edit*, 5> edits;    // title, artist, album, year, comment
  ui::ComboBox& genre;
  int text_limit;  // of title, artist, album and comment; 0: none
};

void BuildTagGroup(HWND parent, const TagGroup& t, const char* caption, const char* box_caption,
                   int left) {
  t.group.Create(parent, caption, left, 30, 290, 160);
  const HWND g = t.group.Handle();
  t.box.Create(g, box_caption, 8, 16, 90);
  t.track_label.Create(g, "Track #", 172, 19);
  t.track.Create(g, 220, 14, 40, 21, ui::EditOptions{3});
  const char* const captions[] = {"Title", "Artist", "Album", "Year", "Genre", "Comment"};
  const int tops[] = {kFirstRow,
                      kFirstRow + kRow,
                      kFirstRow + 2 * kRow,
                      kFirstRow + 3 * kRow,
                      kFirstRow + 3 * kRow,
                      kFirstRow + 4 * kRow};
  for (int i = 0; i < 6; ++i)
    t.labels[i]->Create(g, captions[i], i == 4 ? 104 : kLabelLeft, tops[i] + 4);
  const int edit_tops[] = {tops[0], tops[1], tops[2], tops[3], tops[5]};
  for (int i = 0; i < 5; ++i) {
    const bool year = i == 3;
    t.edits[i]->Create(g, kFieldLeft, edit_tops[i], year ? 40 : 222, 21,
                       ui::EditOptions{year ? 4 : t.text_limit});
  }
  t.genre.Create(g, 140, tops[4], 138, 16);
}

}  // namespace

void FileInfoPage::Create(HWND parent) {
  Edit11.Create(parent, 8, 6, 586, 21, ui::EditOptions{0, false, /*read_only=*/true});
  BuildTagGroup(parent,
                {GroupBox1,
                 CheckBox1,
                 Label6,
                 Edit24,
                 {&Label1, &Label2, &Label3, &Label4, &Label5, &Label13},
                 {&Edit1, &Edit2, &Edit3, &Edit4, &Edit5},
                 ComboBox1,
                 30},
                "ID3v1", "ID3v1 Tag", 8);
  BuildTagGroup(parent,
                {GroupBox3,
                 CheckBox10,
                 Label12,
                 Edit18,
                 {&Label7, &Label8, &Label9, &Label10, &Label11, &Label14},
                 {&Edit17, &Edit16, &Edit15, &Edit14, &Edit13},
                 ComboBox3,
                 0},
                "ID3v2 (readonly)", "ID3v2 Tag", 304);
  CheckBox10.SetEnabled(false);
  SetEnabled({&Edit17, &Edit16, &Edit15, &Edit14, &Edit13, &Edit18, &ComboBox3}, false);

  SpeedButton12.Create(parent, "Update", 8, 194, 80, 22);
  CheckBox1.OnClick = [this] { CheckBox1Click(); };
}

void FileInfoPage::CheckBox1Click() {
  SetEnabled({&Edit1, &Edit2, &Edit3, &Edit4, &Edit5, &ComboBox1}, CheckBox1.Checked());
}

void SetEnabled(std::initializer_list<ui::Window*> windows, bool enabled) {
  for (ui::Window* window : windows) window->SetEnabled(enabled);
}

}  // namespace tarvolin
