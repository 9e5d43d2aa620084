// The annotation maker AnnotationMakerForm: a text of the listed tracks for the cover of
// a disc or cassette, shown in an editable box for the user to copy. Created
// hidden at start-up; "Annotation maker" shows it, "Cancel" hides it, and its
// options keep their states from one opening to the next.
#pragma once

#include "platform/ui/controls.h"
#include "platform/ui/edit.h"
#include "platform/ui/form.h"
#include "platform/ui/progress_bar.h"
#include "playlists/annotation_maker.h"
#include "tracklist/track_list.h"

namespace tarvolin {

class AnnotationMakerForm : public ui::Form {
 public:
  // The controls' IDs in the window tree (GWLP_ID), by which tests and tools
  // find them.
  enum ControlId : int {
    kTextMemo = 17300,
    kProgressBar,
    kOptionsGroup,
    kEachArtistOnceRadio,
    kTitlesOnlyRadio,
    kArtistAndTitleRadio,
    kAddNumberCheck,
    kNumberFromFileNameCheck,
    kSortByNameCheck,
    kRefreshButton,
    kCancelButton,
  };

  static constexpr int kClientWidth = 381;
  static constexpr int kClientHeight = 376;

  // owner: the main window (the annotation maker is centred on it and stays
  // on top of it). tracks is read at every "Refresh".
  void Create(TrackList& tracks, ui::Form& owner);

  // The main window's "Annotation maker" command: empties text_memo_ and shows the
  // window, centred on the main window. The text waits for "Refresh" or an
  // option change.
  void OnMakeAnnotationClick();
  // The options as the controls hold them.
  AnnotationOptions Options() const;

 private:
  // "Refresh": the text built anew from the list, then sorted when "Sort by
  // name" is checked.
  void OnRefreshClick();
  // "Cancel": closes (hides) the window.
  void OnCancelClick();

  // The option rules. A box that a rule changes runs its own rule.
  void OnEachArtistOnceClick();
  void OnTitlesOnlyClick();
  void OnArtistAndTitleClick();
  void OnAddNumberClick();
  void OnNumberFromFileNameClick();
  void OnSortByNameClick();

  ui::Memo text_memo_;
  ui::ProgressBar progress_bar_;
  ui::GroupBox options_group_;
  ui::RadioButton each_artist_once_radio_;
  ui::RadioButton titles_only_radio_;
  ui::RadioButton artist_and_title_radio_;
  ui::CheckBox add_number_check_;
  ui::CheckBox number_from_file_name_check_;
  ui::CheckBox sort_by_name_check_;
  ui::SpeedButton refresh_button_;
  ui::SpeedButton cancel_button_;

  // Rebuilds the text, then sorts it when "Sort by name" is checked.
  void RefreshText();
  void SortText();

  TrackList* tracks_ = nullptr;
  // Set while the sort rule unchecks "Get from filename": that box's rule
  // must not take the sort away again, and the sort rule rebuilds right after.
  bool keeping_sort_ = false;
};

}  // namespace tarvolin
