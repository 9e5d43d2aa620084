// The "File Info" page's controls by the IDs the page publishes, under a
// root window: the main window, or the parent of a page built alone.
//
//   EXPECT_EQ(InfoBox(host, FileInfoPage::kId3v1TitleBox).Text(), "Song");
//   InfoCheck(main, FileInfoPage::kId3v2Check).SetChecked(true);
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "platform/ui/controls.h"
#include "platform/ui/edit.h"
#include "tags/ui/file_info_page.h"
#include "tags/ui/genre_box.h"
#include "tests/support/form_controls.h"

namespace tarvolin::testing {

// An edit box of the page: the path or a field of either group.
inline ui::Edit& InfoBox(HWND root, FileInfoPage::ControlId id) {
  return ControlIn<ui::Edit>(root, id);
}
inline ui::Edit& InfoBox(const ui::Window& root, FileInfoPage::ControlId id) {
  return InfoBox(root.Handle(), id);
}

// The texts of the page's edit boxes with the IDs, in their order.
inline std::vector<std::string> InfoTexts(const ui::Window& root,
                                          const std::vector<FileInfoPage::ControlId>& ids) {
  std::vector<std::string> texts;
  for (FileInfoPage::ControlId id : ids) texts.push_back(InfoBox(root, id).Text());
  return texts;
}

// The ID3v1 group's edit boxes, and the ID3v2 group's, in the order of the
// page: title, artist, album, year, comment, track number.
inline const std::vector<FileInfoPage::ControlId> kId3v1Boxes = {
    FileInfoPage::kId3v1TitleBox, FileInfoPage::kId3v1ArtistBox,  FileInfoPage::kId3v1AlbumBox,
    FileInfoPage::kId3v1YearBox,  FileInfoPage::kId3v1CommentBox, FileInfoPage::kId3v1TrackBox};
inline const std::vector<FileInfoPage::ControlId> kId3v2Boxes = {
    FileInfoPage::kId3v2TitleBox, FileInfoPage::kId3v2ArtistBox,  FileInfoPage::kId3v2AlbumBox,
    FileInfoPage::kId3v2YearBox,  FileInfoPage::kId3v2CommentBox, FileInfoPage::kId3v2TrackBox};

// A group's "ID3v1 Tag" or "ID3v2 Tag" box.
inline ui::CheckBox& InfoCheck(HWND root, FileInfoPage::ControlId id) {
  return ControlIn<ui::CheckBox>(root, id);
}
inline ui::CheckBox& InfoCheck(const ui::Window& root, FileInfoPage::ControlId id) {
  return InfoCheck(root.Handle(), id);
}

// A group's genre box.
inline GenreComboBox& InfoGenres(HWND root, FileInfoPage::ControlId id) {
  return ControlIn<GenreComboBox>(root, id);
}
inline GenreComboBox& InfoGenres(const ui::Window& root, FileInfoPage::ControlId id) {
  return InfoGenres(root.Handle(), id);
}

}  // namespace tarvolin::testing
