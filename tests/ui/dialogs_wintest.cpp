#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, which it needs.
#include <dlgs.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/ui/dialogs.h"
#include "platform/ui/win32_dialogs.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/win32_temp_folder.h"

namespace tarvolin::ui {
namespace {

// --- The scripted dialogs -------------------------------------------------

TEST(ScriptedDialogs, AnswersInOrderAndRecordsWhatWasAsked) {
  // The answers form one queue across all kinds of dialog, so they are scripted in the order in
  // which the prompts come below: message, save, open, message.
  ScriptedDialogs dialogs;
  dialogs.AnswerMessage(MessageResult::Cancel);
  dialogs.ChooseSave("C:\\out\\list.m3u");
  dialogs.CancelOpen();
  dialogs.AnswerMessage(MessageResult::Ok);

  // Each prompt is kept in a variable so that the recorded copy can be compared field by field
  // with what was passed.
  MessageBoxArgs question{"Cancel operation?", "Confirm", MessageIcon::Question,
                          MessageButtons::OkCancel};
  SaveDialogArgs save{"", "M3U playlist|*.m3u", "m3u", "", {.overwrite_prompt = true}};
  OpenDialogArgs open{"", "Winamp.exe|winamp.exe", "", "", {}};
  MessageBoxArgs info{"List reloaded.\r2 files not found!", "Information", MessageIcon::Information,
                      MessageButtons::Ok};
  EXPECT_EQ(dialogs.ShowMessage(question), MessageResult::Cancel);
  EXPECT_EQ(dialogs.ShowSaveDialog(save), "C:\\out\\list.m3u");
  EXPECT_EQ(dialogs.ShowOpenDialog(open), std::nullopt);
  EXPECT_EQ(dialogs.ShowMessage(info), MessageResult::Ok);

  EXPECT_TRUE(dialogs.AllAnswered());
  // The records are kept by kind, so the two boxes stand next to each other although a save and an
  // open dialog came between them.
  EXPECT_EQ(dialogs.Messages(), (std::vector<MessageBoxArgs>{question, info}));
  EXPECT_EQ(dialogs.SaveDialogs(), std::vector<SaveDialogArgs>{save});
  EXPECT_EQ(dialogs.OpenDialogs(), std::vector<OpenDialogArgs>{open});
}

TEST(ScriptedDialogs, AnUnexpectedPromptFailsTheTestAndIsDeclined) {
  ScriptedDialogs dialogs;
  // Starts as the opposite of the expected answer, so that Cancel can only have come from the
  // call. "x" below does the same for the file name.
  MessageResult result = MessageResult::Ok;
  // The macro catches the failure raised inside its statement and passes only if there is exactly
  // one whose text contains the given part. It may assign to locals, which its fatal counterpart
  // could not.
  EXPECT_NONFATAL_FAILURE(result = dialogs.ShowMessage({"Winamp not found.", AppTitle}),
                          "Unexpected message box: {\"Winamp not found.\"");
  EXPECT_EQ(result, MessageResult::Cancel);
  std::optional<std::string> chosen = "x";
  EXPECT_NONFATAL_FAILURE(chosen = dialogs.ShowSaveDialog({.filter = "HTML file|*.htm"}),
                          "Unexpected save dialog: {title \"\", filter \"HTML file|*.htm\"");
  EXPECT_EQ(chosen, std::nullopt);
  EXPECT_EQ(dialogs.Messages().size(), 1u);  // recorded all the same
  EXPECT_EQ(dialogs.SaveDialogs().size(), 1u);
}

TEST(ScriptedDialogs, APromptOfAnotherKindThanExpectedFails) {
  ScriptedDialogs dialogs;
  // The only answer queued is for an open dialog. The save dialog that comes instead fails without
  // using it up, so the open dialog after it still gets its file name.
  dialogs.ChooseOpen("C:\\a.m3u");
  EXPECT_NONFATAL_FAILURE(dialogs.ShowSaveDialog({}),
                          "Unexpected save dialog (expected: open dialog)");
  EXPECT_EQ(dialogs.ShowOpenDialog({}), "C:\\a.m3u");  // the answer is still there
}

TEST(ScriptedDialogs, CancelForABoxWithOnlyOkFails) {
  ScriptedDialogs dialogs;
  dialogs.AnswerMessage(MessageResult::Cancel);
  // Cancel is what was scripted, yet a box with only OK cannot give it: the call fails and returns
  // Ok, which differs from this starting value.
  MessageResult result = MessageResult::Cancel;
  EXPECT_NONFATAL_FAILURE(result = dialogs.ShowMessage({"Done", "Information"}),
                          "Cancel scripted for a message box with only OK");
  EXPECT_EQ(result, MessageResult::Ok);
}

TEST(ScriptedDialogs, AnExpectedPromptThatNeverCameFails) {
  // The failure is raised when the scripted object is destroyed with an answer left over. The
  // inner braces end its life inside the macro's statement, where the failure can be caught.
  EXPECT_NONFATAL_FAILURE(
      {
        ScriptedDialogs dialogs;
        dialogs.ChooseSave("C:\\x.txt");
      },
      "An expected save dialog was never shown");
}

TEST(ScriptedDialogs, FindDialogIsPlayedByTheTest) {
  ScriptedDialogs dialogs;
  std::vector<std::string> events;
  FindDialogEvents handlers{[&](const std::string& text, bool match_case) {
                              events.push_back("find " + text + (match_case ? " case" : ""));
                            },
                            [&] { events.push_back("close"); }};
  EXPECT_FALSE(dialogs.FindDialogOpen());
  // A search played without an open dialog is an error of the test itself, so it fails instead of
  // calling a handler.
  EXPECT_NONFATAL_FAILURE(dialogs.UserFinds("x", false), "while the find dialog is closed");

  dialogs.ShowFindDialog(handlers);
  dialogs.ShowFindDialog(handlers);  // brought to the front: still one dialog
  EXPECT_TRUE(dialogs.FindDialogOpen());
  // Counts the calls to show the dialog, not the dialogs: two calls, one dialog.
  EXPECT_EQ(dialogs.FindShows(), 2);
  dialogs.UserFinds("abc", false);
  dialogs.UserFinds("ABC", true);
  dialogs.UserClosesFind();
  EXPECT_FALSE(dialogs.FindDialogOpen());

  dialogs.ShowFindDialog(handlers);
  dialogs.CloseFindDialog();
  dialogs.CloseFindDialog();  // closed already: nothing happens
  // Only a close by the program that found the dialog open counts. The user's close before it and
  // the second call here leave the number at 1.
  EXPECT_EQ(dialogs.FindClosesByProgram(), 1);
  // Both ways of closing report "close", once for each opening: the first is the user's, the
  // second the program's.
  EXPECT_EQ(events, (std::vector<std::string>{"find abc", "find ABC case", "close", "close"}));
}

TEST(ScriptedDialogs, AFindHandlerMayCloseTheDialog) {
  ScriptedDialogs dialogs;
  int closes = 0;
  // The find handler closes the dialog while UserFinds is still running it, so the close handler
  // is called from within the find handler. It must run once, not again when the search returns.
  dialogs.ShowFindDialog(
      {[&](const std::string&, bool) { dialogs.CloseFindDialog(); }, [&] { ++closes; }});
  dialogs.UserFinds("gone", false);
  EXPECT_FALSE(dialogs.FindDialogOpen());
  EXPECT_EQ(closes, 1);
}

// --- The accessor and the helpers over it --------------------------------

TEST(Dialogs, ScopedReplacementAndStandardError) {
  // Taken before the replacement, to show afterwards that the same service is back.
  DialogService* system = &Dialogs();
  EXPECT_EQ(system, &SystemDialogs());
  {
    ScriptedDialogs dialogs;
    // Declared after the scripted dialogs and so destroyed before them: the accessor never points
    // to an object that is gone.
    ScopedDialogs scope(dialogs);
    EXPECT_EQ(&Dialogs(), &dialogs);
    // Each standard error is a message box shown through the accessor and needs its own answer.
    dialogs.AnswerMessage(MessageResult::Ok);
    dialogs.AnswerMessage(MessageResult::Ok);
    ShowStandardError("Access is denied");
    ShowStandardError("File not found.");
    // The first text gains a full stop, while the second, which ends in one already, does not get
    // another.
    EXPECT_EQ(dialogs.Messages(),
              (std::vector<MessageBoxArgs>{{"Access is denied.", "Tarvolin v.2.0 Freeware Edition",
                                            MessageIcon::Error, MessageButtons::Ok},
                                           {"File not found.", "Tarvolin v.2.0 Freeware Edition",
                                            MessageIcon::Error, MessageButtons::Ok}}));
  }
  EXPECT_EQ(&Dialogs(), system);
}

TEST(Dialogs, RememberingDialogOffersTheLastChosenNameAgain) {
  ScriptedDialogs dialogs;
  ScopedDialogs scope(dialogs);
  // Trace of the offered names: "" at first, then first.txt, and first.txt again, because the
  // cancelled dialog in between changes nothing. second.txt would be offered only by a fourth
  // call.
  RememberingFileDialog save{{"", "ASCII text file|*.txt", "txt", "", {}}};
  dialogs.ChooseSave("C:\\first.txt");
  dialogs.CancelSave();
  dialogs.ChooseSave("C:\\second.txt");
  EXPECT_EQ(save.Save(), "C:\\first.txt");
  EXPECT_EQ(save.Save(), std::nullopt);
  EXPECT_EQ(save.Save(), "C:\\second.txt");

  // A second object with its own arguments: it offers its own starting name, not the one the save
  // dialog remembers.
  RememberingFileDialog open{{"", "m3u playlist|*.m3u|pls playlist|*.pls", "", "C:\\1.m3u", {}}};
  dialogs.ChooseOpen("C:\\lists\\a.pls");
  EXPECT_EQ(open.Open(), "C:\\lists\\a.pls");
  // Fatal, because the checks below index into this list.
  ASSERT_EQ(dialogs.SaveDialogs().size(), 3u);
  EXPECT_EQ(dialogs.SaveDialogs()[0].file_name, "");
  EXPECT_EQ(dialogs.SaveDialogs()[1].file_name, "C:\\first.txt");
  EXPECT_EQ(dialogs.SaveDialogs()[2].file_name, "C:\\first.txt");
  EXPECT_EQ(dialogs.OpenDialogs()[0].file_name, "C:\\1.m3u");
  EXPECT_EQ(open.args.file_name, "C:\\lists\\a.pls");
}

TEST(Dialogs, RememberingSaveDialogSelectsTheLastChosenFilterEntryAgain) {
  ScriptedDialogs dialogs;
  ScopedDialogs scope(dialogs);
  RememberingFileDialog save{{"", "M3U|*.m3u|M3U8|*.m3u8", "m3u", "", {}}};
  // The second argument is the filter entry that the user selects, counted from 1. Where it is
  // left out, the entry stays as it was offered.
  dialogs.ChooseSave("C:\\a.m3u8", 2);
  dialogs.CancelSave();
  dialogs.ChooseSave("C:\\b.m3u8");  // the entry left as offered
  dialogs.ChooseSave("C:\\c.m3u", 1);
  dialogs.ChooseSave("C:\\d.m3u");
  for (int i = 0; i < 5; ++i) save.Save();
  ASSERT_EQ(dialogs.SaveDialogs().size(), 5u);
  // The entry offered at each call: 1 by default, then 2 after the first choice. Neither the
  // cancel nor the choice without an entry alters that, so 2 stays for three calls, until the
  // fourth choice sets 1 for the fifth.
  const int offered[] = {1, 2, 2, 2, 1};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(dialogs.SaveDialogs()[i].filter_index, offered[i]) << i;
  EXPECT_EQ(save.args.filter_index, 1);
}

// --- The system's dialogs ------------------------------------------------

// A top-level window of the test that owns the dialogs. Hidden: under Wine
// without a window manager, hiding a shown window costs about two seconds.
class OwnerWindow {
 public:
  OwnerWindow() {
    // STATIC is a class the system registers itself, so the test needs no window class of its own.
    // Without WS_VISIBLE the window stays hidden.
    hwnd_ = CreateWindowExA(0, "STATIC", "Dialog owner", WS_OVERLAPPEDWINDOW, 10, 10, 300, 200,
                            nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  }
  ~OwnerWindow() { Destroy(); }
  // May be called before the destructor, as the test of a dialog ending with its owner does.
  // Clearing the handle makes the second call do nothing.
  void Destroy() {
    if (hwnd_) DestroyWindow(hwnd_);
    hwnd_ = nullptr;
  }
  HWND Handle() const { return hwnd_; }

 private:
  HWND hwnd_;
};

// Plays the user of the modal dialogs that this thread shows: every step
// acts on the next dialog window that appears, from a timer that runs in the
// dialog's own message loop. When a dialog waits too long for its step, it
// is cancelled, so that a test fails instead of hanging.
class DialogUser {
 public:
  using Step = std::function<void(HWND dialog)>;

  // Create it on the thread that shows the dialogs, just before the blocking call, and one at a
  // time: the callbacks reach it through a single static pointer.
  explicit DialogUser(std::vector<Step> steps) : steps_(std::move(steps)) {
    current_ = this;
    // With no window given, the system picks the timer's id, which must be kept to stop the timer.
    // The ticks arrive whenever a message loop of this thread dispatches them, the dialog's own
    // included.
    timer_ = SetTimer(nullptr, 0, 50, Tick);
  }
  // Runs once the modal call has returned. Steps still unplayed mean that a dialog never came,
  // which fails the test here.
  ~DialogUser() {
    KillTimer(nullptr, timer_);
    current_ = nullptr;
    EXPECT_EQ(next_, steps_.size()) << "not every expected dialog appeared";
  }

  // Text beyond 255 characters is cut to fit the buffer.
  static std::string Caption(HWND window) {
    char text[256] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
  }
  static std::string ItemText(HWND dialog, int id) {
    char text[1024] = {};
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
  }
  // Posted, not sent: the step and its timer tick return before the dialog handles the button. A
  // sent OK could open a further prompt inside the tick, and the step would not end until that
  // prompt closed.
  static void Press(HWND dialog, int id) { PostMessageA(dialog, WM_COMMAND, id, 0); }

 private:
  // Called for each window of the thread until it returns FALSE. It takes the first visible window
  // of the system's dialog class that has had no step yet. A dialog stays on screen for a while
  // after its button is posted, or remains under a prompt of its own, and must not be taken for
  // the next one.
  static BOOL CALLBACK Visit(HWND window, LPARAM found) {
    char class_name[16] = {};
    GetClassNameA(window, class_name, sizeof class_name);
    if (std::string(class_name) == "#32770" && IsWindowVisible(window) &&
        !current_->acted_.count(window)) {
      *reinterpret_cast<HWND*>(found) = window;
      return FALSE;
    }
    return TRUE;
  }
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    DialogUser* self = current_;
    // A timer message already queued can outlast KillTimer. By then no player is current and the
    // tick has nothing to do.
    if (!self) return;
    HWND dialog = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), Visit, reinterpret_cast<LPARAM>(&dialog));
    if (!dialog) return;
    if (self->next_ < self->steps_.size()) {
      // Marked, and the step counted, before the step runs, so that a tick from a message loop
      // nested in the step cannot play it twice.
      self->acted_.insert(dialog);
      self->steps_[self->next_++](dialog);
    } else if (++self->waited_ > 100) {
      // Only ticks that find a dialog with no step left are counted, so at 50 ms each this comes
      // on the 101st, after about five seconds. The count is not reset: a further unexpected
      // dialog is cancelled at its first tick.
      ADD_FAILURE() << "unexpected dialog \"" << Caption(dialog) << "\" cancelled";
      self->acted_.insert(dialog);
      Press(dialog, IDCANCEL);
    }
  }

  // The timer callback gets no pointer of the caller's, so the player is found through this. It is
  // null while none exists.
  static inline DialogUser* current_ = nullptr;
  std::vector<Step> steps_;
  size_t next_ = 0;
  int waited_ = 0;
  // Windows that have had their step or were cancelled; Visit passes over them.
  std::set<HWND> acted_;
  UINT_PTR timer_ = 0;
};

TEST(SystemMessageBox, ShowsTextCaptionAndButtonsAndGivesTheAnswer) {
  OwnerWindow owner;
  Win32Dialogs dialogs;
  dialogs.SetOwner(owner.Handle());
  std::string caption, text;
  // Starts true, so that the false expected below shows that the step ran and looked.
  bool has_cancel = true;
  MessageResult result;
  {
    // The inner scope ends the player right after the call, so its check for unplayed steps comes
    // before the results are examined, and the next player can take its place.
    DialogUser user({[&](HWND box) {
      caption = DialogUser::Caption(box);
      // The control with this id holds the message of the box, as the comparison below confirms.
      text = DialogUser::ItemText(box, 0xFFFF);
      has_cancel = GetDlgItem(box, IDCANCEL) != nullptr;
      DialogUser::Press(box, IDOK);
    }});
    result = dialogs.ShowMessage({"Search string not found", AppTitle});
  }
  EXPECT_EQ(result, MessageResult::Ok);
  EXPECT_EQ(caption, "Tarvolin v.2.0 Freeware Edition");
  EXPECT_EQ(text, "Search string not found");
  EXPECT_FALSE(has_cancel);

  {
    DialogUser user({[&](HWND box) {
      has_cancel = GetDlgItem(box, IDCANCEL) != nullptr;
      DialogUser::Press(box, IDCANCEL);
    }});
    result = dialogs.ShowMessage(
        {"Cancel operation?", "Confirm", MessageIcon::Question, MessageButtons::OkCancel});
  }
  EXPECT_EQ(result, MessageResult::Cancel);
  EXPECT_TRUE(has_cancel);

  // Yes and No: each gives its own answer.
  for (const auto& [button, answer] :
       {std::pair{IDYES, MessageResult::Yes}, std::pair{IDNO, MessageResult::No}}) {
    bool has_yes = false, has_no = false;
    {
      // The init-capture gives the lambda its own copy of the structured binding, which a C++17
      // lambda cannot capture by name.
      DialogUser user({[&, button = button](HWND box) {
        has_yes = GetDlgItem(box, IDYES) != nullptr;
        has_no = GetDlgItem(box, IDNO) != nullptr;
        has_cancel = GetDlgItem(box, IDCANCEL) != nullptr;
        DialogUser::Press(box, button);
      }});
      result = dialogs.ShowMessage(
          {"Write it instead?", "M3U playlist", MessageIcon::Warning, MessageButtons::YesNo});
    }
    EXPECT_EQ(result, answer);
    EXPECT_TRUE(has_yes);
    EXPECT_TRUE(has_no);
    EXPECT_FALSE(has_cancel);
  }

  // Yes, No and Cancel: each its own answer, and closing the box is Cancel.
  for (const auto& [button, answer] :
       {std::pair{IDYES, MessageResult::Yes}, std::pair{IDNO, MessageResult::No},
        std::pair{IDCANCEL, MessageResult::Cancel}}) {
    bool has_yes = false, has_no = false;
    // Cleared for each round, so that a button seen in an earlier box cannot pass for one in this
    // box.
    has_cancel = false;
    {
      DialogUser user({[&, button = button](HWND box) {
        has_yes = GetDlgItem(box, IDYES) != nullptr;
        has_no = GetDlgItem(box, IDNO) != nullptr;
        has_cancel = GetDlgItem(box, IDCANCEL) != nullptr;
        DialogUser::Press(box, button);
      }});
      result = dialogs.ShowMessage(
          {"Write it anyway?", "Confirm", MessageIcon::Question, MessageButtons::YesNoCancel});
    }
    EXPECT_EQ(result, answer);
    EXPECT_TRUE(has_yes && has_no && has_cancel);
  }
}

// The file name field: a combo box with an edit part, or an edit box.
HWND FileNameField(HWND dialog) {
  // The combo box is tried first, and the edit box serves only where there is none. If the dialog
  // has neither, the result is null.
  HWND field = GetDlgItem(dialog, cmb13);
  return field ? field : GetDlgItem(dialog, edt1);
}

std::string FileNameText(HWND dialog) {
  char text[1024] = {};
  GetWindowTextA(FileNameField(dialog), text, sizeof text);
  return text;
}

// Replaces the whole text of the field, including a name the dialog offered.
void TypeFileName(HWND dialog, const std::string& name) {
  SetWindowTextA(FileNameField(dialog), name.c_str());
}

// Reads the names in the order shown, without their patterns. CB_GETLBTEXT is not told the size of
// the buffer, so a name must fit in 255 characters.
std::vector<std::string> FileTypes(HWND dialog) {
  std::vector<std::string> types;
  HWND combo = GetDlgItem(dialog, cmb1);
  int count = static_cast<int>(SendMessageA(combo, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    char text[256] = {};
    SendMessageA(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
    types.push_back(text);
  }
  return types;
}

TEST(SystemFileDialogs, OpenDialogListsTheFilterAndCancelGivesNothing) {
  OwnerWindow owner;
  Win32Dialogs dialogs;
  dialogs.SetOwner(owner.Handle());
  std::vector<std::string> types;
  // Holds a value at first, so that the empty result must come from the cancelled dialog.
  std::optional<std::string> chosen = "x";
  {
    DialogUser user({[&](HWND dialog) {
      types = FileTypes(dialog);
      DialogUser::Press(dialog, IDCANCEL);
    }});
    chosen = dialogs.ShowOpenDialog({"", "m3u playlist|*.m3u|pls playlist|*.pls", "", "", {}});
  }
  EXPECT_EQ(chosen, std::nullopt);
  EXPECT_EQ(types, (std::vector<std::string>{"m3u playlist", "pls playlist"}));
}

// The filter entry offered first is selected, and the one the user selects
// is reported with the file; a name typed without extension gets that
// entry's.
TEST(SystemFileDialogs, SaveDialogReportsTheSelectedFilterEntry) {
  testing::TempFolder folder;
  OwnerWindow owner;
  Win32Dialogs dialogs;
  dialogs.SetOwner(owner.Handle());
  // The default extension is m3u in all the cases, so a name that ends in .m3u8 shows that the
  // selected entry decides.
  SaveDialogArgs args{"", "M3U|*.m3u|M3U8|*.m3u8", "m3u", "", {.overwrite_prompt = true}};
  const struct {
    int offered, selected;  // from 1; 0 selects nothing
    const char* name;
    int reported;
  } cases[] = {{1, 0, "a", 1}, {1, 2, "b", 2}, {2, 0, "c", 2}, {2, 1, "d", 1}};
  // In case "b", for example, entry 1 is offered and the user selects 2: the dialog shows 1,
  // reports 2 and returns b.m3u8.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    args.filter_index = c.offered;
    // Neither starting value is one the cases expect, so both must be set by the dialog.
    int shown = -1, reported = 0;
    std::optional<std::string> chosen;
    {
      DialogUser user({[&](HWND dialog) {
        HWND types = GetDlgItem(dialog, cmb1);
        // The combo box counts from 0 and the filter index from 1. With nothing selected,
        // CB_GETCURSEL gives -1 and this becomes 0, which matches no case.
        shown = static_cast<int>(SendMessageA(types, CB_GETCURSEL, 0, 0)) + 1;
        if (c.selected) {
          // Setting the selection by message sends the dialog no notification, so without the ones
          // below it would not learn of the choice.
          SendMessageA(types, CB_SETCURSEL, c.selected - 1, 0);
          // As a choice in the list reports it.
          for (WORD code : {CBN_SELCHANGE, CBN_SELENDOK})
            SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(cmb1, code),
                         reinterpret_cast<LPARAM>(types));
        }
        TypeFileName(dialog, folder / c.name);
        DialogUser::Press(dialog, IDOK);
      }});
      chosen = dialogs.ShowSaveDialog(args, &reported);
    }
    EXPECT_EQ(shown, c.offered);
    EXPECT_EQ(reported, c.reported);
    EXPECT_EQ(chosen, folder / (std::string(c.name) + (c.reported == 2 ? ".m3u8" : ".m3u")));
  }
}

TEST(SystemFileDialogs, SaveDialogAddsTheDefaultExtensionAndAsksBeforeReplacing) {
  testing::TempFolder folder;
  OwnerWindow owner;
  Win32Dialogs dialogs;
  dialogs.SetOwner(owner.Handle());
  SaveDialogArgs args{"",
                      "HTML file|*.htm",
                      "htm",
                      folder / "start.htm",
                      {.overwrite_prompt = true, .hide_read_only = true, .resizable = true}};
  std::string offered;
  std::optional<std::string> chosen;
  {
    DialogUser user({[&](HWND dialog) {
      offered = FileNameText(dialog);
      TypeFileName(dialog, folder / "playlist");
      DialogUser::Press(dialog, IDOK);
    }});
    chosen = dialogs.ShowSaveDialog(args);
  }
  // Looks for the name within the text, so it does not matter whether the field shows the folder
  // as well.
  EXPECT_NE(offered.find("start.htm"), std::string::npos) << offered;
  EXPECT_EQ(chosen, folder / "playlist.htm");

  // An existing file: the dialog asks, and "Yes" replaces it.
  folder.Write("old.htm", "x");
  std::string question;
  {
    // Two steps for one call: OK leaves the save dialog open beneath the question. As that dialog
    // has had its step, the second goes to the question.
    DialogUser user({[&](HWND dialog) {
                       TypeFileName(dialog, folder / "old.htm");
                       DialogUser::Press(dialog, IDOK);
                     },
                     [&](HWND prompt) {
                       question = DialogUser::Caption(prompt);
                       DialogUser::Press(prompt, IDYES);
                     }});
    chosen = dialogs.ShowSaveDialog(args);
  }
  // The wording of the caption is left to the system; it only has to be there, as proof that the
  // question was asked.
  EXPECT_FALSE(question.empty());
  EXPECT_EQ(chosen, folder / "old.htm");
}

// The find dialog of the system, modeless, reporting to the owner.
class SystemFindDialog : public ::testing::Test {
 protected:
  SystemFindDialog() { dialogs.SetOwner(owner.Handle()); }

  FindDialogEvents Recorder() {
    return {[this](const std::string& text, bool match_case) {
              events.push_back("find " + text + (match_case ? " case" : ""));
            },
            [this] { events.push_back("close"); }};
  }
  // Asks for the window at each call, since a dialog that is opened again has a new handle.
  HWND Item(int id) { return GetDlgItem(dialogs.FindWindowHandle(), id); }
  // Dispatches what is queued and returns when nothing is left, without waiting. These tests have
  // no message loop running, so posted messages are handled only here.
  static void Pump() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
  }

  // Declared before the dialogs, so it is destroyed after them.
  OwnerWindow owner;
  Win32Dialogs dialogs;
  std::vector<std::string> events;
};

TEST_F(SystemFindDialog, OffersTextAndMatchCaseOnlyAndReportsFindNext) {
  dialogs.ShowFindDialog(Recorder());  // returns at once: the dialog is modeless
  HWND window = dialogs.FindWindowHandle();
  ASSERT_TRUE(dialogs.FindDialogOpen());
  ASSERT_TRUE(IsWindow(window));
  EXPECT_TRUE(IsWindowVisible(window));
  EXPECT_EQ(GetWindow(window, GW_OWNER), owner.Handle());
  EXPECT_TRUE(IsWindowVisible(Item(chx2)));   // match case
  EXPECT_FALSE(IsWindowVisible(Item(chx1)));  // whole word
  EXPECT_FALSE(IsWindowVisible(Item(rad1)));  // up
  EXPECT_FALSE(IsWindowVisible(Item(rad2)));  // down

  SetDlgItemTextA(window, edt1, "Artist");
  // IDOK is the Find Next button. It is sent, not posted, so the dialog has handled this press
  // before match case is checked, and the first search is reported without it.
  SendMessageA(window, WM_COMMAND, IDOK, 0);
  SendMessageA(Item(chx2), BM_SETCHECK, BST_CHECKED, 0);
  SendMessageA(window, WM_COMMAND, IDOK, 0);
  dialogs.ShowFindDialog(Recorder());  // open already: the same window
  EXPECT_EQ(dialogs.FindWindowHandle(), window);

  SendMessageA(window, WM_COMMAND, IDCANCEL, 0);  // the user closes it
  Pump();
  EXPECT_FALSE(dialogs.FindDialogOpen());
  EXPECT_FALSE(IsWindow(window));
  // The second ShowFindDialog adds no event: it neither closes the open dialog nor starts a
  // search.
  EXPECT_EQ(events, (std::vector<std::string>{"find Artist", "find Artist case", "close"}));
}

TEST_F(SystemFindDialog, ProgramClosesItAndItKeepsItsTextForTheNextOpening) {
  dialogs.ShowFindDialog(Recorder());
  HWND window = dialogs.FindWindowHandle();
  SetDlgItemTextA(window, edt1, "Title");
  SendMessageA(Item(chx2), BM_SETCHECK, BST_CHECKED, 0);
  SendMessageA(window, WM_COMMAND, IDOK, 0);
  // Closing by the program reports "close" just as the user's Cancel does, which is why the list
  // at the end has one for each of the two openings.
  dialogs.CloseFindDialog();
  Pump();
  EXPECT_FALSE(dialogs.FindDialogOpen());
  EXPECT_FALSE(IsWindow(window));
  dialogs.CloseFindDialog();  // closed already: nothing happens

  dialogs.ShowFindDialog(Recorder());
  ASSERT_TRUE(dialogs.FindDialogOpen());
  char text[64] = {};
  GetDlgItemTextA(dialogs.FindWindowHandle(), edt1, text, sizeof text);
  // The window is a new one, so the text and the check mark must have been carried over from the
  // one that was destroyed.
  EXPECT_STREQ(text, "Title");
  EXPECT_EQ(SendMessageA(Item(chx2), BM_GETCHECK, 0, 0), BST_CHECKED);
  dialogs.CloseFindDialog();
  EXPECT_EQ(events, (std::vector<std::string>{"find Title case", "close", "close"}));
}

TEST_F(SystemFindDialog, AFindHandlerMayCloseTheDialog) {
  // This handler closes the window while the window is still handling its own button. It records
  // nothing itself, so the single "close" expected below also shows that the close is not reported
  // twice.
  dialogs.ShowFindDialog({[this](const std::string&, bool) { dialogs.CloseFindDialog(); },
                          [this] { events.push_back("close"); }});
  HWND window = dialogs.FindWindowHandle();
  SetDlgItemTextA(window, edt1, "none");
  SendMessageA(window, WM_COMMAND, IDOK, 0);
  Pump();
  EXPECT_FALSE(dialogs.FindDialogOpen());
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(events, std::vector<std::string>{"close"});
}

TEST_F(SystemFindDialog, EndsWithItsOwner) {
  dialogs.ShowFindDialog(Recorder());
  HWND window = dialogs.FindWindowHandle();
  // Windows destroys owned windows together with their owner. The service has to notice this by
  // itself: nothing here calls CloseFindDialog or pumps messages.
  owner.Destroy();
  EXPECT_FALSE(IsWindow(window));
  EXPECT_FALSE(dialogs.FindDialogOpen());
}

TEST_F(SystemFindDialog, KeysOfTheDialogGoThroughPreTranslate) {
  dialogs.ShowFindDialog(Recorder());
  HWND window = dialogs.FindWindowHandle();
  SetDlgItemTextA(window, edt1, "key");
  SetFocus(Item(edt1));
  // Built by hand, as a message loop would have received it: Return pressed in the text field,
  // which acts as Find Next.
  MSG enter = {Item(edt1), WM_KEYDOWN, VK_RETURN, 0};
  // True means that the message has been dealt with and the loop must not dispatch it as well.
  EXPECT_TRUE(dialogs.PreTranslateMessage(&enter));
  Pump();
  // The same key aimed at the owner does not belong to the dialog: it is left to the caller and
  // starts no second search.
  MSG other = {owner.Handle(), WM_KEYDOWN, VK_RETURN, 0};
  EXPECT_FALSE(dialogs.PreTranslateMessage(&other));
  dialogs.CloseFindDialog();
  EXPECT_EQ(events, (std::vector<std::string>{"find key", "close"}));
}

}  // namespace
}  // namespace tarvolin::ui
