// The playlist exchange with Winamp: handing the list or the selected rows
// to Winamp, fetching Winamp's playlist into the list, playing a row on a
// double-click, and pointing the program at Winamp's program file. Files
// reach Winamp only through its "/add" switch; its playlist comes back only
// through the winamp.m3u it writes on request.
#pragma once

#include <windows.h>

#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/ui/dialogs.h"
#include "platform/ui/worker.h"
#include "tracklist/track_list.h"

namespace tarvolin {

// The enqueue job: hands each path to Winamp in turn, one program start per
// file, and ends after the last. Its inputs are taken when it is made; it
// touches no control and shows nothing. A start that fails ends the job
// there, silently.
class EnqueueJob : public ui::WorkerThread {
 public:
  EnqueueJob(std::string winamp_path, std::vector<std::string> paths);
  ~EnqueueJob() override { WaitFor(); }

 protected:
  void Execute() override;

 private:
  const std::string winamp_path_;
  const std::vector<std::string> paths_;
};

// The hand-over of "Add file(s) to Winamp", on a worker thread so that the
// window stays usable while each started instance hands its file to the
// running Winamp: the files of each command in row order, the commands in
// the order they were given. A command given while the job runs joins its
// queue. A start that fails shows its message (handed to the
// user-interface thread) and drops the rest of that command's files.
class AddFilesJob : public ui::WorkerThread {
 public:
  ~AddFilesJob() override { WaitFor(); }
  // Queues one command's files; false, leaving them, when the job has
  // ended or is ending, so that a new job must take them.
  bool Join(const std::string& winamp_path, std::vector<std::string>& paths);

 protected:
  void Execute() override;

 private:
  struct Command {
    std::string winamp_path;
    std::vector<std::string> paths;
  };
  std::mutex mutex_;
  std::deque<Command> queue_;
  bool ending_ = false;
};

// The arguments of the "Find Winamp" dialog as designed: only files named winamp.exe are listed.
ui::FileDialogArgs WinampDialogArgs();

// How long the double-click waits after adding a file before it plays
// Winamp's last entry, in milliseconds.
inline constexpr DWORD kAddThenPlayWaitMs = 333;

// What the exchange needs of the main window; each is asked when needed.
class PlaylistExchangeContext {
 public:
  // WinAmpPath.
  virtual std::string WinampPath() const = 0;
  // Puts a new path into the Options page's Winamp path box.
  virtual void SetWinampPath(const std::string& path) = 0;
  // The "play on double-click" option: a double-click plays the row.
  virtual bool PlayOnDoubleClick() const = 0;
  // The player panel's OnLastTrackClick.
  virtual void PlayLast() = 0;
  // The track list's click reaction.
  virtual void GridClick() = 0;
  // Appends the entries of Winamp's playlist file, read as Winamp writes it
  // (AppendM3uEntries with PlaylistWriter::kWinamp), with the window's part (cursor,
  // messages, click reaction); lets an IoError through.
  virtual void ReadM3uPlaylist(const std::string& path) = 0;
  // Shows the "File Info" page (the double-click with that option off).
  virtual void ShowFileInfo() = 0;
  // The main window and the grid, for the double-click's header test.
  virtual HWND MainWindow() const = 0;
  virtual HWND GridWindow() const = 0;

 protected:
  ~PlaylistExchangeContext() = default;
};

class PlaylistExchange {
 public:
  PlaylistExchange(TrackList& tracks, PlaylistExchangeContext& context);

  // Ctrl+Ins, both menus: starts a job with the paths of all file rows and
  // returns at once.
  void OnEnqueueInWinampClick();
  // Ins in the track list: the selected rows, one program start each,
  // handed over by an AddFilesJob while the command returns at once; a
  // single selected row moves the current row down by one.
  void OnAddSelectedFilesToWinampClick();
  // Shift+Ins: asks Winamp to write its playlist and appends its entries.
  void OnImportWinampPlaylistClick();
  // Plays the current row's file in Winamp: its entry when Winamp's
  // playlist holds it, else adds it and plays the last entry.
  void OnGridDoubleClick();
  // "Find Winamp": the chosen winamp.exe becomes WinAmpPath.
  void OnFindWinampClick();
  // At closing: waits for every enqueue job and for the files of "Add
  // file(s) to Winamp" still being handed over.
  void WaitForWorker() {
    slot_.WaitFor();
    adding_.WaitFor();
  }
  bool Running() const { return slot_.Running() || adding_.Running(); }

  // Keeps the last chosen name and offers it again.
  ui::RememberingFileDialog open_dialog_{WinampDialogArgs()};

  // The pointer's vertical screen position for the header test; the
  // system's cursor position unless replaced.
  std::function<int()> pointer_y;

 private:
  bool WinampProgramExists() const;
  bool HitHeader() const;
  void GridClick() const;

  TrackList& tracks_;
  PlaylistExchangeContext& context_;
  ui::WorkerSlot slot_;
  ui::WorkerSlot adding_;  // AddFilesJob only
};

}  // namespace tarvolin
