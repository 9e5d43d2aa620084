#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, whose types it needs.
#include <commctrl.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/app_title.h"
#include "platform/file_system.h"
#include "platform/forwarding_file_system.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/win32_file_system.h"
#include "tags/id3v2.h"
#include "tags/ui/tag_writer_page.h"
#include "tests/support/faulty_file_system.h"
#include "tests/support/form_controls.h"
#include "tests/support/mp3_fixture.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/win32_temp_folder.h"
#include "tests/tags/scoped_tag_code_page.h"
#include "tests/tags/tag_writer_fixture.h"

namespace tarvolin {
namespace {

using testing::MakeTrailer;
using testing::TempFolder;
using testing::TrailerText;
using ui::MessageBoxArgs;
using ui::MessageButtons;
using ui::MessageIcon;
using ui::MessageResult;
using enum TagWriterPage::ControlId;

const MessageBoxArgs kClearQuestion{"This will clear ID3v1 tag in all listed files. Are you sure?",
                                    "Warning", MessageIcon::Warning, MessageButtons::OkCancel};
const MessageBoxArgs kClearBothQuestion{
    "This will clear ID3v1 and ID3v2 tags in all listed files.\rTheir pictures and all their "
    "other frames go with them. Are you sure?",
    "Warning", MessageIcon::Warning, MessageButtons::OkCancel};
const MessageBoxArgs kChangeQuestion{"This will change tag in all listed files. Are you sure?",
                                     "Confirm operation", MessageIcon::Question,
                                     MessageButtons::OkCancel};

// Three frames of silence; the last audio byte is 3, a genre ("Disco") if an
// untagged file's last byte were ever taken for one.
const std::string kAudio = testing::SilentFrames(3);

const TrailerText kOldTag{"Old Title", "Old Artist", "Old Album", "1999", "Old comment", 7, 5};

std::string Tagged(const TrailerText& t = kOldTag) { return kAudio + MakeTrailer(t); }

std::string TrailerOf(const std::string& bytes) {
  return bytes.size() < kTrailerSize ? "" : bytes.substr(bytes.size() - kTrailerSize);
}

Id3v1Record TagOf(const std::string& bytes) {
  const std::string trailer = TrailerOf(bytes);
  if (trailer.empty()) return {};
  return ParseId3v1Trailer(reinterpret_cast<const uint8_t*>(trailer.data()));
}

// The message after a run in which one file could not be changed.
MessageBoxArgs RunFailure(const std::string& path, const std::string& text, int written,
                          int listed) {
  return {"Can not write the tag of " + path + ":\r" + text + "\r" + std::to_string(written) +
              " of " + std::to_string(listed) + " file(s) were written; 1 could not be.",
          "Error", MessageIcon::Error, MessageButtons::Ok};
}

// The message after a run with "Write ID3v2 too" in which one file failed:
// its ID3v2 tag (the file untouched), or its ID3v1 tag after its ID3v2 tag
// was written.
MessageBoxArgs Id3v2RunFailure(const std::string& path, const std::string& text, int written,
                               int listed, TagRunStep step) {
  const std::string head = step == TagRunStep::kFile    ? "Can not write the tag of "
                           : step == TagRunStep::kId3v2 ? "Can not write the ID3v2 tag of "
                                                        : "Can not write the ID3v1 tag of ";
  const std::string what = step == TagRunStep::kFile ? ""
                           : step == TagRunStep::kId3v2
                               ? "Neither of its tags was changed.\r"
                               : "Its ID3v2 tag was written; its ID3v1 tag is as it was.\r";
  return {head + path + ":\r" + text + "\r" + what + std::to_string(written) + " of " +
              std::to_string(listed) + " file(s) were written; 1 could not be.",
          "Error", MessageIcon::Error, MessageButtons::Ok};
}

// Calls a probe at every opening of a file, to see the window's state while
// the run is under way.
class ProbingFileSystem : public ForwardingFileSystem {
 public:
  ProbingFileSystem(FileSystem& inner, std::function<void()> probe)
      : ForwardingFileSystem(inner), probe_(std::move(probe)) {}
  std::unique_ptr<File> Open(const std::string& path, OpenMode mode) override {
    probe_();
    return inner_.Open(path, mode);
  }

 private:
  std::function<void()> probe_;
};

// The page on a hidden host, in the state the main window gives it, with
// the master switch on and write mode chosen.
class TagWriterTest : public ::testing::Test {
 protected:
  TagWriterTest() {
    host.Create({"Tag writer", 610, 260});
    page.Create(host.Handle());
    progress.Create({.parent = host.Handle(), .bounds = {8, 236, 300, 16}});
    progress.SetStep(1);  // as the main window sets it
    FillGenreBox(GenreList());
    page.ShowStartState();
    Box(kAllowTagChangesCheck).SetChecked(true);
    Box(kId3v1Check).SetChecked(true);
    tracks.Hooks().repaint = [this] { ++repaints; };
    ui::Application::SetTitle(AppTitle);
  }

  // Writes a file and lists it.
  std::string List(const std::string& name, const std::string& bytes) {
    std::string path = folder.Write(name, bytes);
    tracks.AppendTrack(path);
    return path;
  }

  // The page's controls, found from its parent by the IDs the page gives them.
  ui::CheckBox& Box(int id) { return ControlIn<ui::CheckBox>(host, id); }
  ui::Edit& TextBox(int id) { return ControlIn<ui::Edit>(host, id); }
  GenreComboBox& GenreList() { return ControlIn<GenreComboBox>(host, kGenreList); }
  void SelectGenre(uint8_t genre) { SelectGenreInBox(GenreList(), genre); }

  // Both questions (or the one of write mode) answered OK.
  void Confirm() {
    if (!Box(kId3v1Check).Checked()) dialogs.AnswerMessage(MessageResult::Ok);
    dialogs.AnswerMessage(MessageResult::Ok);
  }
  // One run with its questions answered OK.
  void RunConfirmed(bool min_on_write = false, bool update_after_write = false) {
    Confirm();
    Run(min_on_write, update_after_write);
  }
  // One run that is to fail: its questions and then its error message
  // answered OK.
  void RunFailing(bool min_on_write = false, bool update_after_write = false) {
    Confirm();
    dialogs.AnswerMessage(MessageResult::Ok);
    Run(min_on_write, update_after_write);
  }
  void Run(bool min_on_write = false, bool update_after_write = false) {
    page.OnSaveChangesClick(
        {tracks, progress, min_on_write, update_after_write, [this] { ++updates; }});
  }

  ui::ScriptedDialogs dialogs;
  ui::ScopedDialogs scoped_dialogs{dialogs};
  ui::Form host;  // hidden: a form that was shown costs Wine seconds to take down
  TagWriterPage page;
  ui::ProgressBar progress;
  TrackList tracks;
  TempFolder folder;
  int repaints = 0;
  int updates = 0;
};

TEST_F(TagWriterTest, NothingHappensWithoutFilesOrWithTheSwitchOff) {
  progress.SetRange(0, 50);
  progress.SetPosition(20);
  Run();  // no file listed: no question (an unexpected one fails the test)
  EXPECT_EQ(progress.Max(), 50);

  const std::string path = List("a.mp3", Tagged());
  repaints = 0;
  Box(kAllowTagChangesCheck).SetChecked(false);
  Run();
  Box(kId3v1Check).SetChecked(false);
  Run();
  EXPECT_EQ(TempFolder::Read(path), Tagged());
  EXPECT_EQ(progress.Position(), 20);
  EXPECT_EQ(repaints, 0);
}

TEST_F(TagWriterTest, AsksOnceInWriteModeTwiceInClearModeAndCancelTouchesNothing) {
  struct Case {
    bool write;
    std::vector<MessageResult> answers;
    std::vector<MessageBoxArgs> asked;
    bool written;
    bool repainted;  // runs that pass the first question end with a repaint
  } cases[] = {
      {true, {MessageResult::Cancel}, {kChangeQuestion}, false, true},
      {false, {MessageResult::Cancel}, {kClearQuestion}, false, false},
      {false,
       {MessageResult::Ok, MessageResult::Cancel},
       {kClearQuestion, kChangeQuestion},
       false,
       true},
      {true, {MessageResult::Ok}, {kChangeQuestion}, true, true},
      {false,
       {MessageResult::Ok, MessageResult::Ok},
       {kClearQuestion, kChangeQuestion},
       true,
       true},
  };
  const std::string tagged = List("a.mp3", Tagged());
  const std::string untagged = List("b.mp3", kAudio);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "write " << c.write << ", " << c.answers.size() << " answers");
    folder.Write("a.mp3", Tagged());
    folder.Write("b.mp3", kAudio);
    Box(kId3v1Check).SetChecked(c.write);
    ui::ScriptedDialogs asked;
    ui::ScopedDialogs scope(asked);
    for (MessageResult answer : c.answers) asked.AnswerMessage(answer);
    repaints = 0;
    progress.SetPosition(1);
    Run();
    EXPECT_EQ(asked.Messages(), c.asked);
    // Write mode tags the untagged file, clear mode cuts the tagged one.
    EXPECT_EQ(TempFolder::Read(tagged) != Tagged() || TempFolder::Read(untagged) != kAudio,
              c.written);
    EXPECT_EQ(progress.Max(), 2);
    EXPECT_EQ(progress.Position(), c.repainted ? 0 : 1);
    EXPECT_EQ(repaints, c.repainted ? 1 : 0);
  }
}

// A missing file as the third of five: the run goes on, the other four are
// written, and once everything is back one message names it; the list is
// reloaded, since files changed on disk.
TEST_F(TagWriterTest, AMissingFileIsReportedAndTheLaterFilesAreWritten) {
  const std::vector<std::string> before = {Tagged(), kAudio, "", Tagged(), kAudio};
  std::vector<std::string> paths;
  for (size_t i = 0; i < before.size(); ++i) {
    std::string name = std::to_string(i + 1) + ".mp3";
    paths.push_back(before[i].empty() ? folder / name : List(name, before[i]));
    if (before[i].empty()) tracks.AppendTrack(paths.back());  // listed, not on disk
  }
  Box(kArtistCheck).SetChecked(true);
  TextBox(kArtistBox).SetText("Someone");
  // Where the progress bar stands as each file is opened.
  std::vector<int> positions;
  ProbingFileSystem probing(WindowsFiles(), [&] { positions.push_back(progress.Position()); });
  ScopedFileSystem scope(probing);
  repaints = 0;
  // The window as it stands while the message is shown.
  struct Shown {
    bool waiting;
    std::string title;
    int position, repaints;
  };
  std::vector<Shown> shown;
  dialogs.while_shown = [&](const MessageBoxArgs&) {
    shown.push_back(
        {ui::Application::Waiting(), ui::Application::Title(), progress.Position(), repaints});
  };
  RunFailing(false, /*update_after_write=*/true);

  TrailerText someone = kOldTag;
  someone.artist = "Someone";
  EXPECT_EQ(TempFolder::Read(paths[0]), Tagged(someone));
  EXPECT_EQ(TempFolder::Read(paths[1]),
            kAudio + MakeTrailer({.artist = "Someone"}));  // untagged: blanks and genre 255
  EXPECT_EQ(TempFolder::Read(paths[2]), "<missing>");
  EXPECT_EQ(TempFolder::Read(paths[3]), Tagged(someone));
  EXPECT_EQ(TempFolder::Read(paths[4]), kAudio + MakeTrailer({.artist = "Someone"}));
  EXPECT_EQ(positions, (std::vector<int>{0, 1, 2, 3, 4}));  // the bar steps past the failed file
  // After the question, one message naming the file, the system's text and
  // how many files were written, shown once everything is back.
  ASSERT_EQ(dialogs.Messages().size(), 2u);
  EXPECT_EQ(dialogs.Messages()[1],
            RunFailure(paths[2], SystemErrorText(ERROR_FILE_NOT_FOUND), 4, 5));
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_FALSE(shown[1].waiting);
  EXPECT_EQ(shown[1].title, AppTitle);
  EXPECT_EQ(shown[1].position, 0);
  EXPECT_EQ(shown[1].repaints, 1);
  EXPECT_FALSE(ui::Application::Waiting());
  EXPECT_EQ(ui::Application::Title(), AppTitle);
  EXPECT_EQ(progress.Position(), 0);
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(repaints, 1);
}

// "Update list after tag writing" reloads the list after a run that wrote
// any file, failures or not; a run in which every file failed changed
// nothing on disk and leaves the list alone.
TEST_F(TagWriterTest, HourglassDuringTheRunAndUpdateListWhenAFileWasWritten) {
  const std::string first = List("a.mp3", Tagged());
  const std::string second = List("b.mp3", kAudio);
  struct Case {
    bool update_after_write;
    bool fail_second_write;
    bool fail_first_write;
    int updates;
  } cases[] = {{true, false, false, 1},
               {false, false, false, 0},
               {true, true, false, 1},
               {false, true, false, 0},
               {true, true, true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "update " << c.update_after_write << ", fail "
                                      << c.fail_first_write << c.fail_second_write);
    // The files as they were, so that each run has trailers to change (an
    // unchanged trailer is not written).
    folder.Write("a.mp3", Tagged());
    folder.Write("b.mp3", kAudio);
    FaultyFileSystem faulty(WindowsFiles());
    if (c.fail_second_write) faulty.Inject({.op = FaultOp::kWrite, .path = second});
    // The first file's trailer would be written unchanged, that is not at
    // all: its opening is what fails.
    if (c.fail_first_write) faulty.Inject({.op = FaultOp::kOpenWrite, .path = first});
    std::vector<bool> waiting;
    ProbingFileSystem probing(faulty, [&] { waiting.push_back(ui::Application::Waiting()); });
    ScopedFileSystem scope(probing);
    updates = 0;
    if (c.fail_second_write)
      RunFailing(false, c.update_after_write);
    else
      RunConfirmed(false, c.update_after_write);
    EXPECT_EQ(waiting, (std::vector<bool>{true, true}));
    EXPECT_FALSE(ui::Application::Waiting());
    EXPECT_EQ(updates, c.updates);
    if (c.fail_second_write) {
      ASSERT_FALSE(dialogs.Messages().empty());
      EXPECT_NE(dialogs.Messages().back().text.find(c.fail_first_write ? "0 of 2 file(s)"
                                                                       : "1 of 2 file(s)"),
                std::string::npos)
          << dialogs.Messages().back().text;
    }
    EXPECT_EQ(ui::Application::Title(), AppTitle);
  }
}

TEST_F(TagWriterTest, MinimisedWhileWritingAndRestoredAlsoAfterAFailure) {
  ui::Form main;  // Minimize needs a shown main form
  main.Create({"Main", 300, 200});
  main.Show();
  ui::Application::SetMainForm(&main);
  struct Unset {
    ~Unset() { ui::Application::SetMainForm(nullptr); }
  } unset;
  struct Probe {
    bool minimized;
    std::string title;
  };
  const Probe kWriting{true, std::string(AppTitle) + " - Writing tags..."};
  const std::string path = List("a.mp3", Tagged());
  List("b.mp3", kAudio);
  Box(kYearCheck).SetChecked(true);
  TextBox(kYearBox).SetText("2024");

  for (bool fail : {false, true}) {
    SCOPED_TRACE(fail ? "failing" : "succeeding");
    FaultyFileSystem faulty(WindowsFiles());
    if (fail) faulty.Inject({FaultOp::kOpenWrite, /*skip=*/1});
    std::vector<Probe> probes;
    auto probe = [&] {
      probes.push_back({ui::Application::Minimized(), ui::Application::Title()});
    };
    ProbingFileSystem probing(faulty, probe);
    ScopedFileSystem scope(probing);
    updates = 0;
    dialogs.AnswerMessage(MessageResult::Ok);
    if (fail) dialogs.AnswerMessage(MessageResult::Ok);  // the failure's message
    std::vector<Probe> at_messages;
    dialogs.while_shown = [&](const MessageBoxArgs&) {
      at_messages.push_back({ui::Application::Minimized(), ui::Application::Title()});
    };
    page.OnSaveChangesClick({tracks, progress, true, true, [&] {
                               ++updates;
                               probe();  // "Update list" runs while still minimised
                             }});
    // Two openings, then "Update list": the first file was written.
    ASSERT_EQ(probes.size(), 3u);
    for (const Probe& p : probes) {
      EXPECT_EQ(p.minimized, kWriting.minimized);
      EXPECT_EQ(p.title, kWriting.title);
    }
    EXPECT_FALSE(ui::Application::Minimized());
    EXPECT_EQ(ui::Application::Title(), AppTitle);
    EXPECT_FALSE(ui::Application::Waiting());  // the hourglass is not used when minimising
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(TagOf(TempFolder::Read(path)).Year, "2024");
    // The question, then for a failure its message, shown restored.
    ASSERT_EQ(at_messages.size(), fail ? 2u : 1u);
    if (fail) {
      EXPECT_EQ(dialogs.Messages().back().caption, "Error");
      EXPECT_FALSE(at_messages[1].minimized);
      EXPECT_EQ(at_messages[1].title, AppTitle);
    }
  }
}

// What a run takes from the page: a ticked box lets its field's text
// through, an unticked one leaves the field unset; Genre copies the box's
// selection, "Attempt to get title from filename" asks for derived titles,
// "ID3v1 Tag" chooses between write and clear mode.
TEST_F(TagWriterTest, FieldsAreTheTextsOfTheTickedBoxes) {
  using Field = std::optional<std::string> TagWriterFields::*;
  struct Line {
    ui::CheckBox& box;
    ui::Edit& edit;
    Field field;
    const char* text;
  };
  const Line lines[] = {
      {Box(kTitleCheck), TextBox(kTitleBox), &TagWriterFields::title, "New Title"},
      {Box(kArtistCheck), TextBox(kArtistBox), &TagWriterFields::artist,
       "Artist of exactly thirty chars"},
      {Box(kAlbumCheck), TextBox(kAlbumBox), &TagWriterFields::album, "An Album"},
      {Box(kYearCheck), TextBox(kYearBox), &TagWriterFields::year, "2001"},
      {Box(kCommentCheck), TextBox(kCommentBox), &TagWriterFields::comment, "Comment"},
  };
  for (const Line& line : lines) line.edit.SetText(line.text);
  SelectGenre(17);

  TagWriterFields fields = page.Fields();
  EXPECT_TRUE(fields.write);
  for (const Line& line : lines) EXPECT_EQ(fields.*line.field, std::nullopt) << line.text;
  EXPECT_FALSE(fields.genre);
  EXPECT_FALSE(fields.title_from_file_name);

  for (const Line& ticked : lines) {
    SCOPED_TRACE(ticked.box.Text());
    ticked.box.SetChecked(true);
    fields = page.Fields();
    for (const Line& line : lines)
      EXPECT_EQ(fields.*line.field,
                &line == &ticked ? std::optional<std::string>(line.text) : std::nullopt);
    EXPECT_FALSE(fields.genre);
    ticked.box.SetChecked(false);
  }
  // A ticked box with an empty text sets its field blank.
  Box(kTitleCheck).SetChecked(true);
  TextBox(kTitleBox).SetText("");
  EXPECT_EQ(page.Fields().title, "");
  Box(kTitleCheck).SetChecked(false);

  // Genre: the box's selection as GenreByteFromBox reads it, 42 the byte in
  // place.
  Box(kGenreCheck).SetChecked(true);
  struct GenreCase {
    int item_index;
    uint8_t byte;
  } genres[] = {{-2, 17}, {0, 255}, {-1, 42}};  // -2: Rock as selected above
  for (const GenreCase& g : genres) {
    SCOPED_TRACE(g.item_index);
    if (g.item_index != -2) GenreList().SetItemIndex(g.item_index);
    fields = page.Fields();
    ASSERT_TRUE(fields.genre);
    EXPECT_EQ(GenreByteFromBox(*fields.genre, 42), g.byte);
  }

  Box(kTitleFromFileNameCheck).SetChecked(true);
  EXPECT_TRUE(page.Fields().title_from_file_name);
  EXPECT_EQ(page.Fields().title, std::nullopt);  // Title is unticked with it
  Box(kId3v1Check).SetChecked(false);
  EXPECT_FALSE(page.Fields().write);
}

// "Update list" failing after every file was written: its error as the
// command alone shows it, once the window is back; the writes stay.
TEST_F(TagWriterTest, AReloadThatFailsAfterTheWritesIsReported) {
  const std::string path = List("a.mp3", Tagged());
  Box(kYearCheck).SetChecked(true);
  TextBox(kYearBox).SetText("2024");
  std::vector<bool> waiting;
  dialogs.while_shown = [&](const MessageBoxArgs&) {
    waiting.push_back(ui::Application::Waiting());
  };
  Confirm();
  dialogs.AnswerMessage(MessageResult::Ok);
  page.OnSaveChangesClick({tracks, progress, false, true, [] { throw IoError("Disk gone"); }});
  ASSERT_EQ(dialogs.Messages().size(), 2u);
  EXPECT_EQ(dialogs.Messages()[1],
            (MessageBoxArgs{"Disk gone.", AppTitle, MessageIcon::Error, MessageButtons::Ok}));
  EXPECT_EQ(waiting, (std::vector<bool>{false, false}));
  EXPECT_EQ(TagOf(TempFolder::Read(path)).Year, "2024");
  EXPECT_EQ(progress.Position(), 0);
  EXPECT_EQ(ui::Application::Title(), AppTitle);
}

// Read by our own reader.
TID3v2 Id3v2Of(const std::string& path) {
  TID3v2 tag;
  EXPECT_TRUE(tag.ReadId3v2Tag(path)) << path;
  return tag;
}

// The two ID3v2 boxes sit on the "ID3v1 Tag" box's line inside the group, right of
// it and clear of each other and of the group's edge, with their captions
// whole; each is enabled in its own mode, and a change of mode keeps what
// they say and what the run takes from them.
TEST_F(TagWriterTest, TheId3v2BoxesFollowTheModeAndKeepTheirStates) {
  EXPECT_EQ(Box(kWriteId3v2Check).Text(), "Write ID3v2 too");
  EXPECT_EQ(Box(kRemoveId3v2Check).Text(), "Remove ID3v2 tags too");
  EXPECT_EQ(Box(kWriteId3v2Check).ShownHint(),
            "If this box is checked the fields are written into ID3v2 tags too");
  EXPECT_EQ(Box(kRemoveId3v2Check).ShownHint(),
            "If this box is checked ID3v2 tags are deleted too, with their pictures and other "
            "frames");
  for (const ui::CheckBox* box : {&Box(kWriteId3v2Check), &Box(kRemoveId3v2Check)}) {
    SCOPED_TRACE(box->Text());
    EXPECT_EQ(GetParent(box->Handle()), ControlIn<ui::GroupBox>(host, kId3v1Group).Handle());
    EXPECT_EQ(box->Top(), Box(kId3v1Check).Top());
    SIZE ideal{};
    SendMessageA(box->Handle(), BCM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(&ideal));
    EXPECT_LE(ideal.cx, box->Width());
    EXPECT_LE(box->Left() + box->Width(), ControlIn<ui::GroupBox>(host, kId3v1Group).Width() - 4);
  }
  EXPECT_GE(Box(kWriteId3v2Check).Left(), Box(kId3v1Check).Left() + Box(kId3v1Check).Width());
  EXPECT_GE(Box(kRemoveId3v2Check).Left(),
            Box(kWriteId3v2Check).Left() + Box(kWriteId3v2Check).Width());
  // Clear of the boxes and fields below: the first line of fields begins
  // under them.
  EXPECT_LE(Box(kWriteId3v2Check).Top() + Box(kWriteId3v2Check).Height(), TextBox(kYearBox).Top());

  Box(kWriteId3v2Check).SetChecked(true);
  struct Case {
    bool write, remove_ticked;
    bool write_enabled, remove_enabled, id3v2;
  } cases[] = {
      {true, false, true, false, true},
      {false, false, false, true, false},
      {false, true, false, true, true},
      {true, true, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "write " << c.write << ", remove " << c.remove_ticked);
    Box(kRemoveId3v2Check).SetChecked(c.remove_ticked);
    Box(kId3v1Check).SetChecked(c.write);
    EXPECT_EQ(Box(kWriteId3v2Check).Enabled(), c.write_enabled);
    EXPECT_EQ(Box(kRemoveId3v2Check).Enabled(), c.remove_enabled);
    EXPECT_TRUE(Box(kWriteId3v2Check).Checked());
    EXPECT_EQ(Box(kRemoveId3v2Check).Checked(), c.remove_ticked);
    EXPECT_EQ(page.Fields().id3v2, c.id3v2);
  }
  Box(kWriteId3v2Check).SetChecked(false);
  Box(kId3v1Check).SetChecked(true);
  EXPECT_FALSE(page.Fields().id3v2);
}

// "Write ID3v2 too" over real files: one with an ID3v2 tag and a picture,
// one with an ID3v1 tag alone, one with neither. Every file's ID3v2 tag
// reads back with the run's fields; the frames it did not set stay, the
// picture byte for byte; the ID3v1 tags get the same fields.
TEST_F(TagWriterTest, WriteId3v2TooWritesTheFieldsIntoEveryFilesId3v2Tag) {
  const std::string picture = testing::PictureFrame23();
  const std::string with_tag = List("Band - One.mp3", testing::TagWithPicture23() + Tagged());
  const std::string v1_only = List("Band - Two.mp3", Tagged());
  const std::string untagged = List("Band - Three.mp3", kAudio);
  Box(kWriteId3v2Check).SetChecked(true);
  Box(kTitleFromFileNameCheck).SetChecked(true);
  Box(kAlbumCheck).SetChecked(true);
  TextBox(kAlbumBox).SetText("Album");
  Box(kYearCheck).SetChecked(true);
  TextBox(kYearBox).SetText("2024");
  Box(kGenreCheck).SetChecked(true);
  SelectGenre(17);
  Box(kCommentCheck).SetChecked(true);
  TextBox(kCommentBox).SetText("Comment");
  RunConfirmed();
  EXPECT_EQ(dialogs.Messages(), std::vector<MessageBoxArgs>{kChangeQuestion});

  const struct {
    std::string path, title, artist;
  } expected[] = {{with_tag, "One", "Old Artist"}, {v1_only, "Two", ""}, {untagged, "Three", ""}};
  for (const auto& e : expected) {
    SCOPED_TRACE(e.path);
    const TID3v2 tag = Id3v2Of(e.path);
    EXPECT_TRUE(tag.Present);
    EXPECT_EQ(tag.Title, e.title);
    EXPECT_EQ(tag.Artist, e.artist);
    EXPECT_EQ(tag.Album, "Album");
    EXPECT_EQ(tag.Year, "2024");
    EXPECT_EQ(tag.Genre, "Rock");
    EXPECT_EQ(tag.Comment, "Comment");
    const std::string bytes = TempFolder::Read(e.path);
    // The audio follows the tag unchanged, then the trailer.
    ASSERT_EQ(bytes.size(), static_cast<size_t>(tag.TagSize) + kAudio.size() + kTrailerSize);
    EXPECT_EQ(bytes.substr(static_cast<size_t>(tag.TagSize), kAudio.size()), kAudio);
    const Id3v1Record v1 = TagOf(bytes);
    EXPECT_EQ(TrimTagText(v1.Title), e.title);
    EXPECT_EQ(TrimTagText(v1.Album), "Album");
    EXPECT_EQ(v1.Genre, 17);
  }
  EXPECT_NE(TempFolder::Read(with_tag).find(picture), std::string::npos);
  EXPECT_EQ(progress.Position(), 0);
}

// Clear mode removes the ID3v1 tags alone, or with "Remove ID3v2 tags too"
// the ID3v2 tags as well, after a warning that says so.
TEST_F(TagWriterTest, ClearModeRemovesTheId3v2TagsOnlyWithTheSecondBox) {
  const std::string v2 = testing::TagWithPicture23();
  const std::string both = List("both.mp3", v2 + Tagged());
  const std::string v2_only = List("v2.mp3", v2 + kAudio);
  const std::string v1_only = List("v1.mp3", Tagged());
  Box(kId3v1Check).SetChecked(false);
  Box(kWriteId3v2Check).SetChecked(true);  // write mode's box: no part in clear mode
  for (const bool remove : {false, true}) {
    SCOPED_TRACE(remove ? "ID3v2 too" : "ID3v1 alone");
    folder.Write("both.mp3", v2 + Tagged());
    folder.Write("v2.mp3", v2 + kAudio);
    folder.Write("v1.mp3", Tagged());
    Box(kRemoveId3v2Check).SetChecked(remove);
    ui::ScriptedDialogs asked;
    ui::ScopedDialogs scope(asked);
    asked.AnswerMessage(MessageResult::Ok);
    asked.AnswerMessage(MessageResult::Ok);
    Run();
    EXPECT_EQ(asked.Messages(),
              (std::vector<MessageBoxArgs>{remove ? kClearBothQuestion : kClearQuestion,
                                           kChangeQuestion}));
    const std::string kept = remove ? "" : v2;
    EXPECT_EQ(TempFolder::Read(both), kept + kAudio);
    EXPECT_EQ(TempFolder::Read(v2_only), kept + kAudio);
    EXPECT_EQ(TempFolder::Read(v1_only), kAudio);
  }
  // Cancel at the warning touches nothing.
  folder.Write("both.mp3", v2 + Tagged());
  ui::ScriptedDialogs asked;
  ui::ScopedDialogs scope(asked);
  asked.AnswerMessage(MessageResult::Cancel);
  Run();
  EXPECT_EQ(asked.Messages(), std::vector<MessageBoxArgs>{kClearBothQuestion});
  EXPECT_EQ(TempFolder::Read(both), v2 + Tagged());
}

// A file whose ID3v2 tag cannot be written in the middle of the list: it
// stays untouched, the later files are written, and the message names the
// ID3v2 tag, says the file is unchanged, gives the reason and how many
// files were written.
// Once the system refuses the opening, once the writer refuses the tag (of
// a version it does not know).
TEST_F(TagWriterTest, AnId3v2FailureInTheMiddleIsReportedAndTheRunGoesOn) {
  const std::string v2 = testing::TagWithPicture23();
  std::string future = v2;
  future[3] = 5;  // version 2.5
  Box(kWriteId3v2Check).SetChecked(true);
  Box(kArtistCheck).SetChecked(true);
  TextBox(kArtistBox).SetText("Someone");
  for (const bool refused : {false, true}) {
    SCOPED_TRACE(refused ? "refused by the writer" : "refused by the system");
    const std::vector<std::string> before = {v2 + Tagged(), Tagged(),
                                             (refused ? future : v2) + kAudio, kAudio};
    tracks.ClearTrackList();
    std::vector<std::string> paths;
    for (size_t i = 0; i < before.size(); ++i)
      paths.push_back(List(std::to_string(i + 1) + ".mp3", before[i]));
    // What the writer says of the refused tag, learnt from a copy.
    std::string reason = "Access is denied.";
    if (refused) {
      try {
        WriteId3v2Tag(folder.Write("copy.mp3", before[2]), {.artist = "Someone"});
        ADD_FAILURE() << "the tag was written";
      } catch (const UnwritableTagError& error) {
        reason = error.what();
      }
    }
    // The third file's tag has room: its one opening for writing is refused.
    FaultyFileSystem faulty(WindowsFiles());
    if (!refused)
      faulty.Inject({.op = FaultOp::kOpenWrite, .text = "Access is denied.", .path = paths[2]});
    ScopedFileSystem scope(faulty);
    ui::ScriptedDialogs asked;
    ui::ScopedDialogs scoped(asked);
    asked.AnswerMessage(MessageResult::Ok);
    asked.AnswerMessage(MessageResult::Ok);
    Run();
    EXPECT_TRUE(faulty.AllFired());
    ASSERT_EQ(asked.Messages().size(), 2u);
    // The system's refusal of the one opening leaves both tags unwritten.
    EXPECT_EQ(
        asked.Messages()[1],
        Id3v2RunFailure(paths[2], reason, 3, 4, refused ? TagRunStep::kId3v2 : TagRunStep::kFile));
    for (size_t i : {size_t{0}, size_t{1}, size_t{3}}) {
      EXPECT_EQ(Id3v2Of(paths[i]).Artist, "Someone") << i;
      EXPECT_EQ(TrimTagText(TagOf(TempFolder::Read(paths[i])).Artist), "Someone") << i;
    }
    EXPECT_EQ(TempFolder::Read(paths[2]), before[2]);
    EXPECT_EQ(progress.Position(), 0);
    EXPECT_EQ(ui::Application::Title(), AppTitle);
  }
}

// The ID3v2 tag written, then the trailer's write refused: the message
// says the ID3v2 tag was written and the ID3v1 tag was not, and why.
TEST_F(TagWriterTest, AnId3v1FailureAfterTheId3v2TagSaysWhatWasWritten) {
  const std::string v2 = testing::TagWithPicture23();
  Box(kWriteId3v2Check).SetChecked(true);
  Box(kArtistCheck).SetChecked(true);
  TextBox(kArtistBox).SetText("Someone");
  const std::vector<std::string> before = {Tagged(), v2 + Tagged(), kAudio};
  std::vector<std::string> paths;
  for (size_t i = 0; i < before.size(); ++i)
    paths.push_back(List(std::to_string(i + 1) + ".mp3", before[i]));
  // The second file's tag has room: its one opening serves both tags, its
  // first write is the ID3v2 tag's change, the second the trailer.
  FaultyFileSystem faulty(WindowsFiles());
  faulty.Inject({.op = FaultOp::kWrite, .skip = 1, .text = "Access is denied.", .path = paths[1]});
  ScopedFileSystem scope(faulty);
  RunFailing();
  EXPECT_TRUE(faulty.AllFired());
  ASSERT_EQ(dialogs.Messages().size(), 2u);
  EXPECT_EQ(dialogs.Messages()[1],
            Id3v2RunFailure(paths[1], "Access is denied.", 2, 3, TagRunStep::kId3v1AfterId3v2));
  EXPECT_EQ(Id3v2Of(paths[1]).Artist, "Someone");
  EXPECT_EQ(TrailerOf(TempFolder::Read(paths[1])), TrailerOf(before[1]));
  // The file after it gets both tags.
  EXPECT_EQ(Id3v2Of(paths[2]).Artist, "Someone");
  EXPECT_EQ(TrimTagText(TagOf(TempFolder::Read(paths[2])).Artist), "Someone");
}

// An artist the tag code page (1252) cannot hold: one question for the
// whole run, before any file is written, whatever the number of files.
// Yes writes "?" for each Cyrillic letter; No leaves every ID3v1 tag as it
// was and writes the ID3v2 tags (or, without "Write ID3v2 too", nothing);
// Cancel writes nothing.
TEST_F(TagWriterTest, CharactersTheTagCodePageLacksAreAskedAboutOncePerRun) {
  if (!testing::TextIsUtf8()) GTEST_SKIP() << "the program's text holds no Cyrillic";
  testing::ScopedTagCodePage code_page(1252);
  const std::string kino = "\xD0\x9A\xD0\xB8\xD0\xBD\xD0\xBE";  // "Кино"
  const std::string v2 = testing::TagWithPicture23();
  const std::vector<std::string> before = {Tagged(), v2 + Tagged(), kAudio};
  std::vector<std::string> paths;
  for (size_t i = 0; i < before.size(); ++i)
    paths.push_back(List(std::to_string(i + 1) + ".mp3", before[i]));
  Box(kArtistCheck).SetChecked(true);
  TextBox(kArtistBox).SetText(kino);
  ASSERT_EQ(TextBox(kArtistBox).Text(), kino);
  const std::string asked_start =
      "The tag code page (1252) cannot hold every character of the artist for the ID3v1 tags "
      "of all 3 listed files: each character it lacks would be stored as \"?\".\r"
      "Yes: write the ID3v1 tags anyway, with \"?\" for those characters.\r";
  const struct {
    bool id3v2;
    MessageResult answer;
  } cases[] = {
      {true, MessageResult::Yes},  {true, MessageResult::No},  {true, MessageResult::Cancel},
      {false, MessageResult::Yes}, {false, MessageResult::No}, {false, MessageResult::Cancel},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << (c.id3v2 ? "ID3v2 too, answer " : "ID3v1 only, answer ")
                                      << static_cast<int>(c.answer));
    for (size_t i = 0; i < before.size(); ++i)
      folder.Write(std::to_string(i + 1) + ".mp3", before[i]);
    Box(kWriteId3v2Check).SetChecked(c.id3v2);
    ui::ScriptedDialogs asked;
    ui::ScopedDialogs scoped(asked);
    asked.AnswerMessage(MessageResult::Ok);
    asked.AnswerMessage(c.answer);
    Run();
    const std::string no =
        c.id3v2 ? "No: write only the ID3v2 tags of those 3 files and leave their ID3v1 tags as "
                  "they are.\r"
                : "No: leave those 3 files as they are (\"Write ID3v2 too\" is not ticked).\r";
    EXPECT_EQ(asked.Messages(),
              (std::vector<MessageBoxArgs>{kChangeQuestion,
                                           {asked_start + no + "Cancel: write nothing.", "Confirm",
                                            MessageIcon::Warning, MessageButtons::YesNoCancel}}));
    for (size_t i = 0; i < before.size(); ++i) {
      const std::string bytes = TempFolder::Read(paths[i]);
      if (c.answer == MessageResult::Cancel || (c.answer == MessageResult::No && !c.id3v2)) {
        EXPECT_EQ(bytes, before[i]) << i;
        continue;
      }
      if (c.answer == MessageResult::Yes) {
        // Four letters, four "?": what the user agreed to.
        EXPECT_EQ(TagOf(bytes).Artist, "????" + std::string(26, ' ')) << i;
      } else {
        EXPECT_EQ(TrailerOf(bytes), TrailerOf(before[i])) << i;  // the old trailer, or audio
        EXPECT_EQ(TagOf(bytes).Present, TagOf(before[i]).Present) << i;
      }
      if (c.id3v2) {
        EXPECT_EQ(Id3v2Of(paths[i]).Artist, kino) << i;
      }
    }
  }
}

// Titles taken from the file names: only the file whose name the code page
// cannot hold is asked about, by its name, and No leaves that one alone. A
// missing file after it is reported, and the count of files written
// leaves out the one left alone.
TEST_F(TagWriterTest, AQuestionAboutOneFileNamesIt) {
  if (!testing::TextIsUtf8()) GTEST_SKIP() << "the program's text holds no Cyrillic";
  testing::ScopedTagCodePage code_page(1252);
  const std::string kino = "\xD0\x9A\xD0\xB8\xD0\xBD\xD0\xBE";
  const std::string plain = List("Band - Song.mp3", Tagged());
  const std::string cyrillic = List("Band - " + kino + ".mp3", Tagged());
  const std::string missing = folder / "Band - Gone.mp3";
  tracks.AppendTrack(missing);
  Box(kTitleFromFileNameCheck).SetChecked(true);
  dialogs.AnswerMessage(MessageResult::Ok);
  dialogs.AnswerMessage(MessageResult::No);
  dialogs.AnswerMessage(MessageResult::Ok);
  Run();
  ASSERT_EQ(dialogs.Messages().size(), 3u);
  EXPECT_EQ(dialogs.Messages()[1].text,
            "The tag code page (1252) cannot hold every character of the title for the ID3v1 "
            "tags of " +
                cyrillic +
                ", one of the 3 listed files: each character it lacks would be stored as "
                "\"?\".\r"
                "Yes: write the ID3v1 tags anyway, with \"?\" for those characters.\r"
                "No: leave that file as it is (\"Write ID3v2 too\" is not ticked); the other "
                "files are written.\r"
                "Cancel: write nothing.");
  EXPECT_EQ(dialogs.Messages()[2],
            RunFailure(missing, SystemErrorText(ERROR_FILE_NOT_FOUND), 1, 3));
  EXPECT_EQ(TrimTagText(TagOf(TempFolder::Read(plain)).Title), "Song");
  EXPECT_EQ(TempFolder::Read(cyrillic), Tagged());
}

}  // namespace
}  // namespace tarvolin
