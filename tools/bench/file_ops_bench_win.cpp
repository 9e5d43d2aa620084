// The file commands over the corpus: "Copy file(s) to..." through its
// command and CopyFilesJob job (one hand-over to the user-interface thread per
// file) against a bare CopyFileA loop over the same files, and the physical
// removal of the copies through its command against a bare DeleteFileA
// loop. The copies go into a folder beside the corpus, removed afterwards.
// Then the file renamer over the same files: "Generate!", and "Rename!"
// there and back again against bare MoveFileA calls.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "fileops/ui/copy_files.h"
#include "fileops/ui/file_removal.h"
#include "fileops/ui/file_renamer.h"
#include "platform/file_system.h"
#include "platform/text_compare.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form.h"
#include "platform/ui/text_column.h"
#include "platform/ui/virtual_grid.h"
#include "tests/support/form_controls.h"
#include "tools/bench/bench.h"
#include "tools/bench/copy_window.h"

namespace tarvolin::bench {
namespace {

std::string Target(const std::string& folder, const std::string& path) {
  return JoinPath(folder, FileNamePart(path));
}

}  // namespace

void PrintFileOpsBench(const std::vector<std::string>& list, int repeat) {
  // Corpus names are unique per file within their own folder only: copy
  // the first file of each name.
  std::vector<std::string> files;
  {
    std::map<std::string, int> uses;
    for (const std::string& path : list) ++uses[UpperCase(FileNamePart(path))];
    for (const std::string& path : list)
      if (uses[UpperCase(FileNamePart(path))] == 1) files.push_back(path);
  }
  const int n = static_cast<int>(files.size());
  const std::string into = FolderPart(list.front()) + "..\\tarvolin-bench-copies";
  CreateDirectoryA(into.c_str(), nullptr);

  OkToAllDialogs dialogs;
  ui::ScopedDialogs scoped(dialogs);
  ui::Form host;
  host.Create({"File commands bench", 400, 60});
  ui::ProgressBar progress;
  TrackList tracks;
  if (host.Handle()) {
    progress.Create({.parent = host.Handle(), .bounds = {0, 0, 300, 16}});
    progress.SetStep(1);
  }
  CopyWindow copy_window(progress, host.Handle(), into);
  CopyCommand copy(tracks, copy_window);

  double ours_copy = 0, bare_copy = 0, ours_delete = 0, bare_delete = 0;
  int copied = 0, failures = 0;
  const int runs = std::max(1, std::min(repeat, 3));
  for (int run = 0; run < runs; ++run) {
    // Ours: the command over all rows, the job to its end.
    tracks.ClearTrackList();
    for (const std::string& path : files) tracks.AppendTrack(path);
    tracks.SetCurrentRow(1);
    tracks.SetSelection(1, n);
    dialogs.messages.clear();
    double start = Now();
    copy.OnCopyFilesClick();
    copy.WaitForWorker();
    const double ours = Now() - start;
    failures = static_cast<int>(dialogs.messages.size()) - 1;  // beyond the question
    copied = 0;
    for (const std::string& path : files) copied += Files().FileExists(Target(into, path));

    // Removing the copies through the command.
    tracks.ClearTrackList();
    for (const std::string& path : files) tracks.AppendTrack(Target(into, path));
    tracks.SetCurrentRow(1);
    tracks.SetSelection(1, n);
    start = Now();
    OnPhysicallyRemoveFilesClick(tracks);
    const double ours_removal = Now() - start;

    // The floors: the bare calls over the same files.
    start = Now();
    for (const std::string& path : files) CopyFileA(path.c_str(), Target(into, path).c_str(), TRUE);
    const double bare = Now() - start;
    start = Now();
    for (const std::string& path : files) DeleteFileA(Target(into, path).c_str());
    const double bare_removal = Now() - start;

    if (run == 0 || ours < ours_copy) ours_copy = ours;
    if (run == 0 || bare < bare_copy) bare_copy = bare;
    if (run == 0 || ours_removal < ours_delete) ours_delete = ours_removal;
    if (run == 0 || bare_removal < bare_delete) bare_delete = bare_removal;
  }
  RemoveDirectoryA(into.c_str());

  // The file renamer on a hidden window: names for every file, then each
  // file renamed and named back, the track list following.
  double generate = 0, rename = 0, bare_rename = 0;
  int renamed_back = 0;
  if (host.Handle()) {
    tracks.ClearTrackList();
    for (const std::string& path : files) tracks.AppendTrack(path);
    FileRenamerForm renamer;
    renamer.Create(tracks, host);
    // The grid's texts, which the user edits: row i the new name of row i.
    ui::TextColumn& new_names = dynamic_cast<ui::TextColumn&>(
        ControlIn<ui::VirtualGrid>(renamer, FileRenamerForm::kNewNamesGrid).Model());
    for (int run = 0; run < runs; ++run) {
      double start = Now();
      ClickControl(renamer, FileRenamerForm::kGenerateButton);
      const double generated = Now() - start;
      for (int row = 1; row <= n; ++row)
        new_names.SetCell(row, "renamed " + std::to_string(row) + ".mp3");
      start = Now();
      ClickControl(renamer, FileRenamerForm::kRenameButton);
      const double there = Now() - start;
      for (int row = 1; row <= n; ++row)
        new_names.SetCell(row, FileNamePart(files[static_cast<size_t>(row) - 1]));
      ClickControl(renamer, FileRenamerForm::kRenameButton);
      renamed_back = 0;
      for (int row = 1; row <= n; ++row)
        renamed_back += tracks.Cell(kFilenameColumn, row) == files[static_cast<size_t>(row) - 1] &&
                        Files().FileExists(files[static_cast<size_t>(row) - 1]);
      // The floor: the same renames there and back by the bare call.
      start = Now();
      for (int i = 0; i < n; ++i) {
        const std::string other =
            JoinPath(FolderPart(files[i]), "renamed " + std::to_string(i) + ".mp3");
        MoveFileA(files[i].c_str(), other.c_str());
      }
      const double bare = Now() - start;
      for (int i = 0; i < n; ++i) {
        const std::string other =
            JoinPath(FolderPart(files[i]), "renamed " + std::to_string(i) + ".mp3");
        MoveFileA(other.c_str(), files[i].c_str());
      }
      if (run == 0 || generated < generate) generate = generated;
      if (run == 0 || there < rename) rename = there;
      if (run == 0 || bare < bare_rename) bare_rename = bare;
    }
    ClickControl(renamer, FileRenamerForm::kCancelButton);
  }

  auto rate = [n](double seconds) { return seconds > 0 ? n / seconds : 0; };
  std::printf("\nFile commands: %d files of the corpus, best of %d runs\n", n, runs);
  std::printf("  %-44s %9s %9s %7s\n", "", "ours", "bare", "ours/");
  std::printf("  %-44s %9s %9s %7s\n", "", "files/s", "files/s", "bare");
  std::printf("  %-44s %9.0f %9.0f %7.2f\n", "copy (CopyFilesJob job, one hand-over per file)",
              rate(ours_copy), rate(bare_copy), ours_copy > 0 ? bare_copy / ours_copy : 0);
  std::printf("  %-44s %9.0f %9.0f %7.2f\n", "physical removal of the copies", rate(ours_delete),
              rate(bare_delete), ours_delete > 0 ? bare_delete / ours_delete : 0);
  if (host.Handle()) {
    std::printf("  %-44s %9.0f %9s %7s\n", "file renamer: Generate! (tags from the table)",
                rate(generate), "", "");
    std::printf("  %-44s %9.0f %9.0f %7.2f\n", "file renamer: Rename! (and the list's cells)",
                rate(rename), rate(bare_rename), rename > 0 ? bare_rename / rename : 0);
    std::printf("  renamed back as they were: %d of %d\n", renamed_back, n);
  }
  std::printf("  the last copy run: %d of %d copied, %d failure message(s)\n", copied, n,
              std::max(0, failures));
  std::printf("@fileops files %d\n@fileops copy_files_per_s %.0f\n@fileops copy_ratio %.2f\n", n,
              rate(ours_copy), ours_copy > 0 ? bare_copy / ours_copy : 0);
}

}  // namespace tarvolin::bench
