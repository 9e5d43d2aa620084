#include "tags/ui/tag_writer_page.h"

#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

#include "platform/app_title.h"
#include "platform/ui/application.h"
#include "platform/ui/dialogs.h"
#include "tags/tag_code_page_check.h"

namespace tarvolin {

namespace {

constexpr char kFieldHint[] = "If this box is unchecked field will not be changed";
constexpr char kClearQuestion[] = "This will clear ID3v1 tag in all listed files. Are you sure?";
constexpr char kClearBothQuestion[] =
    "This will clear ID3v1 and ID3v2 tags in all listed files.\rTheir pictures and all their "
    "other frames go with them. Are you sure?";

// The text of the error being handled; one that carries none is an
// "Unknown error", as the window layer calls it.
std::string HandledErrorText() {
  try {
    throw;
  } catch (const std::exception& error) {
    return error.what();
  } catch (...) {
    return "Unknown error";
  }
}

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
// or the hourglass shown, and puts the window back whatever happens. A
// failure ends the run there; what tells the user about it is returned, to
// be shown once the window is back.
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
  int done = 0;  // files changed so far
  const std::vector<std::string> paths = ListedPaths(context.tracks);
  std::function<void()> report;
  TagRunStep at = TagRunStep::kFile;
  try {
    WriteTagsInList(
        paths, fields,
        [&] {
          ++done;
          position = std::min(position + step, max);
          progress.SetPosition(position);
        },
        &at);
  } catch (...) {
    // The files are done in order, so the failing one is the next.
    const size_t failing = static_cast<size_t>(done);
    // Files left alone at the user's word (no ID3v2 tag to write, their
    // ID3v1 tag kept) were not written.
    int written = done;
    if (!fields.id3v2)
      for (size_t i = 0; i < failing && i < fields.id3v1_kept.size(); ++i)
        written -= fields.id3v1_kept[i] ? 1 : 0;
    report = [message =
                  TagWriterFailureText(fields.write, failing < paths.size() ? paths[failing] : "",
                                       HandledErrorText(), written, at)] {
      ui::Dialogs().ShowMessage({message, "Error", ui::MessageIcon::Error, ui::MessageButtons::Ok});
    };
  }
  if (!report && context.update_after_write && context.update_list) {
    // Every file is written; a reload that fails says so as "Update list"
    // itself does.
    try {
      context.update_list();
    } catch (...) {
      report = [text = HandledErrorText()] { ui::ShowStandardError(text); };
    }
  }
  if (minimise)
    ui::Application::Restore();
  else
    ui::Application::EndWait();
  if (minimise || report) ui::Application::SetTitle(AppTitle);
  return report;
}

}  // namespace

void TagWriterPage::Create(HWND parent) {
  Edit25.Create({.parent = parent, .bounds = {8, 6, 586, 21}, .read_only = true});
  CheckBox18.Create(
      {.parent = parent, .text = "Allow ID3v1 Tag changing", .bounds = {8, 32, 200, 17}});
  CheckBox18.SetHint("This box allows Tarvolin to change ID3v1 Tag in your files");

  GroupBox2.Create({.parent = parent, .text = "ID3v1 Tag", .bounds = {8, 52, 586, 138}});
  const HWND g = GroupBox2.Handle();
  CheckBox2.Create({.parent = g, .text = "ID3v1 Tag", .bounds = {8, 16, 90, 17}});
  CheckBox2.SetHint(
      "If this box is unchecked Tag will be deleted from files, else tag will be changed");
  // On CheckBox2's line, in the room right of it, from the right column's
  // left edge to the group's right edge.
  cbWriteId3v2.Create({.parent = g, .text = "Write ID3v2 too", .bounds = {300, 16, 124, 17}});
  cbWriteId3v2.SetHint("If this box is checked the fields are written into ID3v2 tags too");
  cbRemoveId3v2.Create(
      {.parent = g, .text = "Remove ID3v2 tags too", .bounds = {430, 16, 150, 17}});
  cbRemoveId3v2.SetHint(
      "If this box is checked ID3v2 tags are deleted too, with their pictures and other frames");

  // Two columns of box-and-field lines.
  struct Line {
    ui::CheckBox& box;
    const char* caption;
    ui::Edit* edit;
    int left, top, width, max_length;
  };
  const Line lines[] = {
      {CheckBox3, "Title", &Edit6, 8, 38, 210, 30},
      {CheckBox4, "Artist", &Edit7, 8, 61, 210, 30},
      {CheckBox5, "Album", &Edit8, 8, 84, 210, 30},
      {CheckBox6, "Year", &Edit9, 300, 38, 40, 4},
      {CheckBox7, "Genre", nullptr, 300, 61, 0, 0},
      {CheckBox8, "Comment", &Edit10, 300, 84, 210, 30},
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
  ComboBox2.Create({.parent = g, .left = 376, .top = 61, .width = 150});
  ComboBox2.SetSorted(true);
  cbTryGetTitle.Create({.parent = g,
                        .text = "Attempt to get title from filename (experimental)",
                        .bounds = {8, 112, 300, 17}});
  SpeedButton4.Create(
      {.parent = parent, .text = "Save changes in listed files", .bounds = {394, 194, 200, 22}});

  CheckBox18.OnClick = [this] { CheckBox18Click(); };
  CheckBox2.OnClick = [this] { CheckBox2Click(); };
  cbTryGetTitle.OnClick = [this] { cbTryGetTitleClick(); };
  const std::pair<ui::CheckBox*, ui::Window*> enables[] = {
      {&CheckBox3, &Edit6}, {&CheckBox4, &Edit7},     {&CheckBox5, &Edit8},
      {&CheckBox6, &Edit9}, {&CheckBox7, &ComboBox2}, {&CheckBox8, &Edit10}};
  for (auto [box, field] : enables)
    box->OnClick = [box, field] { field->SetEnabled(box->Checked()); };
}

void TagWriterPage::CheckBox18Click() { GroupBox2.SetVisible(CheckBox18.Checked()); }

void TagWriterPage::CheckBox2Click() {
  cbWriteId3v2.SetEnabled(CheckBox2.Checked());
  cbRemoveId3v2.SetEnabled(!CheckBox2.Checked());
  if (CheckBox2.Checked()) {
    CheckBox3.SetEnabled(!cbTryGetTitle.Checked());
    for (ui::CheckBox* box : {&CheckBox4, &CheckBox5, &CheckBox6, &CheckBox7, &CheckBox8})
      box->SetEnabled(true);
    return;
  }
  for (ui::CheckBox* box :
       {&CheckBox3, &CheckBox4, &CheckBox5, &CheckBox6, &CheckBox7, &CheckBox8}) {
    box->SetEnabled(false);
    box->SetChecked(false);  // runs the box's own reaction
  }
}

void TagWriterPage::cbTryGetTitleClick() {
  if (cbTryGetTitle.Checked()) {
    CheckBox3.SetChecked(false);
    CheckBox3.SetEnabled(false);
    Edit6.SetText("");
    Edit6.SetEnabled(false);
  } else {
    CheckBox3.SetEnabled(CheckBox2.Checked());
    Edit6.SetText("");
    Edit6.SetEnabled(true);
  }
}

TagWriterFields TagWriterPage::Fields() const {
  TagWriterFields fields;
  fields.write = CheckBox2.Checked();
  auto text = [](const ui::CheckBox& box, const ui::Edit& edit) {
    return box.Checked() ? std::optional<std::string>(edit.Text()) : std::nullopt;
  };
  fields.title = text(CheckBox3, Edit6);
  fields.artist = text(CheckBox4, Edit7);
  fields.album = text(CheckBox5, Edit8);
  fields.year = text(CheckBox6, Edit9);
  fields.comment = text(CheckBox8, Edit10);
  if (CheckBox7.Checked()) fields.genre = CopyGenreSelection(ComboBox2);
  fields.title_from_file_name = cbTryGetTitle.Checked();
  fields.id3v2 = fields.write ? cbWriteId3v2.Checked() : cbRemoveId3v2.Checked();
  return fields;
}

void TagWriterPage::SpeedButton4Click(const TagRunContext& context) {
  TrackList& tracks = context.tracks;
  ui::ProgressBar& progress = context.progress;
  if (tracks.FileCount() == 0 || !CheckBox18.Checked()) return;
  progress.SetRange(0, tracks.FileCount());
  const bool write = CheckBox2.Checked();
  // Removing ID3v2 tags takes their pictures too: the warning says so.
  if (!write &&
      ui::Dialogs().ShowMessage({cbRemoveId3v2.Checked() ? kClearBothQuestion : kClearQuestion,
                                 "Warning", ui::MessageIcon::Warning,
                                 ui::MessageButtons::OkCancel}) != ui::MessageResult::Ok)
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
