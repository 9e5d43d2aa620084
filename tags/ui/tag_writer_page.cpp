#include "tags/ui/tag_writer_page.h"

#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

#include "platform/app_title.h"
#include "platform/standard_error.h"
#include "platform/ui/application.h"
#include "platform/ui/dialogs.h"
#include "tags/genres.h"
#include "tags/tag_code_page_check.h"

namespace tarvolin {

namespace {

constexpr char kFieldHint[] = "If this box is unchecked field will not be changed";
constexpr char kClearQuestion[] = "This will clear ID3v1 tag in all listed files. Are you sure?";
constexpr char kClearBothQuestion[] =
    "This will clear ID3v1 and ID3v2 tags in all listed files.\rTheir pictures and all their "
    "other frames go with them. Are you sure?";

std::vector<std::string> ListedPaths(const TrackList& tracks) {
  std::vector<std::string> paths;
  for (int row = 1; row <= tracks.FileCount(); ++row)
    paths.push_back(tracks.Cell(kFilenameColumn, row));
  return paths;
}

// Once for the whole run, before any file is written: when the tag code
// page cannot hold every character the run would put into ID3v1 tags, the
// user chooses. false: nothing is to be written.
bool SettleLostCharacters(const TrackList& tracks, TagWriterFields& fields) {
  const std::vector<std::string> paths = ListedPaths(tracks);
  const Id3v1Losses losses = FindId3v1Losses(paths, fields);
  if (losses.count == 0) return true;
  switch (ui::Dialogs().ShowMessage(
      {ListLossQuestion(losses.count, paths.size(), paths[losses.first], losses.fields,
                        fields.id3v2),
       "Confirm", ui::MessageIcon::Warning, ui::MessageButtons::YesNoCancel})) {
    case ui::MessageResult::Yes:
      return true;
    case ui::MessageResult::No:
      fields.id3v1_kept = losses.files;
      return true;
    default:
      return false;
  }
}

// Steps through the listed files with the program minimised (and titled so)
// or the hourglass shown, and puts the window back whatever happens. A file
// that fails is noted and the run goes on; what tells the user about the
// failures is returned, to be shown once the window is back.
std::function<void()> WriteWithBusyWindow(const TagRunContext& context,
                                          const TagWriterFields& fields) {
  const bool minimise = context.min_on_write;
  if (minimise) {
    ui::Application::Minimize();
    ui::Application::SetTitle(std::string(AppTitle) + " - Writing tags...");
  } else {
    ui::Application::BeginWait();
  }
  // The bar's position is kept here rather than read back from the control
  // for every file: the same steps, a third of the window messages.
  ui::ProgressBar& progress = context.progress;
  const int step = progress.Step(), max = progress.Max();
  int position = progress.Position();
  const std::vector<std::string> paths = ListedPaths(context.tracks);
  std::vector<std::function<void()>> reports;
  TagRunResult result;
  try {
    result = WriteTagsInList(paths, fields, [&] {
      position = std::min(position + step, max);
      progress.SetPosition(position);
    });
  } catch (...) {
    // Each file's failure is caught in the run; what stops the run itself
    // (memory running out) is shown as the standard error.
    reports.push_back([text = HandledErrorText()] { ui::ShowStandardError(text); });
  }
  if (!result.failures.empty()) {
    reports.push_back([message = TagWriterFailureText(fields.write, result, paths.size())] {
      ui::Dialogs().ShowMessage({message, "Error", ui::MessageIcon::Error, ui::MessageButtons::Ok});
    });
  }
  // The files written changed on disk, so the list is reloaded after a run
  // with failures too; a run that failed without writing a file changed
  // nothing and leaves the list as it was. (No report yet: nothing failed.)
  const bool reload = result.written > 0 || reports.empty();
  if (reload && context.update_after_write && context.update_list) {
    // A reload that fails says so as "Update list" itself does.
    try {
      context.update_list();
    } catch (...) {
      reports.push_back([text = HandledErrorText()] { ui::ShowStandardError(text); });
    }
  }
  if (minimise)
    ui::Application::Restore();
  else
    ui::Application::EndWait();
  if (minimise || !reports.empty()) ui::Application::SetTitle(AppTitle);
  if (reports.empty()) return {};
  return [reports = std::move(reports)] {
    for (const auto& report : reports) report();
  };
}

}  // namespace

// The list sorts: its empty entry stays first.
void TagWriterPage::FillGenreList() { FillGenreBox(genre_list_); }

void TagWriterPage::Create(HWND parent) {
  path_box_.Create({.parent = parent, .bounds = {8, 6, 586, 21}, .read_only = true});
  allow_tag_changes_check_.Create(
      {.parent = parent, .text = "Allow ID3v1 Tag changing", .bounds = {8, 32, 200, 17}});
  allow_tag_changes_check_.SetHint("This box allows Tarvolin to change ID3v1 Tag in your files");

  id3v1_group_.Create({.parent = parent, .text = "ID3v1 Tag", .bounds = {8, 52, 586, 138}});
  const HWND g = id3v1_group_.Handle();
  id3v1_check_.Create({.parent = g, .text = "ID3v1 Tag", .bounds = {8, 16, 90, 17}});
  id3v1_check_.SetHint(
      "If this box is unchecked Tag will be deleted from files, else tag will be changed");
  // On id3v1_check_'s line, in the room right of it, from the right column's
  // left edge to the group's right edge.
  write_id3v2_check_.Create({.parent = g, .text = "Write ID3v2 too", .bounds = {300, 16, 124, 17}});
  write_id3v2_check_.SetHint("If this box is checked the fields are written into ID3v2 tags too");
  remove_id3v2_check_.Create(
      {.parent = g, .text = "Remove ID3v2 tags too", .bounds = {430, 16, 150, 17}});
  remove_id3v2_check_.SetHint(
      "If this box is checked ID3v2 tags are deleted too, with their pictures and other frames");

  // Two columns of box-and-field lines.
  struct Line {
    ui::CheckBox& box;
    const char* caption;
    ui::Edit* edit;
    int left, top, width, max_length;
  };
  const Line lines[] = {
      {title_check_, "Title", &title_box_, 8, 38, 210, 30},
      {artist_check_, "Artist", &artist_box_, 8, 61, 210, 30},
      {album_check_, "Album", &album_box_, 8, 84, 210, 30},
      {year_check_, "Year", &year_box_, 300, 38, 40, 4},
      {genre_check_, "Genre", nullptr, 300, 61, 0, 0},
      // Ends 8 pixels inside the group's right edge, as the left column
      // starts 8 pixels inside its left one: clear of the frame.
      {comment_check_, "Comment", &comment_box_, 300, 84, 202, 30},
  };
  for (const Line& line : lines) {
    line.box.Create(
        {.parent = g, .text = line.caption, .bounds = {line.left, line.top + 2, 72, 17}});
    line.box.SetHint(kFieldHint);
    if (line.edit)
      line.edit->Create({.parent = g,
                         .bounds = {line.left + 76, line.top, line.width, 21},
                         .max_length = line.max_length});
  }
  // Opened only on demand, as many entries high as boxes are by default.
  genre_list_.Create({.parent = g, .left = 376, .top = 61, .width = 150});
  genre_list_.SetSorted(true);
  title_from_file_name_check_.Create({.parent = g,
                                      .text = "Attempt to get title from filename (experimental)",
                                      .bounds = {8, 112, 300, 17}});
  save_changes_button_.Create(
      {.parent = parent, .text = "Save changes in listed files", .bounds = {394, 194, 200, 22}});

  allow_tag_changes_check_.OnClick = [this] { OnAllowTagChangesClick(); };
  id3v1_check_.OnClick = [this] { OnId3v1CheckClick(); };
  title_from_file_name_check_.OnClick = [this] { OnTitleFromFileNameClick(); };
  save_changes_button_.OnClick = [this] {
    if (OnSaveChangesButtonClick) OnSaveChangesButtonClick();
  };
  const std::pair<ui::CheckBox*, ui::Window*> enables[] = {
      {&title_check_, &title_box_},  {&artist_check_, &artist_box_},
      {&album_check_, &album_box_},  {&year_check_, &year_box_},
      {&genre_check_, &genre_list_}, {&comment_check_, &comment_box_}};
  for (auto [box, field] : enables)
    box->OnClick = [box, field] { field->SetEnabled(box->Checked()); };
  ui::SetControlIds({
      {&path_box_, kPathBox},
      {&allow_tag_changes_check_, kAllowTagChangesCheck},
      {&id3v1_group_, kId3v1Group},
      {&id3v1_check_, kId3v1Check},
      {&title_check_, kTitleCheck},
      {&artist_check_, kArtistCheck},
      {&album_check_, kAlbumCheck},
      {&year_check_, kYearCheck},
      {&genre_check_, kGenreCheck},
      {&comment_check_, kCommentCheck},
      {&title_box_, kTitleBox},
      {&artist_box_, kArtistBox},
      {&album_box_, kAlbumBox},
      {&year_box_, kYearBox},
      {&genre_list_, kGenreList},
      {&comment_box_, kCommentBox},
      {&title_from_file_name_check_, kTitleFromFileNameCheck},
      {&write_id3v2_check_, kWriteId3v2Check},
      {&remove_id3v2_check_, kRemoveId3v2Check},
      {&save_changes_button_, kSaveChangesButton},
  });
}

void TagWriterPage::OnAllowTagChangesClick() {
  id3v1_group_.SetVisible(allow_tag_changes_check_.Checked());
}

void TagWriterPage::OnId3v1CheckClick() {
  write_id3v2_check_.SetEnabled(id3v1_check_.Checked());
  remove_id3v2_check_.SetEnabled(!id3v1_check_.Checked());
  if (id3v1_check_.Checked()) {
    title_check_.SetEnabled(!title_from_file_name_check_.Checked());
    for (ui::CheckBox* box :
         {&artist_check_, &album_check_, &year_check_, &genre_check_, &comment_check_})
      box->SetEnabled(true);
    return;
  }
  for (ui::CheckBox* box : {&title_check_, &artist_check_, &album_check_, &year_check_,
                            &genre_check_, &comment_check_}) {
    box->SetEnabled(false);
    box->SetChecked(false);  // runs the box's own reaction
  }
}

void TagWriterPage::OnTitleFromFileNameClick() {
  if (title_from_file_name_check_.Checked()) {
    title_check_.SetChecked(false);
    title_check_.SetEnabled(false);
    title_box_.SetText("");
    title_box_.SetEnabled(false);
  } else {
    title_check_.SetEnabled(id3v1_check_.Checked());
    title_box_.SetText("");
    title_box_.SetEnabled(true);
  }
}

TagWriterFields TagWriterPage::Fields() const {
  TagWriterFields fields;
  fields.write = id3v1_check_.Checked();
  auto text = [](const ui::CheckBox& box, const ui::Edit& edit) {
    return box.Checked() ? std::optional<std::string>(edit.Text()) : std::nullopt;
  };
  fields.title = text(title_check_, title_box_);
  fields.artist = text(artist_check_, artist_box_);
  fields.album = text(album_check_, album_box_);
  fields.year = text(year_check_, year_box_);
  fields.comment = text(comment_check_, comment_box_);
  if (genre_check_.Checked()) fields.genre = CopyGenreSelection(genre_list_);
  fields.title_from_file_name = title_from_file_name_check_.Checked();
  fields.id3v2 = fields.write ? write_id3v2_check_.Checked() : remove_id3v2_check_.Checked();
  return fields;
}

void TagWriterPage::OnSaveChangesClick(const TagRunContext& context) {
  TrackList& tracks = context.tracks;
  ui::ProgressBar& progress = context.progress;
  if (tracks.FileCount() == 0 || !allow_tag_changes_check_.Checked()) return;
  progress.SetRange(0, tracks.FileCount());
  const bool write = id3v1_check_.Checked();
  // Removing ID3v2 tags takes their pictures too: the warning says so.
  if (!write &&
      ui::Dialogs().ShowMessage(
          {remove_id3v2_check_.Checked() ? kClearBothQuestion : kClearQuestion, "Warning",
           ui::MessageIcon::Warning, ui::MessageButtons::OkCancel}) != ui::MessageResult::Ok)
    return;
  std::function<void()> report;
  if (ui::Dialogs().ShowMessage({"This will change tag in all listed files. Are you sure?",
                                 "Confirm operation", ui::MessageIcon::Question,
                                 ui::MessageButtons::OkCancel}) == ui::MessageResult::Ok) {
    TagWriterFields fields = Fields();
    if (SettleLostCharacters(tracks, fields)) report = WriteWithBusyWindow(context, fields);
  }
  progress.SetPosition(progress.Min());
  if (tracks.Hooks().repaint) tracks.Hooks().repaint();
  if (report) report();
}

}  // namespace tarvolin
