#include "tags/ui/file_info_page.h"

#include <array>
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
  Edit11.Create({.parent = parent, .bounds = {kPathLeft, 6, 586, 21}, .read_only = true});
  BuildTagGroup(parent,
                {GroupBox1,
                 CheckBox1,
                 nullptr,
                 Edit24,
                 {&Label1, &Label2, &Label3, &Label4, &Label5, &Label13},
                 {&Edit1, &Edit2, &Edit3, &Edit4, &Edit5},
                 ComboBox1,
                 kId3v1TextChars,
                 kId3v1TrackChars},
                "ID3v1", "ID3v1 Tag", 8);
  BuildTagGroup(parent,
                {GroupBox3,
                 CheckBox10,
                 &Label12,
                 Edit18,
                 {&Label7, &Label8, &Label9, &Label10, &Label11, &Label14},
                 {&Edit17, &Edit16, &Edit15, &Edit14, &Edit13},
                 ComboBox3,
                 // ID3v2 texts have no small limit of their own.
                 0,
                 kId3v2TrackChars},
                "ID3v2", "ID3v2 Tag", 304);
  // Unticked, as the box starts.
  CheckBox10Click();

  SpeedButton12.Create({.parent = parent, .text = "Update", .bounds = {8, 194, 80, 22}});
  CopyToId3v2Button.Create(
      {.parent = parent, .text = "ID3v1 \u2192 ID3v2", .bounds = {304, 194, 110, 22}});
  CopyToId3v1Button.Create(
      {.parent = parent, .text = "ID3v2 \u2192 ID3v1", .bounds = {420, 194, 110, 22}});
  CheckBox1.OnClick = [this] { CheckBox1Click(); };
  CheckBox10.OnClick = [this] { CheckBox10Click(); };
  CopyToId3v2Button.OnClick = [this] { CopyId3v1ToId3v2Click(); };
  CopyToId3v1Button.OnClick = [this] { CopyId3v2ToId3v1Click(); };
}

void FileInfoPage::CheckBox1Click() {
  SetEnabled({&Edit1, &Edit2, &Edit3, &Edit4, &Edit5, &ComboBox1}, CheckBox1.Checked());
}

void FileInfoPage::CheckBox10Click() {
  SetEnabled({&Edit17, &Edit16, &Edit15, &Edit14, &Edit13, &Edit18, &ComboBox3},
             CheckBox10.Checked());
}

void FileInfoPage::CopyId3v1ToId3v2Click() {
  CheckBox10.SetChecked(true);
  // Without the blanks that pad a trailer's fields (a comment before a
  // track number shows them): they are no part of the text.
  Edit17.SetText(TrimTagText(Edit1.Text()));
  Edit16.SetText(TrimTagText(Edit2.Text()));
  Edit15.SetText(TrimTagText(Edit3.Text()));
  Edit14.SetText(TrimTagText(Edit4.Text()));
  Edit13.SetText(TrimTagText(Edit5.Text()));
  // The digits, as "Update" takes them for the trailer.
  Edit18.SetText(ParseTrackNumber(Edit24.Text()).digits);
  // The genre the user sees, also when a reordered list has none selected.
  ShowId3v2Genre(ComboBox1.Text());
}

void FileInfoPage::CopyId3v2ToId3v1Click() {
  const Id3v1BoxTexts texts = FitIntoId3v1Boxes(Id3v2Group().fields);
  CheckBox1.SetChecked(true);
  Edit1.SetText(texts.title);
  Edit2.SetText(texts.artist);
  Edit3.SetText(texts.album);
  Edit4.SetText(texts.year);
  Edit5.SetText(texts.comment);
  Edit24.SetText(texts.track);
  SelectGenreInBox(ComboBox1, texts.genre);
}

Id3v2GroupState FileInfoPage::Id3v2Group() const {
  return {CheckBox10.Checked(),
          {Edit17.Text(), Edit16.Text(), Edit15.Text(), Edit14.Text(),
           Id3v2TrackText(Edit18.Text()), ComboBox3.Text(), Edit13.Text()}};
}

void FileInfoPage::ShowId3v2Genre(const std::string& genre) {
  // The entry named as the text, whatever its case; an empty text finds the
  // empty entry. A name the list lacks stays as the box's text.
  int index = -1;
  for (int i = 0; i < ComboBox3.Count() && index < 0; ++i)
    if (SameTextIgnoreCase(ComboBox3.Item(i), genre)) index = i;
  ComboBox3.SetItemIndex(index);
  if (index < 0) ComboBox3.SetText(genre);
}

void FileInfoPage::ShowCurrentRow(TrackList& tracks, bool read_tag_on_click) {
  const int row = tracks.Row();
  const std::string path = tracks.Cell(kFilenameColumn, row);
  if (path.empty()) {
    // The spare row: both groups empty, Edit11 as it was.
    ClearId3v2Group();
    CheckBox1.SetChecked(false);
    ComboBox1.SetItemIndex(0);
    for (ui::Edit* edit : {&Edit1, &Edit2, &Edit3, &Edit4, &Edit5, &Edit24}) edit->SetText("");
    return;
  }
  Edit11.SetText(path);
  if (!read_tag_on_click) return;

  ShowId3v1Group(path);

  // Every text whole: "Update" writes a changed box back as it stands.
  TID3v2 id3v2;
  id3v2.ReadId3v2Tag(path, FrameTexts::kWhole);
  if (!id3v2.Present) {
    // Without ID3v2 the row shows what the ID3v1 group now holds (nothing
    // when the file has neither tag).
    ClearId3v2Group();
    tracks.SetCell(kTitleColumn, row, Edit1.Text());
    tracks.SetCell(kArtistColumn, row, Edit2.Text());
    return;
  }
  CheckBox10.SetChecked(true);
  Edit17.SetText(id3v2.Title);
  Edit16.SetText(id3v2.Artist);
  Edit15.SetText(id3v2.Album);
  Edit14.SetText(id3v2.Year);
  ShowId3v2Genre(id3v2.Genre);
  Edit13.SetText(id3v2.Comment);
  Edit18.SetText(TrackText(id3v2.Track));
  id3v2_shown_ = Id3v2Group();
}

void FileInfoPage::ShowId3v1Group(const std::string& path) {
  const Id3v1Record tag = ReadId3v1Tag(path);
  if (!tag.Present) {
    CheckBox1.SetChecked(false);
    for (ui::Edit* edit : {&Edit1, &Edit2, &Edit3, &Edit4}) edit->SetText("");
    ComboBox1.SetItemIndex(-1);
    ComboBox1.SetText("");
    Edit5.SetText("");
    Edit24.SetText("");
    return;
  }
  CheckBox1.SetChecked(true);
  Edit24.SetText(TrackText(tag.Track));
  // An edit box ends its text at a NUL, so a text with a NUL inside shows
  // (and later gives back) only what precedes it.
  Edit1.SetText(TrimTagText(tag.Title));
  Edit2.SetText(TrimTagText(tag.Artist));
  Edit3.SetText(TrimTagText(tag.Album));
  Edit4.SetText(tag.Year);
  Edit5.SetText(TrimTagText(tag.Comment));
  SelectGenreInBox(ComboBox1, tag.Genre);
}

void FileInfoPage::ClearId3v2Group() {
  CheckBox10.SetChecked(false);
  for (ui::Edit* edit : {&Edit17, &Edit16, &Edit15, &Edit14}) edit->SetText("");
  ComboBox3.SetItemIndex(0);
  Edit13.SetText("");
  Edit18.SetText("");
  id3v2_shown_ = Id3v2Group();
}

void FileInfoPage::SpeedButton12Click(TrackList& tracks) {
  const int row = tracks.Row();
  const std::string path = tracks.Cell(kFilenameColumn, row);
  if (path.empty() || !Files().FileExists(path)) return;
  const bool write = CheckBox1.Checked();

  const TypedTrackNumber track = ParseTrackNumber(Edit24.Text());
  if (write && track.Given() && !track.Fits()) {
    // The trailer's byte holds 0 to 255: a larger number is refused rather
    // than stored as something else.
    ui::ShowStandardError(TrackTooLargeText(track));
    return;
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
      // Every field from the edits, whatever the old tag held; the row's
      // cells follow the new texts.
      FillTagId(trailer);
      FillTagField(trailer, kTitleField, Edit1.Text());
      tracks.SetCell(kArtistColumn, row, Edit2.Text());
      FillTagField(trailer, kArtistField, Edit2.Text());
      tracks.SetCell(kTitleColumn, row, Edit1.Text());
      FillTagField(trailer, kAlbumField, Edit3.Text());
      FillTagField(trailer, kYearField, Edit4.Text());
      // A track number takes the comment's last two bytes: the comment is cut
      // before them, at a character boundary.
      FillTagField(trailer, track.Given() ? kCommentBeforeTrackField : kCommentField, Edit5.Text());
      Edit24.SetText(track.digits);
      if (track.Given()) {
        trailer[kTrackMarkerOffset] = 0;
        trailer[kTrackOffset] = static_cast<uint8_t>(track.value);
      }
      // A file without a tag has audio data where the genre byte would be:
      // with no entry selected it gets "no genre", never that byte.
      trailer[kGenreOffset] =
          GenreByteFromBox(ComboBox1, had_tag ? trailer[kGenreOffset] : kNoGenre);
    };
    if (choice == LossChoice::kWriteAnyway) {
      ReplaceId3v1Trailer(path, write, fill);
      if (write) CheckBox1.SetChecked(true);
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
  const Id3v2GroupState now = Id3v2Group();
  const Id3v2Plan plan = PlanId3v2Update(id3v2_shown_, now);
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
      Edit18.SetText(now.fields.track);
      break;
  }
  // The file now holds what the group shows.
  id3v2_shown_ = now;
  written = true;
  return true;
}

LossChoice FileInfoPage::AskAboutLostCharacters(const std::string& path) const {
  const std::vector<std::string> lacking = FieldsTheTagCodePageLacks({{"title", Edit1.Text()},
                                                                      {"artist", Edit2.Text()},
                                                                      {"album", Edit3.Text()},
                                                                      {"year", Edit4.Text()},
                                                                      {"comment", Edit5.Text()}});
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
