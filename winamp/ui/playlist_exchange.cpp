#include "winamp/ui/playlist_exchange.h"

#include <windows.h>
// After windows.h, whose types it needs.
#include <commctrl.h>
#include <shellapi.h>

#include <memory>
#include <optional>
#include <utility>

#include "platform/app_title.h"
#include "platform/file_system.h"
#include "platform/ui/application.h"
#include "platform/win32_file_system.h"
#include "platform/win32_wide.h"
#include "winamp/playlist_exchange.h"
#include "winamp/ui/win32_winamp_transport.h"
#include "winamp/winamp_control.h"

namespace tarvolin {
namespace {

// Waits for ms milliseconds while the window keeps handling its messages.
void WaitResponsive(DWORD ms) {
  const ULONGLONG end = GetTickCount64() + ms;
  for (ULONGLONG now = GetTickCount64(); now < end; now = GetTickCount64()) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(end - now), QS_ALLINPUT);
    ui::Application::ProcessMessages();
  }
}

// Whether the process has ended or owns Winamp's main window.
bool HandedOverOrPlaying(HANDLE process) {
  if (WaitForSingleObject(process, 0) == WAIT_OBJECT_0) return true;
  DWORD owner = 0;
  if (HWND window = FindWindowW(ToWide(kWinampWindowClass).c_str(), nullptr))
    GetWindowThreadProcessId(window, &owner);
  return owner != 0 && owner == GetProcessId(process);
}

// WinampAddFile, then waiting (at most kHandOverWaitMs; a hand-over takes
// about a tenth of a second) until the started
// instance has handed the path to the running Winamp and ended, or has
// become Winamp itself. Without the wait, instances started one after
// another race each other to the running Winamp and the files arrive out
// of order. Throws WinampError as WinampAddFile does.
constexpr DWORD kHandOverWaitMs = 2000;

void AddFileInOrder(const std::string& winamp_path, const std::string& path) {
  const std::string parameters = WinampAddFileParameters(WinampPathForPlayer(path));
  const std::wstring file = ToWide(winamp_path), wide_parameters = ToWide(parameters);
  SHELLEXECUTEINFOW run{};
  run.cbSize = sizeof run;
  run.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
  run.lpVerb = L"open";
  run.lpFile = file.c_str();
  run.lpParameters = wide_parameters.c_str();
  run.nShow = SW_SHOWNOACTIVATE;
  if (!ShellExecuteExW(&run)) throw WinampError(SystemErrorText(GetLastError()));
  if (!run.hProcess) return;
  const ULONGLONG end = GetTickCount64() + kHandOverWaitMs;
  while (!HandedOverOrPlaying(run.hProcess) && GetTickCount64() < end)
    WaitForSingleObject(run.hProcess, 10);
  CloseHandle(run.hProcess);
}

int CursorY() {
  POINT point{};
  GetCursorPos(&point);
  return point.y;
}

}  // namespace

EnqueueJob::EnqueueJob(std::string winamp_path, std::vector<std::string> paths)
    : winamp_path_(std::move(winamp_path)), paths_(std::move(paths)) {}

void EnqueueJob::Execute() {
  for (const std::string& path : paths_) {
    try {
      AddFileInOrder(winamp_path_, path);
    } catch (const WinampError&) {
      return;  // the rest is not handed over; the job says nothing
    }
  }
}

bool AddFilesJob::Join(const std::string& winamp_path, std::vector<std::string>& paths) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (ending_) return false;
  queue_.push_back({winamp_path, std::move(paths)});
  return true;
}

void AddFilesJob::Execute() {
  for (;;) {
    Command command;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (queue_.empty()) {
        ending_ = true;  // from now on a command starts a job of its own
        return;
      }
      command = std::move(queue_.front());
      queue_.pop_front();
    }
    for (const std::string& path : command.paths) {
      try {
        AddFileInOrder(command.winamp_path, path);
      } catch (const WinampError& error) {
        const std::string text = error.what();
        Synchronize([&text] { ui::ShowStandardError(text); });
        break;  // the command's rows after it are not handed over
      }
    }
  }
}

ui::FileDialogArgs WinampDialogArgs() {
  ui::FileDialogArgs args;
  args.filter = "Winamp.exe|winamp.exe";
  return args;
}

PlaylistExchange::PlaylistExchange(TrackList& tracks, PlaylistExchangeContext& context)
    : pointer_y(CursorY), tracks_(tracks), context_(context) {}

bool PlaylistExchange::WinampProgramExists() const {
  return Files().FileExists(context_.WinampPath());
}

void PlaylistExchange::GridClick() const { context_.GridClick(); }

void PlaylistExchange::OnEnqueueInWinampClick() {
  if (!WinampProgramExists()) {
    ui::Dialogs().ShowMessage(
        {"Winamp not found.", AppTitle, ui::MessageIcon::None, ui::MessageButtons::Ok});
    return;
  }
  std::vector<std::string> paths;
  paths.reserve(static_cast<size_t>(tracks_.FileCount()));
  for (int row = 1; row <= tracks_.FileCount(); ++row)
    paths.push_back(tracks_.Cell(kFilenameColumn, row));
  slot_.Start(std::make_unique<EnqueueJob>(context_.WinampPath(), std::move(paths)));
}

void PlaylistExchange::OnAddSelectedFilesToWinampClick() {
  if (!WinampProgramExists()) {
    ui::Dialogs().ShowMessage({"Cannot add files to Winamp.\rWinamp not found!", "Error",
                               ui::MessageIcon::Warning, ui::MessageButtons::Ok});
    return;
  }
  const TrackSelection selection = tracks_.Selection();
  const bool single = selection.Top == selection.Bottom;
  std::vector<std::string> paths;
  for (int row = selection.Top; row <= selection.Bottom; ++row) {
    if (row < 1 || row > tracks_.FileCount()) continue;
    std::string path = tracks_.Cell(kFilenameColumn, row);
    if (!path.empty()) paths.push_back(std::move(path));
  }
  if (paths.empty()) return;
  // The row moves on now, not once its file has been handed over: a press
  // of Ins that comes before then takes the next row, as it would have.
  if (single) tracks_.SetCurrentRow(tracks_.Row() + 1);
  const std::string program = context_.WinampPath();
  auto* running = static_cast<AddFilesJob*>(adding_.Newest());
  if (running && running->Join(program, paths)) return;
  auto job = std::make_unique<AddFilesJob>();
  job->Join(program, paths);
  adding_.Start(std::move(job));
}

void PlaylistExchange::OnImportWinampPlaylistClick() {
  Winamp().WinampWritePlaylist();
  const std::string playlist = WinampPlaylistFile(context_.WinampPath());
  if (!Files().FileExists(playlist)) {
    ui::Dialogs().ShowMessage(
        {"Winamp not found!", "Error", ui::MessageIcon::Warning, ui::MessageButtons::Ok});
    return;
  }
  try {
    context_.ReadM3uPlaylist(playlist);
    tracks_.ShowFileCount();
  } catch (const IoError& error) {
    ui::ShowStandardError(error.what());
  }
}

bool PlaylistExchange::HitHeader() const {
  RECT window{}, grid{}, header{};
  GetWindowRect(context_.MainWindow(), &window);
  GetWindowRect(context_.GridWindow(), &grid);
  POINT grid_top{grid.left, grid.top};
  ScreenToClient(context_.MainWindow(), &grid_top);
  GetWindowRect(ListView_GetHeader(context_.GridWindow()), &header);
  return IsHeaderDoubleClick(pointer_y(), window.top, grid_top.y, header.bottom - header.top);
}

void PlaylistExchange::OnGridDoubleClick() {
  if (!context_.PlayOnDoubleClick()) {
    context_.ShowFileInfo();
    GridClick();
    return;
  }
  const std::string path = tracks_.Cell(kFilenameColumn, tracks_.Row());
  if (path.empty() || HitHeader()) {
    GridClick();
    return;
  }
  const std::string program = context_.WinampPath();
  const std::string playlist = WinampPlaylistFile(program);
  if (!Files().FileExists(playlist)) return;

  Winamp().WinampWritePlaylist();
  // Winamp lists the file as it was handed over, perhaps by its short name.
  std::string handed_over = path;
  try {
    handed_over = WinampPathForPlayer(path);
  } catch (const WinampError&) {
    // Not in Winamp's playlist then; adding it below says why.
  }
  const int entry = WinampEntryNumber(ReadPlaylistText(playlist), path, handed_over);
  if (entry > 0) {
    Winamp().WinampPlayTrack(entry);
    GridClick();
    return;
  }
  try {
    AddFileInOrder(program, path);
  } catch (const WinampError& error) {
    ui::ShowStandardError(error.what());
    return;
  }
  Winamp().WinampWritePlaylist();
  WaitResponsive(kAddThenPlayWaitMs);
  context_.PlayLast();
  GridClick();
}

void PlaylistExchange::OnFindWinampClick() {
  std::optional<std::string> chosen = open_dialog_.Open();
  if (chosen && !chosen->empty()) {
    // The Winamp path box keeps its text in lower case; the setting takes what it shows.
    std::wstring lowered = ToWide(*chosen);
    CharLowerBuffW(lowered.data(), static_cast<DWORD>(lowered.size()));
    context_.SetWinampPath(FromWide(lowered));
  }
  GridClick();
}

}  // namespace tarvolin
