// Message boxes and the open, save and find dialogs, behind one interface.
//
// Every prompt of the program goes through Dialogs(): the program's own
// implementation shows the system's dialogs (win32_dialogs.h); tests put a
// scripted one in its place (tests/support/scripted_dialogs.h) that answers from a queue
// and records what was asked.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/app_title.h"
#include "platform/standard_error.h"

namespace tarvolin::ui {

enum class MessageIcon { None, Information, Question, Warning, Error };
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MessageResult { Ok, Cancel, Yes, No };

struct MessageBoxArgs {
  std::string text;  // a carriage return breaks the line
  std::string caption;
  MessageIcon icon = MessageIcon::None;
  MessageButtons buttons = MessageButtons::Ok;
  bool operator==(const MessageBoxArgs&) const = default;
};

// Options of the open and save dialogs.
struct FileDialogOptions {
  bool overwrite_prompt = false;  // ask before replacing an existing file
  bool hide_read_only = false;    // hide the "open as read-only" box
  bool path_must_exist = false;   // the folder of the typed name must exist
  bool file_must_exist = false;   // the typed file must exist
  bool resizable = false;
  bool no_recent = false;  // keep the file out of the system's recent documents
  bool operator==(const FileDialogOptions&) const = default;
};

struct FileDialogArgs {
  std::string title;              // empty: the system's own title
  std::string filter;             // "Name|*.ext|Name|*.a;*.b"
  std::string default_extension;  // without the dot; added to a name typed without one
  std::string file_name;          // offered at the start: the last chosen name
  FileDialogOptions options;
  int filter_index = 1;  // the filter entry selected at the start, from 1
  bool operator==(const FileDialogArgs&) const = default;
};
using OpenDialogArgs = FileDialogArgs;
using SaveDialogArgs = FileDialogArgs;

// What the modeless find dialog reports to its user.
struct FindDialogEvents {
  // The find-next button was pressed: the text and the match-case box.
  std::function<void(const std::string& text, bool match_case)> on_find;
  // The dialog has closed, by the user or by CloseFindDialog.
  std::function<void()> on_close;
};

class DialogService {
 public:
  virtual ~DialogService() = default;

  // A modal message box; its answer (closing the box counts as Cancel, or
  // No for Yes and No buttons).
  virtual MessageResult ShowMessage(const MessageBoxArgs& args) = 0;
  // A modal open or save dialog; the chosen path, or nothing when cancelled.
  virtual std::optional<std::string> ShowOpenDialog(const OpenDialogArgs& args) = 0;
  // The save dialog also tells, when filter_index is given, which filter
  // entry (from 1) was selected when the file was chosen.
  virtual std::optional<std::string> ShowSaveDialog(const SaveDialogArgs& args,
                                                    int* filter_index = nullptr) = 0;

  // Shows the modeless find dialog, or brings it to the front when it is
  // open; the events given replace any earlier ones. It searches
  // downward; only the text and the match-case box are offered. It keeps
  // its text and match-case box from one opening to the next.
  virtual void ShowFindDialog(FindDialogEvents events) = 0;
  // Closes the find dialog when it is open (on_close then runs).
  virtual void CloseFindDialog() = 0;
  virtual bool FindDialogOpen() const = 0;
};

// A file dialog that offers the last chosen name again, as each of the
// program's open and save dialogs does; a save dialog also selects the last
// chosen filter entry again.
struct RememberingFileDialog {
  FileDialogArgs args;
  std::optional<std::string> Open();
  std::optional<std::string> Save();
};

// The dialogs in use: the system's, or those a test put in place.
DialogService& Dialogs();

class ScopedDialogs {
 public:
  explicit ScopedDialogs(DialogService& dialogs);
  ~ScopedDialogs();
  ScopedDialogs(const ScopedDialogs&) = delete;
  ScopedDialogs& operator=(const ScopedDialogs&) = delete;

 private:
  DialogService* previous_;
};

// The standard error message box: the error's text with its full stop, the
// application's title, the error icon and an OK button.
inline void ShowStandardError(const std::string& text) {
  Dialogs().ShowMessage({WithFullStop(text), AppTitle, MessageIcon::Error, MessageButtons::Ok});
}

}  // namespace tarvolin::ui
