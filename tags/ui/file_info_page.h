// The "File Info" page, the main window's first tab: the current row's path
// and its ID3v1 and ID3v2 tags, each in an editable group.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>

#include "platform/ui/controls.h"
#include "platform/ui/edit.h"
#include "tags/file_info_page.h"
#include "tags/tag_code_page_check.h"
#include "tags/ui/genre_box.h"
#include "tracklist/track_list.h"

namespace tarvolin {

class FileInfoPage {
 public:
  // The controls' IDs in the window tree (GWLP_ID), by which tests and tools
  // find them.
  enum ControlId : int {
    kPathBox = 16700,
    kId3v1Group,
    kId3v1Check,
    kId3v1TrackBox,
    kId3v1TitleLabel,
    kId3v1ArtistLabel,
    kId3v1AlbumLabel,
    kId3v1YearLabel,
    kId3v1GenreLabel,
    kId3v1CommentLabel,
    kId3v1TitleBox,
    kId3v1ArtistBox,
    kId3v1AlbumBox,
    kId3v1YearBox,
    kId3v1CommentBox,
    kId3v1GenreList,
    kId3v2Group,
    kId3v2Check,
    kId3v2TitleLabel,
    kId3v2ArtistLabel,
    kId3v2AlbumLabel,
    kId3v2YearLabel,
    kId3v2GenreLabel,
    kId3v2CommentLabel,
    kId3v2TrackLabel,
    kId3v2TitleBox,
    kId3v2ArtistBox,
    kId3v2AlbumBox,
    kId3v2YearBox,
    kId3v2CommentBox,
    kId3v2TrackBox,
    kId3v2GenreList,
    kUpdateButton,
    kCopyToId3v2Button,
    kCopyToId3v1Button,
  };

  // Builds the page's controls on parent (the page's tab).
  void Create(HWND parent);
  // What the main window does on "Update".
  std::function<void()> OnUpdateButtonClick;
  // Fills both genre lists with the empty entry and the genre names; and
  // the ID3v1 list's order ("Alphabetical genres").
  void FillGenreLists();
  void SetGenresAlphabetical(bool alphabetical);
  // The state at start: the ID3v1 group's fields follow its box.
  void ShowStartState() { OnId3v1CheckClick(); }

  // The page's part of the track list's click reaction, run while this page
  // is in front: the current row's path into path_box_ and, when
  // read_tag_on_click, both tag groups from the file (and the row's "Artist"
  // and "Title" cells from the ID3v1 group for a file without ID3v2). The
  // spare row empties both groups. An IoError of the ID3v1 read leaves here,
  // after path_box_ has been set. What the ID3v2 group shows is kept, for
  // "Update" to see what the user changed.
  void ShowCurrentRow(TrackList& tracks, bool read_tag_on_click);

  // "Update" (also Enter on this page): writes the ID3v2 group's changes
  // into the current row's file when any of its fields or id3v2_check_ changed
  // (unticking removes the tag after a question; No leaves the whole update
  // undone), then the ID3v1 group, or removes that tag when id3v1_check_ is
  // unticked. The row's "Artist" and "Title" cells then show what the file's
  // tags give when the ID3v2 tag was written or the file has one, and the
  // next row becomes current. Nothing for the spare row or a missing file; a
  // track number above 255 is refused with the standard error message box
  // before anything is written. An IoError (UnwritableTagError too) leaves
  // here with the file closed and the row not moved.
  void OnUpdateClick(TrackList& tracks);

  // What the main window asks of the page: where the path starts, and its
  // width, which follows the window's.
  // Where path_box_ starts, also before the page's controls are made.
  static constexpr int kPathLeft = 8;
  int PathLeft() const { return path_box_.Left(); }
  void SetPathWidth(int width) {
    path_box_.SetBounds(path_box_.Left(), path_box_.Top(), width, path_box_.Height());
  }

  // The ID3v2 group as the user sees it now: the box and the fields' texts,
  // the track number as the tag takes it.
  Id3v2GroupState Id3v2Group() const;

 private:
  // Ticked: the group's fields are enabled; unticked: disabled. The track
  // number stays enabled either way.
  void OnId3v1CheckClick();
  // The same for the ID3v2 group and id3v2_check_, its track number included.
  void OnId3v2CheckClick();

  // "ID3v1 → ID3v2": the ID3v1 group's title, artist, album, year, comment,
  // genre and track number into the ID3v2 group (without the blanks that
  // pad a trailer's texts), whose box is ticked.
  // Nothing is written until "Update".
  void OnCopyToId3v2Click();
  // "ID3v2 → ID3v1": the ID3v2 group's fields into the ID3v1 group, the
  // texts cut to its boxes' limits and the genre to its list (the empty
  // entry for a name the list lacks); its box is ticked.
  void OnCopyToId3v1Click();

  ui::Edit path_box_;  // the full path, read-only

  ui::GroupBox id3v1_group_;  // "ID3v1"
  ui::CheckBox id3v1_check_;  // "ID3v1 Tag"
  ui::Edit id3v1_track_box_;  // unlabelled, in the group's top line
  ui::Label id3v1_title_label_, id3v1_artist_label_, id3v1_album_label_, id3v1_year_label_,
      id3v1_genre_label_, id3v1_comment_label_;
  ui::Edit id3v1_title_box_, id3v1_artist_box_, id3v1_album_box_, id3v1_year_box_,
      id3v1_comment_box_;
  GenreComboBox id3v1_genre_list_;

  ui::GroupBox id3v2_group_;  // "ID3v2"
  ui::CheckBox id3v2_check_;  // "ID3v2 Tag"
  ui::Label id3v2_title_label_, id3v2_artist_label_, id3v2_album_label_, id3v2_year_label_,
      id3v2_genre_label_, id3v2_comment_label_, id3v2_track_label_;
  ui::Edit id3v2_title_box_, id3v2_artist_box_, id3v2_album_box_, id3v2_year_box_,
      id3v2_comment_box_;
  ui::Edit id3v2_track_box_;  // "5/12" too
  // The genre text: an entry of the list or any name typed.
  GenreComboBox id3v2_genre_list_;

  ui::SpeedButton update_button_;                                // "Update"
  ui::SpeedButton copy_to_id3v2_button_, copy_to_id3v1_button_;  // "ID3v1 → ID3v2", "ID3v2 → ID3v1"

  void ShowId3v1Group(const std::string& path);
  void ClearId3v2Group();
  // Shows a genre text in id3v2_genre_list_: the entry of that name, letter case
  // ignored (the empty entry for an empty text), or the text itself.
  void ShowId3v2Genre(const std::string& genre);
  // The ID3v2 part of "Update", decided and written before the ID3v1 part;
  // false when the user declined the removal.
  bool UpdateId3v2(const std::string& path, bool& written);
  // Before an ID3v1 write: when the tag code page cannot hold every
  // character of the ID3v1 boxes, the user's choice; else kWriteAnyway.
  LossChoice AskAboutLostCharacters(const std::string& path) const;

  // What the ID3v2 group showed when it was last filled from a file or
  // written: "Update" writes what differs from it.
  Id3v2GroupState id3v2_shown_;
};

// Enables or disables every window of the list.
void SetEnabled(std::initializer_list<ui::Window*> windows, bool enabled);

}  // namespace tarvolin
