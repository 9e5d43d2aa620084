#include "playlists/ui/playlist_import.h"

#include <windows.h>

#include "platform/text_compare.h"
// After windows.h, whose types it needs.
#include <shlobj.h>

#include <optional>
#include <utility>

#include "platform/app_title.h"
#include "platform/file_system.h"
#include "platform/win32_wide.h"
#include "playlists/playlist_import.h"

namespace tarvolin {

namespace {

// The four messages of the playlist readers.
enum class PlaylistFormat { kM3u, kPls };

ui::MessageBoxArgs NotPlaylistMessage(PlaylistFormat format) {
  return {std::string("Cannot read files from playlist.\rNot ") +
              (format == PlaylistFormat::kM3u ? "M3U" : "PLS") + " playlist!",
          "Error", ui::MessageIcon::Warning, ui::MessageButtons::Ok};
}

// The M3U reader names the playlist in upper case, the PLS reader as it was
// chosen; their wordings differ too.
ui::MessageBoxArgs MissingFilesMessage(PlaylistFormat format, const std::string& path,
                                       int missing) {
  const bool m3u = format == PlaylistFormat::kM3u;
  return {(m3u ? UpperCase(path) : path) + " playlist loaded.\r" + std::to_string(missing) +
              (m3u ? " file(s) not found!" : " files not found!"),
          "Information", ui::MessageIcon::Information, ui::MessageButtons::Ok};
}

}  // namespace

std::string FirstPlaylistName() {
  // The documents folder rather than a fixed one: its name differs from
  // system to system and language to language.
  wchar_t folder[MAX_PATH] = {};
  if (SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, folder) != S_OK ||
      folder[0] == L'\0')
    return "1.m3u";
  return JoinPath(FromWide(folder), "1.m3u");
}

PlaylistImport::PlaylistImport(TrackList& tracks, PlaylistImportContext& context)
    : open_dialog_{{"",
                    "m3u playlist|*.m3u;*.m3u8|pls playlist|*.pls",
                    "",
                    FirstPlaylistName(),
                    {}}},
      tracks_(tracks),
      context_(context) {}

void PlaylistImport::OnOpenPlaylistClick() {
  const std::optional<std::string> chosen = open_dialog_.Open();
  if (!chosen) return;  // cancelled: nothing changes
  try {
    BusyWindow loading(context_, Options().min_on_load);
    // Exactly these, in lower case: "LIST.M3U" reads nothing.
    const std::string extension = FileExtension(*chosen);
    if (extension == ".m3u" || extension == ".m3u8") ReadM3uPlaylist(*chosen);
    if (extension == ".pls") ReadPlsPlaylist(*chosen);
    tracks_.ShowFileCount();
  } catch (...) {
    // The window is back by now; the count shows the rows that stay.
    tracks_.ShowFileCount();
    throw;
  }
  tracks_.FitColumn(kArtistColumn);
  tracks_.FitColumn(kTitleColumn);
}

void PlaylistImport::ReadM3uPlaylist(const std::string& path, PlaylistWriter writer) {
  if (!Files().FileExists(path)) return;
  PlaylistReadResult result;
  {
    BusyWindow busy(context_, /*minimise=*/false);
    result = AppendM3uEntries(tracks_, Options().read_on_load, path, writer);
    if (result.refused) ui::Dialogs().ShowMessage(NotPlaylistMessage(PlaylistFormat::kM3u));
  }
  context_.GridClick();
  if (result.missing > 0)
    ui::Dialogs().ShowMessage(MissingFilesMessage(PlaylistFormat::kM3u, path, result.missing));
}

void PlaylistImport::ReadPlsPlaylist(const std::string& path) {
  // No test of its own for the file: a missing one fails at its opening.
  const PlaylistReadResult result = AppendPlsEntries(tracks_, Options().read_on_load, path);
  if (result.refused) ui::Dialogs().ShowMessage(NotPlaylistMessage(PlaylistFormat::kPls));
  if (result.missing > 0)
    ui::Dialogs().ShowMessage(MissingFilesMessage(PlaylistFormat::kPls, path, result.missing));
}

}  // namespace tarvolin
