#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/app_title.h"
#include "platform/file_system.h"
#include "platform/forwarding_file_system.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/win32_file_system.h"
#include "tags/title_from_file_name.h"
#include "tags/ui/tag_writer_page.h"
#include "tests/support/counting_file_system.h"
#include "tests/support/faulty_file_system.h"
#include "tests/support/mp3_fixture.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/win32_temp_folder.h"

namespace tarvolin {
namespace {

using testing::MakeTrailer;
using testing::TempFolder;
using testing::TrailerText;
using ui::MessageBoxArgs;
using ui::MessageButtons;
using ui::MessageIcon;
using ui::MessageResult;

const MessageBoxArgs kClearQuestion{"This will clear ID3v1 tag in all listed files. Are you sure?",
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

std::string Blank(size_t n) { return std::string(n, ' '); }

// The message that ends a run at a file that cannot be changed.
MessageBoxArgs RunFailure(const std::string& path, const std::string& text, int done,
                          bool write = true) {
  const std::string verb = write ? "write" : "clear";
  return {"Can not " + verb + " the tag of " + path + ":\r" + text + "\r" + std::to_string(done) +
              " file(s) were " + (write ? "written" : "cleared") + " before it.",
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
    FillGenreBox(page.ComboBox2);
    page.CheckBox2Click();
    page.CheckBox18Click();
    page.CheckBox18.SetChecked(true);
    page.CheckBox2.SetChecked(true);
    tracks.Hooks().repaint = [this] { ++repaints; };
    ui::Application::SetTitle(AppTitle);
  }

  // Writes a file and lists it.
  std::string List(const std::string& name, const std::string& bytes) {
    std::string path = folder.Write(name, bytes);
    tracks.AppendTrack(path);
    return path;
  }

  void SelectGenre(uint8_t genre) { SelectGenreInBox(page.ComboBox2, genre); }

  // Both questions (or the one of write mode) answered OK.
  void Confirm() {
    if (!page.CheckBox2.Checked()) dialogs.AnswerMessage(MessageResult::Ok);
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
    page.SpeedButton4Click(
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
  page.CheckBox18.SetChecked(false);
  Run();
  page.CheckBox2.SetChecked(false);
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
    page.CheckBox2.SetChecked(c.write);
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

TEST_F(TagWriterTest, ClearModeCutsTheTagAndLeavesAnUntaggedFileAlone) {
  const std::string tagged = List("tagged.mp3", Tagged());
  const std::string untagged = List("untagged.mp3", kAudio);
  page.CheckBox2.SetChecked(false);
  RunConfirmed();
  EXPECT_EQ(TempFolder::Read(tagged), kAudio);  // 128 bytes shorter
  EXPECT_EQ(TempFolder::Read(untagged), kAudio);
  EXPECT_EQ(progress.Position(), 0);
}

TEST_F(TagWriterTest, GenreOnlyKeepsTheTextsOfTaggedFilesAndBlanksUntaggedOnes) {
  const std::string tagged = List("tagged.mp3", Tagged());
  const std::string untagged = List("untagged.mp3", kAudio);
  page.CheckBox7.SetChecked(true);
  SelectGenre(17);
  ASSERT_EQ(page.ComboBox2.Item(page.ComboBox2.ItemIndex()), "Rock");

  // Each file opened once, its last 128 bytes read once, one write; the
  // paths are not tested for existence first.
  CountingFileSystem counting(WindowsFiles());
  ScopedFileSystem scope(counting);
  RunConfirmed();
  EXPECT_EQ(counting.opens, 2);
  EXPECT_EQ(counting.reads, 2);
  EXPECT_EQ(counting.writes, 2);
  EXPECT_EQ(counting.exists + counting.attributes + counting.sizes, 0);

  TrailerText rock = kOldTag;
  rock.genre = 17;
  EXPECT_EQ(TempFolder::Read(tagged), Tagged(rock));  // track 7 kept too
  EXPECT_EQ(TempFolder::Read(untagged), kAudio + MakeTrailer({.genre = 17}));
}

TEST_F(TagWriterTest, EveryFieldTickedWritesTheSameTrailerIntoEveryFile) {
  const std::string tagged = List("tagged.mp3", Tagged());
  const std::string untagged = List("untagged.mp3", kAudio);
  for (ui::CheckBox* box : {&page.CheckBox3, &page.CheckBox4, &page.CheckBox5, &page.CheckBox6,
                            &page.CheckBox7, &page.CheckBox8})
    box->SetChecked(true);
  page.Edit6.SetText("New Title");
  page.Edit7.SetText("Artist of exactly thirty chars");
  page.Edit8.SetText("An Album");
  page.Edit9.SetText("2001");
  page.Edit10.SetText("Comment");
  SelectGenre(147);
  RunConfirmed();
  const std::string expected = MakeTrailer(
      {"New Title", "Artist of exactly thirty chars", "An Album", "2001", "Comment", -1, 147});
  EXPECT_EQ(TempFolder::Read(tagged), kAudio + expected);
  EXPECT_EQ(TempFolder::Read(untagged), kAudio + expected);
}

TEST_F(TagWriterTest, GenreWithoutANameSelected) {
  const std::string tagged = List("tagged.mp3", Tagged());
  const std::string untagged = List("untagged.mp3", kAudio);
  page.CheckBox7.SetChecked(true);
  struct Case {
    const char* what;
    int item_index;
    uint8_t tagged_genre, untagged_genre;
  } cases[] = {
      {"the empty entry", 0, 255, 255},
      // A tagged file keeps its genre; an untagged one never takes its last
      // audio byte (3) for one.
      {"no entry", -1, 5, 255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    folder.Write("tagged.mp3", Tagged());
    folder.Write("untagged.mp3", kAudio);
    page.ComboBox2.SetItemIndex(c.item_index);
    RunConfirmed();
    EXPECT_EQ(TagOf(TempFolder::Read(tagged)).Genre, c.tagged_genre);
    const std::string written = TempFolder::Read(untagged);
    EXPECT_EQ(static_cast<uint8_t>(written.back()), c.untagged_genre);
    EXPECT_EQ(written.substr(0, kAudio.size()), kAudio);
  }
}

TEST_F(TagWriterTest, TitleTickedWithAnEmptyTextBlanksTheTitle) {
  const std::string tagged = List("tagged.mp3", Tagged());
  page.CheckBox3.SetChecked(true);
  RunConfirmed();
  const Id3v1Record tag = TagOf(TempFolder::Read(tagged));
  EXPECT_EQ(tag.Title, Blank(30));
  EXPECT_EQ(tag.Artist, TagOf(Tagged()).Artist);
}

TEST_F(TagWriterTest, ATickedCommentTakesTheTrackNumberAnUntickedOneKeepsIt) {
  const std::string path = List("tagged.mp3", Tagged());
  struct Case {
    ui::CheckBox* box;
    std::string comment;
    uint8_t track;
  } cases[] = {
      {&page.CheckBox8, "New comment" + Blank(19), 0},
      {&page.CheckBox4, TagOf(Tagged()).Comment, 7},
  };
  page.Edit10.SetText("New comment");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box->Text());
    folder.Write("tagged.mp3", Tagged());
    page.CheckBox4.SetChecked(false);
    page.CheckBox8.SetChecked(false);
    c.box->SetChecked(true);
    RunConfirmed();
    const Id3v1Record tag = TagOf(TempFolder::Read(path));
    EXPECT_EQ(tag.Comment, c.comment);
    EXPECT_EQ(tag.Track, c.track);
  }
}

TEST_F(TagWriterTest, AMissingFileEndsTheRunWithAMessageAndTheLaterFilesUntouched) {
  const std::vector<std::string> before = {Tagged(), kAudio, "", Tagged(), kAudio};
  std::vector<std::string> paths;
  for (size_t i = 0; i < before.size(); ++i) {
    std::string name = std::to_string(i + 1) + ".mp3";
    paths.push_back(before[i].empty() ? folder / name : List(name, before[i]));
    if (before[i].empty()) tracks.AppendTrack(paths.back());  // listed, not on disk
  }
  page.CheckBox4.SetChecked(true);
  page.Edit7.SetText("Someone");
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
  EXPECT_EQ(TempFolder::Read(paths[3]), before[3]);
  EXPECT_EQ(TempFolder::Read(paths[4]), before[4]);
  EXPECT_EQ(positions, (std::vector<int>{0, 1, 2}));  // the fourth file is never opened
  // After the question, one message naming the file, the system's text and
  // the files done before it, shown once everything is back.
  ASSERT_EQ(dialogs.Messages().size(), 2u);
  EXPECT_EQ(dialogs.Messages()[1], RunFailure(paths[2], SystemErrorText(ERROR_FILE_NOT_FOUND), 2));
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_FALSE(shown[1].waiting);
  EXPECT_EQ(shown[1].title, AppTitle);
  EXPECT_EQ(shown[1].position, 0);
  EXPECT_EQ(shown[1].repaints, 1);
  EXPECT_FALSE(ui::Application::Waiting());
  EXPECT_EQ(ui::Application::Title(), AppTitle);
  EXPECT_EQ(progress.Position(), 0);
  EXPECT_EQ(updates, 0);
  EXPECT_EQ(repaints, 1);
}

TEST_F(TagWriterTest, HourglassDuringTheRunAndUpdateListOnlyAfterSuccess) {
  List("a.mp3", Tagged());
  List("b.mp3", kAudio);
  struct Case {
    bool update_after_write;
    bool fail_second_write;
    int updates;
  } cases[] = {{true, false, 1}, {false, false, 0}, {true, true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "update " << c.update_after_write << ", fail " << c.fail_second_write);
    FaultyFileSystem faulty(WindowsFiles());
    if (c.fail_second_write) faulty.Inject({FaultOp::kWrite, /*skip=*/1});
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
  page.CheckBox6.SetChecked(true);
  page.Edit9.SetText("2024");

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
    page.SpeedButton4Click({tracks, progress, true, true, [&] {
                              ++updates;
                              probe();  // "Update list" runs while still minimised
                            }});
    ASSERT_EQ(probes.size(), fail ? 2u : 3u);
    for (const Probe& p : probes) {
      EXPECT_EQ(p.minimized, kWriting.minimized);
      EXPECT_EQ(p.title, kWriting.title);
    }
    EXPECT_FALSE(ui::Application::Minimized());
    EXPECT_EQ(ui::Application::Title(), AppTitle);
    EXPECT_FALSE(ui::Application::Waiting());  // the hourglass is not used when minimising
    EXPECT_EQ(updates, fail ? 0 : 1);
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

// A folder whose path has no "-", so that the derived titles come from the
// file names alone.
class DashFreeFolder {
 public:
  DashFreeFolder() {
    char base[MAX_PATH];
    GetTempPathA(MAX_PATH, base);
    path_ = std::string(base) + "tarvolin_titles_" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(path_.c_str(), nullptr);
  }
  ~DashFreeFolder() {
    for (auto it = made_.rbegin(); it != made_.rend(); ++it)
      if (!DeleteFileA(it->c_str())) RemoveDirectoryA(it->c_str());
    RemoveDirectoryA(path_.c_str());
  }
  const std::string& Path() const { return path_; }
  std::string Write(const std::string& name, const std::string& bytes) {
    std::string full = path_ + "\\" + name;
    if (size_t cut = name.rfind('\\'); cut != std::string::npos) {
      made_.push_back(path_ + "\\" + name.substr(0, cut));
      CreateDirectoryA(made_.back().c_str(), nullptr);
    }
    HANDLE file = CreateFileA(full.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD put = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &put, nullptr);
    CloseHandle(file);
    made_.push_back(full);
    return full;
  }

 private:
  std::string path_;
  std::vector<std::string> made_;
};

TEST_F(TagWriterTest, TitlesFromFileNames) {
  DashFreeFolder titles;
  ASSERT_EQ(titles.Path().find('-'), std::string::npos) << titles.Path();
  const std::string long_title = "A Title Longer Than Thirty Characters";
  struct Case {
    const char* name;
    bool tagged;
    std::string title;  // the 30 bytes of the field afterwards
  } cases[] = {
      {"Band - Song.mp3", true, "Song" + Blank(26)},
      {"Band-Song.mp3", false, "Song" + Blank(26)},
      {"Band - Live - Song.mp3", true, "Song" + Blank(26)},
      {"Some-Band\\Song.mp3", true, "Band\\Song" + Blank(21)},
      {"Band -.mp3", true, "Old Title" + Blank(21)},  // an empty title keeps the old one
      {"Other -.mp3", false, Blank(30)},              // ... or leaves it blank
      {"07 Song.mp3", false, "Song" + Blank(26)},
      {"07.Song.mp3", true, "Song" + Blank(26)},
      {"1st Song.mp3", true, "t Song" + Blank(24)},
      {"Song.mp3", false, "Song" + Blank(26)},
      {"07.mp3", true, "Old Title" + Blank(21)},
      {"08.mp3", false, Blank(30)},
      {"09 A Title Longer Than Thirty Characters.mp3", true, long_title.substr(0, 30)},
  };
  std::vector<std::string> paths;
  for (const Case& c : cases) {
    paths.push_back(titles.Write(c.name, c.tagged ? Tagged() : kAudio));
    tracks.AppendTrack(paths.back());
  }
  page.cbTryGetTitle.SetChecked(true);
  page.CheckBox4.SetChecked(true);
  page.Edit7.SetText("Artist");
  RunConfirmed();
  for (size_t i = 0; i < paths.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    const std::string bytes = TempFolder::Read(paths[i]);
    const Id3v1Record tag = TagOf(bytes);
    EXPECT_EQ(tag.Title, cases[i].title);
    // The fields after the title are the run's, never the title's overflow.
    EXPECT_EQ(tag.Artist, "Artist" + Blank(24));
    EXPECT_EQ(tag.Album, cases[i].tagged ? TagOf(Tagged()).Album : Blank(30));
    EXPECT_EQ(bytes.substr(0, kAudio.size()), kAudio);
  }
}

// After any failing run every file is as it was or carries the complete new
// trailer, with its audio bytes unchanged; files after the failing one are
// untouched.
TEST_F(TagWriterTest, AFailureAnywhereLosesNothing) {
  const std::vector<std::string> before = {Tagged(), kAudio, Tagged(), kAudio};
  std::vector<std::string> paths;
  for (size_t i = 0; i < before.size(); ++i)
    paths.push_back(List(std::to_string(i) + ".mp3", before[i]));
  page.CheckBox5.SetChecked(true);
  page.Edit8.SetText("Album");
  TrailerText old_with_album = kOldTag;
  old_with_album.album = "Album";
  const std::vector<std::string> written = {
      Tagged(old_with_album), kAudio + MakeTrailer({.album = "Album"}), Tagged(old_with_album),
      kAudio + MakeTrailer({.album = "Album"})};
  const std::vector<std::string> cleared = {kAudio, kAudio, kAudio, kAudio};

  struct Case {
    const char* what;
    bool write;
    Fault fault;
    size_t failing;  // the file the fault hits
  } cases[] = {
      {"open of the second", true, {FaultOp::kOpenWrite, 1}, 1},
      {"read of the third", true, {FaultOp::kRead, 2}, 2},
      {"short read of the first", true, {FaultOp::kShortRead, 0}, 0},
      {"size of the fourth", true, {FaultOp::kSize, 3}, 3},
      {"in-place write of the third, half done", true, {FaultOp::kWrite, 2, 64}, 2},
      {"appending write of the second, part done", true, {FaultOp::kWrite, 1, 100}, 1},
      {"appending write of the fourth, nothing done", true, {FaultOp::kWrite, 3, 0}, 3},
      {"cut of the third in clear mode", false, {FaultOp::kTruncate, 1}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (size_t i = 0; i < before.size(); ++i) folder.Write(std::to_string(i) + ".mp3", before[i]);
    page.CheckBox2.SetChecked(c.write);
    if (c.write) {
      page.CheckBox5.SetChecked(true);
      page.Edit8.SetText("Album");
    }
    FaultyFileSystem faulty(WindowsFiles());
    faulty.Inject(c.fault);
    ScopedFileSystem scope(faulty);
    const size_t asked_before = dialogs.Messages().size();
    RunFailing();
    EXPECT_TRUE(faulty.AllFired());
    ASSERT_EQ(dialogs.Messages().size(), asked_before + (c.write ? 2 : 3));
    // A read that comes back short is the file binding's own failure.
    const std::string text =
        c.fault.op == FaultOp::kShortRead ? "Reached the end of the file." : c.fault.text;
    EXPECT_EQ(dialogs.Messages().back(),
              RunFailure(paths[c.failing], text, static_cast<int>(c.failing), c.write));
    const std::vector<std::string>& after = c.write ? written : cleared;
    for (size_t i = 0; i < before.size(); ++i) {
      const std::string bytes = TempFolder::Read(paths[i]);
      if (i < c.failing)
        EXPECT_EQ(bytes, after[i]) << i;
      else
        EXPECT_EQ(bytes, before[i]) << i;
    }
    EXPECT_EQ(progress.Position(), 0);
    EXPECT_FALSE(ui::Application::Waiting());
  }
}

// "Update list" failing after every file was written: its error as the
// command alone shows it, once the window is back; the writes stay.
TEST_F(TagWriterTest, AReloadThatFailsAfterTheWritesIsReported) {
  const std::string path = List("a.mp3", Tagged());
  page.CheckBox6.SetChecked(true);
  page.Edit9.SetText("2024");
  std::vector<bool> waiting;
  dialogs.while_shown = [&](const MessageBoxArgs&) {
    waiting.push_back(ui::Application::Waiting());
  };
  Confirm();
  dialogs.AnswerMessage(MessageResult::Ok);
  page.SpeedButton4Click({tracks, progress, false, true, [] { throw IoError("Disk gone"); }});
  ASSERT_EQ(dialogs.Messages().size(), 2u);
  EXPECT_EQ(dialogs.Messages()[1],
            (MessageBoxArgs{"Disk gone.", AppTitle, MessageIcon::Error, MessageButtons::Ok}));
  EXPECT_EQ(waiting, (std::vector<bool>{false, false}));
  EXPECT_EQ(TagOf(TempFolder::Read(path)).Year, "2024");
  EXPECT_EQ(progress.Position(), 0);
  EXPECT_EQ(ui::Application::Title(), AppTitle);
}

}  // namespace
}  // namespace tarvolin
