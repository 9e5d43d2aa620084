// The "File Info" page (TabSheet1): the current row's path, its ID3v1 tag in
// an editable group and its ID3v2 tag in a read-only group.
#pragma once

#include <initializer_list>

#include "platform/ui/controls.h"
#include "platform/ui/edit.h"
#include "tags/ui/genre_box.h"
#include "tracklist/track_list.h"

namespace tarvolin {

class FileInfoPage {
 public:
  // Builds the page's controls on parent (TabSheet1).
  void Create(HWND parent);

  // Ticked: the group's fields are enabled; unticked: disabled. Edit24 (the
  // track number) stays enabled either way.
  void CheckBox1Click();

  // The page's part of the track list's click reaction, run while this page
  // is in front: the current row's path into Edit11 and, when
  // read_tag_on_click, both tag groups from the file (and the row's "Artist"
  // and "Title" cells from the ID3v1 group for a file without ID3v2). The
  // spare row empties both groups. An IoError of the ID3v1 read leaves here,
  // after Edit11 has been set.
  void ShowCurrentRow(TrackList& tracks, bool read_tag_on_click);

  // "Update" (also Enter on this page): writes the ID3v1 group into the
  // current row's file, or removes its tag when CheckBox1 is unticked, then
  // makes the next row current. Nothing for the spare row or a missing file;
  // a track number above 255 is refused with the standard error message
  // box. An IoError leaves here with the file closed and the row not moved.
  void SpeedButton12Click(TrackList& tracks);

  // What the main window asks of the page: where the path starts, and its
  // width, which follows the window's.
  int PathLeft() const { return Edit11.Left(); }
  void SetPathWidth(int width) {
    Edit11.SetBounds(Edit11.Left(), Edit11.Top(), width, Edit11.Height());
  }

  ui::Edit Edit11;  // the full path, read-only

  ui::GroupBox GroupBox1;  // "ID3v1"
  ui::CheckBox CheckBox1;  // "ID3v1 Tag"
  ui::Edit Edit24;         // track number, unlabelled in the group's top line
  ui::Label Label1, Label2, Label3, Label4, Label5;
  ui::Edit Edit1, Edit2, Edit3, Edit4, Edit5;  // title, artist, album, year, comment
  GenreComboBox ComboBox1;                     // genre

  ui::GroupBox GroupBox3;   // "ID3v2 (readonly)"
  ui::CheckBox CheckBox10;  // "ID3v2 Tag", disabled
  ui::Label Label7, Label8, Label9, Label10, Label11, Label12, Label13, Label14;
  ui::Edit Edit17, Edit16, Edit15, Edit14, Edit13, Edit18;  // title ... track, disabled
  GenreComboBox ComboBox3;                                  // genre text, disabled

  ui::SpeedButton SpeedButton12;  // "Update"

 private:
  void ShowId3v1Group(const std::string& path);
  void ClearId3v2Group();
};

// Enables or disables every window of the list.
void SetEnabled(std::initializer_list<ui::Window*> windows, bool enabled);

}  // namespace tarvolin
