// The annotation maker TForm6: a text of the listed tracks for the cover of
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

class TForm6 : public ui::Form {
 public:
  static constexpr int kClientWidth = 381;
  static constexpr int kClientHeight = 376;

  // owner: the main window (the annotation maker is centred on it and stays
  // on top of it). tracks is read at every "Refresh".
  void Create(TrackList& tracks, ui::Form& owner);

  // Makeannotation1Click of the main window: empties Memo1 and shows the
  // window, centred on the main window. The text waits for "Refresh" or an
  // option change.
  void Makeannotation1Click();
  // "Refresh": the text built anew from the list, then sorted when "Sort by
  // name" is checked.
  void SpeedButton3Click();
  // "Cancel": closes (hides) the window.
  void SpeedButton1Click();

  // The option rules. A box that a rule changes runs its own rule.
  void RadioButton5Click();
  void RadioButton6Click();
  void RadioButton7Click();
  void CBAddTrNumClick();
  void CBGetFrNameClick();
  void cbSortClick();

  // The options as the controls hold them.
  AnnotationOptions Options() const;

  ui::Memo Memo1;
  ui::ProgressBar ProgressBar1;
  ui::GroupBox GroupBox6;
  ui::RadioButton RadioButton5;
  ui::RadioButton RadioButton6;
  ui::RadioButton RadioButton7;
  ui::CheckBox CBAddTrNum;
  ui::CheckBox CBGetFrName;
  ui::CheckBox cbSort;
  ui::SpeedButton SpeedButton3;
  ui::SpeedButton SpeedButton1;

 private:
  // Rebuilds the text, then sorts it when "Sort by name" is checked.
  void RefreshText();
  void SortText();

  TrackList* tracks_ = nullptr;
  // Set while the sort rule unchecks "Get from filename": that box's rule
  // must not take the sort away again, and the sort rule rebuilds right after.
  bool keeping_sort_ = false;
};

}  // namespace tarvolin
