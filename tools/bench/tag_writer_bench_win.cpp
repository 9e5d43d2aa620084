// The tag writer over the corpus: write mode with Genre ticked ("Rock"),
// every file of the list through ReplaceId3v1Trailer, the file binding's
// calls and the bytes moved counted per file. The corpus is put back as it
// was afterwards, so that the TagLib reference that run.sh runs next reads
// the same files.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <unordered_map>

#include "platform/forwarding_file_system.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form.h"
#include "platform/win32_file_system.h"
#include "tags/ui/tag_writer_page.h"
#include "tests/support/form_controls.h"
#include "tools/bench/bench.h"

namespace tarvolin::bench {

namespace {

// Passes every call on and adds up, per opened file, the bytes read and
// written, keeping the largest figures of any one file.
class ByteCountingFileSystem : public ForwardingFileSystem {
 public:
  explicit ByteCountingFileSystem(FileSystem& inner) : ForwardingFileSystem(inner) {}

  // Each path is counted by its exact string, before the inner open is tried, so an opening that
  // throws still counts. A new path starts at zero in the map, and its third opening raises
  // max_opens_of_a_file to 3 if no other path has reached that yet.
  std::unique_ptr<File> Open(const std::string& path, OpenMode mode) override {
    figures_.max_opens_of_a_file = std::max(figures_.max_opens_of_a_file, ++opens_[path]);
    return std::make_unique<CountingFile>(inner_.Open(path, mode), figures_);
  }

  const TagWriterBytes& Figures() const { return figures_; }

 private:
  // Wraps one opening, not one path: a file opened twice gets two of these, each with its own
  // totals. It holds a reference into the file system's figures, so it must not outlive the
  // ByteCountingFileSystem that made it.
  class CountingFile : public File {
   public:
    CountingFile(std::unique_ptr<File> inner, TagWriterBytes& figures)
        : inner_(std::move(inner)), figures_(figures) {}
    // The maxima are only known at closing time. Figures() therefore lacks the max_read and
    // max_written of a file that is still open, while the running totals already include it.
    ~CountingFile() override {
      figures_.max_read = std::max(figures_.max_read, read_);
      figures_.max_written = std::max(figures_.max_written, written_);
    }
    int64_t Size() override { return inner_->Size(); }
    size_t ReadAt(int64_t offset, void* buffer, size_t n) override {
      // Counts what the inner call reports, so a short read adds its real length and a read that
      // throws adds nothing.
      return Count(read_, figures_.read, inner_->ReadAt(offset, buffer, n));
    }
    int64_t ReadTail(void* buffer, size_t n) override {
      int64_t size = inner_->ReadTail(buffer, n);
      // ReadTail returns the file's size rather than a byte count, so the requested n is added
      // instead.
      Count(read_, figures_.read, n);
      return size;
    }
    void WriteAt(int64_t offset, const void* buffer, size_t n) override {
      inner_->WriteAt(offset, buffer, n);
      Count(written_, figures_.written, n);
    }
    void Truncate(int64_t size) override { inner_->Truncate(size); }
    uint32_t Attributes() override { return inner_->Attributes(); }
    void Flush() override { inner_->Flush(); }
    int64_t ModifiedTime() override { return inner_->ModifiedTime(); }
    void SetModifiedTime(int64_t time) override { inner_->SetModifiedTime(time); }
    FileIdentity Identity() override { return inner_->Identity(); }
    void DeleteWhenClosed() override { inner_->DeleteWhenClosed(); }

   private:
    // Adds to this opening's total and the run's total together, and hands n back so that ReadAt
    // can count and return in one expression.
    static size_t Count(uint64_t& own, uint64_t& total, size_t n) {
      own += n;
      total += n;
      return n;
    }
    std::unique_ptr<File> inner_;
    TagWriterBytes& figures_;
    uint64_t read_ = 0, written_ = 0;
  };

  std::unordered_map<std::string, int> opens_;
  TagWriterBytes figures_;
};

// The page on a hidden form, set up as the user would: master switch, write
// mode, Genre ticked with "Rock". Without a display Wine makes no controls;
// Ready() is false then.
struct WriterPage {
  // Returns early without a window handle, leaving page and progress uncreated. The genre list has
  // to be filled before Rock can be selected in it.
  WriterPage() {
    host.Create({"Tag writer bench", 610, 260});
    if (!host.Handle()) return;
    page.Create(host.Handle());
    progress.Create({.parent = host.Handle(), .bounds = {8, 236, 300, 16}});
    progress.SetStep(1);
    // The controls are found by the IDs the page gives them; missing ones
    // leave the page not ready.
    try {
      FillGenreBox(GenreList());
      Box(TagWriterPage::kAllowTagChangesCheck).SetChecked(true);
      Box(TagWriterPage::kId3v1Check).SetChecked(true);
      Box(TagWriterPage::kGenreCheck).SetChecked(true);
      SelectGenreInBox(GenreList(), kRock);
    } catch (const std::logic_error&) {
    }
  }
  // Reads the state back from the controls instead of trusting the constructor, since a control
  // missing halfway leaves the set-up partly done. A genre index of 0 or below counts as no genre
  // chosen.
  bool Ready() const {
    if (!host.Handle()) return false;
    try {
      return Box(TagWriterPage::kAllowTagChangesCheck).Checked() &&
             Box(TagWriterPage::kId3v1Check).Checked() &&
             Box(TagWriterPage::kGenreCheck).Checked() && GenreList().ItemIndex() > 0;
    } catch (const std::logic_error&) {
      return false;
    }
  }
  ui::CheckBox& Box(int id) const { return ControlIn<ui::CheckBox>(host, id); }
  GenreComboBox& GenreList() const {
    return ControlIn<GenreComboBox>(host, TagWriterPage::kGenreList);
  }

  // Rock's number in the ID3v1 genre list. PrintTagWriter spells out 17 and "Rock" in its texts,
  // so a change here has to be made there too.
  static constexpr uint8_t kRock = 17;
  // Declared before page and progress, so it is destroyed after them.
  ui::Form host;
  TagWriterPage page;
  ui::ProgressBar progress;
};

// What is needed to undo the run on one file: its length and its last kTrailerSize bytes, whether
// or not they are a tag.
struct Original {
  int64_t size = 0;
  Trailer tail{};
};

// Entry i belongs to list[i]; PutBack relies on the same list in the same order. ReadTail fills
// the tail and gives the size in one call.
std::vector<Original> Keep(const std::vector<std::string>& list) {
  std::vector<Original> kept(list.size());
  for (size_t i = 0; i < list.size(); ++i) {
    auto file = Files().Open(list[i], OpenMode::kRead);
    kept[i].size = file->ReadTail(kept[i].tail.data(), kTrailerSize);
  }
  return kept;
}

// An appended trailer is cut off again, an overwritten one put back.
void PutBack(const std::vector<std::string>& list, const std::vector<Original>& kept) {
  for (size_t i = 0; i < list.size(); ++i) {
    auto file = Files().Open(list[i], OpenMode::kReadWrite);
    // The size tells the two cases apart. An untagged file of 5,000 bytes that grew to 5,128 is
    // cut to 5,000; a tagged one still at 5,128 gets its old 128 bytes written back at 5,000. The
    // cast keeps the subtraction signed.
    if (file->Size() != kept[i].size)
      file->Truncate(kept[i].size);
    else
      file->WriteAt(kept[i].size - static_cast<int64_t>(kTrailerSize), kept[i].tail.data(),
                    kTrailerSize);
  }
}

int FilesWithGenre(const std::vector<std::string>& list, uint8_t genre) {
  int n = 0;
  for (const std::string& path : list) {
    const Id3v1Record tag = ReadId3v1Tag(path);
    n += tag.Present && tag.Genre == genre;
  }
  return n;
}

}  // namespace

// The order matters: Keep must come before any write, the genre check after the last run, and
// PutBack after that check, as it removes what the check looks for.
TagWriterFigures TagWriterBench(const std::vector<std::string>& list, int repeat) {
  TagWriterFigures figures;
  figures.files = static_cast<int>(list.size());
  figures.repeat = repeat;
  const std::vector<Original> kept = Keep(list);
  // The explicit length of 3 compares raw bytes, zeros included. A tail not starting with "TAG"
  // adds 1.
  for (const Original& o : kept)
    figures.untagged += std::string(reinterpret_cast<const char*>(o.tail.data()), 3) != "TAG";

  TrackList tracks;
  for (const std::string& path : list) tracks.AppendTrack(path);
  OkToAllDialogs dialogs;
  ui::ScopedDialogs scoped_dialogs(dialogs);
  WriterPage window;
  // Decided once, before any run, so the first and later runs take the same route and stay
  // comparable.
  figures.through_page = window.Ready();
  // Without a window, the run's own loop with the same fields.
  TagWriterFields fields;
  // Only genre is given a value, matching the page with Genre as its one ticked field.
  fields.genre.emplace();
  fields.genre->SetSorted(true);
  FillGenreBox(*fields.genre);
  SelectGenreInBox(*fields.genre, WriterPage::kRock);

  auto run = [&] {
    // A fresh counter for each run, so bytes and openings start from zero. It is declared before
    // scope and thus destroyed after it.
    ByteCountingFileSystem counting(WindowsFiles());
    ScopedFileSystem scope(counting);
    TagWriterRun result;
    // The calls come from a running counter, so the difference of two readings is this run's
    // share. This reading is taken before the clock starts, the second after it stops.
    const CallCount before = CurrentCalls();
    const double start = Now();
    if (figures.through_page)
      window.page.OnSaveChangesClick({tracks, window.progress, false, false, {}});
    else
      WriteTagsInList(list, fields, {});
    result.seconds = Now() - start;
    result.calls = CurrentCalls() - before;
    result.bytes = counting.Figures();
    return result;
  };

  // The first run appends a trailer to every untagged file; the later ones
  // overwrite trailers in place.
  figures.first = run();
  for (int i = 0; i < repeat; ++i) {
    TagWriterRun again = run();
    // The first pass is taken unconditionally, as there is nothing to compare with yet. The whole
    // run is replaced, so calls and bytes belong to the reported time: of 0.50, 0.42 and 0.47 s,
    // the second run is kept entire.
    if (i == 0 || again.seconds < figures.later.seconds) figures.later = again;
  }
  // One dialogs object serves the first and all later runs, so this is not a figure per run.
  figures.questions = static_cast<int>(dialogs.messages.size());
  figures.with_rock = FilesWithGenre(list, WriterPage::kRock);
  PutBack(list, kept);
  return figures;
}

void PrintTagWriter(const TagWriterFigures& f) {
  const int n = f.files;
  // An empty list gives 0 instead of a division by zero; 12 calls over 4 files give 3.
  auto per_file = [n](double value) { return n ? value / n : 0; };
  std::printf("\nTag writer: write mode, only Genre ticked (\"Rock\"), %d files, one thread\n", n);
  if (f.through_page)
    std::printf(
        "  through TagWriterPage::OnSaveChangesClick on a hidden form, %d questions "
        "answered OK\n",
        f.questions);
  else
    std::printf(
        "  no display for the page's window: the run's own loop (WriteTagsInList) with\n"
        "  the same fields, no questions\n");
  std::printf("  %-30s %8s | calls per file: %5s %5s %5s %5s %5s %5s %5s %6s | bytes per file\n",
              "", "files/s", "open", "seek", "read", "write", "size", "trunc", "close", "total");
  // The empty string printed with %15s takes the width of "calls per file:" in the heading, which
  // keeps the columns aligned. The maxima are printed undivided, as they already belong to a
  // single opening.
  auto row = [&](const char* label, const TagWriterRun& r) {
    const CallCount& c = r.calls;
    std::printf(
        "  %-30s %8.0f | %15s %5.2f %5.2f %5.2f %5.2f %5.2f %5.2f %5.2f %6.2f | read %.0f (max "
        "%llu), written %.0f (max %llu); openings of one file at most %d\n",
        label, r.seconds > 0 ? n / r.seconds : 0, "", per_file(c.open), per_file(c.seek),
        per_file(c.read), per_file(c.write), per_file(c.size), per_file(c.truncate),
        per_file(c.close), per_file(c.Total()), per_file(r.bytes.read),
        static_cast<unsigned long long>(r.bytes.max_read), per_file(r.bytes.written),
        static_cast<unsigned long long>(r.bytes.max_written), r.bytes.max_opens_of_a_file);
  };
  char first[64], later[64];
  std::snprintf(first, sizeof first, "first run (%d appended)", f.untagged);
  std::snprintf(later, sizeof later, "later runs, best of %d", f.repeat);
  row(first, f.first);
  row(later, f.later);
  std::printf("  afterwards %d of %d files carry genre 17; the corpus was put back as it was\n",
              f.with_rock, n);

  // From here on, one "@tagwriter name value" per line. The keys are built from the pair's name,
  // as in first_files_per_s, so renaming a pair renames its keys.
  std::printf("@tagwriter files %d\n@tagwriter through_page %d\n", n, f.through_page ? 1 : 0);
  for (auto [name, r] : {std::pair{"first", &f.first}, std::pair{"later", &f.later}}) {
    std::printf("@tagwriter %s_files_per_s %.1f\n", name, r->seconds > 0 ? n / r->seconds : 0);
    std::printf("@tagwriter %s_calls_per_file %.3f\n", name, per_file(r->calls.Total()));
    std::printf("@tagwriter %s_max_bytes_read %llu\n", name,
                static_cast<unsigned long long>(r->bytes.max_read));
    std::printf("@tagwriter %s_max_bytes_written %llu\n", name,
                static_cast<unsigned long long>(r->bytes.max_written));
  }
}

}  // namespace tarvolin::bench
