#include "tags/ui/file_info_page.h"

#include <array>
#include <memory>
#include <string_view>

#include "platform/file_system.h"
#include "platform/text_compare.h"
#include "platform/ui/dialogs.h"
#include "tags/file_info_page.h"
#include "tags/genres.h"
#include "tags/id3v1.h"
#include "tags/id3v2.h"
#include "tags/id3v2_writer.h"
#include "tracklist/row_tags.h"

namespace tarvolin {

namespace {

constexpr int kRow = 23;  // from one field line to the next
constexpr int kFirstRow = 38;
constexpr int kLabelLeft = 8, kFieldLeft = 62;
constexpr int kGenreDropDownCount = 12;

// The controls of one tag group, which both groups lay out alike: the tag
// box and the track number in the top line, then title, artist, album,
// year with genre, and comment.
struct TagGroup {
  ui::GroupBox& group;
  ui::CheckBox& box;
  ui::Label* track_label;  // none for the ID3v1 track number
  ui::Edit& track;
  std::array<ui::Label*, 6> labels;  // title, artist, album, year, genre, comment
  std::array<ui::Edit*, 5> edits;    // title, artist, album, year, comment
  ui::ComboBox& genre;
  int text_limit;   // of title, artist, album and comment; 0: none
  int track_limit;  // of the track number
};

void BuildTagGroup(HWND parent, const TagGroup& t, const char* caption, const char* box_caption,
                   int left) {
  t.group.Create({.parent = parent, .text = caption, .bounds = {left, 30, 290, 160}});
  const HWND g = t.group.Handle();
  t.box.Create({.parent = g, .text = box_caption, .bounds = {8, 16, 90, 17}});
  if (t.track_label)
    t.track_label->Create({.parent = g, .text = "Track #", .left = 172, .top = 19});
  // Wide enough for its limit: three digits, or a number and a total.
  const int track_width = t.track_limit > kId3v1TrackChars ? 56 : 40;
  t.track.Create({.parent = g, .bounds = {220, 14, track_width, 21}, .max_length = t.track_limit});
  const char* const captions[] = {"Title", "Artist", "Album", "Year", "Genre", "Comment"};
  const int tops[] = {kFirstRow,
                      kFirstRow + kRow,
                      kFirstRow + 2 * kRow,
                      kFirstRow + 3 * kRow,
                      kFirstRow + 3 * kRow,
                      kFirstRow + 4 * kRow};
  for (int i = 0; i < 6; ++i)
    t.labels[i]->Create(
        {.parent = g, .text = captions[i], .left = i == 4 ? 104 : kLabelLeft, .top = tops[i] + 4});
  const int edit_tops[] = {tops[0], tops[1], tops[2], tops[3], tops[5]};
  for (int i = 0; i < 5; ++i) {
    const bool year = i == 3;
    t.edits[i]->Create({.parent = g,
                        .bounds = {kFieldLeft, edit_tops[i], year ? 40 : 216, 21},
                        .max_length = year ? kYearChars : t.text_limit});
  }
  // Both genre boxes open their list as the user types, 12 entries high.
  t.genre.Create({.parent = g,
                  .left = 140,
                  .top = tops[4],
                  .width = 138,
                  .drop_down_count = kGenreDropDownCount});
  t.genre.SetAutoDropDown(true);
}

}  // namespace

void FileInfoPage::Create(HWND parent) {
  path_box_.Create({.parent = parent, .bounds = {kPathLeft, 6, 586, 21}, .read_only = true});
  BuildTagGroup(parent,
                {id3v1_group_,
                 id3v1_check_,
                 nullptr,
                 id3v1_track_box_,
                 {&id3v1_title_label_, &id3v1_artist_label_, &id3v1_album_label_,
                  &id3v1_year_label_, &id3v1_genre_label_, &id3v1_comment_label_},
                 {&id3v1_title_box_, &id3v1_artist_box_, &id3v1_album_box_, &id3v1_year_box_,
                  &id3v1_comment_box_},
                 id3v1_genre_list_,
                 kId3v1TextChars,
                 kId3v1TrackChars},
                "ID3v1", "ID3v1 Tag", 8);
  BuildTagGroup(parent,
                {id3v2_group_,
                 id3v2_check_,
                 &id3v2_track_label_,
                 id3v2_track_box_,
                 {&id3v2_title_label_, &id3v2_artist_label_, &id3v2_album_label_,
                  &id3v2_year_label_, &id3v2_genre_label_, &id3v2_comment_label_},
                 {&id3v2_title_box_, &id3v2_artist_box_, &id3v2_album_box_, &id3v2_year_box_,
                  &id3v2_comment_box_},
                 id3v2_genre_list_,
                 // ID3v2 texts have no small limit of their own.
                 0,
                 kId3v2TrackChars},
                "ID3v2", "ID3v2 Tag", 304);
  // Unticked, as the box starts.
  OnId3v2CheckClick();

  update_button_.Create({.parent = parent, .text = "Update", .bounds = {8, 194, 80, 22}});
  copy_to_id3v2_button_.Create(
      {.parent = parent, .text = "ID3v1 \u2192 ID3v2", .bounds = {304, 194, 110, 22}});
  copy_to_id3v1_button_.Create(
      {.parent = parent, .text = "ID3v2 \u2192 ID3v1", .bounds = {420, 194, 110, 22}});
  id3v1_check_.OnClick = [this] { OnId3v1CheckClick(); };
  id3v2_check_.OnClick = [this] { OnId3v2CheckClick(); };
  copy_to_id3v2_button_.OnClick = [this] { OnCopyToId3v2Click(); };
  copy_to_id3v1_button_.OnClick = [this] { OnCopyToId3v1Click(); };
  update_button_.OnClick = [this] {
    if (OnUpdateButtonClick) OnUpdateButtonClick();
  };
  ui::SetControlIds({
      {&path_box_, kPathBox},
      {&id3v1_group_, kId3v1Group},
      {&id3v1_check_, kId3v1Check},
      {&id3v1_track_box_, kId3v1TrackBox},
      {&id3v1_title_label_, kId3v1TitleLabel},
      {&id3v1_artist_label_, kId3v1ArtistLabel},
      {&id3v1_album_label_, kId3v1AlbumLabel},
      {&id3v1_year_label_, kId3v1YearLabel},
      {&id3v1_genre_label_, kId3v1GenreLabel},
      {&id3v1_comment_label_, kId3v1CommentLabel},
      {&id3v1_title_box_, kId3v1TitleBox},
      {&id3v1_artist_box_, kId3v1ArtistBox},
      {&id3v1_album_box_, kId3v1AlbumBox},
      {&id3v1_year_box_, kId3v1YearBox},
      {&id3v1_comment_box_, kId3v1CommentBox},
      {&id3v1_genre_list_, kId3v1GenreList},
      {&id3v2_group_, kId3v2Group},
      {&id3v2_check_, kId3v2Check},
      {&id3v2_title_label_, kId3v2TitleLabel},
      {&id3v2_artist_label_, kId3v2ArtistLabel},
      {&id3v2_album_label_, kId3v2AlbumLabel},
      {&id3v2_year_label_, kId3v2YearLabel},
      {&id3v2_genre_label_, kId3v2GenreLabel},
      {&id3v2_comment_label_, kId3v2CommentLabel},
      {&id3v2_track_label_, kId3v2TrackLabel},
      {&id3v2_title_box_, kId3v2TitleBox},
      {&id3v2_artist_box_, kId3v2ArtistBox},
      {&id3v2_album_box_, kId3v2AlbumBox},
      {&id3v2_year_box_, kId3v2YearBox},
      {&id3v2_comment_box_, kId3v2CommentBox},
      {&id3v2_track_box_, kId3v2TrackBox},
      {&id3v2_genre_list_, kId3v2GenreList},
      {&update_button_, kUpdateButton},
      {&copy_to_id3v2_button_, kCopyToId3v2Button},
      {&copy_to_id3v1_button_, kCopyToId3v1Button},
  });
}

void FileInfoPage::FillGenreLists() {
  FillGenreBox(id3v1_genre_list_);
  FillGenreBox(id3v2_genre_list_);
}

void FileInfoPage::SetGenresAlphabetical(bool alphabetical) {
  AlphabetClick(id3v1_genre_list_, alphabetical);
}

void FileInfoPage::OnId3v1CheckClick() {
  SetEnabled({&id3v1_title_box_, &id3v1_artist_box_, &id3v1_album_box_, &id3v1_year_box_,
              &id3v1_comment_box_, &id3v1_genre_list_},
             id3v1_check_.Checked());
}

void FileInfoPage::OnId3v2CheckClick() {
  SetEnabled({&id3v2_title_box_, &id3v2_artist_box_, &id3v2_album_box_, &id3v2_year_box_,
              &id3v2_comment_box_, &id3v2_track_box_, &id3v2_genre_list_},
             id3v2_check_.Checked());
}

void FileInfoPage::OnCopyToId3v2Click() {
  id3v2_check_.SetChecked(true);
  // Without the blanks that pad a trailer's fields (a comment before a
  // track number shows them): they are no part of the text.
  id3v2_title_box_.SetText(TrimTagText(id3v1_title_box_.Text()));
  id3v2_artist_box_.SetText(TrimTagText(id3v1_artist_box_.Text()));
  id3v2_album_box_.SetText(TrimTagText(id3v1_album_box_.Text()));
  id3v2_year_box_.SetText(TrimTagText(id3v1_year_box_.Text()));
  id3v2_comment_box_.SetText(TrimTagText(id3v1_comment_box_.Text()));
  // The digits, as "Update" takes them for the trailer.
  id3v2_track_box_.SetText(ParseTrackNumber(id3v1_track_box_.Text()).digits);
  // The genre the user sees, also when a reordered list has none selected.
  ShowId3v2Genre(id3v1_genre_list_.Text());
}

void FileInfoPage::OnCopyToId3v1Click() {
  const Id3v1BoxTexts texts = FitIntoId3v1Boxes(Id3v2Group().fields);
  id3v1_check_.SetChecked(true);
  id3v1_title_box_.SetText(texts.title);
  id3v1_artist_box_.SetText(texts.artist);
  id3v1_album_box_.SetText(texts.album);
  id3v1_year_box_.SetText(texts.year);
  id3v1_comment_box_.SetText(texts.comment);
  id3v1_track_box_.SetText(texts.track);
  SelectGenreInBox(id3v1_genre_list_, texts.genre);
}

Id3v2GroupState FileInfoPage::Id3v2Group() const {
  return {id3v2_check_.Checked(),
          {id3v2_title_box_.Text(), id3v2_artist_box_.Text(), id3v2_album_box_.Text(),
           id3v2_year_box_.Text(), Id3v2TrackText(id3v2_track_box_.Text()),
           id3v2_genre_list_.Text(), id3v2_comment_box_.Text()}};
}

void FileInfoPage::ShowId3v2Genre(const std::string& genre) {
  // The entry named as the text, whatever its case; an empty text finds the
  // empty entry. A name the list lacks stays as the box's text.
  int index = -1;
  for (int i = 0; i < id3v2_genre_list_.Count() && index < 0; ++i)
    if (SameTextIgnoreCase(id3v2_genre_list_.Item(i), genre)) index = i;
  id3v2_genre_list_.SetItemIndex(index);
  if (index < 0) id3v2_genre_list_.SetText(genre);
}

void FileInfoPage::ShowCurrentRow(TrackList& tracks, bool read_tag_on_click) {
  const int row = tracks.Row();
  const std::string path = tracks.Cell(kFilenameColumn, row);
  if (path.empty()) {
    // The spare row: both groups empty, path_box_ as it was.
    ClearId3v2Group();
    id3v1_check_.SetChecked(false);
    id3v1_genre_list_.SetItemIndex(0);
    for (ui::Edit* edit : {&id3v1_title_box_, &id3v1_artist_box_, &id3v1_album_box_,
                           &id3v1_year_box_, &id3v1_comment_box_, &id3v1_track_box_})
      edit->SetText("");
    return;
  }
  path_box_.SetText(path);
  if (!read_tag_on_click) return;

  ShowId3v1Group(path);
  // A file that is not there has no ID3v2 tag either; one that is there but
  // cannot be opened gives its error, rather than a group shown empty as if
  // the file had no tag.
  std::unique_ptr<File> file;
  if (Files().FileExists(path)) file = Files().Open(path, OpenMode::kRead);

  // Every text whole: "Update" writes a changed box back as it stands.
  TID3v2 id3v2;
  if (file) id3v2.ReadId3v2Tag(*file, FrameTexts::kWhole);
  if (!id3v2.Present) {
    // Without ID3v2 the row shows what the ID3v1 group now holds (nothing
    // when the file has neither tag).
    ClearId3v2Group();
    tracks.SetCell(kTitleColumn, row, id3v1_title_box_.Text());
    tracks.SetCell(kArtistColumn, row, id3v1_artist_box_.Text());
    return;
  }
  id3v2_check_.SetChecked(true);
  id3v2_title_box_.SetText(id3v2.Title);
  id3v2_artist_box_.SetText(id3v2.Artist);
  id3v2_album_box_.SetText(id3v2.Album);
  id3v2_year_box_.SetText(id3v2.Year);
  ShowId3v2Genre(id3v2.Genre);
  id3v2_comment_box_.SetText(id3v2.Comment);
  // The total too: "Update" keeps it unless the user changes it.
  id3v2_track_box_.SetText(Id3v2TrackText(id3v2.Track, id3v2.TrackTotal));
  id3v2_shown_ = Id3v2Group();
}

void FileInfoPage::ShowId3v1Group(const std::string& path) {
  const Id3v1Record tag = ReadId3v1Tag(path);
  if (!tag.Present) {
    id3v1_check_.SetChecked(false);
    for (ui::Edit* edit :
         {&id3v1_title_box_, &id3v1_artist_box_, &id3v1_album_box_, &id3v1_year_box_})
      edit->SetText("");
    id3v1_genre_list_.SetItemIndex(-1);
    id3v1_genre_list_.SetText("");
    id3v1_comment_box_.SetText("");
    id3v1_track_box_.SetText("");
    return;
  }
  id3v1_check_.SetChecked(true);
  id3v1_track_box_.SetText(TrackText(tag.Track));
  // An edit box ends its text at a NUL, so a text with a NUL inside shows
  // (and later gives back) only what precedes it.
  id3v1_title_box_.SetText(TrimTagText(tag.Title));
  id3v1_artist_box_.SetText(TrimTagText(tag.Artist));
  id3v1_album_box_.SetText(TrimTagText(tag.Album));
  id3v1_year_box_.SetText(tag.Year);
  id3v1_comment_box_.SetText(TrimTagText(tag.Comment));
  SelectGenreInBox(id3v1_genre_list_, tag.Genre);
}

void FileInfoPage::ClearId3v2Group() {
  id3v2_check_.SetChecked(false);
  for (ui::Edit* edit :
       {&id3v2_title_box_, &id3v2_artist_box_, &id3v2_album_box_, &id3v2_year_box_})
    edit->SetText("");
  id3v2_genre_list_.SetItemIndex(0);
  id3v2_comment_box_.SetText("");
  id3v2_track_box_.SetText("");
  id3v2_shown_ = Id3v2Group();
}

void FileInfoPage::OnUpdateClick(TrackList& tracks) {
  const int row = tracks.Row();
  const std::string path = tracks.Cell(kFilenameColumn, row);
  if (path.empty() || !Files().FileExists(path)) return;
  const bool write = id3v1_check_.Checked();

  const TypedTrackNumber track = ParseTrackNumber(id3v1_track_box_.Text());
  if (write && track.Given() && !track.Fits()) {
    // The trailer's byte holds 0 to 255: a larger number is refused rather
    // than stored as something else.
    ui::ShowStandardError(TrackTooLargeText(track));
    return;
  }
  // A genre typed rather than chosen (the box shows a text that is not its
  // selected entry's: the list keeps its old selection while the user types
  // over it) counts by its name; a name that is not in the table is refused,
  // since an ID3v1 tag cannot hold it.
  std::optional<uint8_t> typed_genre;
  const int selected = id3v1_genre_list_.ItemIndex();
  const std::string typed = id3v1_genre_list_.Text();
  if (write && (selected < 0 || typed != id3v1_genre_list_.Item(selected))) {
    typed_genre = GenreByteOfName(typed);
    if (!typed_genre) {
      ui::ShowStandardError(UnknownGenreText(typed));
      return;
    }
  }
  // Asked before anything is written, so that Cancel leaves the file as it
  // was; "only ID3v2" leaves the ID3v1 tag (and the row's cells) alone.
  const LossChoice choice = write ? AskAboutLostCharacters(path) : LossChoice::kWriteAnyway;
  if (choice == LossChoice::kCancel) return;
  try {
    // ID3v2 first: its refusal or a declined removal leaves the file
    // untouched.
    bool id3v2_written = false;
    if (!UpdateId3v2(path, id3v2_written)) return;

    const auto fill = [&](Trailer& trailer, bool had_tag) {
      // Every field from the edits, whatever the old tag held; a field of
      // the old tag that holds its edit already keeps its bytes, so Enter
      // with nothing changed writes nothing. The row's cells follow the new
      // texts.
      const auto put = had_tag ? UpdateTagField : FillTagField;
      FillTagId(trailer);
      put(trailer, kTitleField, id3v1_title_box_.Text());
      tracks.SetCell(kArtistColumn, row, id3v1_artist_box_.Text());
      put(trailer, kArtistField, id3v1_artist_box_.Text());
      tracks.SetCell(kTitleColumn, row, id3v1_title_box_.Text());
      put(trailer, kAlbumField, id3v1_album_box_.Text());
      put(trailer, kYearField, id3v1_year_box_.Text());
      // A track number takes the comment's last two bytes: the comment is cut
      // before them, at a character boundary.
      put(trailer, track.Given() ? kCommentBeforeTrackField : kCommentField,
          id3v1_comment_box_.Text());
      id3v1_track_box_.SetText(track.digits);
      if (track.Given()) {
        trailer[kTrackMarkerOffset] = 0;
        trailer[kTrackOffset] = static_cast<uint8_t>(track.value);
      }
      // A file without a tag has audio data where the genre byte would be:
      // with no entry selected it gets "no genre", never that byte.
      trailer[kGenreOffset] =
          typed_genre
              ? *typed_genre
              : GenreByteFromBox(id3v1_genre_list_, had_tag ? trailer[kGenreOffset] : kNoGenre);
    };
    if (choice == LossChoice::kWriteAnyway) {
      ReplaceId3v1Trailer(path, write, fill);
      if (write) id3v1_check_.SetChecked(true);
    }

    // A row takes its artist and title from the ID3v2 tag when the file has
    // one: the cells show what a reload would now give.
    TID3v2 reader;
    if (id3v2_written || (reader.ReadId3v2Tag(path) && reader.Present)) {
      const RowTags tags = ReadRowTags(reader, path);
      tracks.SetCell(kArtistColumn, row, tags.artist);
      tracks.SetCell(kTitleColumn, row, tags.title);
    }
  } catch (const IoError& e) {
    // The message names the file, unless the error's own text does.
    if (std::string_view(e.what()).find(path) != std::string_view::npos) throw;
    throw NamingFile(path, e);
  }
  tracks.SetCurrentRow(row + 1);
}

bool FileInfoPage::UpdateId3v2(const std::string& path, bool& written) {
  Id3v2GroupState now = Id3v2Group();
  const Id3v2Plan plan = PlanId3v2Update(id3v2_shown_, now);
  // The track as written: a number typed alone has the total kept.
  now.fields.track = plan.track;
  switch (plan.change) {
    case Id3v2Change::kNone:
      return true;
    case Id3v2Change::kRemove:
      if (ui::Dialogs().ShowMessage({"Remove the ID3v2 tag of this file?\rIts pictures and all "
                                     "its other frames go with it.",
                                     "Confirm", ui::MessageIcon::Question,
                                     ui::MessageButtons::YesNo}) != ui::MessageResult::Yes)
        return false;
      RemoveId3v2Tag(path);
      break;
    case Id3v2Change::kWrite:
      WriteId3v2Tag(path, plan.edit);
      id3v2_track_box_.SetText(now.fields.track);
      break;
  }
  // The file now holds what the group shows.
  id3v2_shown_ = now;
  written = true;
  return true;
}

LossChoice FileInfoPage::AskAboutLostCharacters(const std::string& path) const {
  const std::vector<std::string> lacking =
      FieldsTheTagCodePageLacks({{"title", id3v1_title_box_.Text()},
                                 {"artist", id3v1_artist_box_.Text()},
                                 {"album", id3v1_album_box_.Text()},
                                 {"year", id3v1_year_box_.Text()},
                                 {"comment", id3v1_comment_box_.Text()}});
  if (lacking.empty()) return LossChoice::kWriteAnyway;
  const bool id3v2_change =
      PlanId3v2Update(id3v2_shown_, Id3v2Group()).change != Id3v2Change::kNone;
  switch (ui::Dialogs().ShowMessage({OneFileLossQuestion(path, lacking, id3v2_change), "Confirm",
                                     ui::MessageIcon::Warning, ui::MessageButtons::YesNoCancel})) {
    case ui::MessageResult::Yes:
      return LossChoice::kWriteAnyway;
    case ui::MessageResult::No:
      return LossChoice::kId3v2Only;
    default:
      return LossChoice::kCancel;
  }
}

void SetEnabled(std::initializer_list<ui::Window*> windows, bool enabled) {
  for (ui::Window* window : windows) window->SetEnabled(enabled);
}

}  // namespace tarvolin
